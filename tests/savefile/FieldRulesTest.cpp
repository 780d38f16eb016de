// SPDX-License-Identifier: GPL-3.0-or-later
// The rules both front ends ask the core for: which item fields a layout
// shows, the list item an element selects, the birthday's parts and the
// entry texts of the numeric fields.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "savefile/EquipmentItem.h"
#include "savefile/Fields.h"

namespace karvel {
namespace {

using L = ItemLayout;

struct ShownCase {
  const char* name;
  ItemLayout layout;
  bool speedItem;
  // name, spellbook type, monster type, attribute, speed, modifier, read times, charge
  bool shown[8];
  int32_t min;
};

std::array<bool, 8> Flags(const ShownItemFields& s) {
  return {s.name,  s.spellbookType, s.monsterType, s.attribute,
          s.speed, s.modifier,      s.readTimes,   s.charge};
}

// Every layout, with and without "speed" in the object's text: only
// wearables have a name, only a speed wearable or ring shows its modifier as
// the speed, only spellbooks count the times they can be read from 0.
TEST(ItemFieldsShown, EveryLayoutShowsItsOwnFieldsOnly) {
  constexpr int32_t M = ItemModifierMin;
  const ShownCase cases[] = {
      {"spellbook", L::SpellbookLayout, false, {0, 1, 0, 0, 0, 0, 1, 0}, 0},
      {"spellbook of speed", L::SpellbookLayout, true, {0, 1, 0, 0, 0, 0, 1, 0}, 0},
      {"monster", L::MonsterLayout, false, {0, 0, 1, 0, 0, 0, 0, 0}, M},
      {"wand", L::WandLayout, false, {0, 0, 0, 0, 0, 0, 0, 1}, M},
      {"wand of speed", L::WandLayout, true, {0, 0, 0, 0, 0, 0, 0, 1}, M},
      {"wearable", L::WearableLayout, false, {1, 0, 0, 1, 0, 1, 0, 0}, M},
      {"wearable of speed", L::WearableLayout, true, {1, 0, 0, 0, 1, 1, 0, 0}, M},
      {"ring", L::RingLayout, false, {0, 0, 0, 1, 0, 1, 0, 0}, M},
      {"ring of speed", L::RingLayout, true, {0, 0, 0, 0, 1, 1, 0, 0}, M},
      {"plain", L::PlainLayout, false, {0, 0, 0, 0, 0, 0, 0, 0}, M},
      {"plain of speed", L::PlainLayout, true, {0, 0, 0, 0, 0, 0, 0, 0}, M},
  };
  for (const ShownCase& c : cases) {
    const ShownItemFields shown = ItemFieldsShown(c.layout, c.speedItem);
    std::array<bool, 8> want{};
    std::copy(std::begin(c.shown), std::end(c.shown), want.begin());
    EXPECT_EQ(Flags(shown), want) << c.name;
    EXPECT_EQ(shown.modifierOrReadTimesMin, c.min) << c.name;
  }
  EXPECT_EQ(ItemModifierMin, -2147483647);
}

// By the object code, through the object's text.
TEST(ItemFieldsShown, ByObjectCode) {
  struct Case {
    int32_t code;
    const char* object;
    ShownItemFields want;
  };
  const Case cases[] = {
      {0x058, "spellbook", ItemFieldsShown(L::SpellbookLayout, false)},
      {0x067, "corpse", ItemFieldsShown(L::MonsterLayout, false)},
      {0x16C, "wand of acid", ItemFieldsShown(L::WandLayout, false)},
      {0x095, "adamantium boots", ItemFieldsShown(L::WearableLayout, false)},
      {0x22C, "boots of speed", ItemFieldsShown(L::WearableLayout, true)},
      {0x22B, "ring of speed", ItemFieldsShown(L::RingLayout, true)},
      {0x037, "apple", ItemFieldsShown(L::PlainLayout, false)},
      {0xFFF, "no object of the table", ItemFieldsShown(L::PlainLayout, false)},
  };
  for (const Case& c : cases) {
    const ShownItemFields shown = ItemFieldsShown(c.code);
    EXPECT_EQ(Flags(shown), Flags(c.want)) << c.object;
    EXPECT_EQ(shown.modifierOrReadTimesMin, c.want.modifierOrReadTimesMin) << c.object;
  }
}

TEST(ListItemOf, TheLowSixteenBitsWhenTheyNameAnItem) {
  struct Case {
    uint32_t element;
    size_t count;
    int item;
  };
  const Case cases[] = {
      {0, 10, 0},
      {9, 10, 9},
      {10, 10, -1},
      {0x00010003, 10, 3},
      {0xFFFF0002, 10, 2},
      {0xFFFFFFFF, 10, -1},
      {0x0000FFFF, 65536, 65535},
      {5, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ListItemOf(static_cast<int32_t>(c.element), c.count), c.item) << c.element;
}

TEST(Birthday, SplitAndJoin) {
  struct Case {
    int32_t element;
    int32_t month;
    int32_t day;
  };
  const Case cases[] = {
      {0, 0, 1},    {29, 0, 30}, {30, 1, 1},   {359, 11, 30},
      {360, 12, 1}, {-1, 0, 0},  {-31, -1, 0}, {-30, -1, 1},
  };
  for (const Case& c : cases) {
    const BirthdayParts parts = SplitBirthday(c.element);
    EXPECT_EQ(parts.month, c.month) << c.element;
    EXPECT_EQ(parts.day, c.day) << c.element;
    EXPECT_EQ(JoinBirthday(parts.month, parts.day), c.element) << c.element;
  }
  EXPECT_EQ(JoinBirthday(11, 30), 359);
  EXPECT_EQ(JoinBirthday(2, 7), 66);
}

// The pages that show one attribute or stage at a time find its row by its
// place in the list.
TEST(FieldsByPlace, AttributesAndHistoryStages) {
  const std::pair<const FieldDef*, std::string_view> cases[] = {
      {AttributeField(0, false), "strength"},
      {AttributeField(8, false), "perception"},
      {AttributeField(0, true), "max_strength"},
      {AttributeField(8, true), "max_perception"},
      {AttributeField(9, false), ""},
      {AttributeField(-1, true), ""},
      {HistoryStageField(0), "early_childhood"},
      {HistoryStageField(3), "young_adulthood"},
      {HistoryStageField(4), ""},
      {HistoryStageField(-1), ""},
  };
  for (const auto& [f, name] : cases) {
    EXPECT_EQ(f ? f->name : std::string_view(), name) << name;
  }
}

}  // namespace
}  // namespace karvel
