// SPDX-License-Identifier: GPL-3.0-or-later
// The record of a save: every way its bytes can come out of a crash or a
// stranger's hands decodes to nothing or to exactly what was written, and a
// file's bytes at its pieces tell a torn save from one written over since.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "savefile/Journal.h"

namespace karvel {
namespace {

using Bytes = std::vector<uint8_t>;

Journal TwoPieces() {
  Journal j;
  j.identity = {7, 12345};
  j.fileSize = 98304;
  j.pieces.push_back({33600, {1, 0, 0, 0}, {9, 0, 0, 0}});
  j.pieces.push_back({51234, {5, 6, 7}, {5, 8, 9}});
  return j;
}

bool Same(const Journal& a, const Journal& b) {
  if (a.system != b.system || a.identity != b.identity || a.fileSize != b.fileSize ||
      a.pieces.size() != b.pieces.size())
    return false;
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    if (a.pieces[i].offset != b.pieces[i].offset || a.pieces[i].before != b.pieces[i].before ||
        a.pieces[i].after != b.pieces[i].after)
      return false;
  }
  return true;
}

TEST(JournalRecord, DecodesWhatWasEncodedAndNothingElse) {
  const Journal j = TwoPieces();
  const Bytes bytes = EncodeJournal(j);
  const auto back = DecodeJournal(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(Same(*back, j));

  // Every cut, as a crash while the record was written leaves it.
  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(DecodeJournal(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n))))
        << "cut to " << n;
  }
  // Every flipped byte.
  for (size_t i = 0; i < bytes.size(); ++i) {
    Bytes broken = bytes;
    broken[i] ^= 0x5A;
    EXPECT_FALSE(DecodeJournal(broken)) << "byte " << i;
  }
  // Anything after it.
  for (const Bytes& tail : {Bytes{0}, Bytes(8, 0), Bytes(bytes.begin(), bytes.begin() + 16)}) {
    Bytes longer = bytes;
    longer.insert(longer.end(), tail.begin(), tail.end());
    EXPECT_FALSE(DecodeJournal(longer)) << tail.size() << " bytes more";
  }
}

TEST(JournalRecord, KeepsTheSystemAndTheFileItNames) {
  struct Case {
    const char* what;
    void (*change)(Journal&);
  };
  const Case cases[] = {
      {"another file", [](Journal& j) { j.identity.inode = 99; }},
      {"another device", [](Journal& j) { j.identity.device = 8; }},
      {"another size", [](Journal& j) { j.fileSize = 4; }},
      {"size unknown", [](Journal& j) { j.fileSize = -1; }},
      {"written on the other system",
       [](Journal& j) {
         j.system =
             kSystemIdentity == IdentityKind::Posix ? IdentityKind::Windows : IdentityKind::Posix;
       }},
      {"no pieces", [](Journal& j) { j.pieces.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Journal j = TwoPieces();
    c.change(j);
    const auto back = DecodeJournal(EncodeJournal(j));
    ASSERT_TRUE(back);
    EXPECT_TRUE(Same(*back, j));
    EXPECT_FALSE(Same(*back, TwoPieces()));
  }
}

// A record of the first form (no system, no size) still settles the save
// it was written for.
TEST(JournalRecord, ARecordOfTheFirstFormIsRead) {
  Bytes old = {'K', '1', '6', 'J', 'R', 'N', 'L', '1'};
  const auto u64 = [&old](uint64_t v) {
    for (int i = 0; i < 8; ++i) old.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  u64(7);      // device
  u64(12345);  // inode
  u64(1);      // pieces
  u64(100);    // offset
  u64(2);      // size
  old.insert(old.end(), {1, 2, 3, 4});
  uint64_t h = 1469598103934665603ull;
  for (const uint8_t b : old) {
    h ^= b;
    h *= 1099511628211ull;
  }
  u64(h);
  const auto back = DecodeJournal(old);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->system, IdentityKind::Posix);
  EXPECT_EQ(back->identity, (FileIdentity{7, 12345}));
  EXPECT_EQ(back->fileSize, -1);
  ASSERT_EQ(back->pieces.size(), 1u);
  EXPECT_EQ(back->pieces[0].before, (Bytes{1, 2}));
  EXPECT_EQ(back->pieces[0].after, (Bytes{3, 4}));
}

TEST(JournalRecord, TheFilesBytesTellWhatHappened) {
  const Journal j = TwoPieces();
  const Bytes oldA = j.pieces[0].before, newA = j.pieces[0].after;
  const Bytes oldB = j.pieces[1].before, newB = j.pieces[1].after;
  struct Case {
    const char* what;
    std::vector<Bytes> now;
    JournalState state;
  };
  const Case cases[] = {
      {"nothing written", {oldA, oldB}, JournalState::AllBefore},
      {"all written", {newA, newB}, JournalState::AllAfter},
      {"first written", {newA, oldB}, JournalState::Torn},
      {"second written", {oldA, newB}, JournalState::Torn},
      // A write stopped half-way: each byte old or new.
      {"second half-written", {newA, Bytes{5, 8, 7}}, JournalState::Torn},
      {"only a part of the first", {oldA, Bytes{5, 6, 9}}, JournalState::Torn},
      // Bytes that are neither: someone else wrote there since.
      {"another value", {Bytes{3, 0, 0, 0}, oldB}, JournalState::WrittenSince},
      {"another value beside a new one", {newA, Bytes{5, 1, 9}}, JournalState::WrittenSince},
      {"the file ends inside a piece", {newA, Bytes{5, 8}}, JournalState::WrittenSince},
      {"the file ends before a piece", {newA, Bytes{}}, JournalState::WrittenSince},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StateOf(j, c.now), c.state);
  }
}

}  // namespace
}  // namespace karvel
