// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and checking a savefile, reading and writing the fixed-offset
// blocks, and what happens when any single file call fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fixtures/SaveBuilder.h"
#include "savefile/Messages.h"
#include "savefile/SaveFile.h"
#include "savefile/Settings.h"
#include "savefile/SystemFiles.h"
#include "testing/ForwardingFileAccess.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace karvel {
namespace {

using fixtures::SaveBuilder;
using Failure = MemoryFileAccess::Failure;
using Kind = RecordingDialogs::Kind;
using Bytes = std::vector<uint8_t>;

// Doubles as the key into the in-memory file map and as the path in expected texts. Some tests
// spell the text out in full, so a change here must be matched there.
const std::string kPath = "/saves/hero.svg";

// Passes every call on and keeps a log of it, with the offset the call was
// aimed at (for a read or write: the offset of the seek before it).
class RecordingFileAccess final : public ForwardingFileAccess {
 public:
  // Only these three calls are logged. The failure tests take the Nth counted call as entry N - 1
  // of the log, so the log and the memory file's call count must go on covering the same kinds of
  // call.
  enum class Op { Seek, Read, Write };
  struct Call {
    Op op;
    // The offset asked for, not the one reached: a missed seek shows up as a result that differs
    // from it.
    int64_t offset;
    // The byte count asked for; 0 for a seek.
    int32_t n;
    int64_t result;
  };

  using ForwardingFileAccess::ForwardingFileAccess;

  // In call order, from the first open onwards. Tests that look at one phase only clear it first
  // or remember its size.
  std::vector<Call> calls;

  int64_t Seek(int32_t handle, int64_t offset) override {
    // Set before the call goes on, so that a read or write after a missed seek is still logged
    // under the piece it was meant for.
    target_ = offset;
    const int64_t r = inner_.Seek(handle, offset);
    calls.push_back({Op::Seek, offset, 0, r});
    return r;
  }
  int32_t Read(int32_t handle, uint8_t* buffer, int32_t n) override {
    const int32_t r = inner_.Read(handle, buffer, n);
    // A read does not move target_, so a second read without a seek between them would be logged
    // at the same offset. The tests therefore check that a seek comes before each transfer.
    calls.push_back({Op::Read, target_, n, r});
    return r;
  }
  int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) override {
    const int32_t r = inner_.Write(handle, buffer, n);
    calls.push_back({Op::Write, target_, n, r});
    return r;
  }

 private:
  // -1 until the first seek.
  int64_t target_ = -1;
};

// One in-memory savefile behind the recorder, and the core on top.
struct Harness {
  // The order of the members matters: the recorder is built on the memory files, and the savefile
  // on the recorder and the dialogs, so each must exist before the one that uses it.
  MemoryFileAccess memory;
  RecordingFileAccess files{memory};
  RecordingDialogs dialogs;
  SaveFile save{files, dialogs};

  explicit Harness(Bytes bytes) { memory.files[kPath] = std::move(bytes); }

  // False only when the open or the header check is refused. A block that could not be read does
  // not show in the result; look at its Loaded flag for that.
  bool Load() {
    if (!save.OpenAndCheck(kPath)) return false;
    save.ReadFixedOffsetData();
    return true;
  }
  // Refers to the live bytes, so a test that compares before and after a save must take a copy
  // first. The lookup would create an empty file if the path were missing.
  const Bytes& File() { return memory.files[kPath]; }
};

// The block one of whose pieces starts at offset, and that piece's index.
struct PieceRef {
  // Null, together with piece -1, means that no piece starts at the offset.
  const BlockLayout* layout = nullptr;
  int piece = -1;
};
// Only the exact start of a piece matches; an offset inside one finds nothing. For example, 14732
// gives the stats block with piece 0, and 34080 the same block with piece 13. The pointer is used
// after the return and later compared by address, so BlockLayouts() must hand out the same lasting
// objects on each call.
PieceRef PieceAt(int64_t offset) {
  for (const auto& layout : BlockLayouts()) {
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
      if (layout.pieces[i].offset == offset) return {&layout, static_cast<int>(i)};
    }
  }
  return {};
}

// A block's pieces as they stand in a file, back to back (as far as the file
// holds them).
Bytes PiecesIn(const Bytes& file, const BlockLayout& layout) {
  Bytes out;
  for (const Piece& p : layout.pieces) {
    // Stops at the end of the file. With 34030 bytes, the elapsed time piece at 34020 of size 20
    // gives only bytes 34020 to 34029, so the result is 10 bytes long and cannot equal a full
    // image.
    for (int32_t i = p.offset; i < p.offset + p.size && i < static_cast<int32_t>(file.size()); ++i)
      out.push_back(file[static_cast<size_t>(i)]);
  }
  return out;
}

// What a clean save of `save` makes of `before`: the images of the loaded
// blocks at their pieces, every other byte as it was.
Bytes AfterSave(Bytes before, const SaveFile& save) {
  // Uses the flags and images as they are at the time of the call, so call it after the images
  // were changed and before the file is closed, which clears the flags.
  for (const auto& layout : BlockLayouts()) {
    const Block& block = save.BlockOf(layout.id);
    if (!block.Loaded) continue;
    // Position in the image. It runs on across the pieces, since an image holds them back to back
    // while in the file they lie apart.
    size_t place = 0;
    for (const Piece& p : layout.pieces) {
      for (size_t i = 0; i < static_cast<size_t>(p.size); ++i, ++place) {
        const size_t at = static_cast<size_t>(p.offset) + i;
        // Bytes past the end of the file are dropped rather than appended, because a save must not
        // change the file's size.
        if (at < before.size() && place < block.image.size()) before[at] = block.image[place];
      }
    }
  }
  return before;
}

// Gives every block image bytes that differ from the file's.
void ChangeEveryImage(SaveFile& save) {
  for (const auto& layout : BlockLayouts()) {
    // The complement differs from its byte for any value (0x00 becomes 0xFF, 0x41 becomes 0xBE),
    // so a written byte cannot look like an untouched one. The operator widens to int, and the
    // cast cuts the result back to eight bits. A second call would undo the first.
    for (auto& b : save.BlockOf(layout.id).image) b = static_cast<uint8_t>(~b);
  }
}

// Used as the failure text where no box was expected, so that the test log shows which message
// appeared.
std::string Describe(const std::vector<RecordingDialogs::Box>& boxes) {
  std::string s;
  for (const auto& b : boxes) s += "[" + b.text + "] ";
  return s;
}

// ---------------------------------------------------------------- open, header

TEST(OpenSaveFile, MissingFileShowsOnlyTheOpenMessageWithAbort) {
  MemoryFileAccess memory;
  RecordingDialogs dialogs;
  SaveFile save(memory, dialogs);

  // Both entry points are tried on the same dialogs, and each shows its own box; hence the two
  // boxes below.
  EXPECT_EQ(save.OpenSaveFile("/saves/gone.svg"), -1);
  EXPECT_FALSE(save.OpenAndCheck("/saves/gone.svg"));

  ASSERT_EQ(dialogs.boxes.size(), 2u);
  for (const auto& box : dialogs.boxes) {
    EXPECT_EQ(box.kind, Kind::Error);
    EXPECT_EQ(box.text, "I couldn't open the file /saves/gone.svg\r\nNo such file or directory");
    EXPECT_EQ(box.button, ErrorButton::Abort);
  }
  // A refused open must leave no trace of the path or a handle, or a later save could aim at a
  // file that was not opened.
  EXPECT_EQ(save.SaveFileHandle(), -1);
  EXPECT_EQ(save.SaveFileName(), "");
}

TEST(OpenSaveFile, ReadOnlyFileCannotBeOpenedForWriting) {
  MemoryFileAccess memory;
  RecordingDialogs dialogs;
  SaveFile save(memory, dialogs);
  memory.files[kPath] = SaveBuilder().Data();
  memory.readOnlyPaths.push_back(kPath);

  // Without a mode the file is opened for writing as well, which the read-only entry forbids. The
  // refusal must not leave the savefile marked read-only.
  EXPECT_FALSE(save.OpenAndCheck(kPath));
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "I couldn't open the file " + kPath + "\r\nPermission denied");
  EXPECT_FALSE(save.ReadOnly());

  dialogs.Clear();
  EXPECT_TRUE(save.OpenAndCheck(kPath, OpenMode::ReadOnly));
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_TRUE(save.ReadOnly());
  save.CloseFile();

  // The window opens it for viewing; a save then writes nothing.
  EXPECT_TRUE(save.OpenAndCheck(kPath, OpenMode::ReadWrite, true));
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_TRUE(save.ReadOnly());
  // Boxes shown by the full read are not the subject here; they are cleared so that the next check
  // sees only what the save says.
  save.ReadEverything();
  dialogs.Clear();
  // The save has to fail with a message of its own instead of passing for a success, since the
  // user's edits are not on disk.
  EXPECT_EQ(save.SaveChecked(false, 0), SaveOutcome::Failed);
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{messages::OpenedReadOnly(kPath)});
  // SaveBuilder gives the same bytes for the same calls, so a fresh one serves as the untouched
  // original.
  EXPECT_EQ(memory.files[kPath], SaveBuilder().Data());
}

TEST(OpenSaveFile, LongPathIsKeptWhole) {
  // 7 + 300 + 9 = 316 characters. A buffer of fixed size that is shorter than this would cut the
  // path in the message or in SaveFileName().
  const std::string path = "/saves/" + std::string(300, 'd') + "/hero.svg";
  MemoryFileAccess memory;
  RecordingDialogs dialogs;
  SaveFile save(memory, dialogs);
  // The last byte of the mark is wrong, which brings up the refusal message and with it the whole
  // path; the good file below then checks the stored name.
  memory.files[path] = Bytes{0x00, 0x09, 0x08};

  EXPECT_FALSE(save.OpenAndCheck(path));
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "The file " + path + " is not an Orvane 0.9.9 savefile");

  memory.files[path] = SaveBuilder().Data();
  EXPECT_TRUE(save.OpenAndCheck(path));
  EXPECT_EQ(save.SaveFileName(), path);
}

// One row for the header check: the whole content of the file and whether it may be opened.
struct HeaderCase {
  const char* label;
  Bytes bytes;
  bool accepted;
};
// Printed by its name, so that the test list is the same from build to build.
void PrintTo(const HeaderCase& c, std::ostream* os) {
  *os << c.label;
}

class HeaderCheck : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderCheck, AcceptsOnlyTheVersionMark) {
  Harness h(GetParam().bytes);
  // Opens without loading the blocks, so that only the header decides the outcome and the handle
  // count.
  const bool opened = h.save.OpenAndCheck(kPath);

  EXPECT_EQ(opened, GetParam().accepted);
  if (GetParam().accepted) {
    EXPECT_TRUE(h.dialogs.boxes.empty()) << Describe(h.dialogs.boxes);
    EXPECT_NE(h.save.SaveFileHandle(), -1);
    EXPECT_EQ(h.save.SaveFileName(), kPath);
    // Exactly one handle: the check must go on using the handle it opened and not leave a second
    // one behind.
    EXPECT_EQ(h.memory.OpenHandles(), 1);
  } else {
    ASSERT_EQ(h.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.dialogs.boxes[0].kind, Kind::Error);
    EXPECT_EQ(h.dialogs.boxes[0].text, "The file /saves/hero.svg is not an Orvane 0.9.9 savefile");
    EXPECT_EQ(h.dialogs.boxes[0].button, ErrorButton::Cancel);
    EXPECT_EQ(h.save.SaveFileHandle(), -1);
    EXPECT_EQ(h.save.SaveFileName(), "");
    EXPECT_EQ(h.memory.OpenHandles(), 0);  // the refused file was closed again
  }
  EXPECT_EQ(h.File(), GetParam().bytes);  // checking writes nothing
}

// Replaces only the first bytes of a full-size file, so a refusal can come from the mark alone and
// not from a missing part. The start must not be longer than the built file.
Bytes WithStart(Bytes start) {
  Bytes b = SaveBuilder().Pattern().Data();
  std::copy(start.begin(), start.end(), b.begin());
  return b;
}

// The length cases mark the edge: three right bytes are enough even though no block follows, while
// two right bytes or none are refused like a wrong mark, not reported as a read error.
INSTANTIATE_TEST_SUITE_P(
    Files, HeaderCheck,
    ::testing::Values(HeaderCase{"FullFile", SaveBuilder().Pattern().Data(), true},
                      HeaderCase{"ExactlyThreeBytes", {0x00, 0x09, 0x09}, true},
                      HeaderCase{"LastByteDiffers", WithStart({0x00, 0x09, 0x08}), false},
                      HeaderCase{"FirstByteDiffers", WithStart({0x01, 0x09, 0x09}), false},
                      HeaderCase{"MiddleByteDiffers", WithStart({0x00, 0x08, 0x09}), false},
                      HeaderCase{"TwoBytes", {0x00, 0x09}, false}, HeaderCase{"Empty", {}, false}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(CloseFile, ForgetsEverything) {
  Harness h(SaveBuilder().Data());
  ASSERT_TRUE(h.Load());
  h.save.CloseFile();
  EXPECT_EQ(h.save.SaveFileHandle(), -1);
  EXPECT_EQ(h.save.SaveFileName(), "");
  EXPECT_EQ(h.memory.OpenHandles(), 0);
  // The flags must go too: a block still marked as loaded would count as data of whichever file is
  // opened next.
  for (const auto& layout : BlockLayouts()) EXPECT_FALSE(h.save.BlockOf(layout.id).Loaded);
}

// ---------------------------------------------------------------- name

struct NameCase {
  const char* label;
  Bytes stored;  // the 12 bytes at offset 4
  std::string shown;
};
// Printed by its name, so that the test list is the same from build to build.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.label;
}

class CharacterName : public ::testing::TestWithParam<NameCase> {};

TEST_P(CharacterName, IsShownUpToTheFirstNul) {
  // Goes through a whole load, so the name comes from the file's bytes and not from a setter.
  Harness h(SaveBuilder().Bytes(CharacterNameOffset, GetParam().stored).Data());
  ASSERT_TRUE(h.Load());
  EXPECT_EQ(h.save.CharacterName(), GetParam().shown);
  // The buffer has one place more than the 12 stored bytes. A name of twelve letters has no NUL in
  // the file, so this last place is what ends the string.
  EXPECT_EQ(h.save.NameBuffer()[CharacterNameSize], '\0');
}

// Maximilianus fills all twelve bytes. In the Latin-1 row the hex escape in the expected text ends
// before the r, because r is no hex digit; a letter from a to f there would be taken into the
// escape.
INSTANTIATE_TEST_SUITE_P(
    Names, CharacterName,
    ::testing::Values(
        NameCase{"ThreeLettersAndNineNuls", {'A', 'b', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0}, "Abe"},
        NameCase{"TwelveLetters",
                 {'M', 'a', 'x', 'i', 'm', 'i', 'l', 'i', 'a', 'n', 'u', 's'},
                 "Maximilianus"},
        NameCase{"BytesAfterTheFirstNulAreIgnored",
                 {'B', 'o', 0, 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X'},
                 "Bo"},
        NameCase{"Latin1BytesStayAsTheyAre",
                 {0xC4, 'r', 'n', 0xE9, 0, 0, 0, 0, 0, 0, 0, 0},
                 "\xC4rn\xE9"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(CharacterName, ShortReadDoesNotKeepTheEndOfAnEarlierName) {
  MemoryFileAccess memory;
  RecordingDialogs dialogs;
  SaveFile save(memory, dialogs);
  memory.files["/saves/long.svg"] = SaveBuilder().Name("Maximilianus").Data();
  // Eight bytes: the three-byte mark, one more byte, and only four of the twelve name bytes, which
  // start at offset 4.
  memory.files["/saves/cut.svg"] = Bytes{0x00, 0x09, 0x09, 0x00, 'W', 'y', 'n', 'n'};

  ASSERT_TRUE(save.OpenAndCheck("/saves/long.svg"));
  save.ReadFixedOffsetData();
  ASSERT_EQ(save.CharacterName(), "Maximilianus");
  save.CloseFile();

  // The same SaveFile object is used again on purpose. If the buffer were not cleared before the
  // read, the four new letters would be followed by the rest of the old name: Wynnmilianus.
  ASSERT_TRUE(save.OpenAndCheck("/saves/cut.svg"));
  save.ReadFixedOffsetData();
  EXPECT_EQ(save.CharacterName(), "Wynn");
  EXPECT_EQ(save.NameBuffer()[CharacterNameSize], '\0');
}

// ---------------------------------------------------------------- loading

TEST(ReadFixedOffsetData, ThreeByteFileLoadsNoBlock) {
  // The smallest file that passes the header check. The name and the blocks lie past its end,
  // which is a normal result of loading and shows no box.
  Harness h({0x00, 0x09, 0x09});
  ASSERT_TRUE(h.Load());
  EXPECT_EQ(h.save.CharacterName(), "");
  for (const auto& layout : BlockLayouts())
    EXPECT_FALSE(h.save.BlockOf(layout.id).Loaded) << layout.name;
  EXPECT_TRUE(h.dialogs.boxes.empty());
}

TEST(ReadFixedOffsetData, ReadsInFixedOrderOnePieceAtATime) {
  Harness h(SaveBuilder().Pattern().Data());
  ASSERT_TRUE(h.save.OpenAndCheck(kPath));
  // Drops the calls of the header check, so the log starts with the seek for the name.
  h.files.calls.clear();
  h.save.ReadFixedOffsetData();

  // Each read follows a seek to the same offset and asks for the whole piece.
  std::vector<std::string> order;
  // Runs parallel to order: the bytes read for the block of the same index, summed over its
  // pieces.
  std::vector<int> sizes;
  // Seeks and reads must come in pairs, or the loop's step of two would match a read with the
  // wrong seek.
  ASSERT_EQ(h.files.calls.size() % 2, 0u);
  for (size_t i = 0; i < h.files.calls.size(); i += 2) {
    const auto& seek = h.files.calls[i];
    const auto& read = h.files.calls[i + 1];
    ASSERT_EQ(seek.op, RecordingFileAccess::Op::Seek);
    ASSERT_EQ(read.op, RecordingFileAccess::Op::Read);
    ASSERT_EQ(seek.result, seek.offset);
    // The first pair is the name. It belongs to no block layout, so it is checked here and kept
    // out of the lookup.
    if (i == 0) {
      EXPECT_EQ(seek.offset, CharacterNameOffset);
      EXPECT_EQ(read.n, CharacterNameSize);
      continue;
    }
    const PieceRef ref = PieceAt(seek.offset);
    ASSERT_NE(ref.layout, nullptr) << "read at " << seek.offset;
    EXPECT_EQ(read.n, ref.layout->pieces[static_cast<size_t>(ref.piece)].size);
    // Piece 0 opens a new block; any later piece must belong to the block opened last. A load that
    // jumped between blocks would fail here.
    if (ref.piece == 0) {
      order.emplace_back(ref.layout->name);
      sizes.push_back(0);
    } else {
      EXPECT_EQ(std::string(ref.layout->name), order.back()) << "pieces of a block in a row";
    }
    sizes.back() += read.n;
  }
  // The order is that of the layout list, not of the offsets: elapsed time comes first although it
  // lies at 34020, behind the stats block's start at 14732.
  EXPECT_EQ(order, (std::vector<std::string>{"ElapsedTimeBlock", "BackgroundBlock", "HistoryBlock",
                                             "StatsBlock", "AttributesBlock", "IntrinsicsBlock",
                                             "NonIntrinsicsBlock", "CorruptionEffectsBlock",
                                             "AchievementsBlock", "ExplorationModeBlock"}));
  // Bytes per block in the same order. A skipped or repeated piece changes the sum: the 14 stats
  // pieces give 56, and one left out would give less.
  EXPECT_EQ(sizes, (std::vector<int>{20, 48, 16, 56, 72, 4, 52, 4, 32, 8}));

  for (const auto& layout : BlockLayouts()) {
    const Block& block = h.save.BlockOf(layout.id);
    EXPECT_TRUE(block.Loaded) << layout.name;
    EXPECT_EQ(block.image, PiecesIn(h.File(), layout)) << layout.name;
  }
}

TEST(ReadFixedOffsetData, FileOf34030BytesLoadsOnlyTheBlocksItHoldsInFull) {
  Harness h(SaveBuilder(34030).Pattern().Data());
  ASSERT_TRUE(h.Load());

  // The last byte of the file is at 34029. A block counts as loaded only if its last byte is there
  // as well: one missing piece is enough to leave out the whole block, though its other pieces
  // could be read.
  const std::pair<BlockId, bool> expected[] = {
      {BlockId::ElapsedTime, false},                                // 34020..34039
      {BlockId::Background, true},                                  // last piece 34016..34019
      {BlockId::History, true},           {BlockId::Stats, false},  // last piece at 34080
      {BlockId::Attributes, true},        {BlockId::Intrinsics, true},
      {BlockId::NonIntrinsics, false},                                     // third piece at 34088
      {BlockId::CorruptionEffects, true}, {BlockId::Achievements, false},  // last piece at 34124
      {BlockId::ExplorationMode, true},
  };
  for (const auto& [id, loaded] : expected) {
    const Block& block = h.save.BlockOf(id);
    EXPECT_EQ(block.Loaded, loaded) << LayoutOf(id).name;
    if (loaded) {
      // Compared only for loaded blocks; for the others no content is promised.
      EXPECT_EQ(block.image, PiecesIn(h.File(), LayoutOf(id))) << LayoutOf(id).name;
    }
  }
  EXPECT_TRUE(h.dialogs.boxes.empty()) << Describe(h.dialogs.boxes);
}

TEST(ReadFixedOffsetData, ReloadSetsEveryFlagAnew) {
  Harness h(SaveBuilder().Pattern().Data());
  ASSERT_TRUE(h.Load());
  h.memory.files[kPath].resize(34030);  // the file shrank behind our back
  h.save.ReadFixedOffsetData();
  // The flag was true after the first load, so this fails if a reload only sets flags and does not
  // clear them.
  EXPECT_FALSE(h.save.BlockOf(BlockId::Stats).Loaded);
  EXPECT_TRUE(h.save.BlockOf(BlockId::History).Loaded);

  // The full size is back with other bytes: flags that went off must come on again, and the images
  // must hold the new bytes, not those of the first load.
  h.memory.files[kPath] = SaveBuilder().Pattern(0x11).Data();
  h.save.ReadFixedOffsetData();
  for (const auto& layout : BlockLayouts()) {
    EXPECT_TRUE(h.save.BlockOf(layout.id).Loaded) << layout.name;
    EXPECT_EQ(h.save.BlockOf(layout.id).image, PiecesIn(h.File(), layout)) << layout.name;
  }
}

// ---------------------------------------------------------------- saving

TEST(WriteAllBlocks, WritesLoadedBlocksOnlyAndNeverTheSize) {
  // From a file with every block, over two that hold only some of them, down to one with no block
  // at all, where the save has nothing to write and must still succeed.
  for (const size_t size : {size_t{34200}, size_t{34030}, size_t{15000}, size_t{3}}) {
    SCOPED_TRACE("file of " + std::to_string(size) + " bytes");
    Harness h(SaveBuilder(size).Pattern().Data());
    ASSERT_TRUE(h.Load());
    // A copy is needed, since File() refers to the bytes that the save is about to change.
    const Bytes before = h.File();
    ChangeEveryImage(h.save);  // the unloaded images too: they must stay out of the file

    EXPECT_TRUE(h.save.WriteAllBlocks());
    EXPECT_TRUE(h.dialogs.boxes.empty()) << Describe(h.dialogs.boxes);
    EXPECT_TRUE(h.save.WriteFailures().empty());
    // A write past the end would make the file grow, so the size is checked on its own.
    EXPECT_EQ(h.File().size(), size);
    EXPECT_EQ(h.File(), AfterSave(before, h.save));
  }
}

TEST(WriteAllBlocks, FailedStatsBlockKeepsAllFourteenPiecesUntouched) {
  Harness h(SaveBuilder(34030).Pattern().Data());
  ASSERT_TRUE(h.Load());
  ASSERT_FALSE(h.save.BlockOf(BlockId::Stats).Loaded);
  const Bytes before = h.File();
  // Edits the block although it is not loaded. The values stay in the image and must not reach the
  // file, not even at the 13 pieces that do lie inside it.
  for (int k = 0; k < 14; ++k) h.save.BlockOf(BlockId::Stats).SetElement(k, 7);

  ASSERT_TRUE(h.save.WriteAllBlocks());
  for (const Piece& p : LayoutOf(BlockId::Stats).pieces) {
    if (p.offset + p.size > 34030) continue;  // the piece the file does not hold
    EXPECT_TRUE(std::equal(before.begin() + p.offset, before.begin() + p.offset + p.size,
                           h.File().begin() + p.offset))
        << "stats piece at " << p.offset;
  }
  // The loop above names the stats piece that changed; this covers the rest of the file.
  EXPECT_EQ(h.File(), AfterSave(before, h.save));
}

TEST(WriteAllBlocks, WritesInFixedOrderWithExplorationModeLast) {
  struct Case {
    size_t size;
    std::vector<std::string> blocks;
  };
  const Case cases[] = {
      {34200,
       {"ElapsedTimeBlock", "BackgroundBlock", "HistoryBlock", "StatsBlock", "AttributesBlock",
        "IntrinsicsBlock", "NonIntrinsicsBlock", "CorruptionEffectsBlock", "AchievementsBlock",
        "ExplorationModeBlock"}},
      {34030,
       {"BackgroundBlock", "HistoryBlock", "AttributesBlock", "IntrinsicsBlock",
        "CorruptionEffectsBlock", "ExplorationModeBlock"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("file of " + std::to_string(c.size) + " bytes");
    Harness h(SaveBuilder(c.size).Pattern().Data());
    ASSERT_TRUE(h.Load());
    // Leaves only the calls of the save in the log.
    h.files.calls.clear();
    ASSERT_TRUE(h.save.WriteAllBlocks());

    std::vector<std::string> blocks;
    std::vector<int64_t> offsets;
    // Goes through the log once, noting each write's offset and adding a block name whenever the
    // block changes. A block that was left and taken up again would stand in the list twice.
    for (size_t i = 0; i < h.files.calls.size(); ++i) {
      const auto& call = h.files.calls[i];
      // After the writes, every piece is read back: no write follows a read.
      if (call.op == RecordingFileAccess::Op::Read) {
        for (size_t j = i; j < h.files.calls.size(); ++j)
          ASSERT_NE(h.files.calls[j].op, RecordingFileAccess::Op::Write);
      }
      if (call.op != RecordingFileAccess::Op::Write) continue;
      // Every write follows a seek that landed exactly on its piece.
      ASSERT_GT(i, 0u);
      // The seek must be the very call before, and its result must equal the offset. Writing after
      // a seek that missed would damage neighbouring bytes.
      ASSERT_EQ(h.files.calls[i - 1].op, RecordingFileAccess::Op::Seek);
      ASSERT_EQ(h.files.calls[i - 1].result, call.offset);
      const PieceRef ref = PieceAt(call.offset);
      ASSERT_NE(ref.layout, nullptr) << "write at " << call.offset;
      EXPECT_EQ(call.n, ref.layout->pieces[static_cast<size_t>(ref.piece)].size);
      if (blocks.empty() || blocks.back() != ref.layout->name) {
        // A change of block has to begin with piece 0; a later piece first would mean that the
        // pieces are written out of order.
        EXPECT_EQ(ref.piece, 0) << ref.layout->name << " starts with its first piece";
        blocks.emplace_back(ref.layout->name);
      }
      offsets.push_back(call.offset);
    }
    EXPECT_EQ(blocks, c.blocks);
    ASSERT_GE(offsets.size(), 2u);
    // The exploration mode block is held by both files and has two pieces, of which the one at the
    // higher offset is written first. The layout's order counts, not the offset.
    EXPECT_EQ(offsets[offsets.size() - 2], 14808);
    EXPECT_EQ(offsets.back(), 14728);
  }
}

TEST(WriteAllBlocks, FailedWriteIsReportedOnceNamingFileAndPiece) {
  Harness h(SaveBuilder().Pattern().Data());
  ASSERT_TRUE(h.Load());
  h.files.calls.clear();
  // FailCall takes a number counted from the start, and the load has already used some, so the
  // count so far is added. Clearing the recorder's log does not reset that count.
  const int64_t start = h.memory.CallCount();
  // A save makes a seek and a write per piece. ElapsedTime has 1 piece,
  // Background 12, History 1; call 30 is the write of the first stats piece.
  h.memory.FailCall(start + 2 * (1 + 12 + 1) + 2, Failure::Error);

  EXPECT_FALSE(h.save.WriteAllBlocks());
  ASSERT_EQ(h.dialogs.boxes.size(), 1u);
  EXPECT_EQ(h.dialogs.boxes[0].kind, Kind::Error);
  EXPECT_EQ(h.dialogs.boxes[0].text,
            "I couldn't save the file /saves/hero.svg!\r\n"
            "The stats block was not written: No space left on device.\r\n"
            "\r\n"
            "Your changes are still in the editor. Check the disk and the file, then save again.");
  // One entry for the block, with its layout name and the offset of the piece that failed. The
  // message for the user turns StatsBlock into "the stats block".
  ASSERT_EQ(h.save.WriteFailures().size(), 1u);
  EXPECT_EQ(h.save.WriteFailures()[0].what, "StatsBlock");
  EXPECT_EQ(h.save.WriteFailures()[0].offset, 14732);
  EXPECT_TRUE(h.save.BlockOf(BlockId::Stats).Loaded) << "saving leaves the flags alone";

  // The next save that goes through reports nothing and clears the failures.
  h.dialogs.Clear();
  // The injected failure hits a single call, so the same object can save again at once. The list
  // must start empty on each save, or the old failure would be reported again.
  EXPECT_TRUE(h.save.WriteAllBlocks());
  EXPECT_TRUE(h.dialogs.boxes.empty());
  EXPECT_TRUE(h.save.WriteFailures().empty());
}

TEST(WriteAllBlocks, AFlushThatFailsIsReportedToo) {
  // Every byte went out, but the data did not reach the disk.
  Harness h(SaveBuilder().Pattern().Data());
  ASSERT_TRUE(h.Load());
  // Affects the flush and not the writes, so no piece is at fault and the message speaks of the
  // file's data instead of a block.
  h.memory.failFlush = true;
  EXPECT_FALSE(h.save.WriteAllBlocks());
  ASSERT_EQ(h.dialogs.boxes.size(), 1u);
  EXPECT_EQ(h.dialogs.boxes[0].text,
            "I couldn't save the file /saves/hero.svg!\r\n"
            "Writing the file's data to the disk failed: Input/output error.\r\n"
            "\r\n"
            "Your changes are still in the editor. Check the disk and the file, then save again.");
}

TEST(WriteBlock, ReportsAMissedSeekOrShortWriteOfAnyPiece) {
  // StatsBlock has 14 pieces: calls 1 and 2 are the first piece's seek and
  // write, calls 27 and 28 the last piece's.
  struct Case {
    // Counted from the start of the WriteBlock call, not from the load.
    int call;
    int32_t offset;
  };
  // Piece k, counted from 1, uses calls 2k - 1 for the seek and 2k for the write; for the 14th
  // that is 27 and 28. A failed seek and a failed write are both reported at the offset of the
  // piece.
  const Case cases[] = {{1, 14732}, {2, 14732}, {27, 34080}, {28, 34080}};
  for (const Failure how : {Failure::Error, Failure::Short}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(how == Failure::Error ? "error" : "short") + " on call " +
                   std::to_string(c.call));
      Harness h(SaveBuilder().Pattern().Data());
      ASSERT_TRUE(h.Load());
      h.memory.FailCall(h.memory.CallCount() + c.call, how);
      // Called directly, without WriteAllBlocks around it: it returns false and records the
      // failure, and showing the box is left to the caller.
      EXPECT_FALSE(h.save.WriteBlock(h.save.SaveFileHandle(), h.save.BlockOf(BlockId::Stats),
                                     LayoutOf(BlockId::Stats)));
      // A single entry even when the first piece fails and thirteen more are to come.
      ASSERT_EQ(h.save.WriteFailures().size(), 1u);
      EXPECT_EQ(h.save.WriteFailures()[0].what, "StatsBlock");
      EXPECT_EQ(h.save.WriteFailures()[0].offset, c.offset);
      EXPECT_TRUE(h.dialogs.boxes.empty()) << "WriteBlock itself shows nothing";
    }
  }
}

// The test double itself: a missed seek never leaves the file's bounds, even
// at offset 0 where there is no byte before.
TEST(MemoryFileAccess, MissedSeekToTheStartLandsOneByteLate) {
  MemoryFileAccess memory;
  memory.files["f"] = {0x00, 0x09, 0x09, 0x04};
  const int32_t h = memory.Open("f", OpenMode::ReadWrite);
  // Number 1 is the seek, not the open before it: opening does not count. That fits the recorder,
  // which does not log opens either.
  memory.FailCall(1, Failure::Short);
  // The returned position differs from the one asked for. This is how a caller can tell that a
  // seek missed before it reads or writes there.
  EXPECT_EQ(memory.Seek(h, 0), 1);
  uint8_t got[3] = {};
  EXPECT_EQ(memory.Read(h, got, 3), 3);
  // The read starts at index 1 and still gets three bytes, because the file has four. Content
  // shifted by one is what code that ignored the seek's result would take for the header.
  EXPECT_EQ(Bytes(got, got + 3), (Bytes{0x09, 0x09, 0x04}));
}

// A real file on disk, once: the POSIX calls behave as the seam promises.
TEST(PosixFileAccess, SaveChangesOnlyLoadedBlocksOfARealFile) {
  // mkstemp replaces the X characters in place, so the string must be writable. It also creates
  // the file, which is then opened by its path.
  std::string path = ::testing::TempDir() + "karvel-XXXXXX";
  const int fd = ::mkstemp(path.data());
  ASSERT_GE(fd, 0);
  ::close(fd);
  const Bytes before = SaveBuilder(34030).Name("Disk").Pattern().Name("Disk").Data();
  {
    // Binary, so that no byte is translated. The block around it closes the stream, and so flushes
    // it, before the savefile opens the same path.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(before.data()),
              static_cast<std::streamsize>(before.size()));
  }

  SystemFiles files;
  RecordingDialogs dialogs;
  SaveFile save(files, dialogs);
  ASSERT_TRUE(save.OpenAndCheck(path));
  save.ReadFixedOffsetData();
  EXPECT_EQ(save.CharacterName(), "Disk");
  EXPECT_TRUE(save.BlockOf(BlockId::Background).Loaded);
  EXPECT_FALSE(save.BlockOf(BlockId::Stats).Loaded);
  ChangeEveryImage(save);
  EXPECT_TRUE(save.WriteAllBlocks());
  // Must be worked out before CloseFile, which clears the Loaded flags; afterwards no block would
  // count as written and the expectation would be the old content.
  const Bytes expected = AfterSave(before, save);
  save.CloseFile();

  Bytes after;
  {
    // Reads through a stream of its own after the close, so the result does not depend on the code
    // under test.
    std::ifstream in(path, std::ios::binary);
    after.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_EQ(after.size(), before.size());
  EXPECT_EQ(after, expected);
  EXPECT_TRUE(dialogs.boxes.empty()) << Describe(dialogs.boxes);
  std::remove(path.c_str());

  // With the file gone, the reason in the message has to come from the system and read as it does
  // for the in-memory files.
  EXPECT_FALSE(save.OpenAndCheck(path));
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text,
            "I couldn't open the file " + path + "\r\nNo such file or directory");
}

// A path that names no regular file is refused at once with the open
// message: a pipe without a writer must not leave the open waiting, and a
// directory or a pipe is no savefile to edit in place.
TEST(PosixFileAccess, RefusesWhatIsNoRegularFile) {
  // The process id keeps test runs at the same time apart; create_directory returns false if the
  // directory is already there, and the test stops.
  const std::string dir = ::testing::TempDir() + "karvel-dir-" + std::to_string(::getpid());
  ASSERT_TRUE(std::filesystem::create_directory(dir));
#ifndef _WIN32
  const std::string pipe = dir + "/pipe.svg";
  // No process opens the other end, so a plain blocking open for reading would wait forever and
  // hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string notFile = "Not a regular file";
#else
  // Windows has no pipe in its folders; a device name is what leads elsewhere.
  const std::string pipe = dir + "/aux.svg";
  const std::string notFile = "The name is that of a device of Windows, not of a file";
#endif

  struct Case {
    std::string path;
    OpenMode mode;
    std::string reason;
  };
  // Both modes are tried for both paths, since a system may treat them differently: opening a
  // directory for reading can succeed where opening it for writing fails.
  const Case cases[] = {{pipe, OpenMode::ReadOnly, notFile},
                        {pipe, OpenMode::ReadWrite, notFile},
                        {dir, OpenMode::ReadOnly, "Is a directory"},
                        {dir, OpenMode::ReadWrite, "Is a directory"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + (c.mode == OpenMode::ReadOnly ? " read-only" : " read-write"));
    // Fresh objects for each case, so that one box and no handle are exact expectations.
    SystemFiles files;
    RecordingDialogs dialogs;
    SaveFile save(files, dialogs);
    EXPECT_FALSE(save.OpenAndCheck(c.path, c.mode));
    EXPECT_EQ(save.SaveFileHandle(), -1);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, Kind::Error);
    EXPECT_EQ(dialogs.boxes[0].button, ErrorButton::Abort);
    EXPECT_EQ(dialogs.boxes[0].text, "I couldn't open the file " + c.path + "\r\n" + c.reason);
  }
  std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------- failure injection

class FailingCall : public ::testing::TestWithParam<Failure> {};

// Fails call N of a load, for N = 1, 2, ... until the load no longer reaches
// call N. A block is flagged exactly when none of its calls failed, and then
// holds the file's bytes.
TEST_P(FailingCall, LoadFlagsExactlyTheBlocksReadInFull) {
  // A name of twelve letters: any failed or short read of it shows.
  const Bytes clean = SaveBuilder().Pattern().Name("Maximilianus").Data();
  // The parts of the load in which a failure was placed. Ten blocks, the name and the header make
  // twelve, which the last check uses to show that the loop reached them all.
  std::set<std::string> hit;
  // Has no upper limit of its own: it ends at the first N for which the load finishes without
  // meeting the failure.
  for (int64_t n = 1;; ++n) {
    SCOPED_TRACE("failing call " + std::to_string(n));
    Harness h(clean);
    // The harness is new and has made no counted call yet, so n can be used as it is.
    h.memory.FailCall(n, GetParam());
    const bool opened = h.Load();
    if (!h.memory.FailureHappened()) {
      EXPECT_TRUE(opened);
      // 2 + 2 + 2 * 44 = 92 calls, so the loop should end at n = 93. An early end would mean that
      // the load skipped part of its work.
      EXPECT_GT(n, 90);  // 2 header calls, 2 name calls, 2 per piece of 44
      break;
    }
    ASSERT_LE(static_cast<size_t>(n), h.files.calls.size());
    // Calls are numbered from 1, the log from 0. The entry's offset tells which part of the file
    // the failing call was meant for, even if it was the seek.
    const auto& failed = h.files.calls[static_cast<size_t>(n - 1)];
    EXPECT_EQ(h.File(), clean);

    // A call that fails is an error of the load, with the system's reason;
    // a short one reads less, as a short file does.
    const bool error = GetParam() == Failure::Error;
    // A failure here stops the open itself, so there are no blocks to check. The two kinds differ:
    // an error gives the system's reason, while a short result is the same as a file that lacks
    // the mark.
    if (failed.offset == SaveFileHeaderOffset) {
      EXPECT_FALSE(opened);
      ASSERT_EQ(h.dialogs.boxes.size(), 1u);
      if (error) {
        EXPECT_EQ(h.dialogs.boxes[0].text, messages::ReadFailed(kPath, "Input/output error"));
      } else {
        EXPECT_EQ(h.dialogs.boxes[0].text, messages::NotASaveFile(kPath));
        EXPECT_EQ(h.dialogs.boxes[0].button, ErrorButton::Cancel);
      }
      EXPECT_EQ(h.memory.OpenHandles(), 0);
      hit.insert("header");
      continue;
    }
    ASSERT_TRUE(opened);
    EXPECT_TRUE(h.dialogs.boxes.empty()) << Describe(h.dialogs.boxes);
    // An error after the header is kept for the caller to ask for and shows no box; a short result
    // is not an error and leaves the text empty.
    EXPECT_EQ(h.save.ReadError(), error ? "Input/output error" : "");
    EXPECT_EQ(h.save.NameBuffer()[CharacterNameSize], '\0');

    const PieceRef ref = PieceAt(failed.offset);
    if (failed.offset == CharacterNameOffset) {
      // rfind from position 0 finds the text only at the very start, which makes it a prefix test.
      // An empty name passes too, as nothing may have been read.
      EXPECT_EQ(std::string("Maximilianus").rfind(h.save.CharacterName(), 0), 0u)
          << "a partly read name is a prefix of the name: " << h.save.CharacterName();
      hit.insert("name");
    } else {
      ASSERT_NE(ref.layout, nullptr) << "failed call at " << failed.offset;
      hit.insert(std::string(ref.layout->name));
    }
    // Works both ways: a failure at the name must show in the name, and a failure anywhere else
    // must leave it whole. This is why the name fills all twelve bytes.
    EXPECT_EQ(h.save.CharacterName() == "Maximilianus", failed.offset != CharacterNameOffset);
    for (const auto& layout : BlockLayouts()) {
      const Block& block = h.save.BlockOf(layout.id);
      // Compares addresses. When the name was hit, the layout is null, so no block matches and
      // each one must be loaded.
      const bool failedHere = ref.layout == &layout;
      EXPECT_EQ(block.Loaded, !failedHere) << layout.name;
      if (block.Loaded) {
        EXPECT_EQ(block.image, PiecesIn(clean, layout)) << layout.name;
      }
    }
  }
  // Every block, the name and the header met a failure at least once.
  EXPECT_EQ(hit.size(), 12u);
}

// Fails call N of a save, for N = 1, 2, ... until the save runs through. The
// failed piece keeps its old bytes (or, for a half write, its second half);
// every other loaded piece is written, and nothing outside them changes. A
// failure while reading the pieces back is reported the same way.
TEST_P(FailingCall, SaveReportsTheFailureAndTouchesOnlyLoadedPieces) {
  // The larger file has every block loaded; the smaller one leaves some out, which shows that a
  // failure does not make the save touch those either.
  for (const size_t size : {size_t{34200}, size_t{34030}}) {
    const Bytes clean = SaveBuilder(size).Pattern().Data();
    for (int64_t n = 1;; ++n) {
      SCOPED_TRACE("file of " + std::to_string(size) + " bytes, failing save call " +
                   std::to_string(n));
      Harness h(clean);
      ASSERT_TRUE(h.Load());
      ChangeEveryImage(h.save);
      // What the file would hold if nothing failed. It is taken after the images were changed and
      // before the failure is set.
      const Bytes written = AfterSave(clean, h.save);
      std::vector<bool> flags;
      // Stored in the order of BlockLayouts() and looked up by block id below, so the ids must
      // equal the places in that list.
      for (const auto& layout : BlockLayouts()) flags.push_back(h.save.BlockOf(layout.id).Loaded);
      // The load is in the log already; this is the index of the save's first call.
      const size_t first = h.files.calls.size();
      h.memory.FailCall(h.memory.CallCount() + n, GetParam());

      const bool ok = h.save.WriteAllBlocks();
      for (const auto& layout : BlockLayouts())
        EXPECT_EQ(h.save.BlockOf(layout.id).Loaded, flags[static_cast<size_t>(layout.id)]);
      EXPECT_EQ(h.File().size(), size);
      if (!h.memory.FailureHappened()) {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(h.dialogs.boxes.empty()) << Describe(h.dialogs.boxes);
        EXPECT_EQ(h.File(), written);
        break;
      }

      // For n = 1 this is the entry at first, the save's first seek.
      const auto& failed = h.files.calls[first + static_cast<size_t>(n - 1)];
      const PieceRef ref = PieceAt(failed.offset);
      ASSERT_NE(ref.layout, nullptr) << "failed call at " << failed.offset;
      EXPECT_FALSE(ok);
      ASSERT_EQ(h.dialogs.boxes.size(), 1u);
      EXPECT_EQ(h.dialogs.boxes[0].kind, Kind::Error);
      // Only the start is compared, since the rest names the block and the reason, which change
      // with n.
      EXPECT_EQ(h.dialogs.boxes[0].text.rfind("I couldn't save the file " + kPath, 0), 0u)
          << h.dialogs.boxes[0].text;
      // Exactly one: the save goes on with the other pieces after a failure and must not count
      // them as failed too.
      ASSERT_EQ(h.save.WriteFailures().size(), 1u);
      EXPECT_EQ(h.save.WriteFailures()[0].what, ref.layout->name);
      EXPECT_EQ(h.save.WriteFailures()[0].offset, failed.offset);

      Bytes expected = written;
      // A seek and a write per piece; a failure after them, while the pieces
      // are read back, leaves them all written.
      if (n > 2 * static_cast<int64_t>(h.save.WritePlan().size())) {
        EXPECT_EQ(h.File(), written);
        continue;
      }
      const Piece& piece = ref.layout->pieces[static_cast<size_t>(ref.piece)];
      // Also keeps the copy below inside the file's bytes.
      ASSERT_LE(static_cast<size_t>(piece.offset + piece.size), size)
          << "a piece the file does not hold was written";
      const bool halfWritten =
          failed.op == RecordingFileAccess::Op::Write && GetParam() == Failure::Short;
      // A short write puts down the first half. For the 20-byte elapsed time piece at 34020, bytes
      // 34020 to 34029 are new and 34030 to 34039 stay old. A failed seek or a write with an error
      // changes nothing, so the whole piece stays old.
      const int32_t kept = halfWritten ? piece.size / 2 : 0;
      // Puts the old bytes back into the expectation for the part of the piece that was not
      // written.
      std::copy(clean.begin() + piece.offset + kept, clean.begin() + piece.offset + piece.size,
                expected.begin() + piece.offset + kept);
      EXPECT_EQ(h.File(), expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, FailingCall, ::testing::Values(Failure::Error, Failure::Short),
                         [](const auto& row) {
                           // Without this the tests would be listed by index, which does not tell
                           // the two modes apart.
                           return std::string(row.param == Failure::Error ? "Error" : "Short");
                         });

// ---------------------------------------------------------------- messages

TEST(Messages, ExactTexts) {
  // Taken from the settings, so a change of the address does not break the texts below.
  const std::string mail = settings::ContactEmail;
  // Actual text first, expected second. They are compared byte for byte, so spaces before line
  // breaks and the line breaks themselves count. The last two rows show how SaveFailed turns
  // layout names into words, adds a reason only where one is given, and lists what was written
  // only where names are passed.
  const std::pair<std::string, std::string> cases[] = {
      {messages::CouldNotOpen("C:\\Games\\hero.svg"),
       "I couldn't open the file C:\\Games\\hero.svg"},
      {messages::NotASaveFile("hero.svg"), "The file hero.svg is not an Orvane 0.9.9 savefile"},
      {messages::PartlyLoaded(),
       "I could't load part of your character's data!\r\n\r\nIf the error persists, please "
       "compress the savefile with WinZip, PKZip or similar \r\nand send it to " +
           mail},
      {messages::SkillsNotFound(),
       "I couldn't locate the Skills table\r\nAre you sure this is a G13, G14, G15 or G16pr2 "
       "savefile?\r\n\r\nIf so, please compress it with WinZip, PKZip or similar \r\nand send it "
       "to " +
           mail + "!"},
      {messages::WeaponSkillsNotFound(),
       "I couldn't locate the Weapon Skills table\r\nAre you sure this is a G13, G14, G15 or "
       "G16pr2 savefile?\r\n\r\nIf so, please compress it with WinZip, PKZip or similar \r\nand "
       "send it to " +
           mail + "!"},
      {messages::SpellsNotFound(),
       "I couldn't locate the Spells table\r\nAre you sure this is a G13, G14, G15 or G16pr2 "
       "savefile?\r\n\r\nIf so, please compress it with WinZip, PKZip or similar \r\nand send it "
       "to " +
           mail + "!"},
      {messages::TooFewTurns(),
       "I couldn't locate the Equipment table\r\nTo find its offset, your character must have "
       "played for at least 3 turns (--just go to Terinyo!)"},
      {messages::EquipmentNotFound(),
       "I couldn't locate the Equipment table\r\nAre you sure this is a G13, G14, G15 or G16pr2 "
       "savefile?\r\nIf so, take off the item(s) you want to edit and then retry\r\n(To verify "
       "its offset, I need at least 3 items)"},
      {messages::EquipmentTooBig(),
       "The Equipment table is too big!\r\n(You are carrying more than 430 items)\r\nDrop some "
       "and then retry"},
      {messages::SaveQuestion("/saves/hero.svg"), "Do you want to save the file /saves/hero.svg"},
      {messages::SaveFailed("hero.svg", {{"BackgroundBlock", 20}, {"SkillsTable", 51234}}),
       "I couldn't save the file hero.svg!\r\nThe background block was not written.\r\n"
       "The skills table was not written.\r\n\r\nYour changes are still in the editor. "
       "Check the disk and the file, then save again."},
      {messages::SaveFailed("hero.svg", {{"SkillsTable", 51234, "No space left on device"}},
                            {"StatsBlock", "NonIntrinsicsBlock"}),
       "I couldn't save the file hero.svg!\r\nThe skills table was not written: No space left on "
       "device.\r\nWritten: the stats block, the non-intrinsics block.\r\n\r\nYour changes are "
       "still in the editor. Check the disk and the file, then save again."},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
  // Needed on its own: an empty address would stand on both sides of the comparisons above and
  // pass them.
  EXPECT_FALSE(mail.empty());
}

TEST(WarnIfPartlyLoaded, WarnsWhenSkillsWeaponSkillsOrEquipmentAreMissing) {
  struct Case {
    // The first four are the Loaded flags to set; warned is the expected result.
    bool skills, weaponSkills, spells, equipment, warned;
  };
  // Spells are the exception: the second row lacks only them and gives no warning, while any one
  // of the other three missing is enough for it.
  const Case cases[] = {
      {true, true, true, true, false}, {true, true, false, true, false},
      {false, true, true, true, true}, {true, false, true, true, true},
      {true, true, true, false, true}, {false, false, false, false, true},
  };
  for (const Case& c : cases) {
    MemoryFileAccess memory;
    RecordingDialogs dialogs;
    SaveFile save(memory, dialogs);
    // The flags are set by hand and no file is opened, since the warning depends on nothing else
    // here.
    save.TableOf(TableId::Skills).Loaded = c.skills;
    save.TableOf(TableId::WeaponSkills).Loaded = c.weaponSkills;
    save.TableOf(TableId::Spells).Loaded = c.spells;
    save.TableOf(TableId::Equipment).Loaded = c.equipment;
    EXPECT_EQ(save.WarnIfPartlyLoaded(), c.warned);
    // Several missing tables still give one box: the last row lacks all four.
    ASSERT_EQ(dialogs.boxes.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(dialogs.boxes[0].kind, Kind::Warning);
      EXPECT_EQ(dialogs.boxes[0].text, messages::PartlyLoaded());
    }
  }
}

}  // namespace
}  // namespace karvel
