// SPDX-License-Identifier: GPL-3.0-or-later
// Layouts and edit rules of the skills, weapon-skills and spells tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <vector>

#include "fixtures/TableBuilder.h"
#include "savefile/Bytes.h"
#include "savefile/SkillTables.h"

namespace karvel {
namespace {

using Bytes = std::vector<uint8_t>;
using Entry = std::array<uint8_t, 20>;
namespace fx = fixtures;

Entry SlotOf(const Bytes& table, int k) {
  Entry e;
  std::copy_n(table.begin() + 20 * k, 20, e.begin());
  return e;
}

void PutSlot(Bytes& table, int k, const Entry& e) {
  std::copy(e.begin(), e.end(), table.begin() + 20 * k);
}

const Entry kEmpty = fx::kEmptySkill;

// The entry the editor makes for a skill k the character did not have.
Entry NewSkill(int k, int v) {
  Entry e = kEmpty;
  e[0] = static_cast<uint8_t>(k);
  e[4] = 1;
  e[16] = static_cast<uint8_t>(v);
  e[17] = 8;
  return e;
}

// Entries with fillers of their own, so that every move shows.
const Entry kAlertness = fx::SkillEntry(1, 11, 0x72);
const Entry kAlertnessAgain = fx::SkillEntry(1, 22, 0x73);
const Entry kCooking = fx::SkillEntry(9, 33, 0x74);
const Entry kNumbered200 = fx::SkillEntry(200, 24, 0x71);

TEST(SkillTablesTest, EmptySkillEntryHasTheDocumentedBytes) {
  const Entry want = {0x2A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x00};
  EXPECT_TRUE(std::equal(want.begin(), want.end(), EmptySkillEntry.begin()));
}

// Alertness (1) in slot 0 and Cooking (9) in slot 1, the rest as the file has it.
TEST(SkillTablesTest, SpreadMovesEachSkillToItsSlotAndPackBringsThemBack) {
  Bytes table = fx::SkillsTable({{1, 12}, {9, 30}});
  // A former entry without the present flag stays where it is.
  Entry former = fx::SkillEntry(5, 77, 0x99);
  former[4] = 0;
  PutSlot(table, 5, former);
  const Bytes packed = table;

  SpreadSkillsTable(table);
  EXPECT_EQ(SlotOf(table, 1), SlotOf(packed, 0));
  EXPECT_EQ(SlotOf(table, 9), SlotOf(packed, 1));
  EXPECT_EQ(SlotOf(table, 0), kEmpty);
  EXPECT_EQ(SlotOf(table, 5), former);
  for (int k : {2, 3, 4, 6, 7, 8, 10, 40}) EXPECT_EQ(SlotOf(table, k), kEmpty) << k;
  EXPECT_TRUE(std::equal(table.begin() + 820, table.end(), packed.begin() + 820));
  EXPECT_EQ(ShownSkillValue(SkillSlot(table, 1)), 12);
  EXPECT_EQ(ShownSkillValue(SkillSlot(table, 0)), 0);

  // Alchemy (0), lower than all others, is added and lands in front.
  SetSkillValue(table, 0, 5);
  PackSkillsTable(table);
  const Entry alchemy = NewSkill(0, 5);
  EXPECT_EQ(SlotOf(table, 0), alchemy);
  EXPECT_EQ(SlotOf(table, 1), SlotOf(packed, 0));
  EXPECT_EQ(SlotOf(table, 2), SlotOf(packed, 1));
  EXPECT_EQ(SlotOf(table, 9), kEmpty);
  EXPECT_EQ(SlotOf(table, 5), former);
}

TEST(SkillTablesTest, RemovingASkillClosesTheGapOnPack) {
  Bytes table = fx::SkillsTable({{1, 12}, {9, 30}, {20, 3}});
  const Bytes packed = table;
  SpreadSkillsTable(table);
  SetSkillValue(table, 9, 0);
  EXPECT_EQ(SlotOf(table, 9), kEmpty);
  PackSkillsTable(table);
  EXPECT_EQ(SlotOf(table, 0), SlotOf(packed, 0));
  EXPECT_EQ(SlotOf(table, 1), SlotOf(packed, 2));
  for (int k = 2; k <= 40; ++k) EXPECT_EQ(SlotOf(table, k), kEmpty) << k;
}

TEST(SkillTablesTest, FormsThatAreAlreadyThereStayAsTheyAre) {
  Bytes packed = fx::SkillsTable({{0, 1}, {1, 2}, {2, 3}});  // packed and spread at once
  Bytes t = packed;
  SpreadSkillsTable(t);
  EXPECT_EQ(t, packed);
  PackSkillsTable(t);
  EXPECT_EQ(t, packed);
}

TEST(SkillTablesTest, SetSkillValueWritesNumberFlagValueAndMarkOnly) {
  struct Case {
    int v;
    int stored;  // -1: the slot becomes EmptySkillEntry
  };
  for (const Case c : {Case{1, 1}, Case{127, 127}, Case{200, 127}, Case{0, -1}, Case{-3, -1}}) {
    Bytes table = fx::SkillsTable({{7, 50}});
    SpreadSkillsTable(table);
    Entry before = fx::SkillEntry(33, 9, 0x5A);
    before[4] = 0;
    PutSlot(table, 12, before);
    SetSkillValue(table, 12, c.v);
    Entry want = kEmpty;
    if (c.stored >= 0) {
      want = before;
      want[0] = 12;
      want[4] = 1;
      want[16] = static_cast<uint8_t>(c.stored);
      want[17] = 8;
    }
    EXPECT_EQ(SlotOf(table, 12), want) << c.v;
    EXPECT_EQ(SlotOf(table, 7), fx::SkillEntry(7, 50, 0x40)) << c.v;
  }
}

TEST(SkillTablesTest, ShownSkillValue) {
  const std::pair<uint8_t, int> cases[] = {{255, 0}, {0, 0}, {1, 1}, {127, 127}, {200, 200}};
  for (const auto& [stored, shown] : cases) {
    Entry e = fx::SkillEntry(3, stored);
    EXPECT_EQ(ShownSkillValue(e), shown) << int{stored};
  }
  EXPECT_EQ(ShownSkillValue(EmptySkillEntry), 0);
}

// A present entry numbered above 40 stays in its slot unless a skill needs
// that slot; a second entry for a skill stays or moves to a free slot.
TEST(SkillTablesTest, EntriesWithoutASlotOfTheirOwnAreKept) {
  const Entry x45 = fx::SkillEntry(45, 7, 0x71);
  const Entry &a1 = kAlertness, &a1b = kAlertnessAgain, &c9 = kCooking;
  const Entry b2 = fx::SkillEntry(2, 44, 0x75);
  struct Case {
    const char* name;
    std::vector<Entry> packed;
    std::map<int, Entry> spread;  // slots that must hold these; all others empty
  };
  const Case cases[] = {
      {"above 40 stays", {a1, c9, x45}, {{1, a1}, {9, c9}, {2, x45}}},
      {"above 40 in a needed slot moves to the lowest free one", {a1, x45}, {{0, x45}, {1, a1}}},
      {"above 40 displaced past a taken slot",
       {b2, a1, x45, c9},
       {{0, x45}, {1, a1}, {2, b2}, {9, c9}}},
      {"second entry stays where it was", {a1, a1b, c9}, {{0, a1}, {1, a1b}, {9, c9}}},
      {"out of order", {c9, a1}, {{1, a1}, {9, c9}}},
      {"last of two moves home",
       {b2, fx::SkillEntry(2, 55, 0x76)},
       {{0, b2}, {2, fx::SkillEntry(2, 55, 0x76)}}},
  };
  for (const Case& c : cases) {
    Bytes table = fx::SkillsTable({});
    for (size_t s = 0; s < c.packed.size(); ++s) PutSlot(table, static_cast<int>(s), c.packed[s]);
    SpreadSkillsTable(table);
    for (int k = 0; k <= 40; ++k) {
      const auto it = c.spread.find(k);
      EXPECT_EQ(SlotOf(table, k), it == c.spread.end() ? kEmpty : it->second)
          << c.name << ", slot " << k;
    }
  }
}

// Strangers: a present entry numbered above 40 (here 200) or a second entry
// for a skill. They are never shown as the skill of the slot they sit in,
// never edited as it, and go back to the file byte for byte after the skills.
TEST(SkillTablesTest, AStrangerIsNeverShownAsTheSkillOfItsSlot) {
  const Entry &x200 = kNumbered200, &a1 = kAlertness, &a1b = kAlertnessAgain, &c9 = kCooking;
  struct Case {
    const char* name;
    std::vector<Entry> packed;
    std::vector<Entry> packedAgain;  // after a spread and a pack without an edit
    std::map<int, int> shown;        // skill -> value; all others 0
  };
  const Case cases[] = {
      {"numbered 200", {a1, c9, x200}, {a1, c9, x200}, {{1, 11}, {9, 33}}},
      {"numbered 200 first", {x200, a1, c9}, {a1, c9, x200}, {{1, 11}, {9, 33}}},
      {"a repeated number", {a1, a1b, c9}, {a1, a1b, c9}, {{1, 22}, {9, 33}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes table = fx::SkillsTable({});
    for (size_t s = 0; s < c.packed.size(); ++s) PutSlot(table, static_cast<int>(s), c.packed[s]);
    const Bytes tail(table.begin() + 820, table.end());
    SpreadSkillsTable(table);
    for (int k = 0; k < 41; ++k) {
      const auto it = c.shown.find(k);
      EXPECT_EQ(SkillValueOf(table, k), it == c.shown.end() ? 0 : it->second) << "skill " << k;
      EXPECT_EQ(HasSkill(table, k), it != c.shown.end()) << "skill " << k;
    }
    PackSkillsTable(table);
    for (size_t s = 0; s < c.packedAgain.size(); ++s)
      EXPECT_EQ(SlotOf(table, static_cast<int>(s)), c.packedAgain[s]) << "slot " << s;
    for (int k = static_cast<int>(c.packedAgain.size()); k <= 40; ++k)
      EXPECT_EQ(SlotOf(table, k), kEmpty) << "slot " << k;
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), table.begin() + 820));
  }
}

// Setting the skill of the slot a stranger sits in moves the stranger to a
// free slot (never to the slot of its own number) and builds the skill's
// entry from the empty pattern; removing that skill leaves the stranger.
TEST(SkillTablesTest, AddingASkillKeepsTheStrangerInItsSlot) {
  const Entry& x200 = kNumbered200;
  Bytes table = fx::SkillsTable({});
  PutSlot(table, 0, x200);
  SpreadSkillsTable(table);
  ASSERT_EQ(SlotOf(table, 0), x200);
  EXPECT_EQ(SkillValueOf(table, 0), 0);

  EXPECT_TRUE(SetSkillValue(table, 0, 0));  // Alchemy is absent already
  EXPECT_EQ(SlotOf(table, 0), x200);
  EXPECT_TRUE(SetSkillValue(table, 0, 5));
  const Entry alchemy = NewSkill(0, 5);
  EXPECT_EQ(SlotOf(table, 0), alchemy);
  EXPECT_EQ(SlotOf(table, 1), x200);
  EXPECT_TRUE(SetSkillValue(table, 3, 7));
  EXPECT_EQ(SlotOf(table, 1), x200);
  PackSkillsTable(table);
  EXPECT_EQ(SlotOf(table, 0), alchemy);
  EXPECT_EQ(SlotOf(table, 1)[0], 3);
  EXPECT_EQ(SlotOf(table, 2), x200);
  for (int k = 3; k <= 40; ++k) EXPECT_EQ(SlotOf(table, k), kEmpty) << k;

  // An Alertness entry in slot 0 while slot 1 is free skips slot 1 when it
  // must move: there it would pass for Alertness. (A spread never leaves
  // such a table; the rule holds for any table handed in.)
  Bytes homeless = fx::SkillsTable({});
  PutSlot(homeless, 0, kAlertnessAgain);
  ASSERT_TRUE(SetSkillValue(homeless, 0, 9));
  EXPECT_EQ(SlotOf(homeless, 2), kAlertnessAgain);
  EXPECT_EQ(SlotOf(homeless, 1), kEmpty);
  EXPECT_EQ(SkillValueOf(homeless, 1), 0);

  // A second Alertness, in slot 0, goes with Alertness when the skill is
  // removed; kept, it would be Alertness again at the next load.
  Bytes twice = fx::SkillsTable({});
  PutSlot(twice, 1, kAlertness);
  PutSlot(twice, 0, kAlertnessAgain);
  SpreadSkillsTable(twice);
  ASSERT_EQ(SlotOf(twice, 0), kAlertnessAgain);
  ASSERT_TRUE(SetSkillValue(twice, 1, 0));
  EXPECT_EQ(SlotOf(twice, 0), kEmpty);
  EXPECT_EQ(SlotOf(twice, 1), kEmpty);
}

// Two present entries of one skill number: one of them is the skill, shown
// and edited as it; a save (pack) and the next load (spread) show the same
// value again, edited or not, and a removed skill stays removed.
TEST(SkillTablesTest, ASecondEntryOfASkillNeverHidesTheEditOnTheNextLoad) {
  const Entry &a1 = kAlertness, &a1b = kAlertnessAgain, &c9 = kCooking;
  const Entry a0 = fx::SkillEntry(0, 44, 0x76);
  struct Case {
    const char* name;
    std::vector<Entry> packed;
    int shownBefore;  // alertness as the first load shows it
  };
  const Case cases[] = {
      {"the second in its slot", {a1, a1b, c9}, 22},
      {"the second past its slot", {a0, c9, a1, a1b}, 22},
      {"both before their slot", {a1b, a1}, 11},
      {"three of them", {a1, a1b, fx::SkillEntry(1, 55, 0x77), c9}, 22},
  };
  const auto reload = [](Bytes table) {
    PackSkillsTable(table);
    SpreadSkillsTable(table);
    return table;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes table = fx::SkillsTable({});
    for (size_t s = 0; s < c.packed.size(); ++s) PutSlot(table, static_cast<int>(s), c.packed[s]);
    SpreadSkillsTable(table);
    ASSERT_TRUE(HasSkill(table, 1));
    EXPECT_EQ(SkillValueOf(table, 1), c.shownBefore);
    EXPECT_EQ(SkillValueOf(reload(table), 1), c.shownBefore) << "a save without an edit";

    Bytes edited = table;
    ASSERT_TRUE(SetSkillValue(edited, 1, 5));
    EXPECT_EQ(SkillValueOf(reload(edited), 1), 5);
    EXPECT_EQ(SkillValueOf(reload(edited), 9), SkillValueOf(table, 9));

    Bytes removed = table;
    ASSERT_TRUE(SetSkillValue(removed, 1, 0));
    EXPECT_FALSE(HasSkill(reload(removed), 1));
    EXPECT_EQ(SkillValueOf(reload(removed), 9), SkillValueOf(table, 9));
  }
}

// 41 entries for 41 slots: a skill that finds no slot is refused, and the
// table stays as it was.
TEST(SkillTablesTest, NoFreeSlotRefusesTheSkillAndChangesNothing) {
  std::vector<std::pair<int, int>> all;
  for (int k = 0; k <= 40; ++k)
    if (k != 17) all.push_back({k, k + 1});
  Bytes table = fx::SkillsTable(all);
  PutSlot(table, 40, kNumbered200);
  SpreadSkillsTable(table);
  ASSERT_EQ(SlotOf(table, 17), kNumbered200);
  const Bytes full = table;
  EXPECT_FALSE(SetSkillValue(table, 17, 5));
  EXPECT_EQ(table, full);
  EXPECT_TRUE(SetSkillValue(table, 17, 0));
  EXPECT_EQ(table, full);
  EXPECT_TRUE(SetSkillValue(table, 4, 9));  // a skill the character has
  EXPECT_EQ(SkillValueOf(table, 4), 9);
  // Removing a skill frees a slot for it.
  EXPECT_TRUE(SetSkillValue(table, 4, 0));
  EXPECT_TRUE(SetSkillValue(table, 17, 5));
  EXPECT_EQ(SkillValueOf(table, 17), 5);
  EXPECT_EQ(SlotOf(table, 4), kNumbered200);
}

// Random tables, packed or not, with out-of-order entries, duplicates and
// numbers above 40: a spread keeps every present entry, gives every skill
// the character has its own slot, is stable, and a pack keeps every entry.
TEST(SkillTablesTest, SpreadAndPackNeverLoseAPresentEntry) {
  std::mt19937 rng(41);
  const auto presentEntries = [](const Bytes& t) {
    std::vector<Entry> v;
    for (int k = 0; k <= 40; ++k) {
      if (t[20 * k + 4] != 0) v.push_back(SlotOf(t, k));
    }
    std::sort(v.begin(), v.end());
    return v;
  };
  for (int trial = 0; trial < 3000; ++trial) {
    Bytes table(840);
    for (auto& b : table) b = static_cast<uint8_t>(rng());
    const int mode = trial % 3;  // 0: random, 1: packed ascending, 2: packed with oddities
    const int count = static_cast<int>(rng() % 42);
    for (int k = 0; k <= 40; ++k) {
      uint8_t* e = &table[20 * k];
      const bool present = mode == 0 ? rng() % 2 == 0 : k < count;
      e[4] = present ? static_cast<uint8_t>(1 + rng() % 255) : 0;
      e[0] = static_cast<uint8_t>(rng() % (mode == 0 ? 256 : 46));
    }
    if (mode == 1) {
      // Distinct ascending numbers 0..40 for the first `count` slots.
      std::vector<int> numbers(41);
      for (int i = 0; i < 41; ++i) numbers[i] = i;
      std::shuffle(numbers.begin(), numbers.end(), rng);
      std::sort(numbers.begin(), numbers.begin() + std::min(count, 41));
      for (int k = 0; k < std::min(count, 41); ++k)
        table[20 * k] = static_cast<uint8_t>(numbers[k]);
    }
    const Bytes original = table;
    const auto entries = presentEntries(table);

    SpreadSkillsTable(table);
    ASSERT_EQ(presentEntries(table), entries) << "spread lost an entry, trial " << trial;
    for (const Entry& e : entries) {
      if (e[0] <= 40) {
        ASSERT_NE(table[20 * e[0] + 4], 0) << "trial " << trial;
        ASSERT_EQ(table[20 * e[0]], e[0]) << "trial " << trial;
      }
    }
    ASSERT_TRUE(std::equal(table.begin() + 820, table.end(), original.begin() + 820));
    Bytes again = table;
    SpreadSkillsTable(again);
    ASSERT_EQ(again, table) << "a second spread moved something, trial " << trial;

    std::array<int, 41> shown{};
    for (int k = 0; k <= 40; ++k) shown[k] = HasSkill(table, k) ? SkillValueOf(table, k) : -1;

    PackSkillsTable(table);
    ASSERT_EQ(presentEntries(table), entries) << "pack lost an entry, trial " << trial;
    Bytes loadedAgain = table;
    SpreadSkillsTable(loadedAgain);
    for (int k = 0; k <= 40; ++k) {
      ASSERT_EQ(HasSkill(loadedAgain, k) ? SkillValueOf(loadedAgain, k) : -1, shown[k])
          << "skill " << k << " shows another entry after a save, trial " << trial;
    }
    for (int k = 0; k <= 40; ++k)
      ASSERT_EQ(table[20 * k + 4] != 0, k < static_cast<int>(entries.size())) << "trial " << trial;
    ASSERT_TRUE(std::equal(table.begin() + 820, table.end(), original.begin() + 820));
    if (mode == 1) {
      // A well-formed packed table comes back, except that the slots the
      // skills were spread to, beyond the packed list, are now empty.
      Bytes want = original;
      const int c = std::min(count, 41);
      for (int k = 0; k < c; ++k) {
        if (original[20 * k] >= c) PutSlot(want, original[20 * k], kEmpty);
      }
      ASSERT_EQ(table, want) << "trial " << trial;
    }
  }
}

// ---- weapon skills ----

TEST(SkillTablesTest, WeaponSkillLevelSetsTheProgressToItsThreshold) {
  for (const auto& [w, level] :
       std::vector<std::pair<int, int>>{{0, 0}, {1, 15}, {18, 7}, {5, 15}}) {
    Bytes table = fx::WeaponSkillsTable(3);
    const Bytes before = table;
    SetWeaponSkillLevel(table, w, level);
    Bytes want = before;
    PutInt32(&want[72 * w], level);
    std::copy_n(before.begin() + 72 * w + 8 + 4 * level, 4, want.begin() + 72 * w + 4);
    EXPECT_EQ(table, want) << w << " " << level;
    EXPECT_EQ(WeaponSkillLevel(table, w), level);
    EXPECT_EQ(WeaponSkillProgress(table, w), WeaponSkillThreshold(table, w, level));
  }
  // Level 0 of an entry that starts with a progression row is the row's 0;
  // level 15 is the last threshold, at entry offset 68.
  Bytes table = fx::WeaponSkillsTable(3);
  SetWeaponSkillLevel(table, 1, 0);
  EXPECT_EQ(WeaponSkillProgress(table, 1), 0);
  SetWeaponSkillLevel(table, 1, 15);
  EXPECT_EQ(WeaponSkillProgress(table, 1), GetInt32(&table[72 + 68]));
}

TEST(SkillTablesTest, OutOfRangeArgumentsChangeNothing) {
  Bytes weapons = fx::WeaponSkillsTable();
  const Bytes w0 = weapons;
  SetWeaponSkillLevel(weapons, 19, 3);
  SetWeaponSkillLevel(weapons, -1, 3);
  SetWeaponSkillLevel(weapons, 2, 16);
  SetWeaponSkillLevel(weapons, 2, -1);
  EXPECT_EQ(weapons, w0);
  Bytes skills = fx::SkillsTable();
  const Bytes s0 = skills;
  SetSkillValue(skills, 41, 5);
  SetSkillValue(skills, -1, 5);
  EXPECT_EQ(skills, s0);
  Bytes spells = fx::SpellsTable();
  const Bytes p0 = spells;
  SetSpellKnowledge(spells, 47, 1);
  SetSpellEffectivity(spells, -1, 1);
  EXPECT_EQ(spells, p0);
  Bytes tooShort(100);
  SpreadSkillsTable(tooShort);
  PackSkillsTable(tooShort);
  SetSkillValue(tooShort, 0, 5);
  EXPECT_EQ(tooShort, Bytes(100));
}

// ---- spells ----

TEST(SkillTablesTest, SpellEntriesByCode) {
  for (int code : {0, 17, 46}) {
    Bytes table = fx::SpellsTable();
    EXPECT_EQ(SpellKnowledge(table, code), 100 + code);
    EXPECT_EQ(SpellEffectivity(table, code), 200 + code);
    const Bytes before = table;
    SetSpellKnowledge(table, code, 0x01020304);
    SetSpellEffectivity(table, code, -1);
    Bytes want = before;
    const int at = 16 * code;
    const uint8_t written[] = {0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF};
    std::copy(std::begin(written), std::end(written), want.begin() + at + 8);
    EXPECT_EQ(table, want) << code;
    EXPECT_EQ(SpellEffectivity(table, code), -1);
  }
  // Code 46 is the last entry: bytes 736..751.
  Bytes table(752, 0);
  SetSpellKnowledge(table, 46, -1);
  SetSpellEffectivity(table, 46, -1);
  EXPECT_EQ(std::count(table.begin(), table.end(), 0xFF), 6);
  EXPECT_EQ(table[744], 0xFF);
  EXPECT_EQ(table[749], 0xFF);
}

}  // namespace
}  // namespace karvel
