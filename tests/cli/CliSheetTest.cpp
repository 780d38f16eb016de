// SPDX-License-Identifier: GPL-3.0-or-later
// `karvel16-cli sheet`: the three formats of a loaded file, read-only, and
// the exit status of a file that cannot be read or a bad command line.
#include <gtest/gtest.h>

#include <string>

#include "CliRun.h"
#include "fixtures/SaveBuilder.h"
#include "savefile/DemoSave.h"
#include "testing/MemoryFileAccess.h"

namespace karvel::cli {
namespace {

using testing::RunIn;

// Runs the command line in memory and compares what comes back with the save that went in. A save
// is put by name into a MemoryFileAccess, or passed to RunIn as the text of standard input, and
// the result carries the exit status and both output streams. Each test makes its own files, so
// the tests do not depend on their order. One test takes the output of show as the measure for
// sheet, so both commands must write a name alike.
TEST(CliSheet, PrintsEachFormatOfTheFileAndChangesNothing) {
  MemoryFileAccess files;
  files.files["demo.svg"] = MakeDemoSave();
  // Copied before the first run, so that the comparison after the loop covers all four cases.
  const std::vector<uint8_t> before = files.files["demo.svg"];
  struct Case {
    std::vector<std::string> args;
    std::string opening;
  };
  const Case cases[] = {
      {{"sheet", "demo.svg"}, "Character sheet: Hedda\n"},
      {{"sheet", "--format", "text", "demo.svg"}, "Character sheet: Hedda\n"},
      {{"sheet", "--format", "markdown", "demo.svg"}, "# Hedda\n\n## Character\n"},
      {{"sheet", "--format=html", "demo.svg"}, "<!DOCTYPE html>\n"},
  };
  for (const Case& c : cases) {
    const auto o = RunIn(files, c.args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.out.starts_with(c.opening)) << o.out.substr(0, 80);
    EXPECT_NE(o.out.find("Smithing"), std::string::npos);
    EXPECT_EQ(o.err, "");
  }
  EXPECT_EQ(files.files["demo.svg"], before);
}

TEST(CliSheet, ReadsStandardInputAndNamesWhatDidNotLoad) {
  MemoryFileAccess files;
  const auto bytes = fixtures::SaveBuilder().Name("Hero").Data();
  // Built from a range, the string keeps zero bytes, at which a C string would end.
  const auto o = RunIn(files, {"sheet", "-"}, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("Skills\n------\n(the skills table was not loaded from this file)\n"),
            std::string::npos)
      << o.out;
}

TEST(CliSheet, WritesControlCharactersOfTheNameAsShowDoes) {
  MemoryFileAccess files;
  files.files["hero.svg"] = fixtures::SaveBuilder().Name("a\x1B[2J\n\x9B<&").Data();
  const auto show = RunIn(files, {"show", "hero.svg"});
  const std::string prefix = "# name: ";
  const size_t at = show.out.find(prefix);
  ASSERT_NE(at, std::string::npos);
  // The name runs from the end of the prefix to the end of its line. This works because the line
  // break inside the name comes out as the text \x0A and does not end the line.
  const std::string name =
      show.out.substr(at + prefix.size(), show.out.find('\n', at) - at - prefix.size());
  EXPECT_EQ(name, "a\\x1B[2J\\x0A\\x9B<&");
  for (const char* format : {"text", "markdown", "html"}) {
    const auto o = RunIn(files, {"sheet", "--format", format, "hero.svg"});
    EXPECT_EQ(o.status, 0);
    for (const char c : o.out) {
      const auto b = static_cast<unsigned char>(c);
      EXPECT_TRUE(b == '\n' || (b >= 0x20 && b != 0x7F)) << format << ": byte " << int{b};
    }
  }
  EXPECT_NE(RunIn(files, {"sheet", "hero.svg"}).out.find("Name:          " + name + "\n"),
            std::string::npos);
}

TEST(CliSheet, ExitsOneForAFileItCannotReadAndTwoForABadCommandLine) {
  MemoryFileAccess files;
  files.files["demo.svg"] = MakeDemoSave();
  files.files["other.txt"] = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_EQ(RunIn(files, {"sheet", "missing.svg"}).status, 1);
  EXPECT_EQ(RunIn(files, {"sheet", "other.txt"}).status, 1);
  // The first element spells out its type because the type of the list is deduced from it; the
  // plain braces after it then convert. The cases are no file, an unknown format, two files and an
  // option that sheet does not take.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"sheet"},
                                               {"sheet", "--format", "pdf", "demo.svg"},
                                               {"sheet", "demo.svg", "demo.svg"},
                                               {"sheet", "--json", "demo.svg"}}) {
    const auto o = RunIn(files, args);
    EXPECT_EQ(o.status, 2) << args.back();
    EXPECT_TRUE(o.out.empty());
    EXPECT_TRUE(o.err.starts_with("karvel16-cli: ")) << o.err;
  }
}

}  // namespace
}  // namespace karvel::cli
