// SPDX-License-Identifier: GPL-3.0-or-later
// The way back after a save that did not finish: reading never writes, a
// record is applied only when it is ours and of this file, only what is seen
// under the lock is acted on, the game's later save wins, and a crash of the
// machine at any call, or a failed call, leaves the file whole or its record
// beside it.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/FileBytes.h"
#include "fixtures/TableBuilder.h"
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
using Keeps = MemoryFileAccess::CrashKeeps;

const std::string kPath = "/saves/hero.svg";
const std::string kRecord = "/saves/hero.svg.jnl";
constexpr int32_t kNewLevel = 9;
constexpr int32_t kNewStrength = 25;

int32_t LevelAt() {
  return fixtures::SaveBuilder::ElementOffset(BlockId::Stats, 5);
}
int32_t StrengthAt() {
  return fixtures::SaveBuilder::ElementOffset(BlockId::Attributes, 0);
}
Bytes Four(int32_t v) {
  Bytes b(4);
  PutInt32(b.data(), v);
  return b;
}
Bytes At(const Bytes& file, int32_t offset) {
  return Bytes(file.begin() + offset, file.begin() + offset + 4);
}

// How far a file got with the save of level 9 and strength 25.
enum class Got { Old, New, Torn };
Got Progress(const Bytes& file, const Bytes& original) {
  const bool level = At(file, LevelAt()) == Four(kNewLevel);
  const bool strength = At(file, StrengthAt()) == Four(kNewStrength);
  EXPECT_TRUE(level || At(file, LevelAt()) == At(original, LevelAt()));
  EXPECT_TRUE(strength || At(file, StrengthAt()) == At(original, StrengthAt()));
  if (level && strength) return Got::New;
  return level || strength ? Got::Torn : Got::Old;
}

// A savefile in memory with the record of a save of two pieces that
// stopped after its first write.
struct TornWorld {
  MemoryFileAccess memory;
  RecordingDialogs dialogs;
  const Bytes original = fixtures::CompleteSave(true).Data();

  TornWorld() {
    memory.files[kPath] = original;
    FileIdentity identity;
    EXPECT_TRUE(memory.IdentifyPath(kPath, identity));
    Journal j;
    j.identity = identity;
    j.fileSize = static_cast<int64_t>(original.size());
    j.pieces.push_back({LevelAt(), At(original, LevelAt()), Four(kNewLevel)});
    j.pieces.push_back({StrengthAt(), At(original, StrengthAt()), Four(kNewStrength)});
    memory.files[kRecord] = EncodeJournal(j);
    memory.SetModified(kRecord, memory.clockNs);
    PutInt32(File().data() + LevelAt(), kNewLevel);
    memory.SetModified(kPath, memory.clockNs);
  }
  Bytes& File() { return memory.files[kPath]; }
  bool HasRecord() const { return memory.files.count(kRecord) == 1; }
};

// Opens as `set` does: the lock first, then the record is settled.
SettleOutcome SettleAsSetOn(FileAccess& files, Dialogs& dialogs, const std::string& path,
                            bool forced = false, Settle how = Settle::Finish) {
  SaveFile save(files, dialogs);
  save.interruptedSave = SaveFile::InterruptedSave::Later;
  EXPECT_TRUE(save.OpenAndCheck(path));
  EXPECT_TRUE(files.Lock(save.SaveFileHandle(), 0));
  const SettleOutcome outcome = save.SettleRecord(how, 0, true, forced);
  save.CloseFile();
  return outcome;
}
SettleOutcome SettleAsSet(FileAccess& files, Dialogs& dialogs, bool forced = false,
                          Settle how = Settle::Finish) {
  return SettleAsSetOn(files, dialogs, kPath, forced, how);
}

TEST(Recovery, ReadingNeverWritesAndSaysSo) {
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "the window, file open for viewing" : "show");
    TornWorld w;
    if (window) w.memory.readOnlyPaths.push_back(kPath);
    const auto before = w.memory.files;
    SaveFile save(w.memory, w.dialogs);
    if (!window) save.interruptedSave = SaveFile::InterruptedSave::Report;
    ASSERT_TRUE(
        save.OpenAndCheck(kPath, window ? OpenMode::ReadWrite : OpenMode::ReadOnly, window));
    ASSERT_TRUE(save.ReadEverything());
    save.CloseFile();
    EXPECT_EQ(w.memory.files, before);
    EXPECT_EQ(save.RecordAtOpen(), RecordState::Torn);
    ASSERT_FALSE(w.dialogs.boxes.empty());
    EXPECT_EQ(w.dialogs.boxes[0].kind, Kind::Warning);
    EXPECT_EQ(w.dialogs.boxes[0].text, messages::UnfinishedSaveShown(kPath, kRecord));
  }
}

TEST(Recovery, OnlyARecordOfOursIsApplied) {
  struct Case {
    const char* what;
    void (*plant)(TornWorld&);
    std::string why;
  };
  const Case cases[] = {
      {"a link", [](TornWorld& w) { w.memory.attributes[kRecord].symlink = true; },
       messages::RecordNotRegular()},
      {"a pipe", [](TornWorld& w) { w.memory.attributes[kRecord].regular = false; },
       messages::RecordNotRegular()},
      {"a second name", [](TornWorld& w) { w.memory.attributes[kRecord].links = 2; },
       messages::RecordManyNames()},
      {"another user's", [](TornWorld& w) { w.memory.attributes[kRecord].ownedByUser = false; },
       messages::RecordOtherUser()},
      {"writable by others",
       [](TornWorld& w) { w.memory.attributes[kRecord].othersMayWrite = true; },
       messages::RecordOthersMayWrite()},
      {"of the other system",
       [](TornWorld& w) {
         Journal j = *DecodeJournal(w.memory.files[kRecord]);
         j.system =
             kSystemIdentity == IdentityKind::Posix ? IdentityKind::Windows : IdentityKind::Posix;
         w.memory.files[kRecord] = EncodeJournal(j);
       },
       messages::RecordOtherSystem()},
      {"larger than any record",
       [](TornWorld& w) { w.memory.files[kRecord].resize(3 * w.original.size() + (2 << 20)); },
       messages::RecordTooLarge()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TornWorld w;
    c.plant(w);
    const auto before = w.memory.files;
    EXPECT_EQ(SettleAsSet(w.memory, w.dialogs), SettleOutcome::LeftAlone);
    EXPECT_EQ(w.memory.files, before) << "neither the file nor the record changes";
    EXPECT_EQ(w.dialogs.Texts(),
              std::vector<std::string>{messages::RecordNotUsed(kRecord, kPath, c.why)});
  }
}

TEST(Recovery, TheGamesLaterSaveWins) {
  struct Case {
    const char* what;
    void (*write)(TornWorld&);
  };
  const Case cases[] = {
      {"another value in a piece",
       [](TornWorld& w) { PutInt32(w.File().data() + StrengthAt(), 47); }},
      // The old value again, as a game that saved the character it holds.
      {"written well after the record",
       [](TornWorld& w) {
         PutInt32(w.File().data() + LevelAt(), GetInt32(w.original.data() + LevelAt()));
         PutInt32(w.File().data() + StrengthAt(), kNewStrength);
         w.memory.SetModified(kPath, w.memory.clockNs + int64_t{10} * 1000 * 1000 * 1000);
       }},
      {"another size", [](TornWorld& w) { w.File().push_back(0); }},
      {"saved by rename", [](TornWorld& w) { w.memory.Replace(kPath, w.File()); }},
  };
  for (const Case& c : cases) {
    for (const bool forced : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (forced ? ", recover --finish" : ", set"));
      TornWorld w;
      c.write(w);
      const Bytes theirs = w.File();
      const SettleOutcome outcome = SettleAsSet(w.memory, w.dialogs, forced);
      EXPECT_EQ(w.File(), theirs);
      // set drops the record; an explicit recover refuses and leaves it.
      EXPECT_EQ(outcome, forced ? SettleOutcome::Refused : SettleOutcome::Dropped);
      EXPECT_EQ(w.HasRecord(), forced);
      ASSERT_EQ(w.dialogs.boxes.size(), 1u);
      EXPECT_EQ(w.dialogs.boxes[0].text, forced ? messages::WrittenSinceShown(kPath, kRecord)
                                                : messages::WrittenSinceSave(kPath, kRecord));
    }
  }
}

TEST(Recovery, ATornFileIsFinishedOrPutBackAndTheRecordGoes) {
  for (const Settle how : {Settle::Finish, Settle::PutBack}) {
    TornWorld w;
    EXPECT_EQ(SettleAsSet(w.memory, w.dialogs, false, how), SettleOutcome::Settled);
    EXPECT_EQ(Progress(w.File(), w.original), how == Settle::Finish ? Got::New : Got::Old);
    EXPECT_FALSE(w.HasRecord());
    EXPECT_EQ(
        w.dialogs.Texts(),
        std::vector<std::string>{how == Settle::Finish ? messages::InterruptedSaveFinished(kPath)
                                                       : messages::InterruptedSavePutBack(kPath)});
  }
}

// Calls `meddle` at the first lock of the savefile: what another program
// does while the question is on the screen or while a command waits.
class WhileWaiting final : public ForwardingFileAccess {
 public:
  WhileWaiting(MemoryFileAccess& memory, std::function<void()> meddle)
      : ForwardingFileAccess(memory), meddle_(std::move(meddle)) {}
  bool Lock(int32_t handle, int waitMs) override {
    if (meddle_) std::exchange(meddle_, nullptr)();
    return inner_.Lock(handle, waitMs);
  }

 private:
  std::function<void()> meddle_;
};

TEST(Recovery, OnlyWhatIsSeenUnderTheLockIsActedOn) {
  struct Case {
    const char* what;
    void (*meddle)(TornWorld&);
    size_t questions;
    Got got;
    bool theirStrength;  // the other program's 47 is kept
  };
  const Case cases[] = {
      // The other program finished the save itself: nothing left to ask.
      {"finished meanwhile",
       [](TornWorld& w) { PutInt32(w.File().data() + StrengthAt(), kNewStrength); }, 1, Got::New,
       false},
      // The game wrote meanwhile: its value stays.
      {"written by the game", [](TornWorld& w) { PutInt32(w.File().data() + StrengthAt(), 47); }, 1,
       Got::Torn, true},
      // Still torn, but otherwise: asked again about what is there now.
      {"torn otherwise",
       [](TornWorld& w) {
         PutInt32(w.File().data() + LevelAt(), GetInt32(w.original.data() + LevelAt()));
         PutInt32(w.File().data() + StrengthAt(), kNewStrength);
       },
       2, Got::New, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TornWorld w;
    w.dialogs.answers = {Answer::FinishSave, Answer::FinishSave};
    WhileWaiting files(w.memory, [&] { c.meddle(w); });
    SaveFile save(files, w.dialogs);
    ASSERT_TRUE(save.OpenAndCheck(kPath));
    size_t asked = 0;
    for (const auto& box : w.dialogs.boxes) asked += box.kind == Kind::Question;
    EXPECT_EQ(asked, c.questions);
    if (c.theirStrength) {
      EXPECT_EQ(GetInt32(w.File().data() + StrengthAt()), 47);
      EXPECT_EQ(GetInt32(w.File().data() + LevelAt()), kNewLevel);
    } else {
      EXPECT_EQ(Progress(w.File(), w.original), c.got);
    }
    EXPECT_FALSE(w.HasRecord());
    EXPECT_FALSE(w.memory.Locked(save.SaveFileHandle()));
    save.CloseFile();
  }
}

// The window's Save asks while it holds the lock: what the game wrote while
// the question was on the screen is seen before anything is written.
TEST(Recovery, AQuestionAskedUnderTheLockIsFollowedByAFreshLook) {
  TornWorld w;
  class GameWritesWhileAsked final : public Dialogs {
   public:
    explicit GameWritesWhileAsked(TornWorld& world) : w_(world) {}
    std::vector<std::string> warnings;
    void Warning(const std::string& text) override { warnings.push_back(text); }
    void Error(const std::string&, ErrorButton) override {}
    void Information(const std::string&) override {}
    Answer Ask(const std::string&, const std::vector<Answer>&, Answer) override {
      PutInt32(w_.File().data() + StrengthAt(), 47);
      return Answer::FinishSave;
    }

   private:
    TornWorld& w_;
  } dialogs(w);
  SaveFile save(w.memory, dialogs);
  save.interruptedSave = SaveFile::InterruptedSave::Later;
  ASSERT_TRUE(save.OpenAndCheck(kPath));
  ASSERT_TRUE(w.memory.Lock(save.SaveFileHandle(), 0));
  EXPECT_EQ(save.SettleRecord(Settle::Ask, 0, true), SettleOutcome::Dropped);
  EXPECT_EQ(GetInt32(w.File().data() + StrengthAt()), 47);
  EXPECT_EQ(dialogs.warnings, std::vector<std::string>{messages::WrittenSinceSave(kPath, kRecord)});
  save.CloseFile();
}

TEST(Recovery, ARecordIsRemovedOnlyUnderTheLock) {
  // A record cut short is another save's, being written right now, as long
  // as that save holds the lock.
  TornWorld w;
  w.memory.files[kRecord].resize(20);
  PutInt32(w.File().data() + LevelAt(), GetInt32(w.original.data() + LevelAt()));
  const auto before = w.memory.files;
  w.memory.failLock = true;
  SaveFile save(w.memory, w.dialogs);
  ASSERT_TRUE(save.OpenAndCheck(kPath));
  EXPECT_EQ(w.memory.files, before);
  save.CloseFile();
  // With the lock, it goes.
  w.memory.failLock = false;
  w.dialogs.Clear();
  ASSERT_TRUE(save.OpenAndCheck(kPath));
  EXPECT_FALSE(w.HasRecord());
  EXPECT_TRUE(w.dialogs.boxes.empty());
  save.CloseFile();
}

struct TwoPieceSave {
  MemoryFileAccess& memory;
  RecordingDialogs dialogs;
  SaveFile save;
  explicit TwoPieceSave(MemoryFileAccess& m, FileAccess& files) : memory(m), save(files, dialogs) {
    save.interruptedSave = SaveFile::InterruptedSave::Later;
    EXPECT_TRUE(save.OpenAndCheck(kPath));
    save.ReadEverything();
    save.BlockOf(BlockId::Stats).SetElement(5, kNewLevel);
    save.BlockOf(BlockId::Attributes).SetElement(0, kNewStrength);
  }
};

// After a failed save or a crash: the file is whole, or it is torn with a
// record beside it that settles it.
void ExpectAWayBack(MemoryFileAccess& memory, const Bytes& original) {
  const Got got = Progress(memory.files[kPath], original);
  if (got == Got::Torn) {
    ASSERT_EQ(memory.files.count(kRecord), 1u) << "a torn file has its record";
    ASSERT_TRUE(DecodeJournal(memory.files[kRecord])) << "a whole record";
  }
  RecordingDialogs dialogs;
  SettleAsSet(memory, dialogs);
  const Got settled = Progress(memory.files[kPath], original);
  EXPECT_NE(settled, Got::Torn);
  if (got != Got::Torn) {
    EXPECT_EQ(settled, got) << "a whole file is left as it is";
  }
  EXPECT_EQ(memory.files.count(kRecord), 0u);
  EXPECT_EQ(memory.files[kPath].size(), original.size());
}

TEST(Recovery, AFailedCallAtAnyPointLeavesTheFileWholeOrItsRecord) {
  const Bytes original = fixtures::CompleteSave(true).Data();
  for (const auto how : {MemoryFileAccess::Failure::Error, MemoryFileAccess::Failure::Short}) {
    for (int64_t n = 1;; ++n) {
      SCOPED_TRACE("failing call " + std::to_string(n));
      MemoryFileAccess memory;
      memory.files[kPath] = original;
      TwoPieceSave s(memory, memory);
      memory.FailCall(memory.CallCount() + n, how);
      const SaveReport report = s.save.Save({false, 0, false});
      s.save.CloseFile();
      const bool failed = memory.FailureHappened();
      if (failed) {
        EXPECT_NE(report.outcome, SaveOutcome::Saved);
      }
      memory.FailCall(0, MemoryFileAccess::Failure::None);
      // What the report says of the file holds.
      const Got got = Progress(memory.files[kPath], original);
      if (report.putBack) {
        EXPECT_EQ(got, Got::Old);
      }
      if (got == Got::Torn) {
        EXPECT_TRUE(report.recordKept);
      }
      ExpectAWayBack(memory, original);
      if (!failed || HasFailure()) break;
    }
  }
}

TEST(Recovery, AMachineCrashAtAnyCallLeavesTheFileWholeOrItsRecord) {
  const Bytes original = fixtures::CompleteSave(true).Data();
  for (const Keeps keeps : {Keeps::Nothing, Keeps::Everything, Keeps::NamesOnly, Keeps::WritesOnly,
                            Keeps::FirstWriteAndNames, Keeps::AllButFirstWrite}) {
    int torn = 0;
    for (int64_t n = 1;; ++n) {
      SCOPED_TRACE("keeps " + std::to_string(static_cast<int>(keeps)) + ", crash at call " +
                   std::to_string(n));
      MemoryFileAccess memory;
      memory.files[kPath] = original;
      TwoPieceSave s(memory, memory);
      memory.CrashAt(n, keeps);
      s.save.Save({true, 0, false});
      const bool crashed = memory.Crashed();
      memory.Reboot();
      torn += Progress(memory.files[kPath], original) == Got::Torn;
      // A backup that survived is the whole file as it was.
      if (memory.files.count(kPath + ".bak") == 1) {
        EXPECT_EQ(memory.files[kPath + ".bak"], original);
      }
      ExpectAWayBack(memory, original);
      if (!crashed || HasFailure()) break;
    }
    if (keeps == Keeps::Everything) {
      EXPECT_GT(torn, 0) << "some crashes land between the writes";
    }
  }
}

// The settle itself may be stopped by a crash at any call too.
TEST(Recovery, ACrashWhileSettlingLeavesTheRecord) {
  for (const Keeps keeps :
       {Keeps::Nothing, Keeps::Everything, Keeps::FirstWriteAndNames, Keeps::AllButFirstWrite}) {
    for (int64_t n = 1;; ++n) {
      SCOPED_TRACE("crash at call " + std::to_string(n));
      TornWorld w;
      w.memory.CrashAt(n, keeps);
      SaveFile save(w.memory, w.dialogs);
      save.interruptedSave = SaveFile::InterruptedSave::Later;
      if (save.OpenAndCheck(kPath) && w.memory.Lock(save.SaveFileHandle(), 0))
        save.SettleRecord(Settle::Finish, 0, true);
      const bool crashed = w.memory.Crashed();
      w.memory.Reboot();
      ExpectAWayBack(w.memory, w.original);
      if (!crashed || HasFailure()) break;
    }
  }
}

// Another program writes the level right after the record reached the disk:
// the look that comes last sees it, and nothing is written over it.
TEST(Recovery, TheLastLookComesAfterTheRecord) {
  class WriteAfterRecord final : public ForwardingFileAccess {
   public:
    explicit WriteAfterRecord(MemoryFileAccess& memory)
        : ForwardingFileAccess(memory), memory_(memory) {}
    bool FlushFolder(const std::string& path) override {
      const bool ok = inner_.FlushFolder(path);
      if (memory_.files.count(kRecord) == 1 && !done_) {
        done_ = true;
        PutInt32(memory_.files[kPath].data() + LevelAt(), 47);
      }
      return ok;
    }

   private:
    MemoryFileAccess& memory_;
    bool done_ = false;
  };
  MemoryFileAccess memory;
  memory.files[kPath] = fixtures::CompleteSave(true).Data();
  const Bytes original = memory.files[kPath];
  WriteAfterRecord files(memory);
  TwoPieceSave s(memory, files);
  const SaveReport report = s.save.Save({false, 0, false});
  s.save.CloseFile();
  EXPECT_EQ(report.problem, SaveProblem::Changed);
  EXPECT_EQ(GetInt32(memory.files[kPath].data() + LevelAt()), 47);
  EXPECT_EQ(At(memory.files[kPath], StrengthAt()), At(original, StrengthAt()));
  EXPECT_EQ(memory.files.count(kRecord), 0u);
}

// Links, modes and holes of POSIX files.
#ifndef _WIN32

// ---------------------------------------------------------------- real files

class RealRecovery : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "karvel-rec-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Put(const std::string& name, const Bytes& bytes) {
    const std::string path = (dir_ / name).string();
    fixtures::PutFileBytes(path, bytes);
    return path;
  }
  static Bytes Get(const std::string& path) { return fixtures::FileBytes(path); }
  // A torn savefile and its record.
  std::string PutTorn(const Bytes& original) {
    Bytes torn = original;
    PutInt32(torn.data() + LevelAt(), kNewLevel);
    const std::string path = Put("hero.svg", torn);
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    Journal j;
    j.identity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    j.fileSize = static_cast<int64_t>(original.size());
    j.pieces.push_back({LevelAt(), At(original, LevelAt()), Four(kNewLevel)});
    j.pieces.push_back({StrengthAt(), At(original, StrengthAt()), Four(kNewStrength)});
    const std::string record = Put("hero.svg.jnl", EncodeJournal(j));
    EXPECT_EQ(::chmod(record.c_str(), 0600), 0);
    return path;
  }

  std::filesystem::path dir_;
  SystemFiles files_;
  RecordingDialogs dialogs_;
};

// While the record is read, another user puts a link to a file of the
// program's user in the savefile's place: the settle writes through the
// handle it checked, never into the file the link leads to.
TEST_F(RealRecovery, ASavefileSwappedForALinkWhileSettlingIsNotFollowed) {
  const Bytes original = fixtures::CompleteSave(true).Data();
  const std::string path = PutTorn(original);
  const std::string orphan = (dir_ / "orphan").string();
  ASSERT_EQ(::link(path.c_str(), orphan.c_str()), 0);
  const std::string victim = Put("victim", Bytes(original.size(), 0xEE));
  class SwapOnRecordRead final : public ForwardingFileAccess {
   public:
    SwapOnRecordRead(FileAccess& inner, std::string path, std::string victim)
        : ForwardingFileAccess(inner), path_(std::move(path)), victim_(std::move(victim)) {}
    int32_t OpenNoFollow(const std::string& name) override {
      const int32_t h = inner_.OpenNoFollow(name);
      if (!swapped_ && name == path_ + ".jnl") {
        swapped_ = true;
        const std::string link = path_ + ".link";
        EXPECT_EQ(::symlink(victim_.c_str(), link.c_str()), 0);
        EXPECT_EQ(::rename(link.c_str(), path_.c_str()), 0);
      }
      return h;
    }

   private:
    std::string path_, victim_;
    bool swapped_ = false;
  } files(files_, path, victim);
  SettleAsSetOn(files, dialogs_, path);
  EXPECT_EQ(Get(victim), Bytes(original.size(), 0xEE));
  // The file that was opened (the second name shows it) got the settle.
  EXPECT_EQ(Progress(Get(orphan), original), Got::New);
}

TEST_F(RealRecovery, ALinkOrAnotherUsersRecordIsLeftAlone) {
  const Bytes original = fixtures::CompleteSave(true).Data();
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "a link to a record" : "a record others may write");
    const std::string path = PutTorn(original);
    const std::string record = path + ".jnl";
    if (link) {
      const std::string elsewhere = (dir_ / "elsewhere.jnl").string();
      ASSERT_EQ(::rename(record.c_str(), elsewhere.c_str()), 0);
      ASSERT_EQ(::symlink(elsewhere.c_str(), record.c_str()), 0);
    } else {
      ASSERT_EQ(::chmod(record.c_str(), 0622), 0);
    }
    const Bytes torn = Get(path);
    dialogs_.Clear();
    SettleAsSetOn(files_, dialogs_, path);
    EXPECT_EQ(Get(path), torn);
    EXPECT_TRUE(std::filesystem::is_symlink(record) || std::filesystem::exists(record));
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(
        dialogs_.boxes[0].text,
        messages::RecordNotUsed(
            record, path, link ? messages::RecordNotRegular() : messages::RecordOthersMayWrite()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
}

// A file cut to nothing while the save writes does not grow back to the
// offset of the piece written after the cut: it ends where the other
// program's data ends.
TEST_F(RealRecovery, AFileCutShortDuringTheSaveDoesNotGrowBack) {
  const Bytes original = fixtures::CompleteSave(true).Data();
  const std::string path = Put("hero.svg", original);
  // Where the system cannot tell holes, the file ends at the piece's offset.
  const bool holes = [&] {
    const std::string sparse = (dir_ / "sparse").string();
    const int fd = ::open(sparse.c_str(), O_RDWR | O_CREAT, 0600);
    const bool known =
        fd >= 0 && ::pwrite(fd, "x", 1, 1 << 20) == 1 && ::lseek(fd, 0, SEEK_HOLE) == 0;
    if (fd >= 0) ::close(fd);
    return known;
  }();
  class CutBeforeWrite final : public ForwardingFileAccess {
   public:
    CutBeforeWrite(FileAccess& inner, std::string path)
        : ForwardingFileAccess(inner), path_(std::move(path)) {}
    int32_t savefile = -1;
    int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) override {
      if (handle == savefile && !cut_) {
        cut_ = true;
        EXPECT_EQ(::truncate(path_.c_str(), 0), 0);
      }
      return inner_.Write(handle, buffer, n);
    }

   private:
    std::string path_;
    bool cut_ = false;
  } files(files_, path);
  SaveFile save(files, dialogs_);
  ASSERT_TRUE(save.OpenAndCheck(path));
  save.ReadEverything();
  files.savefile = save.SaveFileHandle();
  save.BlockOf(BlockId::Stats).SetElement(5, kNewLevel);
  const SaveReport report = save.Save({false, 0, false});
  save.CloseFile();
  EXPECT_EQ(report.outcome, SaveOutcome::Failed);
  const auto size = std::filesystem::file_size(path);
  if (holes) {
    EXPECT_EQ(size, 0u);
  } else {
    EXPECT_LE(size, static_cast<uintmax_t>(LevelAt()));
  }
}

#endif

}  // namespace
}  // namespace karvel
