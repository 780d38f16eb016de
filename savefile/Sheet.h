// SPDX-License-Identifier: GPL-3.0-or-later
// The character sheet: the character as a person reads it, in sections of
// labelled values, tables and lists, built from the reads the pages use
// (FieldAccess.h). The command line prints it as text, Markdown or HTML
// (SheetFormat.h); the window prints and exports it with its pictures.
//
// Every text of the sheet is UTF-8 and printable: savefile text (the name,
// item names) is read as Latin-1 with each control character written as
// \xHH, as `show` prints it. The formats escape what their markup needs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "savefile/SaveFile.h"

namespace karvel {

enum class SheetLayout {
  Pairs,  // rows of {label, value}
  Table,  // a header of `columns`, rows of as many cells
  List,   // rows of one text
};

struct SheetSection {
  std::string key;    // what the section shows: "character", "attributes", "skills" ...
  std::string title;  // "Attributes"
  SheetLayout layout = SheetLayout::Pairs;
  std::vector<std::string> columns;            // Table
  std::vector<std::vector<std::string>> rows;  // see SheetLayout
  // Why the section has no rows: its part of the file did not load ("the
  // skills table was not loaded from this file"), or nothing of it is on
  // ("none"). Empty when it has rows.
  std::string note;
};

struct CharacterSheet {
  std::string name;  // the character's name
  std::vector<SheetSection> sections;
};

// The text a row shows for a value of a part that did not load.
inline constexpr std::string_view SheetNotLoaded = "not loaded";

// The sheet of a loaded file, sections in this order: character (name,
// race, class, sex, age, level, experience, HP, PP, elapsed time),
// attributes, skills, weapon skills, spells, equipment, history,
// intrinsics, corruption effects, achievements.
CharacterSheet MakeSheet(const SaveFile& save);

// Latin-1 text as the sheet shows it: UTF-8, with every control character
// (0x00 to 0x1F, 0x7F, 0x80 to 0x9F) written as \xHH.
std::string SheetText(std::string_view latin1);

}  // namespace karvel
