// SPDX-License-Identifier: GPL-3.0-or-later
// `show --textconv` under real git, set up as the README says: `git log -p`
// gets through a history with an SVG image and a damaged savefile, and a
// change of bytes that no value shows is a line of `git diff`.
// git runs through a POSIX shell here: not in the Windows build.
#ifndef _WIN32
#include <gtest/gtest.h>

#include "CliRun.h"
#include "savefile/DemoSave.h"
#include "savefile/SkillTables.h"

namespace karvel::cli {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

class Git : public ::testing::Test {
 protected:
  // Runs `command` in the repository with git's own settings kept out.
  testing::Outcome Run(const std::string& command) {
    const auto out = dir / "git-out.txt";
    const std::string line = "cd '" + (dir / "repo").string() + "' && HOME='" + dir_string() +
                             "' GIT_CONFIG_NOSYSTEM=1 GIT_PAGER=cat " + command + " >'" +
                             out.string() + "' 2>&1";
    const int raw = std::system(line.c_str());
    testing::Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const auto b = ReadBytes(out);
    o.out.assign(b.begin(), b.end());
    return o;
  }
  void Commit(const std::string& message) {
    ASSERT_EQ(Run("git add -A && git commit -q -m '" + message + "'").status, 0) << message;
  }
  std::string dir_string() const { return (dir / "").string(); }
  std::filesystem::path Repo(const std::string& name) const { return dir / "repo" / name; }

  void SetUp() override {
    std::filesystem::create_directory(dir / "repo");
    ASSERT_EQ(
        Run("git init -q && git config user.name Tester && git config user.email t@example.org"
            " && git config diff.orvane.textconv \"'" KARVEL16_CLI_PATH "' show --textconv\"")
            .status,
        0);
    std::ofstream(Repo(".gitattributes")) << "*.svg diff=orvane\n";
  }

  TempDir dir;
};

TEST_F(Git, LogAndDiffGetThroughEveryBlobAndShowEveryChangedByte) {
  std::vector<uint8_t> save = MakeDemoSave();
  WriteBytes(Repo("hero.svg"), save);
  Commit("a character");
  std::ofstream(Repo("icon.svg")) << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n";
  Commit("an image");
  save[demo::SkillsTableOffset + SkillEntrySize * 41 + 3] ^= 1;  // a byte no value shows
  WriteBytes(Repo("hero.svg"), save);
  Commit("bytes only");
  std::vector<uint8_t> damaged = save;
  damaged[1] = 0x7F;  // no savefile any more
  WriteBytes(Repo("broken.svg"), damaged);
  Commit("a damaged copy");

  const auto log = Run("git log -p");
  EXPECT_EQ(log.status, 0) << log.out;
  EXPECT_NE(log.out.find("+# skills table, other bytes: SHA-256 "), std::string::npos) << log.out;
  EXPECT_NE(log.out.find("-# skills table, other bytes: SHA-256 "), std::string::npos);
  EXPECT_NE(log.out.find("+# not an Orvane 0.9.9 savefile: 98304 bytes, SHA-256 "),
            std::string::npos);
  // The image is no savefile either: one line of its own.
  EXPECT_NE(log.out.find("+# not an Orvane 0.9.9 savefile: 42 bytes, SHA-256 "), std::string::npos);
  EXPECT_NE(log.out.find("+stats.level=7"), std::string::npos);

  // A change in the working tree: git status and git diff agree.
  ASSERT_EQ(std::system(("'" KARVEL16_CLI_PATH "' set '" + Repo("hero.svg").string() +
                         "' stats.level=9 >/dev/null")
                            .c_str()),
            0);
  EXPECT_EQ(Run("git status --porcelain").out, " M hero.svg\n");
  const auto diff = Run("git diff");
  EXPECT_EQ(diff.status, 0);
  EXPECT_NE(diff.out.find("-stats.level=7\n+stats.level=9\n"), std::string::npos) << diff.out;
  Commit("level 9");
  save = ReadBytes(Repo("hero.svg"));
  save[demo::WeaponSkillsTableOffset + 4] ^= 1;  // a weapon skill's progress
  WriteBytes(Repo("hero.svg"), save);
  const auto bytes = Run("git diff");
  EXPECT_NE(bytes.out.find("+# weapon_skills table, other bytes: SHA-256 "), std::string::npos)
      << bytes.out;
}

}  // namespace
}  // namespace karvel::cli

#endif
