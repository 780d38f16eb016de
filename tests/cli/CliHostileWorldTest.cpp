// SPDX-License-Identifier: GPL-3.0-or-later
// set in a world that does not hold still: another program that takes no
// lock writes, renames or cuts the file while set saves, and set itself is
// killed half-way through its writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CliRun.h"
#include "fixtures/SaveBuilder.h"
#include "savefile/Bytes.h"
#include "savefile/DemoSave.h"
#include "savefile/Journal.h"
#include "savefile/SystemFiles.h"
#include "testing/ForwardingFileAccess.h"
#include "testing/MemoryFileAccess.h"

namespace karvel::cli {
namespace {

using testing::Outcome;
using testing::RunIn;
using Bytes = std::vector<uint8_t>;

int32_t At(BlockId block, int k) {
  return fixtures::SaveBuilder::ElementOffset(block, k);
}

// Values in four blocks: a set of them writes four pieces.
const std::vector<std::string> kFourBlocks = {"stats.level=12", "attributes.strength=30",
                                              "elapsed_time.days=4", "background.age=40"};
struct Written {
  BlockId block;
  int element;
  int32_t value;
};
const Written kWritten[] = {
    {BlockId::Stats, 5, 12}, {BlockId::ElapsedTime, 3, 4}, {BlockId::Background, 3, 40}};

// Real files where something happens just before one call of the save.
class Meddling final : public ForwardingFileAccess {
 public:
  using ForwardingFileAccess::ForwardingFileAccess;
  // Run before and after every write into the savefile (`n` counts them
  // from 1).
  std::function<void(int n)> beforeWrite;
  std::function<void(int n)> afterWrite;
  // Runs after the last write, before the flush.
  std::function<void()> beforeFlush;
  int32_t savefile = -1;
  int writes = 0;

  int32_t Open(const std::string& path, OpenMode mode) override {
    const int32_t h = inner_.Open(path, mode);
    if (savefile < 0 && mode == OpenMode::ReadWrite) savefile = h;
    return h;
  }
  int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) override {
    if (handle != savefile) return inner_.Write(handle, buffer, n);
    ++writes;
    if (beforeWrite) beforeWrite(writes);
    const int32_t r = inner_.Write(handle, buffer, n);
    if (afterWrite) afterWrite(writes);
    return r;
  }
  bool Flush(int32_t handle) override {
    if (handle == savefile && beforeFlush) std::exchange(beforeFlush, nullptr)();
    return inner_.Flush(handle);
  }
};

struct RealFile {
  testing::TempDir dir;
  std::filesystem::path path = dir / "hero.svg";
  Bytes original = MakeDemoSave();
  RealFile() { testing::WriteBytes(path, original); }
  Bytes Now() const { return testing::ReadBytes(path); }
  int32_t Get(const Bytes& bytes, BlockId block, int k) const {
    return GetInt32(bytes.data() + At(block, k));
  }
  std::vector<std::string> Args(std::vector<std::string> extra = {}) const {
    std::vector<std::string> args = {"set", path.string()};
    for (const auto& p : kFourBlocks) args.push_back(p);
    args.insert(args.begin() + 1, extra.begin(), extra.end());
    return args;
  }
};

// The game, which takes no lock, saves a field of its own at every moment of
// the save: its value is never reverted.
TEST(HostileWorld, AFieldTheGameWritesDuringASetIsNeverReverted) {
  for (const bool backup : {false, true}) {
    for (int when = 1; when <= 5; ++when) {
      SCOPED_TRACE(std::string(backup ? "with" : "without") + " a backup, before write " +
                   std::to_string(when));
      RealFile f;
      SystemFiles posix;
      Meddling files(posix);
      const int32_t theirs = At(BlockId::Stats, 6);
      files.beforeWrite = [&](int n) {
        if (n != when) return;
        Bytes now = f.Now();
        PutInt32(now.data() + theirs, 4321);
        testing::WriteBytes(f.path, now);
      };
      const Outcome o = RunIn(files, f.Args(backup ? std::vector<std::string>{"--backup"}
                                                   : std::vector<std::string>{}));
      EXPECT_EQ(o.status, 0) << o.err;
      const Bytes now = f.Now();
      if (when <= 4) {
        EXPECT_EQ(GetInt32(now.data() + theirs), 4321);
      }
      for (const Written& w : kWritten) EXPECT_EQ(f.Get(now, w.block, w.element), w.value);
      EXPECT_EQ(now.size(), f.original.size());
    }
  }
}

TEST(HostileWorld, AFileReplacedOrCutShortDuringASetIsReportedAndNeverGrows) {
  if (fixtures::UnderWine()) GTEST_SKIP() << fixtures::kWineKeepsOpenNames;
  struct Case {
    const char* what;
    std::function<void(RealFile&)> meddle;
    std::string says;
  };
  const Case cases[] = {
      {"replaced by rename",
       [](RealFile& f) {
         const auto fresh = f.dir / "fresh.svg";
         testing::WriteBytes(fresh, f.original);
         std::filesystem::rename(fresh, f.path);
       },
       "was replaced while it was being saved"},
      {"deleted", [](RealFile& f) { std::filesystem::remove(f.path); },
       "was deleted while it was being saved"},
      {"cut short",
       [](RealFile& f) {
         std::filesystem::resize_file(f.path, static_cast<uintmax_t>(At(BlockId::Stats, 0)));
       },
       "was made shorter while it was being saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RealFile f;
    SystemFiles posix;
    Meddling files(posix);
    files.afterWrite = [&](int n) {
      if (n == 1) c.meddle(f);
    };
    const Outcome o = RunIn(files, f.Args());
    EXPECT_EQ(o.status, 3);
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    if (std::filesystem::exists(f.path) && std::string(c.what) == "cut short") {
      EXPECT_LE(std::filesystem::file_size(f.path), static_cast<uintmax_t>(At(BlockId::Stats, 0)));
    }
    EXPECT_FALSE(std::filesystem::exists(f.dir / "hero.svg.jnl"));
  }
}

#ifndef _WIN32
// (fork, kill and file modes are POSIX's: the Windows build has no such test.)

// Kills a real set at random moments of its writes (each write is slowed a
// little so that the kill lands among them). Afterwards the next show or set
// finds the file all old or all new, never a mix.
TEST(HostileWorld, ASetKilledAtAnyMomentLeavesNoTornFile) {
  std::mt19937 random(20261225);
  int torn = 0;
  int killedMidway = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    RealFile f;
    // The child says when it comes to its first write, so that the kill
    // lands among the writes however slow the load before them is.
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(started[0]);
      SystemFiles posix;
      Meddling files(posix);
      files.beforeWrite = [&](int n) {
        if (n == 1) {
          const char c = 1;
          (void)!::write(started[1], &c, 1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
      };
      const Outcome o = RunIn(files, f.Args({"--backup"}));
      ::_exit(o.status);
    }
    ::close(started[1]);
    char c = 0;
    (void)!::read(started[0], &c, 1);
    ::close(started[0]);
    if (round % 4 != 0) std::this_thread::sleep_for(std::chrono::microseconds(random() % 12000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const Bytes after = f.Now();
    int changed = 0;
    for (const Written& w : kWritten) changed += f.Get(after, w.block, w.element) == w.value;
    if (changed != 0 && changed != 3) {
      ++torn;
      ASSERT_TRUE(std::filesystem::exists(f.dir / "hero.svg.jnl")) << "a torn file has its record";
    }
    if (WIFSIGNALED(status) && std::filesystem::exists(f.dir / "hero.svg.jnl")) ++killedMidway;
    // A show reads only: it says that the save did not finish and leaves
    // the file as it is.
    const Outcome shown = testing::RunBinary(f.dir, "show '" + f.path.string() + "'");
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(f.Now(), after);
    if (changed != 0 && changed != 3) {
      EXPECT_NE(shown.err.find("did not finish"), std::string::npos) << shown.err;
    }
    // Recover finishes what the killed one began.
    const Outcome recovered =
        testing::RunBinary(f.dir, "recover --finish '" + f.path.string() + "'");
    EXPECT_EQ(recovered.status, 0) << recovered.err;
    const Bytes settled = f.Now();
    int now = 0;
    for (const Written& w : kWritten) now += f.Get(settled, w.block, w.element) == w.value;
    EXPECT_TRUE(now == 0 || now == 3) << now << " of 3 pieces are new";
    if (changed != 0 && changed != 3) {
      EXPECT_EQ(now, 3) << "a torn save is finished";
      EXPECT_NE(recovered.err.find("had not finished; the rest of it was written now"),
                std::string::npos)
          << recovered.err;
    }
    EXPECT_FALSE(std::filesystem::exists(f.dir / "hero.svg.jnl"));
    // A backup cut short leaves a temporary that the next save removes.
    const Outcome set =
        testing::RunBinary(f.dir, "set --backup '" + f.path.string() + "' stats.level=13");
    EXPECT_EQ(set.status, 0) << set.err;
    for (const auto& entry : std::filesystem::directory_iterator(f.dir / "")) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "hero.svg" || name == "hero.svg.bak" || name == "stdout.txt" ||
                  name == "stderr.txt")
          << name;
    }
    if (HasFailure()) break;
  }
  // The kills did land among the writes now and then.
  EXPECT_GT(torn + killedMidway, 0);
}

TEST(HostileWorld, ABackupKeepsTheFilesModeAndAFileThatIsItsOwnBackupIsRefused) {
  RealFile f;
  ASSERT_EQ(::chmod(f.path.c_str(), 0640), 0);
  // A name an older version gave its temporaries, and a file of the user's.
  testing::WriteBytes(f.dir / "hero.svg.bak.Ab3xYz", {1});
  testing::WriteBytes(f.dir / "hero.svg.bak.notes", {2});
  Outcome o = testing::RunBinary(f.dir, "set --backup '" + f.path.string() + "' stats.level=12");
  EXPECT_EQ(o.status, 0) << o.err;
  struct stat st;
  ASSERT_EQ(::stat((f.dir / "hero.svg.bak").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // The folder is not searched: only our own temporary's name is looked at.
  EXPECT_TRUE(std::filesystem::exists(f.dir / "hero.svg.bak.Ab3xYz"));
  EXPECT_TRUE(std::filesystem::exists(f.dir / "hero.svg.bak.notes"));

  // hero.svg is a link to its own backup: a backup would replace it.
  testing::TempDir dir;
  testing::WriteBytes(dir / "hero.svg.bak", f.original);
  std::filesystem::create_symlink(dir / "hero.svg.bak", dir / "hero.svg");
  o = testing::RunBinary(dir, "set --backup '" + (dir / "hero.svg").string() + "' stats.level=12");
  EXPECT_EQ(o.status, 3);
  EXPECT_NE(o.err.find("leads to its own backup"), std::string::npos) << o.err;
  EXPECT_EQ(testing::ReadBytes(dir / "hero.svg.bak"), f.original);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "hero.svg"));
}

#endif

TEST(HostileWorld, ANameOfMaximumLengthStillGetsItsBackup) {
  testing::TempDir dir;
  // NAME.bak is as long as a name may be; the temporary is no longer.
  const std::string name = std::string(251 - 4, 'h') + ".svg";
  testing::WriteBytes(dir / name, MakeDemoSave());
  const Outcome o =
      testing::RunBinary(dir, "set --backup '" + (dir / name).string() + "' stats.level=12");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(std::filesystem::exists(dir / (name + ".bak")));
}

// A read that fails is an error, never a block that did not load.
TEST(HostileWorld, AReadErrorWhileLoadingIsAnErrorWithTheSystemsReason) {
  MemoryFileAccess clean;
  clean.files["hero.svg"] = MakeDemoSave();
  ASSERT_EQ(RunIn(clean, {"show", "hero.svg"}).status, 0);
  const int64_t calls = clean.CallCount();
  for (int64_t n = 3; n <= calls; n += 7) {
    SCOPED_TRACE("failing call " + std::to_string(n));
    MemoryFileAccess files;
    files.files["hero.svg"] = MakeDemoSave();
    files.FailCall(n, MemoryFileAccess::Failure::Error);
    const Outcome o = RunIn(files, {"show", "hero.svg"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("karvel16-cli: I couldn't read the file hero.svg: Input/output error\n"),
              std::string::npos)
        << o.err;
  }
}

// Other users, other processes and file-size limits: POSIX only.
#ifndef _WIN32

// A record of an unfinished save that would rewrite the character, planted
// beside the file by someone else (another user's, or one anybody may
// write): neither a show nor a set applies it, and both name it.
TEST(HostileWorld, APlantedRecordIsNeverApplied) {
  RealFile f;
  struct stat st;
  ASSERT_EQ(::stat(f.path.c_str(), &st), 0);
  Journal j;
  j.identity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  j.fileSize = static_cast<int64_t>(f.original.size());
  const int32_t level = At(BlockId::Stats, 5);
  const int32_t strength = At(BlockId::Attributes, 0);
  Bytes ninetyNine(4);
  PutInt32(ninetyNine.data(), 99);
  // The file holds the first piece's "new" bytes already: torn, as it seems.
  Bytes now = f.original;
  PutInt32(now.data() + level, 99);
  testing::WriteBytes(f.path, now);
  j.pieces.push_back(
      {level, Bytes(f.original.begin() + level, f.original.begin() + level + 4), ninetyNine});
  j.pieces.push_back({strength,
                      Bytes(f.original.begin() + strength, f.original.begin() + strength + 4),
                      ninetyNine});
  const auto record = f.dir / "hero.svg.jnl";
  testing::WriteBytes(record, EncodeJournal(j));
  const bool root = ::geteuid() == 0;
  // As root, the record is given to nobody; as anyone else, anybody may write it.
  if (root) {
    ASSERT_EQ(::chown(record.c_str(), 65534, 65534), 0);
  } else {
    ASSERT_EQ(::chmod(record.c_str(), 0666), 0);
  }
  const Bytes planted = testing::ReadBytes(record);
  const std::string says = "hero.svg.jnl beside the file";
  const Outcome shown = testing::RunBinary(f.dir, "show '" + f.path.string() + "'");
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.err.find(says), std::string::npos) << shown.err;
  EXPECT_EQ(f.Now(), now);
  const Outcome set =
      testing::RunBinary(f.dir, "set '" + f.path.string() + "' elapsed_time.days=4");
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_NE(set.err.find(says), std::string::npos) << set.err;
  EXPECT_NE(set.err.find(root ? "belongs to another user" : "other users may write it"),
            std::string::npos)
      << set.err;
  const Bytes after = f.Now();
  EXPECT_EQ(f.Get(after, BlockId::Attributes, 0), f.Get(f.original, BlockId::Attributes, 0));
  EXPECT_EQ(f.Get(after, BlockId::ElapsedTime, 3), 4);
  EXPECT_EQ(testing::ReadBytes(record), planted);
  EXPECT_EQ(testing::RunBinary(f.dir, "recover --finish '" + f.path.string() + "'").status, 3);
}

// Sets of two blocks in a row, with shows alongside that find their records
// half-way, and another program's sets of two other blocks: no show writes,
// and no set settles a record it did not see under the lock, so no
// acknowledged value is ever reverted.
TEST(HostileWorld, ReadersAlongsideSetsRevertNothing) {
  RealFile f;
  const auto stop = f.dir / "stop";
  std::vector<pid_t> readers;
  for (int r = 0; r < 2; ++r) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      while (!std::filesystem::exists(stop)) {
        const std::string out = (f.dir / ("reader" + std::to_string(r))).string();
        const std::string command = std::string("'") + KARVEL16_CLI_PATH + "' show '" +
                                    f.path.string() + "' >/dev/null 2>'" + out + "'";
        if (std::system(command.c_str()) != 0) ::_exit(1);
      }
      ::_exit(0);
    }
    readers.push_back(child);
  }
  const int rounds = 100;
  // The other writer: days and age, checked after each of its sets.
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    for (int j = 1; j <= rounds; ++j) {
      const int days = 1 + j % 30, age = 20 + j % 20;
      const std::string command = std::string("'") + KARVEL16_CLI_PATH + "' set '" +
                                  f.path.string() + "' elapsed_time.days=" + std::to_string(days) +
                                  " background.age=" + std::to_string(age) + " 2>/dev/null";
      if (std::system(command.c_str()) != 0) ::_exit(1);
      const Bytes now = testing::ReadBytes(f.path);
      if (f.Get(now, BlockId::ElapsedTime, 3) != days || f.Get(now, BlockId::Background, 3) != age)
        ::_exit(2);
    }
    ::_exit(0);
  }
  readers.push_back(writer);
  const auto value = [](int i) { return 1 + i % 40; };
  for (int i = 1; i <= rounds; ++i) {
    const std::string v = std::to_string(value(i));
    const Outcome set = testing::RunBinary(
        f.dir, "set '" + f.path.string() + "' stats.level=" + v + " attributes.strength=" + v);
    ASSERT_EQ(set.status, 0) << set.err;
    const Bytes now = f.Now();
    ASSERT_EQ(f.Get(now, BlockId::Stats, 5), value(i));
    ASSERT_EQ(f.Get(now, BlockId::Attributes, 0), value(i));
  }
  testing::WriteBytes(stop, {1});
  for (const pid_t reader : readers) {
    int status = 0;
    ::waitpid(reader, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const Bytes now = f.Now();
  EXPECT_EQ(f.Get(now, BlockId::Stats, 5), value(rounds));
  EXPECT_EQ(f.Get(now, BlockId::Attributes, 0), value(rounds));
  EXPECT_FALSE(std::filesystem::exists(f.dir / "hero.svg.jnl"));
}

// Under a file-size limit every write past it fails (EFBIG): the set says
// so and exits 3, it is not killed by the signal, and the file is whole.
TEST(HostileWorld, AFileSizeLimitIsAFailedWriteLikeAnyOther) {
  RealFile f;
  std::string pairs;
  for (const std::string& p : kFourBlocks) pairs += " " + p;
  const Outcome o =
      testing::RunBinary(f.dir, "set '" + f.path.string() + "'" + pairs, "ulimit -f 1; ");
  EXPECT_EQ(o.status, 3) << o.err;
  EXPECT_NE(o.err.find("I couldn't save the file"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("hero.svg"), std::string::npos) << o.err;
  EXPECT_EQ(f.Now(), f.original);
  // The next set, without the limit, settles whatever is left and saves.
  const Outcome again = testing::RunBinary(f.dir, "set '" + f.path.string() + "'" + pairs);
  EXPECT_EQ(again.status, 0) << again.err;
  for (const Written& w : kWritten) EXPECT_EQ(f.Get(f.Now(), w.block, w.element), w.value);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "hero.svg.jnl"));
}

#endif

}  // namespace
}  // namespace karvel::cli
