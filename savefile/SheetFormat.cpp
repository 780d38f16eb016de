// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/SheetFormat.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace karvel {
namespace {

// ---- plain text ----

// Characters of UTF-8 text (a continuation byte counts for none).
size_t Columns(std::string_view s) {
  // A continuation byte has the bits 10xxxxxx, so the mask 0xC0 leaves 0x80 for it. "é" is the two
  // bytes C3 A9 and counts as one. Wrapping and padding both measure text this way, so accented
  // names do not shift the columns.
  return static_cast<size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The byte length of the first `n` characters of `s`.
size_t BytesOf(std::string_view s, size_t n) {
  size_t i = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    // The stop is at the lead byte of the next character, so the continuation bytes of the last
    // one counted are still included: "éa" with n = 1 gives 2. Text with fewer than `n` characters
    // gives its whole length.
    if (n == 0) break;
    --n;
  }
  return i;
}

// `text` in lines of at most `width` characters, broken at spaces; a word
// longer than a line is cut. Never empty.
std::vector<std::string> Wrap(std::string_view text, size_t width) {
  // With a width of 0 the cut below would take no bytes off a word and the loop would not end.
  width = std::max<size_t>(width, 1);
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    at = end;
    while (!word.empty()) {
      // The 1 is the space that would precede the word. With width 10 and "abcdef" on the line, 10
      // - 7 leaves room for 3 characters. The min keeps a full line at 0 instead of letting the
      // unsigned subtraction wrap.
      const size_t room = line.empty() ? width : width - std::min(width, Columns(line) + 1);
      if (Columns(word) <= room) {
        if (!line.empty()) line += ' ';
        line += word;
        break;
      }
      // The word does not fit behind what is on the line, so the line is finished and the same
      // word is tried again with the full width.
      if (!line.empty()) {
        lines.push_back(std::move(line));
        line.clear();
        continue;
      }
      // Reached only with an empty line and a word wider than `width`. What is left of the word
      // goes round again, so its tail can share a line with the words after it.
      const size_t cut = BytesOf(word, width);
      lines.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
    }
  }
  // Empty text, or text of spaces only, gives one empty line. TextRows counts on that: a row of
  // empty cells still has a height of 1.
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

// Fills up with spaces by characters, not bytes. A cell wider than `width` is added whole, so
// callers wrap it first.
void Pad(std::string& out, std::string_view cell, size_t width) {
  out += cell;
  out.append(width - std::min(width, Columns(cell)), ' ');
}

void TrimEnd(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

// Rows of cells side by side, each cell wrapped within its column.
void TextRows(std::string& out, const std::vector<std::vector<std::string>>& rows,
              const std::vector<size_t>& widths) {
  for (const auto& row : rows) {
    std::vector<std::vector<std::string>> cells;
    size_t height = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
      // A row shorter than `widths` gets empty cells; cells beyond the last width are not printed.
      cells.push_back(Wrap(c < row.size() ? row[c] : std::string(), widths[c]));
      height = std::max(height, cells.back().size());
    }
    for (size_t l = 0; l < height; ++l) {
      std::string line;
      for (size_t c = 0; c < widths.size(); ++c) {
        if (c > 0) line += "  ";
        // A cell with fewer lines than the tallest one of its row is padded with blanks, so the
        // columns to its right stay in place.
        Pad(line, l < cells[c].size() ? cells[c][l] : std::string(), widths[c]);
      }
      TrimEnd(line);
      out += line;
      out += '\n';
    }
  }
}

// Column widths that fit `width`: each as wide as its widest cell, the
// widest made narrower until the line fits.
std::vector<size_t> FitColumns(const std::vector<std::vector<std::string>>& rows, size_t count,
                               size_t width) {
  std::vector<size_t> widths(count, 1);
  for (const auto& row : rows)
    for (size_t c = 0; c < count && c < row.size(); ++c)
      widths[c] = std::max(widths[c], Columns(row[c]));
  const size_t gaps = 2 * (count - 1);
  // Two spaces separate neighbouring columns. For 3 columns in 80 characters the gaps take 4 and
  // 76 remain. When the width cannot hold the gaps and one character per column, each column gets
  // 1 and the line is longer than `width`.
  const size_t room = width > gaps + count ? width - gaps : count;
  while (std::accumulate(widths.begin(), widths.end(), size_t{0}) > room) {
    auto widest = std::max_element(widths.begin(), widths.end());
    if (*widest <= 1) break;
    // One character at a time from the currently widest column, so narrow columns keep their size
    // as long as possible: 60, 30 and 10 with room for 76 become 36, 30 and 10.
    --*widest;
  }
  return widths;
}

void Underlined(std::string& out, std::string_view title, char mark, size_t width) {
  for (const std::string& line : Wrap(title, width)) out += line + '\n';
  // The rule is as long as the title but no longer than a line: "Character sheet: Bob" gets 20
  // marks, and a title that wraps gets a full line of them.
  out.append(std::min(width, Columns(title)), mark);
  out += '\n';
}

// ---- markup ----

void MarkdownSection(std::string& out, const SheetSection& s) {
  out += "## " + MarkdownEscaped(s.title) + "\n\n";
  if (!s.note.empty()) {
    // The underscores are the emphasis marks and stay outside the escaping; any in the note itself
    // are escaped and cannot end it early.
    out += '_' + MarkdownEscaped(s.note) + "_\n\n";
    return;
  }
  switch (s.layout) {
    case SheetLayout::Pairs:
      for (const auto& row : s.rows)
        out += "- **" + MarkdownEscaped(row[0]) + ":** " + MarkdownEscaped(row[1]) + '\n';
      break;
    case SheetLayout::List:
      for (const auto& row : s.rows) out += "- " + MarkdownEscaped(row[0]) + '\n';
      break;
    case SheetLayout::Table: {
      // One table row. A "|" inside a cell is escaped, so it does not start another cell.
      const auto line = [&](const std::vector<std::string>& cells) {
        out += '|';
        for (const std::string& cell : cells) out += ' ' + MarkdownEscaped(cell) + " |";
        out += '\n';
      };
      line(s.columns);
      out += '|';
      // Markdown needs this delimiter row under the header to recognise a table, with one group
      // for each header cell: 3 columns give "|---|---|---|".
      for (size_t c = 0; c < s.columns.size(); ++c) out += "---|";
      out += '\n';
      for (const auto& row : s.rows) line(row);
      break;
    }
  }
  out += '\n';
}

// HTML parsers put a tbody into a table that has none, so the padding rule names the cells both
// with and without it. The child selectors keep that rule off the cells of tables nested in a
// column.
constexpr std::string_view kStyle =
    "body { font-family: sans-serif; font-size: 10pt; color: #000; background: #fff; "
    "margin: 1.5em; }\n"
    "h1 { font-size: 16pt; margin: 0 0 0.4em 0; }\n"
    "h2 { font-size: 12pt; margin: 1em 0 0.3em 0; border-bottom: 1px solid #888; }\n"
    "table { border-collapse: collapse; }\n"
    "table.columns > tbody > tr > td, table.columns > tr > td { padding: 0 1.5em 0 0; }\n"
    "th, td { text-align: left; vertical-align: top; padding: 1px 8px 1px 0; }\n"
    "table.grid th { border-bottom: 1px solid #888; }\n"
    "p.note { font-style: italic; color: #444; }\n"
    "ul { margin: 0; }\n"
    "img { vertical-align: middle; }\n"
    "@media print { h2 { page-break-after: avoid; } tr { page-break-inside: avoid; } }\n";

void Picture(std::string& out, const SheetPictures& pictures, std::string_view key) {
  // The map's std::less<> lets the string_view be looked up without building a string.
  const auto found = pictures.find(key);
  if (found == pictures.end()) return;
  out += "<img src=\"" + HtmlEscaped(found->second) + "\" alt=\"\" width=\"32\" height=\"32\"/> ";
}

// `wide`: a table of the whole width, for a section that stands alone.
void HtmlSection(std::string& out, const SheetSection& s, const SheetPictures& pictures,
                 bool wide) {
  out += "<h2>";
  Picture(out, pictures, s.key);
  out += HtmlEscaped(s.title) + "</h2>\n";
  if (!s.note.empty()) {
    out += "<p class=\"note\">" + HtmlEscaped(s.note) + "</p>\n";
    return;
  }
  switch (s.layout) {
    case SheetLayout::Pairs:
      out += "<table cellpadding=\"1\">\n";
      for (const auto& row : s.rows)
        out +=
            "<tr><th>" + HtmlEscaped(row[0]) + "</th><td>" + HtmlEscaped(row[1]) + "</td></tr>\n";
      out += "</table>\n";
      break;
    case SheetLayout::List:
      out += "<ul>\n";
      for (const auto& row : s.rows) out += "<li>" + HtmlEscaped(row[0]) + "</li>\n";
      out += "</ul>\n";
      break;
    case SheetLayout::Table:
      // Only the grid table looks at `wide`; inside a column a table takes the width its content
      // needs.
      out += wide ? "<table class=\"grid\" width=\"100%\" cellpadding=\"1\">\n<tr>"
                  : "<table class=\"grid\" cellpadding=\"1\">\n<tr>";
      for (const std::string& c : s.columns) out += "<th>" + HtmlEscaped(c) + "</th>";
      out += "</tr>\n";
      for (const auto& row : s.rows) {
        out += "<tr>";
        for (const std::string& cell : row) out += "<td>" + HtmlEscaped(cell) + "</td>";
        out += "</tr>\n";
      }
      out += "</table>\n";
      break;
  }
}

// Sections that stand side by side, so that the sheet takes one or two
// pages: 0 for one that takes the whole width.
int ColumnGroupOf(std::string_view key) {
  if (key == "character" || key == "attributes") return 1;
  if (key == "skills" || key == "weapon_skills") return 2;
  if (key == "intrinsics" || key == "corruption_effects" || key == "achievements") return 3;
  return 0;
}

void HtmlSections(std::string& out, const std::vector<SheetSection>& sections,
                  const SheetPictures& pictures) {
  for (size_t i = 0; i < sections.size();) {
    const int group = ColumnGroupOf(sections[i].key);
    // Only neighbours of one group are joined, so the order of the sections matters: a section of
    // another group between two of them splits them. A group left with one section is written like
    // a section that stands alone.
    size_t end = i + 1;
    while (group != 0 && end < sections.size() && ColumnGroupOf(sections[end].key) == group) ++end;
    if (end - i == 1) {
      HtmlSection(out, sections[i++], pictures, true);
      continue;
    }
    out += "<table class=\"columns\" width=\"100%\"><tr>\n";
    // Leaves `i` at `end`, where the outer loop goes on; that loop has no step of its own.
    for (; i < end; ++i) {
      out += "<td>\n";
      HtmlSection(out, sections[i], pictures, false);
      out += "</td>\n";
    }
    out += "</tr></table>\n";
  }
}

}  // namespace

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Each input character is looked at once, so the "&" of a reference just written is not escaped
  // again. Escaping the same text twice would turn "<" into "&amp;lt;". The bytes of multi-byte
  // UTF-8 characters match no case and pass unchanged.
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string MarkdownEscaped(std::string_view text) {
  static constexpr std::string_view kMarks = "\\`*_{}[]()<>#+-.!|&~:@\"'=$^";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // A backslash before ASCII punctuation makes Markdown show the character itself: "(Ch: -4)"
    // becomes "\(Ch\: \-4\)". The backslash is in the set too, so a control character's \x1B is
    // still read as \x1B.
    if (kMarks.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string SheetPlainText(const CharacterSheet& sheet, size_t width) {
  std::string out;
  Underlined(out, "Character sheet: " + sheet.name, '=', width);
  for (const SheetSection& s : sheet.sections) {
    out += '\n';
    Underlined(out, s.title, '-', width);
    if (!s.note.empty()) {
      for (const std::string& line : Wrap("(" + s.note + ")", width)) out += line + '\n';
      continue;
    }
    switch (s.layout) {
      case SheetLayout::Pairs: {
        size_t label = 0;
        for (const auto& row : s.rows) label = std::max(label, Columns(row[0]) + 1);
        // The label column holds the longest label and its colon, but at most a third of the line,
        // 26 of 80; longer labels wrap within it.
        label = std::min(label, width / 3);
        std::vector<std::vector<std::string>> rows;
        for (const auto& row : s.rows) rows.push_back({row[0] + ':', row[1]});
        // The 2 is the gap TextRows puts between columns. A label column of 11 in 80 characters
        // leaves 67 for the value.
        TextRows(out, rows, {label, width - std::min(width, label + 2)});
        break;
      }
      case SheetLayout::List:
        for (const auto& row : s.rows) {
          const std::vector<std::string> lines = Wrap(row[0], width - 2);
          // Further lines of an entry are indented by two spaces to stand under its text, not
          // under the dash.
          for (size_t l = 0; l < lines.size(); ++l) out += (l == 0 ? "- " : "  ") + lines[l] + '\n';
        }
        break;
      case SheetLayout::Table: {
        std::vector<std::vector<std::string>> rows{s.columns};
        rows.insert(rows.end(), s.rows.begin(), s.rows.end());
        // Measured over the header and all rows together; the header, the rules and the rows are
        // then printed by separate calls that must share these widths to line up.
        const std::vector<size_t> widths = FitColumns(rows, s.columns.size(), width);
        TextRows(out, {s.columns}, widths);
        std::vector<std::string> rules;
        for (const size_t w : widths) rules.emplace_back(w, '-');
        TextRows(out, {rules}, widths);
        TextRows(out, s.rows, widths);
        break;
      }
    }
  }
  return out;
}

std::string SheetMarkdown(const CharacterSheet& sheet) {
  std::string out = "# " + MarkdownEscaped(sheet.name) + "\n\n";
  for (const SheetSection& s : sheet.sections) MarkdownSection(out, s);
  // The heading and each section end with a blank line; dropping its newline leaves the text with
  // a single one at the end.
  out.pop_back();
  return out;
}

std::string SheetHtml(const CharacterSheet& sheet, const SheetPictures& pictures) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>";
  out += HtmlEscaped(sheet.name) + " - character sheet</title>\n<style>\n";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n<h1>";
  Picture(out, pictures, "sheet");
  out += HtmlEscaped(sheet.name) + "</h1>\n";
  HtmlSections(out, sheet.sections, pictures);
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace karvel
