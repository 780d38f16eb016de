// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/Fields.h"

#include <vector>

#include "savefile/Lists.h"

namespace karvel {
namespace {

using K = FieldKind;
using B = BlockId;

// Builds the catalogue in one pass. Push order is the order Fields() hands out, and both lookups
// return the first match, so moving a row can change what they find. The element numbers are
// positions in the stored blocks, so a row may move without changing its number, but not the
// reverse.
std::vector<FieldDef> MakeFields() {
  std::vector<FieldDef> f;
  auto num = [&](std::string_view g, std::string_view n, B b, int e, int32_t lo, int32_t hi) {
    f.push_back({g, n, b, e, K::Number, lo, hi});
  };
  // The upper limit is the last item index, so a list of 9 items gets the range 0 to 8 and follows
  // the list if it grows.
  auto list = [&](std::string_view n, int e, std::span<const std::string_view> items) {
    f.push_back({"background", n, B::Background, e, K::List, 0,
                 static_cast<int32_t>(items.size()) - 1, items});
  };

  num("elapsed_time", "seconds", B::ElapsedTime, 0, 0, 59);
  num("elapsed_time", "minutes", B::ElapsedTime, 1, 0, 59);
  num("elapsed_time", "hours", B::ElapsedTime, 2, 0, 23);
  // Each limit stays below one unit of the next row: 59 seconds, 59 minutes, 23 hours, and 359
  // days of a 360-day year.
  num("elapsed_time", "days", B::ElapsedTime, 3, 0, 359);
  num("elapsed_time", "years", B::ElapsedTime, 4, 0, Int32Max);

  list("race", 0, lists::Races());
  list("class", 1, lists::Classes());
  list("sex", 2, lists::Sexes());
  num("background", "age", B::Background, 3, 0, Int32Max);
  num("background", "unnatural_age", B::Background, 4, 0, Int32Max);
  list("eye_color", 5, lists::Colors());
  list("hair_color", 6, lists::Colors());
  list("complexion", 7, lists::Colors());
  num("background", "height", B::Background, 8, 0, Int32Max);
  num("background", "weight", B::Background, 9, 0, Int32Max);
  num("background", "scars", B::Background, 10, 0, Int32Max);
  // Month and day are two rows over the same element 11, told apart only by their kind. A stored
  // 75 shows as month 2 here and as day 16 in the next row.
  f.push_back({"background", "birthday_month", B::Background, 11, K::BirthdayMonth, 0, 11,
               lists::Months()});
  f.push_back({"background", "birthday_day", B::Background, 11, K::BirthdayDay, 1, 30});

  num("history", "early_childhood", B::History, 0, 0, 9);
  num("history", "childhood", B::History, 1, 0, 9);
  num("history", "youth", B::History, 2, 0, 9);
  num("history", "young_adulthood", B::History, 3, 0, 9);

  num("stats", "companions_killed", B::Stats, 0, 0, Int32Max);
  num("stats", "hp", B::Stats, 1, 0, Int32Max);
  num("stats", "max_hp", B::Stats, 2, 0, Int32Max);
  num("stats", "turns_hp", B::Stats, 3, 1, Int32Max);
  num("stats", "turns_pp", B::Stats, 4, 1, Int32Max);
  num("stats", "level", B::Stats, 5, 1, 50);
  num("stats", "experience", B::Stats, 6, 0, Int32Max);
  num("stats", "pp", B::Stats, 7, 0, Int32Max);
  num("stats", "max_pp", B::Stats, 8, 0, Int32Max);
  num("stats", "alcohol", B::Stats, 9, 0, Int32Max);
  num("stats", "satiation", B::Stats, 10, 0, Int32Max);
  num("stats", "alignment", B::Stats, 11, -10000, 10000);
  num("stats", "corruption", B::Stats, 12, 0, Int32Max);
  num("stats", "speed", B::Stats, 13, 0, Int32Max);

  static const std::string_view kAttrKeys[] = {"strength",   "learning",  "willpower",
                                               "dexterity",  "toughness", "charisma",
                                               "appearance", "mana",      "perception"};
  static const std::string_view kMaxAttrKeys[] = {
      "max_strength", "max_learning",   "max_willpower", "max_dexterity", "max_toughness",
      "max_charisma", "max_appearance", "max_mana",      "max_perception"};
  // Element numbers come from the position in the key lists: mana, at 7, has its value in element
  // 7 and its maximum in element 16. AttributeField relies on this layout.
  for (int a = 0; a < 9; ++a) num("attributes", kAttrKeys[a], B::Attributes, a, 0, 99);
  for (int a = 0; a < 9; ++a) num("attributes", kMaxAttrKeys[a], B::Attributes, 9 + a, 0, 99);

  static const std::string_view kIntrinsics[] = {
      "fire_resistant",
      "poison_resistant",
      "cold_resistant",
      "acid_resistant",
      "lucky",
      "fate_smiles",
      "cursed",
      "sleep_resistant",
      "petrification_resistant",
      "doomed",
      "able_to_teleport",
      "invisible",
      "control_teleportation",
      "stun_resistant",
      "death_rays_resistant",
      "paralyzation_resistant",
      "shock_resistant",
      "see_invisible",
      "immune_to_fire",
      "immune_to_acid",
      "immune_to_ice",
      "immune_to_shock",
      "breathe_water",
      "enemy_of_undead",
      "confusion_resistant",
  };
  static_assert(std::size(kIntrinsics) == IntrinsicBits);
  // For a Bit row the element is a bit number, so the position of a name decides its bit: "lucky",
  // at 4, is the bit with value 16. Inserting a name in the middle would shift every later one.
  for (int i = 0; i < IntrinsicBits; ++i)
    f.push_back({"intrinsics", kIntrinsics[i], B::Intrinsics, i, K::Bit, 0, 1});

  static const std::string_view kNonIntrinsics[] = {
      "blind", "stunned",  "confused", "slowed",    "paralyzed", "sick",        "deaf",
      "mute",  "sleeping", "blessed",  "invisible", "bleeding",  "speed_boost",
  };
  // The first eleven entries, "blind" to "invisible", accept -1; "bleeding" and "speed_boost"
  // start at 0.
  for (int i = 0; i < 13; ++i)
    num("non_intrinsics", kNonIntrinsics[i], B::NonIntrinsics, i, i <= 10 ? -1 : 0, Int32Max);

  static const std::string_view kCorruption[] = {
      "teleport",
      "heal_faster",
      "poison_hands",
      "exhale_sulphur",
      "thorns",
      "tough_scales",
      "horns",
      "antennae",
      "twelve_eyes",
      "thin_and_nimble",
      "unholy_aura",
      "rage",
      "feet_to_hooves",
      "mana_battery",
      "bulging_cranium",
      "light",
      "muscles_stiffened",
      "apish",
  };
  static_assert(std::size(kCorruption) == CorruptionBits);
  for (int i = 0; i < CorruptionBits; ++i)
    f.push_back({"corruption_effects", kCorruption[i], B::CorruptionEffects, i, K::Bit, 0, 1});

  static const std::string_view kAchievements[] = {
      "won_game", "out_of_luck",      "saved_didivadirod", "thieves_guild",
      "cat_lord", "crowned_champion", "fallen_champion",   "paragon_of_order",
  };
  // Unlike the bit sets, each achievement has an element of its own.
  for (int i = 0; i < 8; ++i)
    f.push_back({"achievements", kAchievements[i], B::Achievements, i, K::FlagNonZero, 0, 1});

  // A stored 2 reads as not set here, while an achievement holding 2 reads as set.
  f.push_back({"exploration", "exploration_mode", B::ExplorationMode, 0, K::FlagExactlyOne, 0, 1});
  num("exploration", "cheat_death", B::ExplorationMode, 1, 0, Int32Max);
  return f;
}

}  // namespace

// Built on the first call and never changed afterwards, so pointers to rows stay valid for the
// rest of the run. FieldRef stores such a pointer and compares by it.
std::span<const FieldDef> Fields() {
  static const std::vector<FieldDef> fields = MakeFields();
  return fields;
}

// Both parts must match, since a name alone is not unique: "invisible" is in intrinsics and in
// non_intrinsics. Gives null when no row fits.
const FieldDef* FindField(std::string_view group, std::string_view name) {
  for (const auto& f : Fields()) {
    if (f.group == group && f.name == name) return &f;
  }
  return nullptr;
}

namespace {

// Returns the first row for the element, so Background 11 would give the month row and never the
// day.
const FieldDef* FieldAt(BlockId block, int element) {
  for (const FieldDef& f : Fields())
    if (f.block == block && f.element == element) return &f;
  return nullptr;
}

}  // namespace

const FieldDef* AttributeField(int attribute, bool max) {
  // Without this check, attribute 9 with `max` false would land on the row of the first maximum.
  if (attribute < 0 || attribute >= AttributeCount) return nullptr;
  return FieldAt(BlockId::Attributes, max ? AttributeCount + attribute : attribute);
}

const FieldDef* HistoryStageField(int stage) {
  // No upper check is needed, because the history has rows only for elements 0 to 3 and a larger
  // stage finds none.
  return stage < 0 ? nullptr : FieldAt(BlockId::History, stage);
}

int ListItemOf(int32_t element, size_t count) {
  // The high 16 bits are dropped: 65538 (0x10002) selects item 2. Going through uint32_t gives a
  // negative element a defined low half, so -1 becomes 65535, which is no item of a shorter list.
  const auto low = static_cast<size_t>(static_cast<uint32_t>(element) & 0xFFFFu);
  return low < count ? static_cast<int>(low) : -1;
}

BirthdayParts SplitBirthday(int32_t birthday) {
  // 75 gives month 2, day 16. 360 gives month 12, past the last month, and -1 gives month 0, day
  // 0, so callers must check the parts before using them as a list index or a day.
  return {birthday / DaysPerMonth, birthday % DaysPerMonth + 1};
}

int32_t JoinBirthday(int32_t month, int32_t day) {
  // Month 2, day 16 gives 75 again. Nothing is checked here: day 31 of month 2 gives 90, which
  // splits into day 1 of month 3.
  return month * DaysPerMonth + day - 1;
}

}  // namespace karvel
