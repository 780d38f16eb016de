// SPDX-License-Identifier: GPL-3.0-or-later
// A few runs of the real binary on real files: exit statuses, a
// write-protected file, the demo file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "fixtures/SaveBuilder.h"
#include "savefile/Messages.h"
#include "savefile/Settings.h"
#include "savefile/SystemFiles.h"

namespace karvel::cli {
namespace {

using testing::ReadBytes;
using testing::RunBinary;
using testing::TempDir;
using testing::WriteBytes;

// Starts the real command-line program in a temporary directory and checks its exit status, both
// output streams and the bytes left in the files. Input files come from the program's own demo
// command or are written here. The statuses seen are 0 for success, 1 for a file that cannot be
// opened or a difference found by diff, 2 for wrong usage, 3 for a failed lock or write and 4 for
// output that cannot be written. Arguments travel as one string, so Quoted puts a path in single
// quotes; the path itself must hold none.
std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// A path in UTF-8, as the program takes it on every system.
std::string Utf8(const std::filesystem::path& p) {
  // In C++20 u8string yields char8_t, which does not convert to std::string by itself, so the
  // bytes are copied over one by one.
  const std::u8string text = p.u8string();
  return std::string(text.begin(), text.end());
}
// Going through u8string makes the path read as UTF-8 on Windows too, where a plain std::string
// would be taken in the system's narrow encoding.
std::filesystem::path FromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// Another program's lock on the file (flock on POSIX, the byte at 2^62 on
// Windows) stops a set of the real program, which waits and gives up.
TEST(Binary, AnotherProgramsLockStopsASet) {
  TempDir dir;
  const auto file = dir / "hero.svg";
  ASSERT_EQ(RunBinary(dir, "demo " + Quoted(file)).status, 0);
  const auto before = ReadBytes(file);
  SystemFiles files;
  const int32_t h = files.Open(file.string(), OpenMode::ReadOnly);
  ASSERT_GE(h, 0);
  // The test process itself plays the other program, and holds the lock while the binary runs.
  ASSERT_TRUE(files.Lock(h, 0));
  auto o = RunBinary(dir, "set --wait 0.2 " + Quoted(file) + " stats.level=9");
  EXPECT_EQ(o.status, 3);
  // Two messages are expected: the notice that it waits, then the refusal once 0.2 s are over.
  EXPECT_EQ(o.err, "karvel16-cli: waiting up to 0.2 s for the lock on " + file.string() +
                       " (another program holds it)\nkarvel16-cli: the file " + file.string() +
                       " is locked by another program; nothing written\n");
  EXPECT_EQ(ReadBytes(file), before);
  files.Unlock(h);
  EXPECT_TRUE(files.Close(h));
  // The same edit without waiting must now succeed, which shows that the lock alone stopped the
  // first run.
  o = RunBinary(dir, "set --wait 0 " + Quoted(file) + " stats.level=9");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(ReadBytes(file), before);
}

#ifdef _WIN32
// The game may hold the savefile open without letting others write it: a
// set says so (the open fails with a sharing violation), a show still reads.
TEST(Binary, AFileTheGameHoldsWithoutSharingWriteIsNamedSo) {
  TempDir dir;
  const auto file = dir / "hero.svg";
  ASSERT_EQ(RunBinary(dir, "demo " + Quoted(file)).status, 0);
  // Sharing is given for reading only, so a later open that asks for write access fails while one
  // that only reads succeeds.
  const HANDLE game = ::CreateFileW(file.wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(game, INVALID_HANDLE_VALUE);
  auto o = RunBinary(dir, "set " + Quoted(file) + " stats.level=9");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "karvel16-cli: " + messages::CouldNotOpen(file.string()) +
                       "\nanother program has the file open without letting others write\n");
  o = RunBinary(dir, "show " + Quoted(file));
  EXPECT_EQ(o.status, 0) << o.err;
  ::CloseHandle(game);
}
#endif

// A name outside ASCII, a second backup over the first, and a list written
// on Windows (CR LF line ends).
TEST(Binary, AGreekNameGetsItsBackupsAndTakesACrLfList) {
  TempDir dir;
  // Joining with an empty name leaves a separator at the end, so the UTF-8 bytes of the name can
  // be appended directly. The result is already a string, so the quotes are written by hand below.
  const std::string file = Utf8(dir / "") + "\xCE\x97\xCF\x81\xCF\x89\xCE\xB1\xCF\x82.svg";
  ASSERT_EQ(RunBinary(dir, "demo '" + file + "'").status, 0);
  ASSERT_EQ(RunBinary(dir, "set --backup '" + file + "' stats.level=9").status, 0);
  const auto first = ReadBytes(FromUtf8(file));
  auto o = RunBinary(dir, "set --backup '" + file + "' stats.level=10");
  EXPECT_EQ(o.status, 0) << o.err;
  // The second backup must hold the state with level 9, taken just before level 10 was written,
  // and not the demo file that the first backup kept.
  EXPECT_EQ(ReadBytes(FromUtf8(file + ".bak")), first);

  // Besides the line ends, the list holds a comment and an empty line, which must both be skipped
  // without ending the list.
  const std::string list = "stats.level=11\r\n# a comment\r\n\r\nskills.alchemy=3\r\n";
  WriteBytes(dir / "hero.list", std::vector<uint8_t>(list.begin(), list.end()));
  o = RunBinary(dir, "set --from " + Quoted(dir / "hero.list") + " '" + file + "'");
  EXPECT_EQ(o.status, 0) << o.err;
  o = RunBinary(dir, "show '" + file + "'");
  // Searching backwards from position 0 can only match at the start, so 0 means that the output
  // begins with this text.
  EXPECT_EQ(o.out.rfind("# file: " + file + "\n", 0), 0u) << o.out;
  EXPECT_NE(o.out.find("\nstats.level=11\n"), std::string::npos);
  EXPECT_NE(o.out.find("\nskills.alchemy=3\n"), std::string::npos);
  // A carriage return taken into a value or a name would show up here.
  EXPECT_EQ(o.out.find('\r'), std::string::npos);
}

TEST(Binary, VersionAndUsage) {
  TempDir dir;
  const auto version = RunBinary(dir, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("karvel16-cli ") + settings::ProgramVersion + "\n");

  const auto help = RunBinary(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("show"), std::string::npos);

  // In turn: no command, an unknown one, a missing file, a set with nothing to set and an unknown
  // option. No x.svg exists, so status 2 and not 1 also shows that usage is checked before the
  // file is opened.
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
                       "\nNo such file or directory\n");
  o = RunBinary(dir, "set " + Quoted(foreign) + " stats.level=2");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "karvel16-cli: " + messages::NotASaveFile(foreign.string()) + "\n");
  // A refused set must leave the foreign file as it was, byte for byte.
  EXPECT_EQ(ReadBytes(foreign), (std::vector<uint8_t>{0x00, 0x09, 0x08, 0x00, 0x00}));
}

TEST(Binary, ShowWorksOnAWriteProtectedFileAndChangesNothing) {
  TempDir dir;
  const auto file = dir / "locked.svg";
  const auto bytes = fixtures::SaveBuilder().Name("Hero").Pattern().Data();
  WriteBytes(file, bytes);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  // Taken after the permissions are set and just before the run, so that a later difference can
  // come only from show.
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
  // An empty list means that the file loaded without a single remark.
  EXPECT_EQ(j["messages"], nlohmann::json::array());
  for (const char* table : {"skills", "weapon_skills", "spells", "equipment"}) {
    EXPECT_TRUE(j[table].is_object()) << table;
  }
  for (const auto& [name, block] : j["blocks"].items()) EXPECT_TRUE(block.is_object()) << name;

  const auto bytes = ReadBytes(file);
  o = RunBinary(dir, "set " + Quoted(file) + " stats.level=8 skills.alchemy=3");
  EXPECT_EQ(o.status, 0) << o.err;
  // An edit changes values in place and must not change the length of the file.
  EXPECT_EQ(ReadBytes(file).size(), bytes.size());

  // Read again after the edit: comparing with these bytes shows that the refused demo did not put
  // the file back to its first state.
  const auto edited = ReadBytes(file);
  o = RunBinary(dir, "demo " + Quoted(file));
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "karvel16-cli: " + file.string() + " already exists; choose a new file name\n");
  EXPECT_EQ(ReadBytes(file), edited);

  o = RunBinary(dir, "demo " + Quoted(dir / "no-such-dir" / "demo.svg"));
  // A folder that does not exist is a failed write, status 3, whereas a name already taken is a
  // wrong argument, status 2.
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.err, "karvel16-cli: I couldn't create the file " +
                       (dir / "no-such-dir" / "demo.svg").string() +
                       ": No such file or directory\n");
}

TEST(Binary, DemoRemovesWhatItMadeWhenTheWriteFails) {
  if (testing::kWindows) GTEST_SKIP() << "needs a POSIX shell (ulimit -f)";
  TempDir dir;
  // POSIX counts ulimit -f in blocks of 512 bytes, so 8 blocks are 4096 bytes. The empty trap
  // makes the shell ignore SIGXFSZ, and a program it starts inherits that, so the write returns an
  // error.
  const auto file = dir / "demo.svg";
  // Files of at most 4096 bytes; a write beyond fails instead of ending the program.
  const auto o = RunBinary(dir, "demo " + Quoted(file), "trap '' XFSZ; ulimit -f 8; ");
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.err, "karvel16-cli: I couldn't write the file " + file.string() +
                       ": File too large; it was removed again\n");
  // symlink_status does not follow links, so even a link that leads nowhere would count as
  // something left behind.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
  // So the next try finds no half-made file in its way.
  EXPECT_EQ(RunBinary(dir, "demo " + Quoted(file)).status, 0);
}

TEST(Binary, AFailedSaveGivesTheSystemsReason) {
  if (testing::kWindows) GTEST_SKIP() << "needs a POSIX shell (ulimit -f)";
  TempDir dir;
  const auto file = dir / "demo.svg";
  // Made without the limit, so that the file is complete and only the later set runs into it.
  ASSERT_EQ(RunBinary(dir, "demo " + Quoted(file)).status, 0);
  // No write may reach beyond byte 4096.
  const auto o =
      RunBinary(dir, "set " + Quoted(file) + " stats.level=9", "trap '' XFSZ; ulimit -f 8; ");
  EXPECT_EQ(o.status, 3);
  // Only the start of the message is compared; what follows the reason is left open.
  EXPECT_EQ(o.err.rfind("karvel16-cli: I couldn't save the file " + file.string() +
                            "!\nThe stats block was not written: File too large.\n",
                        0),
            0u)
      << o.err;
}

TEST(Binary, OutputThatCannotBeWrittenIsStatusFourOrTwoForDiff) {
  if (testing::kWindows) GTEST_SKIP() << "needs a POSIX shell (>/dev/full, >&-)";
  TempDir dir;
  const auto file = dir / "demo.svg";
  ASSERT_EQ(RunBinary(dir, "demo " + Quoted(file)).status, 0);
  // The set is a dry run, so the savefile stays the same for each round and only the output can
  // fail.
  for (const std::string& args :
       std::vector<std::string>{"show " + Quoted(file), "show --json " + Quoted(file),
                                "diff --json " + Quoted(file) + " " + Quoted(file), "keys",
                                "--help", "set --dry-run " + Quoted(file) + " stats.level=9"}) {
    // diff keeps to diff(1): any trouble is 2.
    const int status = args.starts_with("diff") ? 2 : 4;
    // With --json the message is also one JSON document after it.
    const bool json = args.find("--json") != std::string::npos;
    const auto said = [json](const std::string& message) {
      const std::string line = "karvel16-cli: " + message + "\n";
      if (!json) return line;
      // ordered_json keeps the keys as written, "format" before "errors"; the plain json type
      // would sort them and the text would differ. The errors are a list holding one object.
      return line +
             nlohmann::ordered_json{{"format", 1}, {"errors", {{{"message", message}}}}}.dump(2) +
             "\n";
    };
    // Writes to /dev/full fail as on a full disk.
    auto o = RunBinary(dir, args, "", ">/dev/full");
    EXPECT_EQ(o.status, status) << args;
    EXPECT_EQ(o.err, said("I couldn't write to standard output: No space left on device")) << args;
    // Here the shell closes standard output before the program starts, so the reason is a bad
    // descriptor.
    o = RunBinary(dir, args, "", ">&-");
    EXPECT_EQ(o.status, status) << args;
    EXPECT_EQ(o.err, said("I couldn't write to standard output: Bad file descriptor")) << args;
  }
}

// Two demo files, a.svg and b.svg, in a fresh directory.
class TwoDemos : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can rely on both files
  // being there.
  void SetUp() override {
    ASSERT_EQ(RunBinary(dir, "demo " + Quoted(a)).status, 0);
    ASSERT_EQ(RunBinary(dir, "demo " + Quoted(b)).status, 0);
  }
  // Must be declared before a and b: members are initialised in order of declaration, and both
  // paths are built from it.
  TempDir dir;
  const std::filesystem::path a = dir / "a.svg";
  const std::filesystem::path b = dir / "b.svg";
};

TEST_F(TwoDemos, ShowPipedIntoSetCopiesACharacter) {
  // Changes a number and a text in a.svg alone, so the files can only become equal if both values
  // travel through the list.
  ASSERT_EQ(RunBinary(dir, "set " + Quoted(a) + " stats.level=9 equipment.1.name=Frost").status, 0);
  // (Windows: through a file, as no shell joins the two programs there.)
  auto o = testing::kWindows ? RunBinary(dir, "show " + Quoted(a))
                             : RunBinary(dir, "show " + Quoted(a) + " | '" + KARVEL16_CLI_PATH +
                                                  "' set --from - " + Quoted(b));
  // The first run only gave the text of show; after this block o holds the result of set on either
  // system.
  if (testing::kWindows) {
    WriteBytes(dir / "list.txt", std::vector<uint8_t>(o.out.begin(), o.out.end()));
    o = RunBinary(dir, "set --from - " + Quoted(b), "cat " + Quoted(dir / "list.txt") + " | ");
  }
  // A pipeline ends with the status of its last command, here set. A failure of show would appear
  // in the comparison of the files below.
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(ReadBytes(a), ReadBytes(b));
  o = RunBinary(dir, "diff " + Quoted(a) + " " + Quoted(b));
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "");
}

// "-" and files that are not regular files are read like savefiles:
// standard input, a pipe; --no-header leaves out only the "# file:" line.
TEST_F(TwoDemos, ShowAndDiffReadStandardInputAndPipes) {
  ASSERT_EQ(RunBinary(dir, "set " + Quoted(b) + " stats.level=9").status, 0);
  const auto shown = RunBinary(dir, "show " + Quoted(a));
  ASSERT_EQ(shown.status, 0);
  const auto bare = RunBinary(dir, "show --no-header " + Quoted(a));
  // Cuts the full output after its first line feed: the rest must match exactly, so the header is
  // one line.
  EXPECT_EQ(bare.out, shown.out.substr(shown.out.find('\n') + 1));
  EXPECT_EQ(bare.out.rfind("# name: ", 0), 0u);
  const std::string pipe = "cat " + Quoted(a) + " | ";
  // (Windows has no /dev/stdin.)
  for (const char* path : {"-", "/dev/stdin"}) {
    // Making one side a std::string compares the characters; two plain pointers would compare
    // addresses.
    if (testing::kWindows && path != std::string("-")) continue;
    auto o = RunBinary(dir, std::string("show --no-header ") + path, pipe);
    EXPECT_EQ(o.status, 0) << path << o.err;
    EXPECT_EQ(o.out, bare.out) << path;
    o = RunBinary(dir, std::string("show ") + path, pipe);
    // The header repeats the path as it was given, "-" included.
    EXPECT_EQ(o.out.rfind(std::string("# file: ") + path + "\n# name: ", 0), 0u) << o.out;
    o = RunBinary(dir, std::string("show --json ") + path, pipe);
    EXPECT_EQ(o.status, 0) << path;
    EXPECT_EQ(nlohmann::json::parse(o.out)["file"], path);
    o = RunBinary(dir, "diff " + Quoted(b) + " " + path, pipe);
    EXPECT_EQ(o.status, 1) << path;
    // The first file is the old side: b.svg was set to 9, while the piped a.svg still has the
    // demo's 7. A difference found is status 1, not an error.
    EXPECT_EQ(o.out, "stats.level: 9 -> 7\n") << path;
    // The same bytes, once through the pipe and once by name, count as equal.
    EXPECT_EQ(RunBinary(dir, "diff " + std::string(path) + " " + Quoted(a), pipe).status, 0);
  }
  // Nothing is written through a pipe.
  const auto o = RunBinary(dir, "set - stats.level=3", pipe);
  EXPECT_EQ(o.status, 1);
}

// An unknown command is named, with the commands there are.
TEST(Binary, AnUnknownCommandIsNamed) {
  TempDir dir;
  const auto o = RunBinary(dir, "shwo x.svg");
  EXPECT_EQ(o.status, 2);
  // The message lists the commands in a fixed order, so a new command must be added here too.
  EXPECT_EQ(o.err,
            "karvel16-cli: unknown command \"shwo\" (the commands: show, set, get, copy, diff, "
            "recover, sheet, keys, codes, demo; see karvel16-cli --help)\n");
}

TEST(Binary, APathWithControlCharactersNeverReachesTheTerminalRaw) {
  if (testing::kWindows) GTEST_SKIP() << "Windows names hold no control characters";
  TempDir dir;
  // The line feed is followed by text that looks like a setting. Shown raw, it would stand as a
  // line of its own in a list that set --from can read.
  const std::string name = "x\x1B[2J\nstats.level=50\x9B.svg";
  const auto file = dir / name;
  const std::string shown = (dir / "x\\x1B[2J\\x0Astats.level=50\\x9B.svg").string();
  ASSERT_EQ(RunBinary(dir, "demo " + Quoted(file)).status, 0);

  auto o = RunBinary(dir, "show " + Quoted(file));
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out.rfind("# file: " + shown + "\n# name: Hedda\n", 0), 0u) << o.out;
  // The demo's level is 7, so a line with 50 could only have come from the file name.
  EXPECT_EQ(o.out.find("\nstats.level=50\n"), std::string::npos);
  const auto j = nlohmann::json::parse(RunBinary(dir, "show --json " + Quoted(file)).out);
  // The bytes of the path kept, escaped as in the text: the control characters
  // and the byte that is no UTF-8.
  EXPECT_EQ(j["file"], shown);

  // The escapes must hold in error messages too, for paths, values and keys alike. In the set
  // cases the shell's printf makes the control characters; $(...) strips line feeds only at the
  // end, so the one at the front of the key arrives.
  for (const auto& [args, message] : std::vector<std::pair<std::string, std::string>>{
           {"demo " + Quoted(file), shown + " already exists; choose a new file name"},
           {"show " + Quoted(file.string() + "\a"),
            "I couldn't open the file " + shown + "\\x07\nNo such file or directory"},
           {"diff " + Quoted(file) + " " + Quoted(dir / "\x1B"),
            "I couldn't open the file " + (dir / "\\x1B").string() + "\nNo such file or directory"},
           {"set " + Quoted(file) + " \"$(printf 'stats.level=\\033[1m')\"",
            "stats.level=\\x1B[1m: not an integer\nkarvel16-cli: nothing written"},
           {"set " + Quoted(file) + " \"$(printf '\\n\\033=1')\"",
            "unknown key \"\\x0A\\x1B\" (karvel16-cli keys lists them)\nkarvel16-cli: nothing "
            "written"},
           {"set --from " + Quoted(file.string() + ".list") + " " + Quoted(file),
            "I couldn't open the list " + shown + ".list: No such file or directory"}}) {
    o = RunBinary(dir, args);
    // The status varies from case to case (2 for an existing demo file, 1 for a file that cannot
    // be opened), so only failure as such is checked here.
    EXPECT_NE(o.status, 0) << args;
    EXPECT_EQ(o.err, "karvel16-cli: " + message + "\n") << args;
  }
}

}  // namespace
}  // namespace karvel::cli
