// A few runs of the real binary on real files: exit statuses, a
// write-protected file, the demo file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "fixtures/SaveBuilder.h"
#include "savefile/Messages.h"
#include "savefile/Settings.h"

namespace karvel::cli {
namespace {

using testing::ReadBytes;
using testing::RunBinary;
using testing::TempDir;
using testing::WriteBytes;

std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

TEST(Binary, VersionAndUsage) {
  TempDir dir;
  const auto version = RunBinary(dir, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("karvel16-cli ") + settings::ProgramVersion + "\n");

  const auto help = RunBinary(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("show"), std::string::npos);

  for (const char* bad : {"", "frobnicate", "show", "set x.svg", "show --xml x.svg"}) {
    EXPECT_EQ(RunBinary(dir, bad).status, 2) << bad;
  }
}

TEST(Binary, CannotOpenIsStatusOne) {
  TempDir dir;
  const auto missing = dir / "missing.svg";
  const auto foreign = dir / "foreign.svg";
  WriteBytes(foreign, {0x00, 0x09, 0x08, 0x00, 0x00});

  auto o = RunBinary(dir, "show " + Quoted(missing));
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "karvel16-cli: " + messages::CouldNotOpen(missing.string()) +
                       ": No such file or directory\n");
  o = RunBinary(dir, "set " + Quoted(foreign) + " stats.level=2");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "karvel16-cli: " + messages::NotASaveFile(foreign.string()) + "\n");
  EXPECT_EQ(ReadBytes(foreign), (std::vector<uint8_t>{0x00, 0x09, 0x08, 0x00, 0x00}));
}

TEST(Binary, ShowWorksOnAWriteProtectedFileAndChangesNothing) {
  TempDir dir;
  const auto file = dir / "locked.svg";
  const auto bytes = fixtures::SaveBuilder().Name("Hero").Pattern().Data();
  WriteBytes(file, bytes);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  const auto stamp = std::filesystem::last_write_time(file);

  const auto o = RunBinary(dir, "show --json " + Quoted(file));
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(nlohmann::json::parse(o.out)["file"], file.string());
  EXPECT_EQ(ReadBytes(file), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(file), stamp);
}

TEST(Binary, DemoWritesANewFileThatLoadsCompletelyAndNeverOverwrites) {
  TempDir dir;
  const auto file = dir / "demo.svg";
  auto o = RunBinary(dir, "demo " + Quoted(file));
  ASSERT_EQ(o.status, 0) << o.err;

  o = RunBinary(dir, "show --json " + Quoted(file));
  ASSERT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  const auto j = nlohmann::json::parse(o.out);
  EXPECT_EQ(j["messages"], nlohmann::json::array());
  for (const char* table : {"skills", "weapon_skills", "spells", "equipment"}) {
    EXPECT_TRUE(j[table].is_object()) << table;
  }
  for (const auto& [name, block] : j["blocks"].items()) EXPECT_TRUE(block.is_object()) << name;

  const auto bytes = ReadBytes(file);
  o = RunBinary(dir, "set " + Quoted(file) + " stats.level=8 skills.alchemy=3");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(ReadBytes(file).size(), bytes.size());

  const auto edited = ReadBytes(file);
  o = RunBinary(dir, "demo " + Quoted(file));
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "karvel16-cli: " + file.string() + " already exists; choose a new file name\n");
  EXPECT_EQ(ReadBytes(file), edited);

  o = RunBinary(dir, "demo " + Quoted(dir / "no-such-dir" / "demo.svg"));
  EXPECT_EQ(o.status, 3);
}

}  // namespace
}  // namespace karvel::cli
