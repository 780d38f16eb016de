// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "savefile/Codes.h"

namespace karvel {
namespace {

// These tests follow a stored number to its hexadecimal code and its table text and back, then
// check what is read out of the text itself: the quoted name, the item kind and the speed mark.
// The parameterised tests show that a table is sorted by text while its codes run through 0 to
// size - 1 in another order, which is why positions and code values must be converted and never
// mixed. Case lists cover malformed and out-of-range input, and whole-table counts reveal a
// changed object entry or a changed classification rule.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The table is given as a function that is called when a test runs, so building the cases touches
// no table. The first and last entries pin both ends of the text order.
struct TableCase {
  const char* name;
  const CodeTable& (*table)();
  size_t entries;
  int digits;
  CodeEntry first;
  CodeEntry last;
};
// Printed by its name, so that the test list is the same from build to build.
void PrintTo(const TableCase& c, std::ostream* os) {
  *os << c.name;
}

class CodeTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(CodeTableTest, HoldsEveryCodeOnceInTextOrder) {
  const TableCase& c = GetParam();
  const CodeTable& table = c.table();
  // The entries at 0 and size - 1 are read below, so a table of the wrong size, perhaps an empty
  // one, ends the test here.
  ASSERT_EQ(table.size(), c.entries);
  EXPECT_EQ(table.digits, c.digits);
  EXPECT_EQ(table[0].text, c.first.text);
  EXPECT_EQ(table[0].code, c.first.code);
  EXPECT_EQ(table[table.size() - 1].text, c.last.text);
  EXPECT_EQ(table[table.size() - 1].code, c.last.code);

  // One counter per possible code value, indexed by the value and not by the table position.
  std::vector<int> seen(table.size(), 0);
  for (const CodeEntry& e : table) {
    SCOPED_TRACE(std::string(e.text));
    EXPECT_FALSE(e.text.empty());
    ASSERT_EQ(e.code.size(), static_cast<size_t>(c.digits));
    // Lower-case letters are refused as well, because HexToInt counts them as invalid digits.
    EXPECT_TRUE(std::all_of(e.code.begin(), e.code.end(), [](char ch) {
      return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
    }));
    const int32_t value = HexToInt(e.code);
    // Both bounds must hold before the value indexes seen; a negative one would turn into a huge
    // size_t.
    ASSERT_GE(value, 0);
    ASSERT_LT(static_cast<size_t>(value), table.size());
    ++seen[static_cast<size_t>(value)];
  }
  // As many entries as counters, with each counter at 1, means no gap and no repeat: the 691
  // object codes run from 000 to 2B2, which is 690.
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));

  // Equal neighbours are allowed, since some objects share a text, for example the two called
  // aquamarine.
  for (size_t i = 1; i < table.size(); ++i)
    EXPECT_LE(Lower(table[i - 1].text), Lower(table[i].text)) << "position " << i;
}

// The way back must search by code value. A search by text would return the same position for both
// aquamarine entries and fail for one of them.
TEST_P(CodeTableTest, EveryCodeValueSelectsItsOwnPosition) {
  const CodeTable& table = GetParam().table();
  for (size_t p = 0; p < table.size(); ++p)
    EXPECT_EQ(CodePosition(table, CodeValueAt(table, p)), static_cast<int>(p)) << table[p].text;
}

// Text order says nothing about the code: the first spellbook entry has 2E, or 46, the highest
// value in a table of 47. The last argument names each test after its table instead of a number.
INSTANTIATE_TEST_SUITE_P(
    Tables, CodeTableTest,
    ::testing::Values(
        TableCase{"Object",
                  &ObjectTable,
                  691,
                  3,
                  {"adamantium arrow", "20C"},
                  {"Yrrigs' manual of bridge building", "1C2"}},
        TableCase{"Monster", &MonsterTable, 416, 3, {"acid vortex", "191"}, {"zombie", "010"}},
        TableCase{"Spellbook",
                  &SpellbookTable,
                  47,
                  2,
                  {"Acid Ball / Rain of Sorrow", "2E"},
                  {"Wish / Divine Intervention", "2A"}}),
    [](const auto& row) { return std::string(row.param.name); });

// All 256 characters are tried, including zero and those that become negative where char is
// signed. 255 is the answer for anything that is not a digit.
TEST(HexDigitValue, DigitsAndUpperCaseLettersOnly) {
  const std::string digits = "0123456789ABCDEF";
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    const size_t place = digits.find(ch);
    const int expected = place == std::string::npos ? 255 : static_cast<int>(place);
    EXPECT_EQ(HexDigitValue(ch), expected) << "character " << c;
  }
}

// An invalid digit counts as 255 and the sum goes on: "1g" is 1 * 16 + 255 = 271 and "g1" is 255 *
// 16 + 1 = 4081. Empty text gives 0. Eight digits fill all 32 bits, so FFFFFFFF is -1.
TEST(HexToInt, Cases) {
  const std::pair<std::string_view, int32_t> cases[] = {
      {"2B2", 690},
      {"00", 0},
      {"19F", 415},
      {"0A", 10},
      {"", 0},
      {"100", 256},
      {"FFF", 4095},
      {"10000000", 268435456},
      {"7FFFFFFF", INT32_MAX},
      {"FFFFFFFF", -1},
      {"80000000", INT32_MIN},
      {"a", 255},
      {"0a", 255},
      {"G", 255},
      {"1g", 16 + 255},
      {"g1", 255 * 16 + 1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(HexToInt(text), value) << '"' << text << '"';
}

TEST(HexToInt, InvertsCodeTextForEveryThreeDigitCode) {
  // Catches weights that come out as 15 or 255 instead of 16 or 256.
  for (int32_t v = 0; v < 4096; ++v) ASSERT_EQ(HexToInt(CodeText(v, 3)), v);
}

// The digit count is a minimum width: 10 is padded to "00A", but 4096 keeps its four digits when
// three are asked for. Negative values are written as their unsigned 32-bit pattern, and a width
// of 0 still gives one digit.
TEST(CodeText, Cases) {
  const struct {
    int32_t value;
    int digits;
    std::string_view text;
  } cases[] = {
      {10, 3, "00A"},
      {10, 2, "0A"},
      {4096, 3, "1000"},
      {0, 3, "000"},
      {690, 3, "2B2"},
      {255, 2, "FF"},
      {256, 2, "100"},
      {0, 0, "0"},
      {-1, 3, "FFFFFFFF"},
      {-1, 2, "FFFFFFFF"},
      {INT32_MIN, 3, "80000000"},
      {INT32_MAX, 3, "7FFFFFFF"},
      {5, 10, "0000000005"},
  };
  for (const auto& c : cases) EXPECT_EQ(CodeText(c.value, c.digits), c.text) << c.value;
}

// The result is an index, or -1 without a match. "0a" finds index 0 although index 2 has the exact
// spelling, and a trailing space is not trimmed.
TEST(FindCode, IgnoresAsciiCaseAndFindsTheFirstMatch) {
  const std::vector<std::string> list = {"0A", "1f", "0a", "\xE9"};
  EXPECT_EQ(FindCode(std::span<const std::string>(list), "0a"), 0);
  EXPECT_EQ(FindCode(std::span<const std::string>(list), "1F"), 1);
  EXPECT_EQ(FindCode(std::span<const std::string>(list), "\xE9"), 3);
  EXPECT_EQ(FindCode(std::span<const std::string>(list), "\xC9"), -1);  // Latin-1 letters differ
  EXPECT_EQ(FindCode(std::span<const std::string>(list), "0A "), -1);
  EXPECT_EQ(FindCode(std::span<const std::string>(list), ""), -1);

  const std::string_view views[] = {"2E", "1E"};
  EXPECT_EQ(FindCode(std::span<const std::string_view>(views), "1e"), 1);

  // Equality alone would also hold if neither spelling were found, so the next check looks at the
  // entry itself.
  EXPECT_EQ(FindCode(ObjectTable(), "2b2"), FindCode(ObjectTable(), "2B2"));
  EXPECT_EQ(ObjectTable()[static_cast<size_t>(FindCode(ObjectTable(), "2b2"))].code, "2B2");
}

// A value is not cut down to the width of the code. 0x1005 ends in 005 and 0x105 ends in 05, both
// valid codes in their tables, yet neither may be found. 691, 416 and 47 are the first values past
// the end of each table.
TEST(CodePosition, ValuesWithoutATableTextAreNeverFound) {
  const struct {
    const CodeTable& table;
    int32_t value;
  } cases[] = {
      {ObjectTable(), 691},    {ObjectTable(), 4096},      {ObjectTable(), 0x1000 + 5},
      {ObjectTable(), -1},     {ObjectTable(), INT32_MIN}, {MonsterTable(), 416},
      {MonsterTable(), 4096},  {MonsterTable(), -5},       {SpellbookTable(), 47},
      {SpellbookTable(), 256}, {SpellbookTable(), 0x105},  {SpellbookTable(), -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodePosition(c.table, c.value), -1) << c.value;
    EXPECT_EQ(CodeDisplayText(c.table, c.value), "") << c.value;
  }
}

TEST(CodePosition, DeathsBladeAndTheTwoAquamarines) {
  const int blade = CodePosition(ObjectTable(), 262);
  // The position becomes an index below, so the -1 of a failed search has to end the test first.
  // 262 is 0x106.
  ASSERT_GE(blade, 0);
  EXPECT_EQ(ObjectTable()[static_cast<size_t>(blade)].code, "106");
  EXPECT_EQ(ObjectTable()[static_cast<size_t>(blade)].text, "ancient claymore \"Death's Blade\"");
  EXPECT_EQ(QuotedPart(CodeDisplayText(ObjectTable(), 262)), "Death's Blade");

  const int first = CodePosition(ObjectTable(), 0x18D);
  const int second = CodePosition(ObjectTable(), 0x18E);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  // Both entries show the same text, so only the position and the code value tell them apart.
  EXPECT_NE(first, second);
  EXPECT_EQ(CodeDisplayText(ObjectTable(), 0x18D), "aquamarine");
  EXPECT_EQ(CodeDisplayText(ObjectTable(), 0x18E), "aquamarine");
  EXPECT_EQ(CodeValueAt(ObjectTable(), static_cast<size_t>(first)), 0x18D);
  EXPECT_EQ(CodeValueAt(ObjectTable(), static_cast<size_t>(second)), 0x18E);

  std::map<std::string_view, int> repeated;
  for (const CodeEntry& e : ObjectTable()) ++repeated[e.text];
  // What remains is the full list of texts that do not identify one object. Code that looks an
  // object up by text alone is ambiguous for exactly these three.
  std::erase_if(repeated, [](const auto& kv) { return kv.second == 1; });
  const std::map<std::string_view, int> expected = {
      {"aquamarine", 2}, {"orcish dagger", 2}, {"turquoise", 2}};
  EXPECT_EQ(repeated, expected);
}

// The same stored 5 is a spell in one table and a monster in the other, so a number has a meaning
// only together with the right table.
TEST(CodePosition, TypeOrAttributeFiveInBothLists) {
  const int spell = CodePosition(SpellbookTable(), 5);
  const int monster = CodePosition(MonsterTable(), 5);
  ASSERT_GE(spell, 0);
  ASSERT_GE(monster, 0);
  EXPECT_EQ(SpellbookTable()[static_cast<size_t>(spell)].text, "Cure Light Wounds");
  EXPECT_EQ(SpellbookTable()[static_cast<size_t>(spell)].code, "05");
  EXPECT_EQ(MonsterTable()[static_cast<size_t>(monster)].text, "kobold");
  EXPECT_EQ(MonsterTable()[static_cast<size_t>(monster)].code, "005");
}

// The part runs from after the first quote up to, but without, the last character, whatever that
// is. From a"bc the rest is bc and b remains; from a"b nothing remains.
TEST(QuotedPart, Cases) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"ancient claymore \"Death's Blade\"", "Death's Blade"},
      {"book \"The Collected Works of Zandoreth\"", "The Collected Works of Zandoreth"},
      {"long sword", ""},
      {"", ""},
      {"\"", ""},
      {"x\"", ""},
      {"\"\"", ""},
      {"a\"b", ""},  // the last character is always left out
      {"a\"bc", "b"},
      {"a \"b\" c\"", "b\" c"},  // from the first quote to the end
  };
  for (const auto& [text, part] : cases) EXPECT_EQ(QuotedPart(text), part) << text;
}

TEST(QuotedPart, EveryQuotedObjectGivesTheNameBetweenItsQuotes) {
  size_t quoted = 0;
  size_t longest = 0;
  for (const CodeEntry& e : ObjectTable()) {
    const std::string part = QuotedPart(e.text);
    if (e.text.find('"') == std::string_view::npos) {
      EXPECT_EQ(part, "") << e.text;
      continue;
    }
    ++quoted;
    longest = std::max(longest, part.size());
    EXPECT_FALSE(part.empty()) << e.text;
    EXPECT_EQ(part.find('"'), std::string::npos) << e.text;
    // Dropping the last character without looking at it gives the right name only because each
    // quoted object text ends with its closing quote.
    EXPECT_TRUE(e.text.ends_with("\"" + part + "\"")) << e.text;
  }
  EXPECT_EQ(quoted, 38u);
  // The longest name exactly fills the 32 bytes that an item record has for its name, so none of
  // them is cut when stored there.
  EXPECT_EQ(longest, 32u);
}

// Ten kinds share six layouts: armour, amulets, shields and weapons use the wearable one, and orbs
// use that of rings.
TEST(ItemKind, NamesAndLayouts) {
  const struct {
    ItemKind kind;
    std::string_view name;
    ItemLayout layout;
  } cases[] = {
      {ItemKind::Spellbook, "Spellbook", ItemLayout::SpellbookLayout},
      {ItemKind::MonsterItem, "MonsterItem", ItemLayout::MonsterLayout},
      {ItemKind::Wand, "Wand", ItemLayout::WandLayout},
      {ItemKind::Armour, "Armour", ItemLayout::WearableLayout},
      {ItemKind::Amulet, "Amulet", ItemLayout::WearableLayout},
      {ItemKind::Shield, "Shield", ItemLayout::WearableLayout},
      {ItemKind::Weapon, "Weapon", ItemLayout::WearableLayout},
      {ItemKind::Ring, "Ring", ItemLayout::RingLayout},
      {ItemKind::Orb, "Orb", ItemLayout::RingLayout},
      {ItemKind::Plain, "Plain", ItemLayout::PlainLayout},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ItemKindName(c.kind), c.name);
    EXPECT_EQ(ItemLayoutOf(c.kind), c.layout) << c.name;
  }
}

// Letters found inside a text do not settle its kind: "ring mail" is armour, "torch" is no torc,
// and the mace in "stomacemptia" does not make a weapon. The speed mark is independent of the
// kind, and both ignore case.
TEST(ItemKindOf, Cases) {
  const struct {
    std::string_view text;
    ItemKind kind;
    bool speed;
  } cases[] = {
      {"ring mail", ItemKind::Armour, false},
      {"RING MAIL", ItemKind::Armour, false},
      {"wedding ring", ItemKind::Ring, false},
      {"Chaos Orb of Elemental Fire", ItemKind::Orb, false},
      {"staff of the Wanderer", ItemKind::Wand, false},
      {"stomacemptia herb", ItemKind::Plain, false},
      {"mace of disruption", ItemKind::Weapon, false},
      {"black torc", ItemKind::Amulet, false},
      {"torch", ItemKind::Plain, false},
      {"everburning torch", ItemKind::Plain, false},
      {"hatchet", ItemKind::Armour, false},
      {"figurine of wondrous power (see table #0002)", ItemKind::MonsterItem, false},
      {"spellbook (see table #0002)", ItemKind::Spellbook, false},
      {"Sceptre of Chaos", ItemKind::Weapon, false},
      {"Boots of Great Speed", ItemKind::Armour, true},
      {"potion of speed", ItemKind::Plain, true},
      {"potion of boost SPEED", ItemKind::Plain, true},
      {"ring of speed", ItemKind::Ring, true},
      {"holy avenger \"Justifier\"", ItemKind::Weapon, false},
      {"large shield", ItemKind::Shield, false},
      {"\xC4pfel", ItemKind::Plain, false},
      {"", ItemKind::Plain, false},
  };
  for (const auto& c : cases) {
    // Comparing the names instead of the enum values makes a failure readable.
    EXPECT_EQ(ItemKindName(ItemKindOf(c.text)), ItemKindName(c.kind)) << c.text;
    EXPECT_EQ(IsSpeedItem(c.text), c.speed) << c.text;
  }
}

TEST(ItemKindOf, ClassifiesTheWholeObjectTable) {
  std::map<std::string_view, int> counts;
  std::set<std::string_view> speedItems;
  for (const CodeEntry& e : ObjectTable()) {
    ++counts[ItemKindName(ItemKindOf(e.text))];
    if (IsSpeedItem(e.text)) speedItems.insert(e.text);
  }
  // The counts add up to 691, the size of the object table. A change to a rule that moves one
  // object from one kind to another alters two of them.
  const std::map<std::string_view, int> expected = {
      {"Spellbook", 1}, {"MonsterItem", 3}, {"Wand", 29}, {"Armour", 147}, {"Amulet", 34},
      {"Shield", 26},   {"Weapon", 200},    {"Ring", 31}, {"Orb", 5},      {"Plain", 215},
  };
  EXPECT_EQ(counts, expected);
  const std::set<std::string_view> expectedSpeed = {
      "amulet of speed", "Boots of Great Speed",  "boots of speed", "bracers of speed",
      "ring of speed",   "potion of boost speed", "potion of speed"};
  EXPECT_EQ(speedItems, expectedSpeed);
}

}  // namespace
}  // namespace karvel
