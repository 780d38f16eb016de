// `keys` lists every key `set` takes, and `set` takes every key it lists.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "CliRun.h"
#include "cli/Keys.h"
#include "savefile/Fields.h"
#include "testing/MemoryFileAccess.h"

namespace karvel::cli {
namespace {

std::vector<std::vector<std::string>> KeyLines() {
  MemoryFileAccess files;
  const auto o = testing::RunIn(files, {"keys"});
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
    ASSERT_EQ(columns.size(), 3u);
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
  EXPECT_EQ(listed, expected);
}

TEST(Keys, EveryListedKeyIsTaken) {
  for (const auto& columns : KeyLines()) {
    std::string key = columns[0];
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
    bool found = false;
    for (const auto& columns : lines) {
      if (columns[0] != key) continue;
      found = true;
      EXPECT_EQ(columns[2], range) << key;
    }
    EXPECT_TRUE(found) << key;
  }
}

}  // namespace
}  // namespace karvel::cli
