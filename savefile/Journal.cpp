// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/Journal.h"

#include <array>
#include <cstring>

namespace karvel {

namespace {

// The first records named their file by device and inode only; the second
// form adds the system that gave the identity and the file's size.
constexpr std::array<uint8_t, 8> kMagicOne = {'K', '1', '6', 'J', 'R', 'N', 'L', '1'};
// EncodeJournal writes this form; DecodeJournal accepts both. The two marks differ in their last
// byte and have the same length, which lets the decoder skip kMagic.size() bytes for either.
constexpr std::array<uint8_t, 8> kMagic = {'K', '1', '6', 'J', 'R', 'N', 'L', '2'};
// A record larger than this is no record of ours: pieces of a save are at
// most a few tables of 64 KiB each.
constexpr uint64_t kMaxPieceBytes = uint64_t{1} << 26;

// Writes the lowest byte first whatever the machine's own byte order: 0x0102 becomes 02 01 and six
// zero bytes. Reader::U64 undoes exactly this.
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The checksum that closes a record. The start value, the multiplier and the order of xor and
// multiply are all part of the format: a change to one of them makes existing records fail to
// decode. The product wraps modulo 2^64, which is well defined for an unsigned type.
uint64_t Fnv1a(std::span<const uint8_t> bytes) {
  uint64_t h = 1469598103934665603ull;
  for (const uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

// A cursor over bytes it does not own, so they must outlive it. A read that would pass the end
// returns false and moves nothing, which keeps at_ at or below the size.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool U64(uint64_t& v) {
    // Subtracting cannot wrap, because at_ is never above the size.
    if (bytes_.size() - at_ < 8) return false;
    v = 0;
    // The cast comes before the shift: a bare byte would be promoted to int, and shifting that by
    // 32 or more is undefined.
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
    at_ += 8;
    return true;
  }
  bool Bytes(uint64_t n, std::vector<uint8_t>& out) {
    // n comes from the record and may be huge. Comparing it with what remains avoids the sum at_ +
    // n, which could wrap round and pass.
    if (bytes_.size() - at_ < n) return false;
    out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
               bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += n;
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

}  // namespace

// Layout: mark, system, device, inode, file size, piece count, the pieces, checksum. A journal
// without pieces takes 8 + 5 * 8 + 8 = 56 bytes. A change here needs the same change in
// DecodeJournal.
std::vector<uint8_t> EncodeJournal(const Journal& journal) {
  std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
  PutU64(out, static_cast<uint64_t>(journal.system));
  PutU64(out, journal.identity.device);
  PutU64(out, journal.identity.inode);
  // A size of -1 is stored as 64 one bits and turns back into -1 when decoded.
  PutU64(out, static_cast<uint64_t>(journal.fileSize));
  PutU64(out, journal.pieces.size());
  for (const JournalPiece& piece : journal.pieces) {
    PutU64(out, static_cast<uint64_t>(piece.offset));
    // One length serves both halves, so before and after must be equally long; otherwise the
    // decoder would split them at the wrong place.
    PutU64(out, piece.before.size());
    out.insert(out.end(), piece.before.begin(), piece.before.end());
    out.insert(out.end(), piece.after.begin(), piece.after.end());
  }
  // The sum is computed before PutU64 appends anything, so it covers all bytes from the mark on
  // but not itself.
  PutU64(out, Fnv1a(out));
  return out;
}

std::optional<Journal> DecodeJournal(std::span<const uint8_t> bytes) {
  // With at least 16 bytes, the mark and the checksum both exist and do not overlap, which the
  // comparisons and the cuts below rely on.
  if (bytes.size() < kMagic.size() + 8) return std::nullopt;
  const bool second = std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) == 0;
  if (!second && std::memcmp(bytes.data(), kMagicOne.data(), kMagicOne.size()) != 0)
    return std::nullopt;
  const std::span<const uint8_t> body = bytes.first(bytes.size() - 8);
  Reader sum(bytes.last(8));
  uint64_t expected = 0;
  // Checked before a single field is read, so a record that was cut short or damaged is normally
  // turned away here.
  if (!sum.U64(expected) || expected != Fnv1a(body)) return std::nullopt;
  Reader in(body.subspan(kMagic.size()));
  Journal journal;
  uint64_t count = 0;
  // A first-form record lacks these two fields and keeps the values set here: a POSIX identity and
  // a size of -1.
  uint64_t system = static_cast<uint64_t>(IdentityKind::Posix);
  uint64_t fileSize = static_cast<uint64_t>(-1);
  // The operands run from left to right, so their order is the order of the fields in the record.
  if ((second && !in.U64(system)) || !in.U64(journal.identity.device) ||
      !in.U64(journal.identity.inode) || (second && !in.U64(fileSize)) || !in.U64(count))
    return std::nullopt;
  journal.system = static_cast<IdentityKind>(system);
  journal.fileSize = static_cast<int64_t>(fileSize);
  // A stored value with its top bit set turns negative; of those, -1 alone is accepted.
  if (journal.fileSize < -1) return std::nullopt;
  // The count is not used to reserve memory. One that is too high ends at the first read that runs
  // out of bytes, as each piece takes at least 16.
  for (uint64_t i = 0; i < count; ++i) {
    JournalPiece piece;
    uint64_t offset = 0;
    uint64_t size = 0;
    // The size limit is tested first, so the subtraction from INT64_MAX cannot wrap. The offset
    // test then ensures that offset + size, the end of the piece, still fits an int64_t.
    if (!in.U64(offset) || !in.U64(size) || size > kMaxPieceBytes ||
        offset > static_cast<uint64_t>(INT64_MAX) - size || !in.Bytes(size, piece.before) ||
        !in.Bytes(size, piece.after))
      return std::nullopt;
    piece.offset = static_cast<int64_t>(offset);
    journal.pieces.push_back(std::move(piece));
  }
  // Bytes left over mean that the count and the content disagree.
  if (!in.AtEnd()) return std::nullopt;
  return journal;
}

// Compares now[i] with piece i, so the caller must supply the bytes in the order of the pieces.
// One byte that fits neither side decides the result, whatever the other pieces show. A journal
// with no pieces, or with none that changes anything, gives AllBefore.
JournalState StateOf(const Journal& journal, const std::vector<std::vector<uint8_t>>& now) {
  bool anyBefore = false;
  bool anyAfter = false;
  bool anyMixed = false;
  for (size_t i = 0; i < journal.pieces.size(); ++i) {
    const JournalPiece& piece = journal.pieces[i];
    if (i >= now.size() || now[i].size() != piece.before.size()) return JournalState::WrittenSince;
    // A piece the save leaves as it was tells nothing.
    if (piece.before == piece.after) continue;
    if (now[i] == piece.after) {
      anyAfter = true;
    } else if (now[i] == piece.before) {
      anyBefore = true;
    } else {
      // The piece is neither wholly old nor wholly new. With before 1 1 and after 2 2, the bytes 1
      // 2 are a mix of both, while 1 3 holds a value the save never had there.
      for (size_t k = 0; k < now[i].size(); ++k) {
        if (now[i][k] != piece.before[k] && now[i][k] != piece.after[k])
          return JournalState::WrittenSince;
      }
      anyMixed = true;
    }
  }
  // Whole pieces can disagree too: the first already new and the second still old is as torn as a
  // mix inside one piece.
  if (anyMixed || (anyBefore && anyAfter)) return JournalState::Torn;
  return anyAfter ? JournalState::AllAfter : JournalState::AllBefore;
}

}  // namespace karvel
