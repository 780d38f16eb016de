// SPDX-License-Identifier: GPL-3.0-or-later
// The character sheet written out: plain text for a terminal or a forum's
// code block, Markdown, and one self-contained HTML document. Text from the
// file never becomes markup: Markdown escapes its punctuation, HTML its
// five special characters, and control characters are already \xHH in the
// sheet (Sheet.h).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "savefile/Sheet.h"

namespace karvel {

// Lines of at most `width` characters (UTF-8 characters counted); longer
// words are cut.
std::string SheetPlainText(const CharacterSheet& sheet, size_t width = 80);
std::string SheetMarkdown(const CharacterSheet& sheet);

// Pictures of the HTML form, by section key (SheetSection::key; "sheet" for
// the one beside the name): the `src` of an image, e.g. a data: URL, so the
// document refers to nothing outside it. Left out where there is none.
using SheetPictures = std::map<std::string, std::string, std::less<>>;
std::string SheetHtml(const CharacterSheet& sheet, const SheetPictures& pictures = {});

// Text for HTML: &, <, >, " and ' as character references.
std::string HtmlEscaped(std::string_view text);
// Text for Markdown: every punctuation character that could start markup
// (emphasis, code, links, autolinks, HTML, entities, table cells, headings,
// lists) escaped with a backslash.
std::string MarkdownEscaped(std::string_view text);

}  // namespace karvel
