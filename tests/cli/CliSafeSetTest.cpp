// SPDX-License-Identifier: GPL-3.0-or-later
// set never writes over what it did not load: the lock from load to write,
// the check before the write, and the backup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "CliRun.h"
#include "fixtures/SaveBuilder.h"
#include "savefile/Bytes.h"
#include "savefile/DemoSave.h"
#include "testing/ForwardingFileAccess.h"
#include "testing/MemoryFileAccess.h"

namespace karvel::cli {
namespace {

using testing::Outcome;
using testing::RunIn;

int32_t LevelAt() {
  return fixtures::SaveBuilder::ElementOffset(BlockId::Stats, 5);
}

// Files in memory where something else happens at one point of a set: when
// the path is looked at before the write, or when a file is created.
class Meddling final : public ForwardingFileAccess {
 public:
  explicit Meddling(MemoryFileAccess& files) : ForwardingFileAccess(files), memory(files) {}
  MemoryFileAccess& memory;
  std::function<void()> beforeCheck;
  bool failCreate = false;
  bool failLock = false;

  bool IdentifyPath(const std::string& path, FileIdentity& identity) override {
    if (beforeCheck && path == "hero.svg") std::exchange(beforeCheck, nullptr)();
    return inner_.IdentifyPath(path, identity);
  }
  int32_t CreateNew(const std::string& path) override {
    if (failCreate) {
      failed_ = "Permission denied";
      return -1;
    }
    return inner_.CreateNew(path);
  }
  bool Lock(int32_t handle, int waitMs) override {
    if (failLock) {
      failed_ = kLockedByOther;
      return false;
    }
    return inner_.Lock(handle, waitMs);
  }
  std::string LastError() const override { return failed_.empty() ? inner_.LastError() : failed_; }

 private:
  std::string failed_;
};

TEST(SafeSet, WritesNothingWhenTheFileIsNoLongerWhatWasLoaded) {
  struct Case {
    const char* what;
    std::function<void(MemoryFileAccess&)> meddle;
    std::string message;
  };
  const Case cases[] = {
      {"changed in place",
       [](MemoryFileAccess& m) { PutInt32(m.files["hero.svg"].data() + LevelAt(), 33); },
       "karvel16-cli: the file hero.svg changed on disk since it was loaded; nothing written\n"},
      {"replaced", [](MemoryFileAccess& m) { m.Replace("hero.svg", m.files["hero.svg"]); },
       "karvel16-cli: the file hero.svg was replaced on disk since it was loaded; nothing "
       "written\n"},
      {"deleted", [](MemoryFileAccess& m) { m.files.erase("hero.svg"); },
       "karvel16-cli: the file hero.svg was deleted since it was loaded; nothing written\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileAccess memory;
    memory.files["hero.svg"] = MakeDemoSave();
    Meddling files(memory);
    std::vector<uint8_t> theirs;
    files.beforeCheck = [&] {
      c.meddle(memory);
      theirs = memory.files.count("hero.svg") ? memory.files["hero.svg"] : std::vector<uint8_t>();
    };
    const Outcome o = RunIn(files, {"set", "--backup", "hero.svg", "stats.level=12"});
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.err, c.message);
    if (!theirs.empty()) {
      EXPECT_EQ(memory.files["hero.svg"], theirs);
    }
    // The path is looked at before the backup: a file no longer there gets
    // none. The bytes are checked after it: the backup holds their version.
    if (std::string(c.what) == "changed in place") {
      EXPECT_EQ(memory.files["hero.svg.bak"], theirs);
    } else {
      EXPECT_EQ(memory.files.count("hero.svg.bak"), 0u);
    }
    EXPECT_EQ(memory.OpenHandles(), 0);
  }
}

TEST(SafeSet, BackupIsTheFileBeforeTheWriteOrNothingIsWritten) {
  const std::vector<uint8_t> original = MakeDemoSave();
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "backup fails" : "backup made");
    MemoryFileAccess memory;
    memory.files["hero.svg"] = original;
    memory.files["hero.svg.bak"] = {1, 2, 3};  // an older backup
    Meddling files(memory);
    files.failCreate = fails;
    const Outcome o = RunIn(files, {"set", "--backup", "hero.svg", "stats.level=12"});
    if (fails) {
      EXPECT_EQ(o.status, 3);
      EXPECT_EQ(o.err,
                "karvel16-cli: I couldn't make the backup hero.svg.bak: Permission denied; "
                "nothing written\n");
      EXPECT_EQ(memory.files["hero.svg"], original);
      EXPECT_EQ(memory.files["hero.svg.bak"], (std::vector<uint8_t>{1, 2, 3}));
    } else {
      EXPECT_EQ(o.status, 0) << o.err;
      EXPECT_EQ(memory.files["hero.svg.bak"], original);
      EXPECT_EQ(GetInt32(memory.files["hero.svg"].data() + LevelAt()), 12);
    }
    EXPECT_TRUE(memory.Created().empty());
  }
  // Without --backup none is made.
  MemoryFileAccess memory;
  memory.files["hero.svg"] = original;
  EXPECT_EQ(RunIn(memory, {"set", "hero.svg", "stats.level=12"}).status, 0);
  EXPECT_EQ(memory.files.count("hero.svg.bak"), 0u);
}

TEST(SafeSet, ALockThatCannotBeHadStopsTheSetBeforeItLoads) {
  MemoryFileAccess memory;
  memory.files["hero.svg"] = MakeDemoSave();
  const auto before = memory.files;
  Meddling files(memory);
  files.failLock = true;
  // It waits (5 s unless told otherwise), saying so, then gives up.
  Outcome o = RunIn(files, {"set", "--wait", "0.01", "hero.svg", "stats.level=12"});
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.err,
            "karvel16-cli: waiting up to 0.01 s for the lock on hero.svg (another program holds "
            "it)\n"
            "karvel16-cli: the file hero.svg is locked by another program; nothing written\n");
  EXPECT_EQ(memory.files, before);
  o = RunIn(files, {"set", "--wait", "0", "hero.svg", "stats.level=12"});
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.err,
            "karvel16-cli: the file hero.svg is locked by another program; nothing written\n");
  EXPECT_EQ(RunIn(files, {"set", "--wait", "-1", "hero.svg", "stats.level=12"}).status, 2);
  EXPECT_EQ(RunIn(files, {"set", "--wait", "nan", "hero.svg", "stats.level=12"}).status, 2);
  EXPECT_EQ(RunIn(files, {"set", "--wait", "inf", "hero.svg", "stats.level=12"}).status, 2);
  EXPECT_EQ(memory.files, before);
}

// Two sets on one file at the same moment, round after round: each holds the
// lock from its load to the end of its write, so neither loses the other's
// value.
TEST(SafeSet, ConcurrentSetsOnOneFileLoseNoUpdate) {
  testing::TempDir dir;
  const auto file = dir / "hero.svg";
  const std::string cli = std::string("'") + KARVEL16_CLI_PATH + "'";
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    testing::WriteBytes(file, MakeDemoSave());
    const std::string f = "'" + file.string() + "'";
    const std::string script = cli + " set " + f + " stats.level=" + std::to_string(20 + round) +
                               " & a=$!; " + cli + " set " + f +
                               " attributes.strength=" + std::to_string(40 + round) +
                               " & b=$!; wait $a || exit 1; wait $b || exit 2";
#ifndef _WIN32
    ASSERT_EQ(std::system(("sh -c \"" + script + "\"").c_str()), 0);
#else
    // No shell there: both are started, then waited for.
    testing::StartedBinary first(dir, "set " + f + " stats.level=" + std::to_string(20 + round),
                                 L"NUL", "a-");
    testing::StartedBinary second(
        dir, "set " + f + " attributes.strength=" + std::to_string(40 + round), L"NUL", "b-");
    const Outcome a = first.Finish();
    const Outcome b = second.Finish();
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
#endif
    const Outcome shown = testing::RunBinary(dir, "show " + f);
    EXPECT_NE(shown.out.find("\nstats.level=" + std::to_string(20 + round) + "\n"),
              std::string::npos);
    EXPECT_NE(shown.out.find("\nattributes.strength=" + std::to_string(40 + round) + "\n"),
              std::string::npos);
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace karvel::cli
