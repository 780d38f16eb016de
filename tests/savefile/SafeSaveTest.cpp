// SPDX-License-Identifier: GPL-3.0-or-later
// A save that knows what it loaded: the check against the disk before any
// write, the lock, the read-back and the backup, through the file seam and on
// real files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/FileBytes.h"
#include "fixtures/TableBuilder.h"
#include "fixtures/TemporaryFolder.h"
#include "savefile/Bytes.h"
#include "savefile/Journal.h"
#include "savefile/Messages.h"
#include "savefile/SaveFile.h"
#include "savefile/SystemFiles.h"
#include "testing/ForwardingFileAccess.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace karvel {
namespace {

using Bytes = std::vector<uint8_t>;
using Kind = RecordingDialogs::Kind;
using Failure = MemoryFileAccess::Failure;

const std::string kPath = "/saves/hero.svg";
const std::string kBackup = "/saves/hero.svg.bak";

// The level's bytes: element 5 of the stats block.
int32_t LevelAt() {
  return fixtures::SaveBuilder::ElementOffset(BlockId::Stats, 5);
}

int32_t Level(const Bytes& file) {
  return GetInt32(file.data() + LevelAt());
}

struct Harness {
  MemoryFileAccess memory;
  RecordingDialogs dialogs;
  SaveFile save{memory, dialogs};

  explicit Harness(Bytes bytes = fixtures::CompleteSave(true).Data()) {
    memory.files[kPath] = std::move(bytes);
    EXPECT_TRUE(save.OpenAndCheck(kPath));
    save.ReadEverything();
    EXPECT_TRUE(dialogs.boxes.empty());
    // The player's edit: the level becomes 9.
    save.BlockOf(BlockId::Stats).SetElement(5, 9);
  }
  Bytes& File() { return memory.files[kPath]; }
};

TEST(SaveChecked, AFileAsLoadedIsSavedAndLeftUnlocked) {
  Harness h;
  Bytes expected = h.File();
  PutInt32(expected.data() + LevelAt(), 9);
  EXPECT_EQ(h.save.SaveChecked(false, 0), SaveOutcome::Saved);
  EXPECT_TRUE(h.dialogs.boxes.empty());
  EXPECT_EQ(h.File(), expected);
  EXPECT_FALSE(h.memory.Locked(h.save.SaveFileHandle()));
  // The written values are now what was loaded: the next save is a plain one.
  h.save.BlockOf(BlockId::Stats).SetElement(5, 10);
  EXPECT_EQ(h.save.SaveChecked(false, 0), SaveOutcome::Saved);
  EXPECT_EQ(Level(h.File()), 10);
}

// Another program writes the piece the save is about to write, between the
// load and the save.
TEST(SaveChecked, AChangedPieceIsNeverWrittenOverWithoutAsking) {
  struct Case {
    const char* what;
    void (*change)(Bytes&);
  };
  const Case cases[] = {
      {"the same field", [](Bytes& f) { PutInt32(f.data() + LevelAt(), 30); }},
      {"its top byte", [](Bytes& f) { f[static_cast<size_t>(LevelAt() + 3)] ^= 0x40; }},
      {"cut short before it", [](Bytes& f) { f.resize(static_cast<size_t>(LevelAt() + 2)); }},
  };
  for (const Case& c : cases) {
    for (const Answer answer : {Answer::Cancel, Answer::Reload, Answer::Overwrite}) {
      SCOPED_TRACE(std::string(c.what) + ", answered " + std::to_string(static_cast<int>(answer)));
      Harness h;
      c.change(h.File());
      const Bytes theirs = h.File();
      h.dialogs.answers = {answer};
      const SaveOutcome outcome = h.save.SaveChecked(false, 0);

      ASSERT_GE(h.dialogs.boxes.size(), 1u);
      const auto& box = h.dialogs.boxes[0];
      EXPECT_EQ(box.kind, Kind::Question);
      EXPECT_EQ(box.text, messages::ChangedOnDisk(kPath));
      EXPECT_EQ(box.buttons,
                (std::vector<Answer>{Answer::Overwrite, Answer::Reload, Answer::Cancel}));
      EXPECT_EQ(box.defaultButton, Answer::Cancel);
      EXPECT_FALSE(h.memory.Locked(h.save.SaveFileHandle()));
      EXPECT_EQ(h.File().size(), theirs.size()) << "a save never changes the file's size";
      if (answer != Answer::Overwrite) {
        EXPECT_EQ(outcome,
                  answer == Answer::Reload ? SaveOutcome::ReloadWanted : SaveOutcome::Cancelled);
        EXPECT_EQ(h.File(), theirs);
        EXPECT_EQ(h.memory.files.count(kBackup), 0u);
        EXPECT_EQ(h.save.BlockOf(BlockId::Stats).Element(5), 9) << "the edit is still there";
        continue;
      }
      // Overwrite keeps their version as the backup, even with backups off,
      // then writes the values shown, but nothing past the end.
      EXPECT_EQ(h.memory.files[kBackup], theirs);
      if (std::string(c.what) == "cut short before it") {
        EXPECT_EQ(outcome, SaveOutcome::Failed);
        ASSERT_EQ(h.dialogs.boxes.size(), 2u);
        EXPECT_NE(h.dialogs.boxes[1].text.find("The stats block was not written: it lies past the "
                                               "end of the file."),
                  std::string::npos)
            << h.dialogs.boxes[1].text;
        EXPECT_EQ(h.File(), theirs);
      } else {
        EXPECT_EQ(outcome, SaveOutcome::Saved);
        EXPECT_EQ(h.dialogs.boxes.size(), 1u);
        EXPECT_EQ(Level(h.File()), 9);
      }
    }
  }
}

// No write may end past the file's end, not by a byte: a piece that ends at
// the last byte is written; cut one byte shorter, the file is changed and
// even Overwrite leaves it as it is.
TEST(SaveChecked, APieceEndingAtTheLastByteIsWrittenAndOneBytePastIsNot) {
  for (const int32_t cut : {0, 1}) {
    SCOPED_TRACE(cut);
    Harness h;
    h.File().resize(static_cast<size_t>(LevelAt() + 4 - cut));
    const Bytes theirs = h.File();
    h.dialogs.answers = {Answer::Overwrite};
    const SaveOutcome outcome = h.save.SaveChecked(false, 0);
    EXPECT_EQ(h.File().size(), theirs.size());
    if (cut == 0) {
      EXPECT_EQ(outcome, SaveOutcome::Saved);
      EXPECT_TRUE(h.dialogs.boxes.empty());
      EXPECT_EQ(Level(h.File()), 9);
    } else {
      EXPECT_EQ(outcome, SaveOutcome::Failed);
      EXPECT_EQ(h.dialogs.boxes.front().text, messages::ChangedOnDisk(kPath));
      EXPECT_EQ(h.File(), theirs);
    }
  }
}

// What the game wrote anywhere the save does not write stays as it wrote it:
// in the blocks and tables that were loaded but not edited, and outside them.
TEST(SaveChecked, OnlyThePiecesThatChangedAreWrittenAndTheRestIsKept) {
  struct Case {
    const char* what;
    void (*change)(Bytes&);
  };
  const Case cases[] = {
      {"outside every piece",
       [](Bytes& f) {
         f[200] ^= 0xFF;
         f[fixtures::kEquipmentAt - 7] ^= 0xFF;
       }},
      {"another block", [](Bytes& f) { PutInt32(f.data() + LevelAt() - 4, 77); }},
      {"a table", [](Bytes& f) { f[fixtures::kSkillsAt + 40] ^= 0xFF; }},
      {"an item", [](Bytes& f) { f[fixtures::kEquipmentAt + 3] ^= 0xFF; }},
      {"made shorter", [](Bytes& f) { f.resize(fixtures::kSkillsAt + 100); }},
      // The game added an item: everything after it moved by one record.
      {"tables moved",
       [](Bytes& f) {
         f.insert(f.begin() + fixtures::kEquipmentAt, 152, 0x11);
         f.resize(f.size() - 152);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    c.change(h.File());
    Bytes expected = h.File();
    PutInt32(expected.data() + LevelAt(), 9);
    EXPECT_EQ(h.save.SaveChecked(false, 0), SaveOutcome::Saved);
    EXPECT_TRUE(h.dialogs.boxes.empty());
    EXPECT_EQ(h.File(), expected);
  }
}

// A save that failed half-way puts back what it wrote, says so, and removes
// its record only then; the next save writes everything again.
TEST(SaveChecked, APartlyFailedSaveIsPutBackAndTheNextOneIsNoConflict) {
  Harness h;
  // The save writes its record, then the stats piece, then the attributes:
  // the write into the attributes fails.
  class FailSecondWrite final : public ForwardingFileAccess {
   public:
    using ForwardingFileAccess::ForwardingFileAccess;
    int32_t savefile = -1;
    int writes = 0;
    int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) override {
      if (handle == savefile && ++writes == 2) return -1;
      return inner_.Write(handle, buffer, n);
    }
    std::string LastError() const override { return "No space left on device"; }
  } files(h.memory);
  RecordingDialogs dialogs;
  SaveFile save(files, dialogs);
  ASSERT_TRUE(save.OpenAndCheck(kPath));
  save.ReadEverything();
  files.savefile = save.SaveFileHandle();
  save.BlockOf(BlockId::Stats).SetElement(5, 9);
  save.BlockOf(BlockId::Attributes).SetElement(0, 31);
  const Bytes original = h.File();
  EXPECT_EQ(save.SaveChecked(false, 0), SaveOutcome::Failed);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text,
            messages::SaveFailed(kPath, {{"AttributesBlock", 0, "No space left on device"}}) +
                "\r\n\r\n" + messages::SavePutBack());
  EXPECT_EQ(h.File(), original);
  EXPECT_EQ(h.memory.files.count(kPath + ".jnl"), 0u);
  dialogs.Clear();
  files.savefile = -1;
  EXPECT_EQ(save.SaveChecked(false, 0), SaveOutcome::Saved);
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(
      GetInt32(h.File().data() + fixtures::SaveBuilder::ElementOffset(BlockId::Attributes, 0)), 31);
}

// Counts the writes that reach the file, and what a save leaves beside it.
class CountingFiles final : public ForwardingFileAccess {
 public:
  using ForwardingFileAccess::ForwardingFileAccess;
  int writes = 0;
  int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) override {
    ++writes;
    return inner_.Write(handle, buffer, n);
  }
};

TEST(SaveChecked, ASaveWithNothingChangedWritesNothingAndMakesNoBackup) {
  MemoryFileAccess memory;
  CountingFiles files(memory);
  RecordingDialogs dialogs;
  SaveFile save(files, dialogs);
  memory.files[kPath] = fixtures::CompleteSave(true).Data();
  ASSERT_TRUE(save.OpenAndCheck(kPath));
  save.ReadEverything();
  EXPECT_FALSE(save.HasChanges());
  EXPECT_EQ(save.SaveChecked(true, 0), SaveOutcome::Saved);
  EXPECT_EQ(files.writes, 0);
  EXPECT_EQ(memory.files.count(kBackup), 0u);
  // A value set back to what it was is no change either.
  save.BlockOf(BlockId::Stats).SetElement(5, 9);
  save.BlockOf(BlockId::Stats).SetElement(5, Level(memory.files[kPath]));
  EXPECT_FALSE(save.HasChanges());
  // One field: one write into the file (and none beside it without a backup).
  save.BlockOf(BlockId::Stats).SetElement(5, 9);
  EXPECT_TRUE(save.HasChanges());
  EXPECT_EQ(save.SaveChecked(false, 0), SaveOutcome::Saved);
  EXPECT_EQ(files.writes, 1);
  EXPECT_FALSE(save.HasChanges());
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST(SaveChecked, AReplacedOrDeletedFileIsNeverWritten) {
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "deleted" : "replaced");
    Harness h;
    const Bytes before = h.File();
    if (deleted) {
      h.memory.files.erase(kPath);
    } else {
      h.memory.Replace(kPath, before);
    }
    h.dialogs.answers = {Answer::Reload};
    const SaveOutcome outcome = h.save.SaveChecked(true, 0);
    ASSERT_EQ(h.dialogs.boxes.size(), 1u);
    if (deleted) {
      EXPECT_EQ(h.dialogs.boxes[0].text, messages::DeletedFromDisk(kPath));
      EXPECT_EQ(h.dialogs.boxes[0].buttons, (std::vector<Answer>{Answer::SaveAs, Answer::Cancel}));
      EXPECT_EQ(outcome, SaveOutcome::Cancelled);
    } else {
      EXPECT_EQ(h.dialogs.boxes[0].text, messages::ReplacedOnDisk(kPath));
      EXPECT_EQ(h.dialogs.boxes[0].buttons,
                (std::vector<Answer>{Answer::Reload, Answer::SaveAs, Answer::Cancel}));
      EXPECT_EQ(outcome, SaveOutcome::ReloadWanted);
      EXPECT_EQ(h.File(), before);
    }
    EXPECT_EQ(h.memory.files.count(kBackup), 0u);
  }
}

TEST(SaveChecked, ALockHeldElsewhereStopsTheSave) {
  Harness h;
  const Bytes before = h.File();
  h.memory.failLock = true;
  EXPECT_EQ(h.save.SaveChecked(true, 0), SaveOutcome::Failed);
  EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{messages::LockFailed(
                                   kPath, "The file is locked by another program")});
  EXPECT_EQ(h.File(), before);
}

// Reads come back with one byte changed once the file has been written: a
// disk that does not keep what it was given.
class ForgetfulFiles final : public ForwardingFileAccess {
 public:
  using ForwardingFileAccess::ForwardingFileAccess;
  bool forget = false;
  bool wrote = false;
  int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) override {
    wrote = true;
    return inner_.Write(handle, buffer, n);
  }
  int32_t Read(int32_t handle, uint8_t* buffer, int32_t n) override {
    const int32_t r = inner_.Read(handle, buffer, n);
    if (forget && wrote && r > 0) buffer[r - 1] ^= 0x01;
    return r;
  }
};

TEST(SaveChecked, BytesThatDoNotReadBackAsWrittenAreAFailedWrite) {
  MemoryFileAccess memory;
  ForgetfulFiles files(memory);
  RecordingDialogs dialogs;
  SaveFile save(files, dialogs);
  memory.files[kPath] = fixtures::CompleteSave(true).Data();
  ASSERT_TRUE(save.OpenAndCheck(kPath));
  save.ReadEverything();
  save.BlockOf(BlockId::Stats).SetElement(5, 9);
  files.forget = true;
  EXPECT_EQ(save.SaveChecked(false, 0), SaveOutcome::Failed);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].kind, Kind::Error);
  EXPECT_EQ(dialogs.boxes[0].text.rfind("I couldn't save the file " + kPath + "!\r\n", 0), 0u);
  EXPECT_NE(dialogs.boxes[0].text.find(
                "The stats block was not written: the bytes read back differ from those written."),
            std::string::npos)
      << dialogs.boxes[0].text;
  // The one piece that changed.
  EXPECT_EQ(save.WriteFailures().size(), 1u);
}

TEST(Backup, IsTheFileBeforeTheFirstWriteAfterEachLoad) {
  Harness h;
  const Bytes original = h.File();
  EXPECT_EQ(h.save.SaveChecked(true, 0), SaveOutcome::Saved);
  EXPECT_EQ(h.memory.files[kBackup], original);
  // A second save keeps the first backup.
  const Bytes first = h.File();
  h.save.BlockOf(BlockId::Stats).SetElement(5, 11);
  EXPECT_EQ(h.save.SaveChecked(true, 0), SaveOutcome::Saved);
  EXPECT_EQ(h.memory.files[kBackup], original);
  // After a reload the next save backs up the file as it is then.
  h.save.ReadEverything();
  const Bytes reloaded = h.File();
  h.save.BlockOf(BlockId::Stats).SetElement(5, 12);
  EXPECT_EQ(h.save.SaveChecked(true, 0), SaveOutcome::Saved);
  EXPECT_EQ(h.memory.files[kBackup], reloaded);
  EXPECT_NE(reloaded, first);
  EXPECT_TRUE(h.memory.Created().empty()) << "no temporary file is left";
  EXPECT_TRUE(h.dialogs.boxes.empty());
}

// A backup made for a save that then wrote nothing (its question was
// cancelled) is made again by the next save, from the file as it is then.
TEST(Backup, OfASaveThatWroteNothingIsMadeAgain) {
  Harness h;
  const Bytes original = h.File();
  PutInt32(h.File().data() + LevelAt(), 30);  // the game saves the same field
  const Bytes first = h.File();
  h.dialogs.answers = {Answer::Cancel};
  EXPECT_EQ(h.save.SaveChecked(true, 0), SaveOutcome::Cancelled);
  EXPECT_EQ(h.memory.files[kBackup], first);
  // The game saves once more: the field as it was, and a byte elsewhere.
  PutInt32(h.File().data() + LevelAt(), Level(original));
  h.File()[200] ^= 0xFF;
  const Bytes second = h.File();
  h.dialogs.Clear();
  EXPECT_EQ(h.save.SaveChecked(true, 0), SaveOutcome::Saved);
  EXPECT_TRUE(h.dialogs.boxes.empty());
  EXPECT_EQ(h.memory.files[kBackup], second);
  EXPECT_EQ(Level(h.File()), 9);
}

TEST(Backup, ThatCannotBeMadeOffersToSaveWithoutOne) {
  for (const Answer answer : {Answer::Cancel, Answer::SaveWithoutBackup}) {
    Harness h;
    const Bytes before = h.File();
    h.memory.failFlush = true;  // the copy never reaches the disk
    h.dialogs.answers = {answer};
    const SaveOutcome outcome = h.save.SaveChecked(true, 0);
    ASSERT_GE(h.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.dialogs.boxes[0].text, messages::BackupFailed(kBackup, "Input/output error"));
    EXPECT_EQ(h.dialogs.boxes[0].buttons,
              (std::vector<Answer>{Answer::SaveWithoutBackup, Answer::Cancel}));
    EXPECT_EQ(h.dialogs.boxes[0].defaultButton, Answer::Cancel);
    EXPECT_EQ(h.memory.files.count(kBackup), 0u);
    EXPECT_TRUE(h.memory.Created().empty());
    if (answer == Answer::Cancel) {
      EXPECT_EQ(outcome, SaveOutcome::Cancelled);
      EXPECT_EQ(h.File(), before);
    } else {
      // The flush of the save itself fails too: reported, as any failed
      // write, and what was written is put back.
      EXPECT_EQ(outcome, SaveOutcome::Failed);
      EXPECT_EQ(h.File(), before);
    }
  }
}

// Fails call N of a checked save with a backup, for N = 1, 2, ... until it
// runs through. Every failure is reported, no temporary file is left, a
// backup that exists is the whole original, and the file is either as it was
// or written but for what the report names.
TEST(Backup, EveryFailingCallOfACheckedSaveIsReported) {
  for (const Failure how : {Failure::Error, Failure::Short}) {
    for (int64_t n = 1;; ++n) {
      SCOPED_TRACE("failing call " + std::to_string(n));
      Harness h;
      const Bytes original = h.File();
      h.memory.FailCall(h.memory.CallCount() + n, how);
      const SaveOutcome outcome = h.save.SaveChecked(true, 0);
      EXPECT_TRUE(h.memory.Created().empty());
      if (h.memory.files.count(kBackup)) {
        EXPECT_EQ(h.memory.files[kBackup], original);
      }
      EXPECT_EQ(h.File().size(), original.size());
      if (!h.memory.FailureHappened()) {
        EXPECT_EQ(outcome, SaveOutcome::Saved);
        EXPECT_GT(n, 10);
        break;
      }
      if (h.dialogs.boxes.empty()) {
        // A short read while copying is read on from: nothing was lost.
        EXPECT_EQ(how, Failure::Short);
        EXPECT_EQ(outcome, SaveOutcome::Saved);
        EXPECT_EQ(h.memory.files[kBackup], original);
        continue;
      }
      ASSERT_EQ(h.dialogs.boxes.size(), 1u);
      EXPECT_NE(outcome, SaveOutcome::Saved);
      if (outcome == SaveOutcome::Cancelled) {
        EXPECT_EQ(h.dialogs.boxes[0].buttons,
                  (std::vector<Answer>{Answer::SaveWithoutBackup, Answer::Cancel}));
      }
      if (h.File() != original) {
        EXPECT_EQ(h.dialogs.boxes[0].text.rfind("I couldn't save the file " + kPath, 0), 0u);
      }
    }
  }
}

// The record a save stopped half-way left beside the file: the next open
// finds the file part old and part new and asks to finish the save or to put
// the file back; a record cut short, or of a file that is whole, goes
// without a question.
TEST(Journal, ATornSaveIsFinishedOrPutBackAtTheNextOpen) {
  const Bytes original = fixtures::CompleteSave(true).Data();
  const int32_t strength = fixtures::SaveBuilder::ElementOffset(BlockId::Attributes, 0);
  const auto fourBytes = [](int32_t v) {
    Bytes b(4);
    PutInt32(b.data(), v);
    return b;
  };
  const auto makeJournal = [&](const FileIdentity& identity) {
    Journal j;
    j.identity = identity;
    j.pieces.push_back({LevelAt(),
                        Bytes(original.begin() + LevelAt(), original.begin() + LevelAt() + 4),
                        fourBytes(9)});
    j.pieces.push_back({strength,
                        Bytes(original.begin() + strength, original.begin() + strength + 4),
                        fourBytes(25)});
    return j;
  };
  struct Case {
    const char* what;
    bool firstWritten, secondWritten, cutShort;
    Answer answer;
    int32_t level, strength;  // afterwards; -1: as in the original
    bool asked, recordKept;
  };
  const Case cases[] = {
      {"torn, finished", true, false, false, Answer::FinishSave, 9, 25, true, false},
      {"torn, put back", true, false, false, Answer::PutBack, -1, -1, true, false},
      {"torn, left for now", true, false, false, Answer::Cancel, 9, -1, true, true},
      {"nothing written yet", false, false, false, Answer::Cancel, -1, -1, false, false},
      {"all written", true, true, false, Answer::Cancel, 9, 25, false, false},
      {"record cut short", false, false, true, Answer::Cancel, -1, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileAccess memory;
    RecordingDialogs dialogs;
    memory.files[kPath] = original;
    FileIdentity identity;
    ASSERT_TRUE(memory.IdentifyPath(kPath, identity));
    if (c.firstWritten) PutInt32(memory.files[kPath].data() + LevelAt(), 9);
    if (c.secondWritten) PutInt32(memory.files[kPath].data() + strength, 25);
    Bytes record = EncodeJournal(makeJournal(identity));
    if (c.cutShort) record.resize(record.size() - 3);
    memory.files[kPath + ".jnl"] = record;
    dialogs.answers = {c.answer};
    SaveFile save(memory, dialogs);
    ASSERT_TRUE(save.OpenAndCheck(kPath));
    EXPECT_EQ(dialogs.boxes.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(dialogs.boxes[0].text, messages::InterruptedSave(kPath));
      EXPECT_EQ(dialogs.boxes[0].buttons,
                (std::vector<Answer>{Answer::FinishSave, Answer::PutBack, Answer::Cancel}));
    }
    const Bytes& now = memory.files[kPath];
    EXPECT_EQ(Level(now), c.level < 0 ? Level(original) : c.level);
    EXPECT_EQ(GetInt32(now.data() + strength),
              c.strength < 0 ? GetInt32(original.data() + strength) : c.strength);
    EXPECT_EQ(memory.files.count(kPath + ".jnl"), c.recordKept ? 1u : 0u);
    save.CloseFile();
  }
}

// A record names its file by the identity its system gives (device and
// inode, or volume and file id): one written on the other system is told
// apart, reported and never applied, whatever its numbers happen to match.
TEST(Journal, ARecordOfTheOtherSystemIsReportedAndNeverApplied) {
  const Bytes original = fixtures::CompleteSave(true).Data();
  MemoryFileAccess memory;
  RecordingDialogs dialogs;
  memory.files[kPath] = original;
  Journal journal;
  ASSERT_TRUE(memory.IdentifyPath(kPath, journal.identity));
  journal.system =
      kSystemIdentity == IdentityKind::Posix ? IdentityKind::Windows : IdentityKind::Posix;
  Bytes nine(4);
  PutInt32(nine.data(), 9);
  journal.pieces.push_back(
      {LevelAt(), Bytes(original.begin() + LevelAt(), original.begin() + LevelAt() + 4), nine});
  const Bytes record = EncodeJournal(journal);
  memory.files[kPath + ".jnl"] = record;
  SaveFile save(memory, dialogs);
  ASSERT_TRUE(save.OpenAndCheck(kPath));
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_NE(dialogs.boxes[0].text.find(messages::RecordOtherSystem()), std::string::npos)
      << dialogs.boxes[0].text;
  EXPECT_EQ(memory.files[kPath], original);
  EXPECT_EQ(memory.files[kPath + ".jnl"], record);
  save.CloseFile();
}

// Sees whether the record of the save is beside the file at each write into it.
class RecordWatch final : public ForwardingFileAccess {
 public:
  RecordWatch(MemoryFileAccess& memory) : ForwardingFileAccess(memory), memory_(memory) {}
  int recorded = 0, unrecorded = 0;
  int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) override {
    int64_t size = 0;
    FileIdentity id, file;
    if (memory_.Identify(handle, id, size) && memory_.IdentifyPath(kPath, file) && id == file)
      ++(memory_.files.count(kPath + ".jnl") == 1 ? recorded : unrecorded);
    return inner_.Write(handle, buffer, n);
  }

 private:
  MemoryFileAccess& memory_;
};

TEST(Journal, IsBesideTheFileWhileSeveralPiecesAreWrittenAndOnlyThen) {
  for (const bool several : {false, true}) {
    SCOPED_TRACE(several ? "two blocks" : "one block");
    MemoryFileAccess memory;
    RecordWatch files(memory);
    RecordingDialogs dialogs;
    memory.files[kPath] = fixtures::CompleteSave(true).Data();
    SaveFile save(files, dialogs);
    ASSERT_TRUE(save.OpenAndCheck(kPath));
    save.ReadEverything();
    save.BlockOf(BlockId::Stats).SetElement(5, 9);
    if (several) save.BlockOf(BlockId::Attributes).SetElement(0, 31);
    EXPECT_EQ(save.SaveChecked(true, 0), SaveOutcome::Saved);
    // One piece needs no record: a kill cannot stop one write half-way.
    EXPECT_EQ(files.recorded, several ? 2 : 0);
    EXPECT_EQ(files.unrecorded, several ? 0 : 1);
    EXPECT_EQ(memory.files.count(kPath + ".jnl"), 0u);
    EXPECT_TRUE(memory.Created().empty());
    EXPECT_EQ(Level(memory.files[kPath]), 9);
  }
}

// ---------------------------------------------------------------- real files

class RealFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("karvel-safe-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Put(const std::string& name, const Bytes& bytes) {
    const std::string path = (dir_ / name).string();
    fixtures::PutFileBytes(path, bytes);
    return path;
  }
  static Bytes Get(const std::string& path) { return fixtures::FileBytes(path); }

  std::filesystem::path dir_;
  SystemFiles files_;
  RecordingDialogs dialogs_;
};

// The usual way programs save: a new file renamed over the old one.
TEST_F(RealFiles, AFileReplacedByRenameOrDeletedIsNeverWritten) {
  if (fixtures::UnderWine()) GTEST_SKIP() << fixtures::kWineKeepsOpenNames;
  const Bytes original = fixtures::CompleteSave(true).Data();
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "deleted" : "replaced");
    const std::string path = Put("hero.svg", original);
    // A second name for the file that was opened, to see what it holds later.
    const std::string orphan = (dir_ / "orphan").string();
    std::filesystem::create_hard_link(path, orphan);
    SaveFile save(files_, dialogs_);
    ASSERT_TRUE(save.OpenAndCheck(path));
    save.ReadEverything();
    save.BlockOf(BlockId::Stats).SetElement(5, 9);

    Bytes theirs = original;
    PutInt32(theirs.data() + LevelAt(), 33);
    if (deleted) {
      ASSERT_TRUE(std::filesystem::remove(path));
    } else {
      const std::string fresh = Put("hero.svg.new", theirs);
      std::filesystem::rename(fresh, path);
    }
    dialogs_.Clear();
    dialogs_.answers = {Answer::Overwrite};  // not offered: taken as Cancel
    EXPECT_EQ(save.SaveChecked(true, 0), SaveOutcome::Cancelled);
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0].text,
              deleted ? messages::DeletedFromDisk(path) : messages::ReplacedOnDisk(path));
    EXPECT_EQ(Get(orphan), original);
    if (!deleted) {
      EXPECT_EQ(Get(path), theirs);
      // Reload reads the new file through a new handle.
      EXPECT_FALSE(save.PathStillOpen());
      ASSERT_TRUE(save.Reopen());
      save.ReadEverything();
      EXPECT_EQ(save.BlockOf(BlockId::Stats).Element(5), 33);
      EXPECT_TRUE(save.PathStillOpen());
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
    save.CloseFile();
    std::filesystem::remove(orphan);
    std::filesystem::remove(path);
  }
}

TEST_F(RealFiles, TheBackupIsWrittenBesideTheFile) {
  const Bytes original = fixtures::CompleteSave(true).Data();
  const std::string path = Put("hero.svg", original);
  Put("hero.svg.bak", {1, 2, 3});  // an older backup is replaced
  SaveFile save(files_, dialogs_);
  ASSERT_TRUE(save.OpenAndCheck(path));
  save.ReadEverything();
  save.BlockOf(BlockId::Stats).SetElement(5, 9);
  EXPECT_EQ(save.SaveChecked(true, 0), SaveOutcome::Saved);
  save.CloseFile();
  EXPECT_TRUE(dialogs_.boxes.empty());
  EXPECT_EQ(Get(path + ".bak"), original);
  EXPECT_EQ(Level(Get(path)), 9);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"hero.svg", "hero.svg.bak"}));
}

TEST_F(RealFiles, OpenErrorsGiveTheSystemsReasonAndReadOnlyFilesOpenForViewing) {
  const std::string path = Put("hero.svg", fixtures::CompleteSave(true).Data());
  SaveFile save(files_, dialogs_);
  EXPECT_FALSE(save.OpenAndCheck((dir_ / "none.svg").string()));
  EXPECT_EQ(dialogs_.Texts(),
            std::vector<std::string>{messages::CouldNotOpen((dir_ / "none.svg").string()) +
                                     "\r\nNo such file or directory"});
#ifdef _WIN32
  // Windows names files in UTF-16: bytes that are no UTF-8 name none.
  const std::string bytes = dir_.string() + "\\h\xe9ro.svg";
  dialogs_.Clear();
  EXPECT_FALSE(save.OpenAndCheck(bytes));
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{messages::CouldNotOpen(bytes) +
                                                       "\r\nThe name is not valid UTF-8"});
  (void)path;
  return;
#endif
  // A name that is no valid UTF-8 (Latin-1 from an old disk) opens as it is.
  const std::string latin1 = Put("h\xe9ro.svg", fixtures::CompleteSave(true).Data());
  dialogs_.Clear();
  ASSERT_TRUE(save.OpenAndCheck(latin1, OpenMode::ReadWrite, true));
  EXPECT_FALSE(save.ReadOnly());
  save.ReadEverything();
  EXPECT_EQ(save.CharacterName(), "Hero");
  save.CloseFile();
  EXPECT_TRUE(dialogs_.boxes.empty());
  (void)path;
}

}  // namespace
}  // namespace karvel
