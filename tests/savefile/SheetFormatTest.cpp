// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet as text, Markdown and HTML: lines that fit 80 columns, and text
// from the file that never becomes markup.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "savefile/DemoSave.h"
#include "savefile/SheetFormat.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace karvel {
namespace {

// A name made of what markup is made of.
const std::string kHostile = "<b>&amp;\"'|*_`[x](y) #\\x0A";

// Each layout gets a section holding text that is hard to wrap or escape; the fourth section has
// only a note, with no columns or rows.
CharacterSheet Hostile() {
  CharacterSheet sheet;
  sheet.name = kHostile;
  SheetSection pairs;
  pairs.key = "character";
  pairs.title = "Character";
  // The 90 two-byte characters run straight into "end", a word of 93 characters but 183 bytes, so
  // wrapping by bytes and wrapping by characters give different results.
  pairs.rows = {{"Name", kHostile}, {"Story", std::string(300, 'z') + " and " + [] {
                                       std::string e;
                                       for (int i = 0; i < 90; ++i) e += "\xC3\xA9";
                                       return e;
                                     }() + "end"}};
  SheetSection table;
  table.key = "equipment";
  table.title = "Equipment";
  table.layout = SheetLayout::Table;
  table.columns = {"#", "Object", "Name", "State", "Modifiers"};
  table.rows = {{"1", "long sword", kHostile, std::string(90, 's'), "melee hit +3, PV +1"},
                {"2", "\xC3\xA9\xC3\xA9 " + std::string(100, 'x'), "", "", ""}};
  SheetSection list;
  list.key = "intrinsics";
  list.title = "Intrinsics";
  list.layout = SheetLayout::List;
  list.rows = {{kHostile}, {std::string(200, 'l')}};
  SheetSection missing;
  missing.key = "skills";
  missing.title = "Skills";
  missing.layout = SheetLayout::Table;
  missing.note = "the skills table was not loaded from this file";
  sheet.sections = {pairs, table, list, missing};
  return sheet;
}

// The sheet is returned by value and outlives the save, the file map and the dialogs, which all
// end with this function. A failed open is recorded as a test failure but does not stop the
// reading below.
CharacterSheet Demo() {
  MemoryFileAccess files;
  RecordingDialogs boxes;
  files.files["demo.svg"] = MakeDemoSave();
  SaveFile save(files, boxes);
  EXPECT_TRUE(save.OpenAndCheck("demo.svg", OpenMode::ReadOnly));
  save.ReadEverything();
  return MakeSheet(save);
}

// Counts UTF-8 code points by skipping continuation bytes, those of the form 10xxxxxx: C3 A9 adds
// one, for C3. A double-width character would still count as one column.
size_t Characters(const std::string& line) {
  size_t n = 0;
  for (const char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

TEST(SheetFormat, PlainTextFitsEightyColumns) {
  for (const CharacterSheet& sheet : {Demo(), Hostile()}) {
    std::istringstream lines(SheetPlainText(sheet));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
      ++count;
      EXPECT_LE(Characters(line), 80u) << line;
      // The empty test comes first because back() on an empty string is undefined.
      EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
    }
    // Without this, empty output would pass the loop unchecked.
    EXPECT_GT(count, 10);
  }
  const std::string text = SheetPlainText(Hostile());
  EXPECT_NE(text.find("Name:   " + kHostile), std::string::npos) << text;
  EXPECT_NE(text.find("(the skills table was not loaded from this file)"), std::string::npos);
  // A word longer than a line is cut, nothing of it lost.
  std::string joined;
  // No other string in Hostile() has a z, so counting them across line breaks measures just the
  // long word.
  for (const char c : text)
    if (c == 'z') joined += c;
  EXPECT_EQ(joined.size(), 300u);
}

TEST(SheetFormat, MarkdownEscapesEveryMarkOfTheName) {
  // The name ends in a literal backslash and x0A, not a newline, so the backslash is doubled.
  EXPECT_EQ(MarkdownEscaped(kHostile),
            "\\<b\\>\\&amp;\\\"\\'\\|\\*\\_\\`\\[x\\]\\(y\\) \\#\\\\x0A");
  const std::string md = SheetMarkdown(Hostile());
  EXPECT_EQ(md.substr(0, md.find('\n')), "# " + MarkdownEscaped(kHostile));
  EXPECT_NE(md.find("- **Name:** " + MarkdownEscaped(kHostile) + "\n"), std::string::npos);
  EXPECT_NE(md.find("| \\# | Object | Name | State | Modifiers |\n|---|---|---|---|---|\n"),
            std::string::npos)
      << md;
  EXPECT_NE(md.find("| 1 | long sword | " + MarkdownEscaped(kHostile) + " |"), std::string::npos);
  EXPECT_NE(md.find("_the skills table was not loaded from this file_"), std::string::npos);
  // Every | of a table row is one of the table's own: five cells, six bars.
  std::istringstream lines(md);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.starts_with("| 1 |")) continue;
    size_t bars = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\') {
        ++i;
        continue;
      }
      bars += line[i] == '|';
    }
    EXPECT_EQ(bars, 6u) << line;
  }
}

TEST(SheetFormat, HtmlIsOneWellFormedDocumentOfTextOnly) {
  // The ampersand of the input's own &amp; is escaped again, giving &amp;amp;, so a browser shows
  // the name exactly as stored.
  EXPECT_EQ(HtmlEscaped(kHostile), "&lt;b&gt;&amp;amp;&quot;&#39;|*_`[x](y) #\\x0A");
  for (const CharacterSheet& sheet : {Demo(), Hostile()}) {
    // The quote and < in the image address show that attribute values are escaped too.
    const std::string html = SheetHtml(sheet, {{"sheet", "data:image/png;base64,iVBOR\"<"}});
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"en\">")) << html.substr(0, 40);
    for (const char* never : {"<script", "http:", "https:", "<link", "@import", "url("})
      EXPECT_EQ(html.find(never), std::string::npos) << never;
    EXPECT_NE(html.find("src=\"data:image/png;base64,iVBOR&quot;&lt;\""), std::string::npos);
    // The process id keeps test processes running at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("karvel16-sheet-" + std::to_string(::getpid()) + ".html");
    // The temporary stream closes at the end of this statement, so the whole document is on disk
    // before xmllint reads it.
    std::ofstream(path, std::ios::binary) << html;
#ifndef _WIN32  // xmllint through a POSIX shell
    // Parsing as XML demands that every element is closed. The shell also returns nonzero when
    // xmllint is not installed, which fails the test.
    const std::string lint = "xmllint --noout --nonet '" + path.string() + "'";
    EXPECT_EQ(std::system(lint.c_str()), 0) << html;
#endif
    std::filesystem::remove(path);
  }
  const std::string html = SheetHtml(Hostile());
  EXPECT_NE(html.find("<title>" + HtmlEscaped(kHostile) + " - character sheet</title>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><th>Name</th><td>" + HtmlEscaped(kHostile) + "</td></tr>"),
            std::string::npos);
  // This also bars the formatter from using a plain b element in its own markup.
  EXPECT_EQ(html.find("<b>"), std::string::npos);
}

}  // namespace
}  // namespace karvel
