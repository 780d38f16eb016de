// SPDX-License-Identifier: GPL-3.0-or-later
// The character sheet: every value as the field-access layer reads it, and
// the parts of a file that did not load named as such.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/SaveBuilder.h"
#include "fixtures/TableBuilder.h"
#include "savefile/DemoSave.h"
#include "savefile/FieldAccess.h"
#include "savefile/HistoryTexts.h"
#include "savefile/Lists.h"
#include "savefile/Sheet.h"
#include "savefile/SheetLabels.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace karvel {
namespace {

// Checks the character sheet by building a save file in memory, loading it, and comparing what
// MakeSheet produces with the same values read one by one through the field-access layer. Loaded
// holds the open save, and small helpers pick a section by its key, a row by its label or a field
// by group and name. The demo character covers the filled sections, bare or shortened files cover
// the notes for data that did not load, and the last test covers how raw name bytes become text.
class Loaded {
 public:
  explicit Loaded(std::vector<uint8_t> bytes) {
    files.files["hero.svg"] = std::move(bytes);
    // EXPECT is used because a constructor cannot contain googletest's fatal ASSERT macros, so a
    // failed open is recorded and construction goes on.
    EXPECT_TRUE(save.OpenAndCheck("hero.svg", OpenMode::ReadOnly));
    save.ReadEverything();
  }
  MemoryFileAccess files;
  RecordingDialogs boxes;
  // Stays below files and boxes, from which it is initialized: members are constructed in
  // declaration order and destroyed in reverse.
  SaveFile save{files, boxes};
};

// Returns a reference into the sheet, so callers keep the sheet in a named local for as long as
// they use the section.
const SheetSection& SectionOf(const CharacterSheet& sheet, std::string_view key) {
  const auto found = std::find_if(sheet.sections.begin(), sheet.sections.end(),
                                  [&](const SheetSection& s) { return s.key == key; });
  EXPECT_NE(found, sheet.sections.end()) << key;
  return *found;
}

// Returns the second cell of the first row whose first cell is the label. A missing label records
// a non-fatal failure and yields an empty string, so the caller's remaining checks still run.
std::string Pair(const SheetSection& s, std::string_view label) {
  for (const auto& row : s.rows)
    if (row[0] == label) return row[1];
  ADD_FAILURE() << "no row " << label << " in " << s.key;
  return {};
}

// The field must exist, be readable and hold an integer; std::get throws for another kind of
// value.
int64_t Int(const SaveFile& save, std::string_view group, std::string_view name) {
  return std::get<int64_t>(*Read(save, FieldRef::Of(*FindField(group, name))));
}

// A list field stores an index, not text, so the index is looked up in the list that belongs to
// the same field.
std::string ListText(const SaveFile& save, std::string_view group, std::string_view name) {
  const FieldRef ref = FieldRef::Of(*FindField(group, name));
  return std::string(ListOf(ref)[static_cast<size_t>(std::get<ListItem>(*Read(save, ref)).index)]);
}

TEST(Sheet, TheDemoCharacterReadsAsTheFieldsDo) {
  Loaded l(MakeDemoSave());
  const SaveFile& save = l.save;
  const CharacterSheet sheet = MakeSheet(save);
  EXPECT_EQ(sheet.name, save.CharacterName());

  const SheetSection& c = SectionOf(sheet, "character");
  EXPECT_EQ(Pair(c, "Race"), ListText(save, "background", "race"));
  EXPECT_EQ(Pair(c, "Class"), ListText(save, "background", "class"));
  EXPECT_EQ(Pair(c, "Sex"), ListText(save, "background", "sex"));
  EXPECT_EQ(Pair(c, "Level"), std::to_string(Int(save, "stats", "level")));
  EXPECT_EQ(Pair(c, "Experience"), std::to_string(Int(save, "stats", "experience")));
  // Current and maximum share one cell: 20 of 35 would read "20 / 35".
  EXPECT_EQ(Pair(c, "HP"), std::to_string(Int(save, "stats", "hp")) + " / " +
                               std::to_string(Int(save, "stats", "max_hp")));
  EXPECT_EQ(Pair(c, "PP"), std::to_string(Int(save, "stats", "pp")) + " / " +
                               std::to_string(Int(save, "stats", "max_pp")));

  const SheetSection& attributes = SectionOf(sheet, "attributes");
  // Fatal, because the loop below indexes nine rows.
  ASSERT_EQ(attributes.rows.size(), 9u);
  for (int a = 0; a < 9; ++a) {
    const auto& row = attributes.rows[static_cast<size_t>(a)];
    EXPECT_EQ(row[1], std::to_string(
                          std::get<int64_t>(*Read(save, FieldRef::Of(*AttributeField(a, false))))));
    EXPECT_EQ(row[2], std::to_string(
                          std::get<int64_t>(*Read(save, FieldRef::Of(*AttributeField(a, true))))));
  }

  // Exactly the skills the character has, with their shown values.
  std::vector<std::vector<std::string>> skills;
  const std::vector<int> values = SkillValues(save);
  // The position in values is also the position in SkillNames, so zero entries are skipped without
  // renumbering the rest.
  for (size_t k = 0; k < values.size(); ++k)
    if (values[k] != 0)
      skills.push_back({std::string(lists::SkillNames()[k]), std::to_string(values[k])});
  // Keeps the next comparison from passing on two empty lists.
  ASSERT_FALSE(skills.empty());
  // Comparing whole rows also fixes their order, their number and the two cells in each.
  EXPECT_EQ(SectionOf(sheet, "skills").rows, skills);

  std::vector<std::vector<std::string>> weapons;
  for (int w = 0; w < 19; ++w) {
    const int64_t level = std::get<int64_t>(*Read(save, FieldRef::WeaponSkill(w)));
    if (level != 0)
      weapons.push_back(
          {std::string(lists::WeaponSkillNames()[static_cast<size_t>(w)]), std::to_string(level)});
  }
  EXPECT_EQ(SectionOf(sheet, "weapon_skills").rows, weapons);

  for (const auto& row : SectionOf(sheet, "spells").rows) {
    // The row carries only the spell's name. Its position in the list gives the code, and
    // knowledge and effectivity are addressed by that code.
    const auto spell = std::find_if(lists::Spells().begin(), lists::Spells().end(),
                                    [&](const auto& s) { return s.name == row[0]; });
    ASSERT_NE(spell, lists::Spells().end()) << row[0];
    const int code = SpellCodeAt(static_cast<size_t>(spell - lists::Spells().begin()));
    EXPECT_EQ(row[1], std::to_string(std::get<int64_t>(*Read(save, FieldRef::Knowledge(code)))));
    EXPECT_EQ(row[2], std::to_string(std::get<int64_t>(*Read(save, FieldRef::Effectivity(code)))));
  }

  const SheetSection& equipment = SectionOf(sheet, "equipment");
  ASSERT_EQ(equipment.rows.size(), static_cast<size_t>(save.ItemCount()));
  for (size_t i = 0; i < equipment.rows.size(); ++i) {
    // Items are numbered from 1 and rows from 0, so row 0 shows item 1.
    const int32_t n = static_cast<int32_t>(i + 1);
    EXPECT_EQ(equipment.rows[i][0], std::to_string(n));
    const Code object = std::get<Code>(*Read(save, FieldRef::Item(n, *FindItemField("object"))));
    // A substring search, since the cell may hold more than the object's own text, as the
    // spellbook's does in the next test.
    EXPECT_NE(equipment.rows[i][1].find(CodeDisplayText(*object.table, object.value)),
              std::string::npos)
        << equipment.rows[i][1];
    // The own name where the page shows one.
    const auto name = Read(save, FieldRef::Item(n, *FindItemField("name")));
    // A name that cannot be read is expected as an empty cell, not as a missing one.
    EXPECT_EQ(equipment.rows[i][2], name ? std::get<std::string>(*name) : std::string());
  }

  const SheetSection& history = SectionOf(sheet, "history");
  ASSERT_EQ(history.rows.size(), 4u);
  for (int s = 0; s < 4; ++s) {
    const auto v = std::get<int64_t>(*Read(save, FieldRef::Of(*HistoryStageField(s))));
    // The stored number selects the text within its own stage's list.
    EXPECT_EQ(history.rows[static_cast<size_t>(s)][1], HistoryTexts(s)[static_cast<size_t>(v)]);
  }

  // The flags that are on, by their captions, in the pages' order.
  for (const std::string_view group : {"intrinsics", "corruption_effects", "achievements"}) {
    std::vector<std::vector<std::string>> on;
    // Walking Fields() in order makes the expected rows follow that order. Every field in these
    // three groups must be a bool, or std::get throws.
    for (const FieldDef& f : Fields())
      if (f.group == group && std::get<bool>(*Read(save, FieldRef::Of(f))))
        on.push_back({std::string(SheetCaption(f))});
    EXPECT_EQ(SectionOf(sheet, group).rows, on) << group;
    for (const auto& row : on) EXPECT_FALSE(row[0].empty()) << group;
  }
}

TEST(Sheet, ItemsShowTheirStateAndTheModifiersTheirKindHas) {
  Loaded l(MakeDemoSave());
  const CharacterSheet sheet = MakeSheet(l.save);
  // Rows are fixed by the demo's item order: row 0 is item 1, row 4 item 5 and row 5 item 6.
  const SheetSection& equipment = SectionOf(sheet, "equipment");
  // The demo's long sword, its wand and its spellbook.
  EXPECT_EQ(equipment.rows[0][4], "melee hit +3, melee damage +5, Strength +2");
  EXPECT_NE(equipment.rows[0][3].find("identified"), std::string::npos);
  EXPECT_EQ(equipment.rows[5][4], "charge 6");
  EXPECT_EQ(equipment.rows[4][4], "can be read 4 times");
  EXPECT_NE(equipment.rows[4][1].find("(Fireball"), std::string::npos);
}

TEST(Sheet, PartsThatDidNotLoadAreNamed) {
  // Every block, no table.
  {
    Loaded l(fixtures::SaveBuilder().Name("Hero").Data());
    const CharacterSheet sheet = MakeSheet(l.save);
    EXPECT_EQ(SectionOf(sheet, "skills").note, "the skills table was not loaded from this file");
    EXPECT_EQ(SectionOf(sheet, "equipment").note,
              "the equipment table was not loaded from this file");
    EXPECT_TRUE(SectionOf(sheet, "skills").rows.empty());
    // The block itself loaded, so the level is a real zero and not the not-loaded text.
    EXPECT_EQ(Pair(SectionOf(sheet, "character"), "Level"), "0");
    // "none" means the flags were read and none is on, unlike the not-loaded notes.
    EXPECT_EQ(SectionOf(sheet, "intrinsics").note, "none");
  }
  // Too short for the blocks past the name.
  {
    Loaded l(fixtures::SaveBuilder(400).Name("Hero").Data());
    const CharacterSheet sheet = MakeSheet(l.save);
    const SheetSection& c = SectionOf(sheet, "character");
    // The rows keep their labels when the data is absent; only the value cell changes.
    for (const char* label : {"Race", "Level", "HP", "Elapsed time"})
      EXPECT_EQ(Pair(c, label), SheetNotLoaded) << label;
    for (const char* key : {"attributes", "history", "intrinsics", "achievements"})
      EXPECT_NE(SectionOf(sheet, key).note.find("block was not loaded"), std::string::npos)
          << key << ": " << SectionOf(sheet, key).note;
  }
}

TEST(Sheet, TextFromTheFileKeepsItsCharactersAndEscapesControls) {
  Loaded l(fixtures::SaveBuilder().Name(std::string("<&\"|'\x01\n\xE9\x9B", 9)).Data());
  // Markup characters pass unchanged. Control bytes 01 and 0A and byte 9B become visible escapes,
  // while E9 becomes the two UTF-8 bytes C3 A9.
  EXPECT_EQ(MakeSheet(l.save).name, "<&\"|'\\x01\\x0A\xC3\xA9\\x9B");
  // Edges of the escaped range: 7F and 80 are escaped, FF becomes C3 BF.
  EXPECT_EQ(SheetText(std::string("a\x7F\x80\xFF", 4)), "a\\x7F\\x80\xC3\xBF");
}

}  // namespace
}  // namespace karvel
