// SPDX-License-Identifier: GPL-3.0-or-later
// The command line as a script uses it: one value read with `get`, errors a
// script can parse, input that never ends, a demo on standard output,
// warnings that say which file they are about.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "fixtures/TableBuilder.h"
#include "savefile/DemoSave.h"
#include "testing/MemoryFileAccess.h"

namespace karvel::cli {
namespace {

using testing::RunBinary;
using testing::RunIn;
using testing::TempDir;
using Json = nlohmann::json;

// Runs the commands against savefiles held in memory through RunIn, and the built program through
// RunBinary where real devices, pipes or the working directory matter. A run yields a status,
// standard output and standard error, and the tests compare these with exact text or with parsed
// JSON. Expected values for `get` are taken from what `show` prints for the same bytes, so the two
// commands are held to each other and not to a fixed list.
TEST(Get, PrintsEachValueAsShowDoesInTheOrderAsked) {
  MemoryFileAccess files;
  files.files["f.svg"] = MakeDemoSave();
  const auto shown = RunIn(files, {"show", "f.svg"}).out;
  const auto o = RunIn(files, {"get", "f.svg", "stats.level", "background.race", "equipment.1.name",
                               "equipment.1.object", "intrinsics.lucky"});
  ASSERT_EQ(o.status, 0) << o.err;
  std::string expected;
  for (const char* key : {"stats.level", "background.race", "equipment.1.name",
                          "equipment.1.object", "intrinsics.lucky"}) {
    // The newline in front ties the match to the start of a line, so a key that is the tail of a
    // longer key is not taken for it.
    const size_t at = shown.find("\n" + std::string(key) + "=");
    ASSERT_NE(at, std::string::npos) << key;
    // Skips the newline, the key and the equals sign: stats.level has 11 characters, so its value
    // starts 13 past the match.
    const size_t from = at + std::string(key).size() + 2;
    expected += shown.substr(from, shown.find('\n', from) - from) + "\n";
  }
  EXPECT_EQ(o.out, expected);

  const Json j = Json::parse(RunIn(files, {"get", "--json", "f.svg", "background.race",
                                           "stats.level", "equipment.1.object"})
                                 .out);
  const Json document = Json::parse(RunIn(files, {"show", "--json", "f.svg"}).out);
  // Asking for background.race alone also brings background.race_code, the number behind the text.
  // The same holds for an item's object below.
  EXPECT_EQ(j["background.race"], document["blocks"]["background"]["race"]);
  EXPECT_EQ(j["background.race_code"], document["blocks"]["background"]["race_code"]);
  EXPECT_EQ(j["stats.level"], document["blocks"]["stats"]["level"]);
  // Items count from 1 in keys and from 0 in the JSON array, so equipment.1 is items[0].
  EXPECT_EQ(j["equipment.1.object_code"], document["equipment"]["items"][0]["object_code"]);

  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"get", "f.svg", "stats.nope"},
       2,
       "karvel16-cli: unknown key \"stats.nope\" (karvel16-cli keys lists them)\n"},
      {{"get", "f.svg", "equipment.9.name"},
       2,
       "karvel16-cli: equipment.9.name: no item 9 (this file has items 1 to 8)\n"},
      {{"get", "f.svg", "equipment.3.name"},
       2,
       "karvel16-cli: equipment.3.name: item 3 (ring of protection, Ring) has no name\n"},
      {{"get", "missing.svg", "stats.level"},
       1,
       "karvel16-cli: I couldn't open the file missing.svg\nNo such file or directory\n"},
      {{"get", "f.svg"}, 2, ""},
  };
  for (const Case& c : cases) {
    const auto r = RunIn(files, c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    EXPECT_EQ(r.out, "");
    // An empty err means that the text is not compared; the status and the empty output still are.
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, c.err);
    }
  }
}

// With --json an error is also one JSON document on standard error, with
// the list and line, the member's pointer and the key where they apply.
TEST(JsonErrors, AreOneDocumentAfterTheMessages) {
  MemoryFileAccess files;
  files.files["f.svg"] = MakeDemoSave();
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string errors;  // the "errors" array
  };
  const Case cases[] = {
      {{"set", "--json", "f.svg"},
       R"({"format": 1, "blocks": {"stats": {"level": 99}}})",
       R"x([{"source": "-", "pointer": "/blocks/stats/level", "key": "stats.level",
            "message": "-: /blocks/stats/level: stats.level=99: out of range (1 to 50)"}])x"},
      {{"set", "--json", "f.svg"},
       "{",
       R"([{"message": "-: not a JSON document; nothing written"}])"},
      {{"get", "--json", "f.svg", "stats.nope"},
       "",
       R"x([{"key": "stats.nope",
            "message": "unknown key \"stats.nope\" (karvel16-cli keys lists them)"}])x"},
      {{"show", "--json", "missing.svg"},
       "",
       R"([{"message": "I couldn't open the file missing.svg\nNo such file or directory"}])"},
  };
  for (const Case& c : cases) {
    const auto o = RunIn(files, c.args, c.input);
    EXPECT_NE(o.status, 0);
    // The document is found by the first line that starts with a brace, so at least one plain
    // message has to come before it.
    const size_t json = o.err.find("\n{");
    ASSERT_NE(json, std::string::npos) << o.err;
    // The parser throws on text after the document, so this also shows that nothing follows it.
    const Json j = Json::parse(o.err.substr(json + 1));
    EXPECT_EQ(j["format"], 1);
    EXPECT_EQ(j["errors"], Json::parse(c.errors)) << o.err;
  }
  // Success, and the differences of diff, are no errors.
  EXPECT_EQ(RunIn(files, {"get", "--json", "f.svg", "stats.level"}).err, "");
  files.files["g.svg"] = MakeDemoSave();
  // One flipped bit makes the two files differ, so diff has something to report and must still
  // leave standard error empty.
  files.files["g.svg"][100] ^= 1;
  EXPECT_EQ(RunIn(files, {"diff", "--json", "f.svg", "g.svg"}).err, "");
  // A list's line, from a typed set without --json: no document.
  const auto listed = RunIn(files, {"set", "--from", "-", "f.svg"}, "\nstats.nope=1\n");
  EXPECT_EQ(listed.err,
            "karvel16-cli: -:2: unknown key \"stats.nope\" (karvel16-cli keys lists them)\n"
            "karvel16-cli: nothing written\n");
}

TEST(Warnings, NameTheFileTheyAreAbout) {
  auto b = fixtures::CompleteSave();
  // The table takes 840 bytes, so this cut leaves it 10 bytes short. The file still loads in part,
  // hence status 0 with a warning.
  b.Resize(fixtures::kSkillsAt + 830);  // ends inside the skills table
  MemoryFileAccess files;
  files.files["cut.svg"] = b.Data();
  const auto o = RunIn(files, {"show", "cut.svg"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err.rfind("karvel16-cli: cut.svg: I couldn't locate the Weapon Skills table\n", 0),
            0u)
      << o.err;
  // Of diff, too, which reads two.
  files.files["b.svg"] = b.Data();
  // Both files hold the same bytes, so the warnings can be told apart by their file name, and
  // status 0 shows that a warning is not counted as a difference.
  const auto diff = RunIn(files, {"diff", "cut.svg", "b.svg"});
  EXPECT_EQ(diff.status, 0);
  EXPECT_NE(diff.err.find("karvel16-cli: b.svg: I couldn't locate the Weapon Skills table\n"),
            std::string::npos)
      << diff.err;
}

TEST(Binary, DevicesAndPipesAreReadUpToABound) {
  if (testing::kWindows) GTEST_SKIP() << "needs /dev/zero and a POSIX shell's pipes";
  TempDir dir;
  // The device never ends, so the program comes back only if it stops reading at its own limit.
  const auto zero = RunBinary(dir, "show /dev/zero");
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.err,
            "karvel16-cli: I couldn't read the file /dev/zero: it holds more than 32 MiB, more "
            "than any savefile\n");
  const auto piped = RunBinary(dir, "diff - /dev/null < /dev/zero");
  EXPECT_EQ(piped.status, 2);
}

TEST(Binary, DemoToStandardOutputWritesNoFile) {
  if (testing::kWindows) GTEST_SKIP() << "needs a POSIX shell (cd, redirection)";
  TempDir dir;
  // The third argument goes in front of the command: the shell enters the temporary directory
  // first, so a file wrongly named "-" would land where the last check looks.
  const auto o = RunBinary(dir, "demo - ", "cd '" + (dir / "").string() + "' && ");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(std::vector<uint8_t>(o.out.begin(), o.out.end()), MakeDemoSave());
  EXPECT_FALSE(std::filesystem::exists(dir / "-"));
}

}  // namespace
}  // namespace karvel::cli
