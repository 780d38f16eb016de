// SPDX-License-Identifier: GPL-3.0-or-later
// `keys` lists every key `set` takes, and `set` takes every key it lists.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "CliRun.h"
#include "cli/Keys.h"
#include "savefile/DemoSave.h"
#include "savefile/Fields.h"
#include "testing/MemoryFileAccess.h"

namespace karvel::cli {
namespace {

// Runs the command line in process against in-memory files and compares what `keys` and `codes`
// print with what the key parser, `show --json` and `set` accept. KeyLines does the shared work:
// it runs `keys` and splits each output line at its tabs into key, type and range, which the Keys
// tests then check by column. The JSON test pairs entries with these lines by index, so both
// outputs must keep the same order.
std::vector<std::vector<std::string>> KeyLines() {
  MemoryFileAccess files;
  const auto o = testing::RunIn(files, {"keys"});
  // The ASSERT macros return without a value and so cannot be used in a function that returns the
  // lines; a failure here is recorded and the caller goes on.
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(o.out);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> columns;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) columns.push_back(cell);
    lines.push_back(columns);
  }
  return lines;
}

TEST(Keys, ListsEveryKeyOnceWithTypeAndRange) {
  std::set<std::string> listed;
  for (const auto& columns : KeyLines()) {
    // Asserted because the columns are indexed next. An empty last column would also fail here,
    // since getline yields no cell after a final tab.
    ASSERT_EQ(columns.size(), 3u);
    // Duplicates must be caught at insertion: the comparison of sets at the end could not see
    // them.
    EXPECT_TRUE(listed.insert(columns[0]).second) << "twice: " << columns[0];
    EXPECT_FALSE(columns[1].empty());
    EXPECT_FALSE(columns[2].empty());
  }
  std::set<std::string> expected;
  for (const FieldDef& f : Fields())
    expected.insert(std::string(f.group) + "." + std::string(f.name));
  for (const auto& k : SkillKeys()) expected.insert("skills." + k);
  for (const auto& k : WeaponSkillKeys()) expected.insert("weapon_skills." + k);
  for (const auto& k : SpellKeys()) {
    expected.insert("spells." + k + ".knowledge");
    expected.insert("spells." + k + ".effectivity");
  }
  // The item fields are spelled out by hand, unlike the keys above, which come from the program's
  // own lists. A new item key therefore has to be added here too.
  for (const char* f : {"object",
                        "name",
                        "identified",
                        "blessing_state_known",
                        "cooked",
                        "blessing_state",
                        "pv_modifier",
                        "dv_modifier",
                        "melee_hit_bonus",
                        "melee_damage_bonus",
                        "missile_hit_bonus",
                        "missile_damage_bonus",
                        "charge",
                        "type",
                        "attribute",
                        "modifier_or_read_times",
                        "instances",
                        "rusty",
                        "broken",
                        "unpaid",
                        "poisoned"}) {
    expected.insert(std::string("equipment.N.") + f);
  }
  // Equality works both ways: a key missing from the output fails, and so does one that is printed
  // but not expected.
  EXPECT_EQ(listed, expected);
}

TEST(Keys, EveryListedKeyIsTaken) {
  for (const auto& columns : KeyLines()) {
    std::string key = columns[0];
    // Item keys are listed with the letter N in place of a number, so a real number is put in
    // before parsing: equipment.N.rusty becomes equipment.1.rusty.
    if (const size_t n = key.find(".N."); n != std::string::npos) key.replace(n, 3, ".1.");
    EXPECT_TRUE(ParseKey(key).has_value()) << key;
  }
}

TEST(Keys, ShowRangesOfTheWindow) {
  const std::pair<const char*, const char*> cases[] = {
      {"stats.level", "1 to 50"},
      {"stats.alignment", "-10000 to 10000"},
      {"non_intrinsics.blind", "-1 to 2147483647"},
      {"history.youth", "0 to 9"},
      {"background.birthday_day", "1 to 30"},
      {"background.sex", "Male, Female (or 0 to 1)"},
      {"intrinsics.lucky", "true or false"},
      {"skills.alchemy", "0 to 127; 0 removes the skill"},
      {"spells.web.effectivity", "0 to 32767"},
      {"equipment.N.poisoned", "0 to 2147483647"},
      {"equipment.N.pv_modifier", "-2147483647 to 2147483647"},
  };
  const auto lines = KeyLines();
  for (const auto& [key, range] : cases) {
    // Without this flag a key that had vanished from the output would pass, because no line would
    // be compared.
    bool found = false;
    for (const auto& columns : lines) {
      if (columns[0] != key) continue;
      found = true;
      EXPECT_EQ(columns[2], range) << key;
    }
    EXPECT_TRUE(found) << key;
  }
}

// keys --json holds what the lines say, and each key's pointer leads to its
// value in show --json.
TEST(Keys, JsonAgreesWithTheLinesAndPointsIntoShow) {
  MemoryFileAccess files;
  files.files["demo.svg"] = MakeDemoSave();
  const auto o = testing::RunIn(files, {"keys", "--json"});
  ASSERT_EQ(o.status, 0);
  const auto keys = nlohmann::json::parse(o.out);
  const auto lines = KeyLines();
  // The loop below indexes both lists with the same i, so their sizes must agree first.
  ASSERT_EQ(keys.size(), lines.size());
  const auto shown =
      nlohmann::json::parse(testing::RunIn(files, {"show", "--json", "demo.svg"}).out);
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto& k = keys[i];
    EXPECT_EQ(k["key"], lines[i][0]);
    EXPECT_EQ(k["type"], lines[i][1]);
    // The text leads with the list, else with the range.
    if (k["min"].is_number() && !k["items"].is_array()) {
      // A search with rfind from position 0 tests for a prefix, which leaves room for a remark
      // after the range: "0 to 127; 0 removes the skill" still begins with "0 to 127".
      const std::string range = std::to_string(k["min"].get<int64_t>()) + " to " +
                                std::to_string(k["max"].get<int64_t>());
      EXPECT_EQ(lines[i][2].rfind(range, 0), 0u) << lines[i][0];
    }
    if (k["items"].is_array()) {
      // For a key with a list, the first item and a comma must lead the text, as "Male, " does in
      // "Male, Female (or 0 to 1)".
      EXPECT_EQ(lines[i][2].rfind(k["items"][0].get<std::string>() + ", ", 0), 0u) << lines[i][0];
    }
    // Item keys: the pointer of item 2.
    std::string pointer = k["json_pointer"];
    // Array positions in a JSON pointer count from zero, hence 1 for the second item. Pointers
    // without the placeholder are used as they are.
    const size_t at = pointer.find("/I/");
    if (at != std::string::npos) pointer.replace(at, 3, "/1/");
    EXPECT_TRUE(shown.contains(nlohmann::json::json_pointer(pointer))) << pointer;
  }
}

// codes lists each table whole, every code one that # takes.
TEST(Codes, ListsEachTableWithCodesThatSetTakes) {
  MemoryFileAccess files;
  files.files["demo.svg"] = MakeDemoSave();
  // Each table is paired with a key of the demo save that takes its codes: the object of one item,
  // or the type of another.
  const std::pair<const char*, std::string> tables[] = {{"objects", "equipment.8.object="},
                                                        {"spellbooks", "equipment.5.type="},
                                                        {"monsters", "equipment.7.type="}};
  for (const auto& [table, key] : tables) {
    const auto o = testing::RunIn(files, {"codes", table});
    ASSERT_EQ(o.status, 0) << table;
    std::istringstream in(o.out);
    size_t count = 0;
    std::string first, last;
    // The first line's code goes to `first` and each later one overwrites `last`, so the loop ends
    // with both ends of the table.
    for (std::string line; std::getline(in, line); ++count) {
      ASSERT_EQ(line.find('#'), 0u) << line;
      ASSERT_NE(line.find('\t'), std::string::npos) << line;
      (count == 0 ? first : last) = line.substr(0, line.find('\t'));
    }
    EXPECT_EQ(count, std::string(table) == "objects"    ? 691u
                     : std::string(table) == "monsters" ? 416u
                                                        : 47u);
    // The two end codes stand for the table here. The dry run lets the same demo file serve each
    // attempt.
    for (const std::string& code : {first, last}) {
      const auto set = testing::RunIn(files, {"set", "--dry-run", "demo.svg", key + code});
      EXPECT_EQ(set.status, 0) << key << code << set.err;
    }
  }
  // An unknown table name must end with status 2.
  EXPECT_EQ(testing::RunIn(files, {"codes", "potions"}).status, 2);
}

}  // namespace
}  // namespace karvel::cli
