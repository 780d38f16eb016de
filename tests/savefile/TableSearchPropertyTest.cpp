// SPDX-License-Identifier: GPL-3.0-or-later
// The table searches against a plain byte-by-byte reference: the same
// offsets, ItemCount, flags and messages on random files with planted and
// nearly planted signatures, on adversarial fills, and for every kernel the
// processor has.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "fixtures/SaveBuilder.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Messages.h"
#include "savefile/SaveFile.h"
#include "savefile/TableSearch.h"
#include "savefile/TableSearchScan.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace karvel {
namespace {

using Bytes = std::vector<uint8_t>;
namespace ts = tablesearch;

// ---- the reference: every candidate position in order, compared in full ----

struct Outcome {
  // An offset of -1 means the table was not found. The offset and its Loaded flag are separate
  // results: a table can be located and still not fit in the file, which leaves a valid offset
  // with the flag false.
  int32_t skills = -1, weaponSkills = -1, spells = -1, equipment = -1, items = 0;
  bool skillsLoaded = false, weaponSkillsLoaded = false, spellsLoaded = false,
       equipmentLoaded = false;
  // Dialog texts in the order they were shown, so a run that reports the right errors in the wrong
  // order also fails.
  std::vector<std::string> messages;
};

// Both pointers must have n readable bytes. Callers keep this true through their loop bounds,
// since nothing is checked here.
bool Same(const uint8_t* a, const uint8_t* b, int n) {
  for (int i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Copies up to 65534 bytes into buffer, which must already be that long, and returns the count. It
// returns 0 at or past the end of the file, which is how the search loops stop. A short read
// leaves bytes of the previous chunk after n, so callers must not look beyond n.
int32_t ReadChunk(const Bytes& file, int64_t start, Bytes& buffer) {
  if (start >= static_cast<int64_t>(file.size())) return 0;
  const auto n = static_cast<int32_t>(std::min<int64_t>(65534, file.size() - start));
  std::copy_n(file.begin() + start, n, buffer.begin());
  return n;
}

// The sum is done in 64 bits, so an offset near the int32 limit cannot wrap and appear to fit.
bool Fits(const Bytes& file, int64_t offset, int64_t size) {
  return offset >= 0 && offset + size <= static_cast<int64_t>(file.size());
}

// Works through skills, weapon skills, spells and equipment in that order, because the messages
// are compared in order and the later steps use the skills offset. backgroundLoaded comes from the
// loaded save, since this function does not parse that block itself.
Outcome Reference(const Bytes& file, bool backgroundLoaded) {
  Outcome o;
  Bytes buf(65534);
  const uint8_t sig[4] = {0xFF, 0x00, 0xA0, 0x01};
  const uint8_t lead[2] = {0xFF, 0x00};

  // Chunks are 65534 bytes long but start 61438 apart, so neighbours share 4096 bytes. That
  // overlap exceeds the untested margins of all three searches, so a pattern missed at the end of
  // one chunk is tested in the next.
  for (int64_t start = 45056;; start += 61438) {
    const int32_t n = ReadChunk(file, start, buf);
    if (n == 0) break;
    int32_t hit = -1;
    // Starting at 1280 also keeps p - 20 inside the buffer. A full chunk tests positions 1280 to
    // 65530. The next chunk begins testing at 61438 + 1280 = 62718 in the same terms, so no
    // position is skipped between them.
    for (int32_t p = 1280; p + 4 <= n && hit < 0; ++p) {
      if (Same(sig, &buf[p], 4) && Same(lead, &buf[p - 20], 2)) hit = p;
    }
    if (hit >= 0) {
      // The signature lies 818 bytes into the table. A hit at position 1280 of the first chunk
      // gives 45056 + 1280 - 818 = 45518.
      o.skills = static_cast<int32_t>(start + hit - 818);
      break;
    }
  }
  if (o.skills < 0) o.messages.push_back(messages::SkillsNotFound());
  // From here on a table that was found but cut off by the end of the file counts as not loaded,
  // and equipment is then not searched at all.
  o.skillsLoaded = o.skills >= 0 && Fits(file, o.skills, 840);

  for (int64_t start = 94208; o.weaponSkills < 0; start += 61438) {
    const int32_t n = ReadChunk(file, start, buf);
    if (n == 0) break;
    // Rows are the outer loop, so within one chunk a lower row number wins even when a higher one
    // appears earlier. Across chunks the earlier chunk wins, because the search stops at the first
    // chunk with any match. Swapping the two loops would change the answers.
    for (int row = 0; row < 8 && o.weaponSkills < 0; ++row) {
      const Bytes r = fixtures::RowBytes(row);
      // A full chunk tests positions 0 to 64253. The margin of 1280 also covers the 96 bytes that
      // the two row copies need from p.
      for (int32_t p = 0; p < n - 1280; ++p) {
        if (Same(r.data(), &buf[p], 24) && Same(r.data(), &buf[p + 72], 24)) {
          o.weaponSkills = static_cast<int32_t>(start + p - 8);
          break;
        }
      }
    }
  }
  if (o.weaponSkills < 0) o.messages.push_back(messages::WeaponSkillsNotFound());
  o.weaponSkillsLoaded = o.weaponSkills >= 0 && Fits(file, o.weaponSkills, 1440);

  // Spells have no signature of their own: their offset is derived from the skills offset. Without
  // the background block neither an offset nor a message is produced.
  if (backgroundLoaded) {
    if (o.skills < 0) {
      o.messages.push_back(messages::SpellsNotFound());
    } else {
      o.spells = o.skills - 756;
      o.spellsLoaded = Fits(file, o.spells, 768);
    }
  }

  if (!o.skillsLoaded) return o;
  // The size check comes first so that the turn count is not read past the end of a short file. A
  // count of exactly 3 is accepted.
  if (!Fits(file, TurnCountOffset, 4) || GetInt32(&file[TurnCountOffset]) < 3) {
    o.messages.push_back(messages::TooFewTurns());
    return o;
  }
  const uint8_t* turns = &file[TurnCountOffset];
  int64_t matchChunk = -1;
  int32_t match = -1;
  // Looks for the turn count three times at a spacing of 152 bytes, which takes at least three
  // consecutive records. The first such position in file order wins.
  for (int64_t start = 32768; match < 0; start += 61438) {
    const int32_t n = ReadChunk(file, start, buf);
    if (n == 0) break;
    for (int32_t p = 0; p < n - 1280; ++p) {
      if (Same(turns, &buf[p], 4) && Same(turns, &buf[p + 152], 4) &&
          Same(turns, &buf[p + 304], 4)) {
        match = p;
        matchChunk = start;
        break;
      }
    }
  }
  // The comparison uses the start of the matching chunk, not the match itself. A match beyond the
  // skills table is therefore accepted when its chunk began before that table.
  if (match < 0 || matchChunk >= o.skills) {
    o.messages.push_back(messages::EquipmentNotFound());
    return o;
  }
  // The turn count sits 140 bytes into a record, so the table starts that far before the first
  // match.
  o.equipment = static_cast<int32_t>(matchChunk + match - 140);
  const int64_t from = int64_t{o.equipment} + 140;
  const int32_t n = ReadChunk(file, from, buf);
  // Counts consecutive records by their turn count. The limit of 430 keeps the last read, at 152 *
  // 430 = 65360, within the 65534-byte buffer.
  int32_t r = 0;
  while (r <= 430 && 152 * r + 4 <= n && Same(turns, &buf[152 * r], 4)) ++r;
  // The run must end at a record that was read and differs. Record 430 differing gives 430 items.
  // If it matches too, r becomes 431 and the table is too big, and so is a run that reaches the
  // end of the data before any mismatch.
  if (r <= 430 && 152 * r + 4 <= n && r >= 1) {
    o.items = r;
    o.equipmentLoaded = Fits(file, o.equipment, 152 * r);
  } else {
    o.messages.push_back(messages::EquipmentTooBig());
  }
  return o;
}

// ---- the implementation, loaded the way the program loads ----

Outcome Load(const Bytes& file, bool& backgroundLoaded) {
  // The files and dialogs are declared before the save so that they are destroyed after it.
  MemoryFileAccess files;
  RecordingDialogs dialogs;
  SaveFile save(files, dialogs);
  files.files["/p.svg"] = file;
  Outcome o;
  if (!save.OpenAndCheck("/p.svg")) {
    // A non-fatal failure is used because the ASSERT macros cannot return from a function with a
    // result. The caller then gets an Outcome with nothing found.
    ADD_FAILURE() << "header refused";
    return o;
  }
  save.ReadFixedOffsetData();
  // Passed back so that the caller can give the same flag to Reference. This is why Load has to
  // run before Reference in each test.
  backgroundLoaded = save.BlockOf(BlockId::Background).Loaded;
  save.LoadVariableTables();
  o.skills = save.TableOf(TableId::Skills).offset;
  o.weaponSkills = save.TableOf(TableId::WeaponSkills).offset;
  o.spells = save.TableOf(TableId::Spells).offset;
  o.equipment = save.TableOf(TableId::Equipment).offset;
  o.items = save.ItemCount();
  o.skillsLoaded = save.TableOf(TableId::Skills).Loaded;
  o.weaponSkillsLoaded = save.TableOf(TableId::WeaponSkills).Loaded;
  o.spellsLoaded = save.TableOf(TableId::Spells).Loaded;
  o.equipmentLoaded = save.TableOf(TableId::Equipment).Loaded;
  o.messages = dialogs.Texts();
  save.CloseFile();
  return o;
}

// Uses EXPECT throughout, so one bad file reports every field that differs, each tagged with what.
void ExpectSame(const Outcome& want, const Outcome& got, const std::string& what) {
  EXPECT_EQ(want.skills, got.skills) << what;
  EXPECT_EQ(want.weaponSkills, got.weaponSkills) << what;
  EXPECT_EQ(want.spells, got.spells) << what;
  EXPECT_EQ(want.equipment, got.equipment) << what;
  EXPECT_EQ(want.items, got.items) << what;
  EXPECT_EQ(want.skillsLoaded, got.skillsLoaded) << what;
  EXPECT_EQ(want.weaponSkillsLoaded, got.weaponSkillsLoaded) << what;
  EXPECT_EQ(want.spellsLoaded, got.spellsLoaded) << what;
  EXPECT_EQ(want.equipmentLoaded, got.equipmentLoaded) << what;
  EXPECT_EQ(want.messages, got.messages) << what;
}

// ---- random files ----

class FileMaker {
 public:
  // The same seed gives the same sequence of files. Each file depends on the draws made for
  // earlier ones, so file 20 cannot be rebuilt without making the first 20.
  explicit FileMaker(uint64_t seed) : rng_(seed) {}

  Bytes Make() {
    const auto kind = Pick(10);
    // One file in ten has 30000 to 46339 bytes. The first skills position needs 45056 + 1280 + 4 =
    // 46340 bytes, so these files are too short for any skills test. The others have 47000 to
    // 306999 bytes.
    size_t size = kind == 0 ? Pick(46340 - 30000) + 30000 : Pick(260000) + 47000;
    Bytes f(size);
    // Must come before Fill and Plant, which both write this turn count into the file.
    turns_ = PickTurns();
    Fill(f);
    const int plants = static_cast<int>(Pick(12));
    for (int i = 0; i < plants; ++i) Plant(f);
    // The header and turn count go in last, since fills and plants may have overwritten them.
    // Without these three bytes the file would be refused before any search ran.
    f[0] = 0x00;
    f[1] = 0x09;
    f[2] = 0x09;
    if (f.size() >= TurnCountOffset + 4) PutInt32(&f[TurnCountOffset], turns_);
    return f;
  }

 private:
  uint64_t Pick(uint64_t n) { return n == 0 ? 0 : rng_() % n; }

  int32_t PickTurns() {
    switch (Pick(6)) {
      case 0:
        return static_cast<int32_t>(Pick(4));  // 0..3: the turns message or just enough
      case 1:
        // Four equal bytes, so a run of this count matches at every byte offset and not just every
        // fourth one.
        return 0x01010101;
      case 2:
        return static_cast<int32_t>(Pick(256)) << 8;  // low byte 0
      default:
        return static_cast<int32_t>(Pick(100000)) + 3;
    }
  }

  // Returns a short, never empty pattern that Fill repeats. Most of these satisfy part of a search
  // again and again, which works the filters harder than random bytes do.
  Bytes Unit(int which) {
    Bytes u;
    switch (which) {
      case 0:
        return {0xFF, 0x00};
      case 1: {
        u = fixtures::RowBytes(static_cast<int>(Pick(8)));
        // Cut to 20 of the 24 bytes that a row match compares.
        u.resize(20);
        return u;
      }
      case 2:
        return fixtures::Int32Bytes(turns_);
      case 3: {
        // Turn counts in runs of 76 with one stray byte: pairs everywhere, no triple.
        for (int i = 0; i < 76; ++i) {
          const Bytes t = fixtures::Int32Bytes(turns_);
          u.insert(u.end(), t.begin(), t.end());
        }
        // The 76 counts take 304 bytes, so the period is 305. From the start of a run, p and p +
        // 152 match, but p + 304 falls on the stray byte.
        u.push_back(0x5C);
        return u;
      }
      default:
        return fixtures::EquipmentRecords(1, turns_);
    }
  }

  void Fill(Bytes& f) {
    switch (Pick(5)) {
      case 0:
        break;  // zeros
      case 1:
        for (auto& b : f) b = static_cast<uint8_t>(rng_());
        break;
      default: {
        // Segments of repeated units, of random bytes and of zeros.
        size_t at = 0;
        // Segments are 1 to 40000 bytes long and may overshoot the end, so the inner loops check
        // the size. The value 6 for how matches neither branch and leaves the segment zero.
        while (at < f.size()) {
          const size_t len = Pick(40000) + 1;
          const int how = static_cast<int>(Pick(7));
          if (how < 5) {
            const Bytes u = Unit(how);
            for (size_t i = 0; i < len && at + i < f.size(); ++i) f[at + i] = u[i % u.size()];
          } else if (how == 5) {
            for (size_t i = 0; i < len && at + i < f.size(); ++i)
              f[at + i] = static_cast<uint8_t>(rng_());
          }
          at += len;
        }
      }
    }
  }

  // An offset near something interesting: a chunk edge of one of the searches.
  size_t Where(size_t size, size_t span) {
    // Avoids a zero or wrapped size_t in size - span below.
    if (size <= span + 2) return 0;
    if (Pick(2) == 0) return Pick(size - span);
    // The chunk starts of the skills, weapon skills and equipment searches. They must follow the
    // constants in Reference, or the plants drift away from the edges they are meant to hit.
    static const int64_t firsts[] = {45056, 94208, 32768};
    const int64_t first = firsts[Pick(3)];
    const int64_t chunk = first + 61438 * static_cast<int64_t>(Pick(5));
    const int64_t edge = Pick(2) == 0 ? chunk + 65534 : chunk + 61438;
    // Puts the end of the pattern between 1299 bytes before the edge and 100 bytes after it, a
    // range wide enough to cross the 1280-byte margin as well as the edge. The arithmetic is
    // signed because the result can be negative for a large span.
    const int64_t at = edge - static_cast<int64_t>(Pick(1400)) + 100 - static_cast<int64_t>(span);
    if (at < 0 || at + static_cast<int64_t>(span) > static_cast<int64_t>(size))
      return Pick(size - span);
    return static_cast<size_t>(at);
  }

  void Put(Bytes& f, size_t at, const Bytes& b) {
    for (size_t i = 0; i < b.size() && at + i < f.size(); ++i) f[at + i] = b[i];
  }

  void Plant(Bytes& f) {
    const bool spoil = Pick(3) == 0;  // a near miss: one byte wrong
    Bytes b;
    switch (Pick(4)) {
      case 0:
        b = fixtures::SkillsTable();
        break;
      case 1: {
        b = fixtures::WeaponSkillsTable(static_cast<int>(Pick(8)));
        break;
      }
      case 2: {
        const int count =
            Pick(4) == 0 ? 429 + static_cast<int>(Pick(4)) : 1 + static_cast<int>(Pick(12));
        b = fixtures::EquipmentRecords(count, turns_);
        break;
      }
      default: {
        // A row at p only, or at p and p + 72 with nothing else around.
        const Bytes row = fixtures::RowBytes(static_cast<int>(Pick(8)));
        // 96 bytes is exactly two 24-byte rows at a distance of 72.
        b.assign(96, 0);
        std::copy(row.begin(), row.end(), b.begin());
        if (Pick(2) == 0) std::copy(row.begin(), row.end(), b.begin() + 72);
      }
    }
    // The value XORed in is 1 to 255, never 0, so the chosen byte is sure to change.
    if (spoil && !b.empty()) b[Pick(b.size())] ^= static_cast<uint8_t>(1 + Pick(255));
    // A long equipment table may exceed a small file. It is dropped whole instead of being cut.
    if (b.size() + 2 > f.size()) return;
    Put(f, Where(f.size(), b.size()), b);
  }

  std::mt19937_64 rng_;
  int32_t turns_ = 12345;
};

// Unavailable kernels are left out here, so the UseKernel assertion in SetUp is not tripped by a
// processor that lacks them.
std::vector<ts::Kernel> Kernels() {
  std::vector<ts::Kernel> k;
  for (auto kernel : {ts::Kernel::Portable, ts::Kernel::Generic, ts::Kernel::Sse2, ts::Kernel::Avx2,
                      ts::Kernel::Avx512}) {
    if (ts::KernelAvailable(kernel)) k.push_back(kernel);
  }
  return k;
}

// These strings become part of test names, where GoogleTest accepts only letters, digits and
// underscores.
const char* Name(ts::Kernel k) {
  switch (k) {
    case ts::Kernel::Portable:
      return "portable";
    case ts::Kernel::Generic:
      return "generic";
    case ts::Kernel::Sse2:
      return "sse2";
    case ts::Kernel::Avx2:
      return "avx2";
    case ts::Kernel::Avx512:
      return "avx512";
  }
  return "?";
}

class KernelTest : public ::testing::TestWithParam<ts::Kernel> {
 protected:
  void SetUp() override {
    // The active kernel is shared by the whole process. It is saved before the switch because
    // TearDown runs even when the assertion below fails.
    saved_ = ts::ActiveKernel();
    ASSERT_TRUE(ts::UseKernel(GetParam()));
  }
  void TearDown() override { ts::UseKernel(saved_); }
  ts::Kernel saved_ = ts::Kernel::Portable;
};

// Whole loads, for every kernel and for scan windows that hold one chunk,
// a chunk and a half, and (the default) every file made here.
class ScanTest : public ::testing::TestWithParam<std::tuple<ts::Kernel, int32_t>> {
 protected:
  void SetUp() override {
    // Both settings are saved before anything can fail, so TearDown has real values to restore and
    // later tests do not inherit this kernel or window.
    savedKernel_ = ts::ActiveKernel();
    savedWindow_ = ts::ScanWindow();
    ASSERT_TRUE(ts::UseKernel(std::get<0>(GetParam())));
    ts::SetScanWindow(std::get<1>(GetParam()));
  }
  void TearDown() override {
    ts::UseKernel(savedKernel_);
    ts::SetScanWindow(savedWindow_);
  }
  ts::Kernel savedKernel_ = ts::Kernel::Portable;
  int32_t savedWindow_ = 0;
};

TEST_P(ScanTest, RandomFilesGiveTheReferenceAnswers) {
  // The seed is fixed for each pair of parameters, so a failing file number comes up again when
  // the same test is rerun.
  FileMaker maker(0x4B617276656C ^ static_cast<uint64_t>(std::get<0>(GetParam())) ^
                  static_cast<uint64_t>(std::get<1>(GetParam())));
  for (int i = 0; i < 160; ++i) {
    const Bytes file = maker.Make();
    bool background = false;
    const Outcome got = Load(file, background);
    ExpectSame(Reference(file, background), got, "file " + std::to_string(i));
    // Stops at the first bad file, since one defect would otherwise print failures for many of the
    // 160.
    if (HasFailure()) break;
  }
}

// Each chunk test on its own, against the plain loop for one chunk, for
// lengths around the margins and the vector widths, with patterns planted at
// the first and last positions tested, one position beyond, and straddling
// the end of the bytes read (the bytes after n complete them, so a test that
// looks past n is caught).
TEST_P(KernelTest, ChunkTestsMatchThePlainLoop) {
  std::mt19937_64 rng(7);
  const uint8_t turns[4] = {0x39, 0x30, 0x00, 0x00};
  const Bytes skills = {0xFF, 0x00, 0xA0, 0x01};
  for (int trial = 0; trial < 600; ++trial) {
    // The first 300 trials use lengths 1180 to 1479. Up to 1280 there is no row or turn-count
    // position to test, and the first skills position needs 1284. Later trials use any length from
    // 1 to 65534.
    const int32_t n = trial < 300 ? 1180 + trial : static_cast<int32_t>(rng() % 65534) + 1;
    Bytes chunk(65534, 0);
    // Sparse noise, one random byte every 1 to 64 positions, so most of the chunk stays zero.
    for (int32_t i = 0; i < 65534; i += 1 + static_cast<int32_t>(rng() % 64))
      chunk[i] = static_cast<uint8_t>(rng());
    // Drops bytes outside the buffer, because short lengths make some of the positions below
    // negative: n = 1180 gives n - 1281 = -101.
    const auto put = [&](int32_t at, const uint8_t* b, int len) {
      for (int i = 0; i < len; ++i)
        if (at + i >= 0 && at + i < 65534) chunk[at + i] = b[i];
    };
    const auto any = [&](int32_t limit) {
      return limit <= 0 ? 0 : static_cast<int32_t>(rng() % static_cast<uint64_t>(limit));
    };
    const int plants = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < plants; ++k) {
      switch (rng() % 3) {
        case 0: {
          // 1279 is one too early and 1280 is the first tested. n - 4 is the last that fits, and
          // from n - 3 on the signature runs past n.
          const int32_t at[] = {1279, 1280, n - 4, n - 3, n - 2, n - 1, any(n)};
          const int32_t p = at[rng() % 7];
          put(p, skills.data(), 4);
          put(p - 20, skills.data(), 2);
          break;
        }
        case 1: {
          // n - 1281 is the last position tested and n - 1280 the first that is not.
          const int32_t at[] = {0, n - 1281, n - 1280, any(n - 1280), any(n)};
          const int32_t p = at[rng() % 5];
          const Bytes row = fixtures::RowBytes(static_cast<int>(rng() % 8));
          put(p, row.data(), 24);
          put(p + 72, row.data(), 24);
          break;
        }
        default: {
          const int32_t at[] = {0, n - 1281, n - 1280, any(n - 1280), any(n)};
          const int32_t p = at[rng() % 5];
          for (int32_t c : {p, p + 152, p + 304}) put(c, turns, 4);
        }
      }
    }
    int32_t wantSkills = -1;
    for (int32_t p = 1280; p + 4 <= n && wantSkills < 0; ++p) {
      if (Same(skills.data(), &chunk[p], 4) && Same(skills.data(), &chunk[p - 20], 2))
        wantSkills = p;
    }
    ts::RowMatch wantRow;
    // Same row-first order as Reference, so row 1 at position 900 beats row 2 at position 10. The
    // loop relies on a default RowMatch having a negative row.
    for (int r = 0; r < 8 && wantRow.row < 0; ++r) {
      const Bytes rb = fixtures::RowBytes(r);
      for (int32_t p = 0; p < n - 1280; ++p) {
        if (Same(rb.data(), &chunk[p], 24) && Same(rb.data(), &chunk[p + 72], 24)) {
          wantRow = {p, r};
          break;
        }
      }
    }
    int32_t wantTurns = -1;
    for (int32_t p = 0; p < n - 1280 && wantTurns < 0; ++p) {
      if (Same(turns, &chunk[p], 4) && Same(turns, &chunk[p + 152], 4) &&
          Same(turns, &chunk[p + 304], 4))
        wantTurns = p;
    }
    EXPECT_EQ(ts::FindSkillsSignature(chunk.data(), n), wantSkills) << "n " << n;
    const ts::RowMatch gotRow = ts::FindProgressionRow(chunk.data(), n);
    EXPECT_EQ(gotRow.row, wantRow.row) << "n " << n;
    EXPECT_EQ(gotRow.position, wantRow.position) << "n " << n;
    EXPECT_EQ(ts::FindTurnCountRun(chunk.data(), n, turns), wantTurns) << "n " << n;
    if (HasFailure()) break;
  }
}

// One pattern alone, at each edge position, for every length whose tail
// falls on a different place in a vector block.
TEST_P(KernelTest, PatternsAtTheEdgesOfTheTestedPositions) {
  const uint8_t turns[4] = {0x39, 0x30, 0x00, 0x00};
  const uint8_t skills[4] = {0xFF, 0x00, 0xA0, 0x01};
  const Bytes row = fixtures::RowBytes(5);
  // The 300 consecutive lengths cover every remainder for vector blocks of up to 64 bytes, and
  // they cross the points where the first position becomes testable.
  for (int32_t n = 1200; n < 1500; ++n) {
    for (int32_t back = -2; back <= 4; ++back) {
      {
        // The filler byte 0x11 occurs in neither the signature nor the turn count, so neither can
        // be completed by its surroundings.
        Bytes c(65534, 0x11);
        const int32_t p = n - 4 + back;  // back > 0 straddles n
        std::copy_n(skills, 4, c.begin() + p);
        std::copy_n(skills, 2, c.begin() + p - 20);
        // With n = 1300 and back = 0 the signature fills bytes 1296 to 1299 and is found. With
        // back = 1 its last byte is at 1300, outside n, and must be ignored even though it is in
        // the buffer. Below n = 1284 a complete signature still lies too early.
        EXPECT_EQ(ts::FindSkillsSignature(c.data(), n), back <= 0 && p >= 1280 ? p : -1)
            << "n " << n << " p " << p;
      }
      {
        Bytes c(65534, 0x11);
        const int32_t p = n - 1281 + back;  // back > 0 is not tested
        // Lengths of 1280 or less with back = 0 have no valid position. Skipping is harmless to
        // the skills check, which has already run.
        if (p < 0) continue;
        std::copy(row.begin(), row.end(), c.begin() + p);
        std::copy(row.begin(), row.end(), c.begin() + p + 72);
        const ts::RowMatch m = ts::FindProgressionRow(c.data(), n);
        EXPECT_EQ(m.position, back <= 0 ? p : -1) << "n " << n << " p " << p;
        EXPECT_EQ(m.row, back <= 0 ? 5 : -1) << "n " << n << " p " << p;
        // Reuses the buffer and overwrites the start of the row at p, so the row search has to
        // come first.
        for (int32_t at : {p, p + 152, p + 304}) std::copy_n(turns, 4, c.begin() + at);
        EXPECT_EQ(ts::FindTurnCountRun(c.data(), n, turns), back <= 0 ? p : -1)
            << "n " << n << " p " << p;
      }
    }
    if (HasFailure()) break;
  }
}

// The fused pass with every test at once, resumed after each stop the way
// the scan runs it, against plain loops over the same positions: the first
// skills signature, the first turn-count run, and the first position of
// each row up to the first row 0. The bytes are exactly those the pass may
// read, so that a look beyond them is caught under the address sanitizer.
TEST_P(KernelTest, FusedPassFindsWhatEachTestFindsAlone) {
  std::mt19937_64 rng(11);
  // The nonzero bytes sit in different places in each count. The zeros blend into the mostly zero
  // background, so a filter that looks at a single byte gets many false candidates.
  const uint8_t turnChoices[][4] = {
      {0x39, 0x30, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x05}};
  const Bytes sig = {0xFF, 0x00, 0xA0, 0x01};
  std::vector<Bytes> rows;
  for (int r = 0; r < 8; ++r) rows.push_back(fixtures::RowBytes(r));
  for (int trial = 0; trial < 400; ++trial) {
    const uint8_t* turns = turnChoices[trial % 3];
    // The smallest size, 330, leaves just three positions to test, 20 to 22. Steps of 3 then vary
    // the length of the tail.
    const auto size = static_cast<int32_t>(trial < 200 ? 330 + 3 * trial : rng() % 65000 + 330);
    Bytes b(static_cast<size_t>(size), 0);
    // About a quarter of the bytes are random and the rest stay zero.
    for (auto& byte : b)
      if (rng() % 4 == 0) byte = static_cast<uint8_t>(rng());
    const auto put = [&](int64_t at, const uint8_t* from, int len) {
      for (int i = 0; i < len; ++i)
        if (at + i >= 0 && at + i < size) b[static_cast<size_t>(at + i)] = from[i];
    };
    const auto any = [&] { return static_cast<int64_t>(rng() % static_cast<uint64_t>(size)); };
    for (int k = static_cast<int>(rng() % 8); k > 0; --k) {
      const int64_t p = any();
      switch (rng() % 3) {
        case 0:
          put(p, sig.data(), 4);
          put(p - 20, sig.data(), 2);
          break;
        case 1: {
          const Bytes row = fixtures::RowBytes(static_cast<int>(rng() % 8));
          put(p, row.data(), 24);
          put(p + 72, row.data(), 24);
          break;
        }
        default:
          for (int64_t c : {p, p + 152, p + 304}) put(c, turns, 4);
      }
    }
    // Begins at 20 because the skills test reads 20 bytes back. The last position is size - 308,
    // where the third turn count ends exactly at size: size - 308 + 304 + 4.
    const int32_t begin = 20, end = size - 307;
    int32_t wantSkills = -1, wantTurns = -1;
    std::array<int32_t, 8> wantRows;
    wantRows.fill(-1);
    for (int32_t p = begin; p < end; ++p) {
      if (wantSkills < 0 && Same(sig.data(), &b[p], 4) && Same(sig.data(), &b[p - 20], 2))
        wantSkills = p;
      if (wantTurns < 0 && Same(turns, &b[p], 4) && Same(turns, &b[p + 152], 4) &&
          Same(turns, &b[p + 304], 4))
        wantTurns = p;
      for (int r = 0; r < 8; ++r) {
        // Once row 0 is found no other row is recorded, not even at the same position, because r
        // runs upward from 0. Rows found earlier keep their first position.
        if (wantRows[r] < 0 && wantRows[0] < 0 && Same(rows[r].data(), &b[p], 24) &&
            Same(rows[r].data(), &b[p + 72], 24))
          wantRows[r] = p;
      }
    }
    ts::PassFinds f;
    unsigned tests = ts::SkillsTest | ts::RowsTest | ts::TurnsTest;
    // f carries the finds from one call to the next, and at is where the pass stopped. The loop
    // ends when at reaches the end or no tests remain, so each call has to advance or complete a
    // test.
    for (int32_t at = begin; at < end && tests != 0;) {
      at = ts::TestPositions(b.data(), at, end, tests, turns, f);
      if (f.skills >= 0) tests &= ~unsigned{ts::SkillsTest};
      if (f.turns >= 0) tests &= ~unsigned{ts::TurnsTest};
      // Rows stay under test until row 0 appears, since a later row 0 still outranks any row found
      // before it.
      if (f.rows[0] >= 0) tests &= ~unsigned{ts::RowsTest};
    }
    EXPECT_EQ(f.skills, wantSkills) << "size " << size;
    EXPECT_EQ(f.turns, wantTurns) << "size " << size;
    for (int r = 0; r < 8; ++r)
      EXPECT_EQ(f.rows[r], wantRows[r]) << "size " << size << " row " << r;
    if (HasFailure()) break;
  }
}

// Long runs that pass most of a filter, and fills of one byte value.
TEST_P(ScanTest, AdversarialFillsGiveTheReferenceAnswers) {
  struct Case {
    const char* name;
    Bytes unit;
    int32_t turns;
  };
  // 304 bytes of turn counts and one stray byte, so each run is one byte out of step with the run
  // before it.
  Bytes turnRuns;
  for (int i = 0; i < 76; ++i) {
    const Bytes t = fixtures::Int32Bytes(12345);
    turnRuns.insert(turnRuns.end(), t.begin(), t.end());
  }
  turnRuns.push_back(0x01);
  Bytes rowPrefix = fixtures::RowBytes(0);
  rowPrefix.resize(20);
  const std::vector<Case> cases = {
      {"FF 00", {0xFF, 0x00}, 12345},
      {"row prefix", rowPrefix, 12345},
      {"turn count", fixtures::Int32Bytes(12345), 12345},
      {"turn count runs out of step", turnRuns, 12345},
      {"zeros", {0x00}, 12345},
      {"FF", {0xFF}, 0x01010101},
      {"01", {0x01}, 0x00000101},
  };
  for (const Case& c : cases) {
    Bytes file(400000);
    for (size_t i = 0; i < file.size(); ++i) file[i] = c.unit[i % c.unit.size()];
    // Written over the fill so that the file is accepted and the count is the one searched for.
    file[0] = 0x00, file[1] = 0x09, file[2] = 0x09;
    PutInt32(&file[TurnCountOffset], c.turns);
    // A skills table at the end, so that the equipment search covers the file.
    const Bytes skills = fixtures::SkillsTable();
    // Reference gives up on equipment without a loaded skills table, or when the matching chunk
    // starts at or after it.
    std::copy(skills.begin(), skills.end(), file.end() - 900);
    bool background = false;
    const Outcome got = Load(file, background);
    ExpectSame(Reference(file, background), got, c.name);
  }
}

// Each pattern at the first and last positions that a chunk tests, and one
// beyond; for the rows also behind a row 3 earlier in the chunk, where only a
// row 0 that the same chunk tests wins.
TEST_P(ScanTest, PatternsAtTheChunkEdges) {
  const int32_t turns = 12345;
  const Bytes sig = {0xFF, 0x00, 0xA0, 0x01};
  const Bytes turnBytes = fixtures::Int32Bytes(turns);
  // A blank file with a valid header and turn count. Each case starts from its own copy, so
  // patterns do not leak between files.
  const auto base = [&] {
    Bytes f(260000, 0);
    f[0] = 0x00, f[1] = 0x09, f[2] = 0x09;
    PutInt32(&f[TurnCountOffset], turns);
    return f;
  };
  const auto put = [](Bytes& f, int64_t at, const Bytes& b) {
    for (size_t i = 0; i < b.size(); ++i)
      if (at + static_cast<int64_t>(i) < static_cast<int64_t>(f.size())) f[at + i] = b[i];
  };
  const auto row = [&](Bytes& f, int64_t at, int r) {
    put(f, at, fixtures::RowBytes(r));
    put(f, at + 72, fixtures::RowBytes(r));
  };
  std::vector<std::pair<std::string, Bytes>> files;
  for (int k = 0; k < 3; ++k) {
    const int64_t skillsChunk = 45056 + 61438 * k;
    // In a full chunk 65530 is the last position tested. 65531 belongs to the next chunk, as its
    // position 65531 - 61438 = 4093. For k = 0, 1279 is file offset 46335, which no chunk tests.
    for (int64_t p : {skillsChunk + 1279, skillsChunk + 1280, skillsChunk + 65529,
                      skillsChunk + 65530, skillsChunk + 65531}) {
      Bytes f = base();
      put(f, p, sig);
      put(f, p - 20, {0xFF, 0x00});
      files.push_back({"skills at " + std::to_string(p), f});
    }
    const int64_t rowsChunk = 94208 + 61438 * k;
    const int64_t equipmentChunk = 32768 + 61438 * k;
    // 64253 is the last position tested in a full chunk, and 64254 is left to the next one. For k
    // = 2 the large values put the rows past the 260000-byte file, where put drops them.
    for (int64_t d : {-1, 0, 64252, 64253, 64254}) {
      Bytes f = base();
      row(f, rowsChunk + d, 2);
      files.push_back({"row at " + std::to_string(rowsChunk + d), f});
      // The file pushed above was a copy, so it holds row 2 alone. Row 2 stays in f for the next
      // case too.
      row(f, rowsChunk + 100, 3);
      // For k = 0 and d = 0, row 0 at 200 beats rows 2 and 3. With d = 64253 it lands at 64453,
      // untested by that chunk, and row 2 wins. With d = 64254 row 2 is out of reach as well and
      // row 3 wins.
      row(f, rowsChunk + d + 200, 0);
      files.push_back({"row 0 behind row 3 at " + std::to_string(rowsChunk + d + 200), f});
      Bytes e = base();
      // Exactly three counts, the shortest run that matches. The zeros after them end the table at
      // 3 items.
      for (int64_t at : {equipmentChunk + d, equipmentChunk + d + 152, equipmentChunk + d + 304})
        put(e, at, turnBytes);
      const Bytes skills = fixtures::SkillsTable();
      // Near the end of the file, so that every equipment chunk used here starts before the skills
      // table.
      std::copy(skills.begin(), skills.end(), e.end() - 900);
      files.push_back({"turn counts at " + std::to_string(equipmentChunk + d), e});
    }
  }
  for (const auto& [name, file] : files) {
    bool background = false;
    const Outcome got = Load(file, background);
    ExpectSame(Reference(file, background), got, name);
    if (HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(AllKernels, KernelTest, ::testing::ValuesIn(Kernels()),
                         [](const auto& row) { return std::string(Name(row.param)); });
// The default window is read when the parameters are generated, before any SetUp has changed it.
INSTANTIATE_TEST_SUITE_P(AllKernelsAndWindows, ScanTest,
                         ::testing::Combine(::testing::ValuesIn(Kernels()),
                                            ::testing::Values(ts::ScanWindowMin, 100000,
                                                              ts::ScanWindow())),
                         [](const auto& row) {
                           // Gives names such as sse2_window100000. The window is part of the name
                           // because GoogleTest requires the names within a suite to be unique.
                           return std::string(Name(std::get<0>(row.param))) + "_window" +
                                  std::to_string(std::get<1>(row.param));
                         });

}  // namespace
}  // namespace karvel
