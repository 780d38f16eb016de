#include "savefile/Fields.h"

#include <vector>

#include "savefile/EquipmentItem.h"
#include "savefile/Lists.h"
#include "savefile/SkillTables.h"

namespace karvel {
namespace {

using K = FieldKind;
using B = BlockId;

std::vector<FieldDef> MakeFields() {
  std::vector<FieldDef> f;
  auto num = [&](std::string_view g, std::string_view n, B b, int e, int32_t lo, int32_t hi,
                 std::string_view c) {
    f.push_back({g, n, b, e, K::Number, lo, hi, c});
  };
  auto list = [&](std::string_view n, int e, std::span<const std::string_view> items,
                  std::string_view c) {
    f.push_back({"background", n, B::Background, e, K::List, 0,
                 static_cast<int32_t>(items.size()) - 1, c, items});
  };

  num("elapsed_time", "seconds", B::ElapsedTime, 0, 0, 59, "SpinEditSeconds");
  num("elapsed_time", "minutes", B::ElapsedTime, 1, 0, 59, "SpinEditMinutes");
  num("elapsed_time", "hours", B::ElapsedTime, 2, 0, 23, "SpinEditHours");
  num("elapsed_time", "days", B::ElapsedTime, 3, 0, 359, "SpinEditDays");
  num("elapsed_time", "years", B::ElapsedTime, 4, 0, Int32Max, "SpinEditYears");

  list("race", 0, lists::Races(), "ComboBoxRace");
  list("class", 1, lists::Classes(), "ComboBoxClass");
  list("sex", 2, lists::Sexes(), "ComboBoxSex");
  num("background", "age", B::Background, 3, 0, Int32Max, "SpinEditAge");
  num("background", "unnatural_age", B::Background, 4, 0, Int32Max, "SpinEditUnnaturalAge");
  list("eye_color", 5, lists::Colors(), "ComboBoxEyeColor");
  list("hair_color", 6, lists::Colors(), "ComboBoxHairColor");
  list("complexion", 7, lists::Colors(), "ComboBoxComplexion");
  num("background", "height", B::Background, 8, 0, Int32Max, "SpinEditHeight");
  num("background", "weight", B::Background, 9, 0, Int32Max, "SpinEditWeight");
  num("background", "scars", B::Background, 10, 0, Int32Max, "SpinEditScars");
  f.push_back({"background", "birthday_month", B::Background, 11, K::BirthdayMonth, 0, 11,
               "ComboBoxBirthdayMonth", lists::Months()});
  f.push_back({"background", "birthday_day", B::Background, 11, K::BirthdayDay, 1, 30,
               "SpinEditBirthdayDay"});

  num("history", "early_childhood", B::History, 0, 0, 9, "ComboBoxHistoryOption");
  num("history", "childhood", B::History, 1, 0, 9, "ComboBoxHistoryOption");
  num("history", "youth", B::History, 2, 0, 9, "ComboBoxHistoryOption");
  num("history", "young_adulthood", B::History, 3, 0, 9, "ComboBoxHistoryOption");

  num("stats", "companions_killed", B::Stats, 0, 0, Int32Max, "SpinEditCompanionsKilled");
  num("stats", "hp", B::Stats, 1, 0, Int32Max, "SpinEditHP");
  num("stats", "max_hp", B::Stats, 2, 0, Int32Max, "SpinEditMaxHP");
  num("stats", "turns_hp", B::Stats, 3, 1, Int32Max, "SpinEditTurnsHP");
  num("stats", "turns_pp", B::Stats, 4, 1, Int32Max, "SpinEditTurnsPP");
  num("stats", "level", B::Stats, 5, 1, 50, "SpinEditLevel");
  num("stats", "experience", B::Stats, 6, 0, Int32Max, "SpinEditExperience");
  num("stats", "pp", B::Stats, 7, 0, Int32Max, "SpinEditPP");
  num("stats", "max_pp", B::Stats, 8, 0, Int32Max, "SpinEditMaxPP");
  num("stats", "alcohol", B::Stats, 9, 0, Int32Max, "SpinEditAlcohol");
  num("stats", "satiation", B::Stats, 10, 0, Int32Max, "SpinEditSatiation");
  num("stats", "alignment", B::Stats, 11, -10000, 10000, "SpinEditAlignment");
  num("stats", "corruption", B::Stats, 12, 0, Int32Max, "SpinEditCorruption");
  num("stats", "speed", B::Stats, 13, 0, Int32Max, "SpinEditSpeed");

  static const std::string_view kAttrKeys[] = {"strength",   "learning",  "willpower",
                                               "dexterity",  "toughness", "charisma",
                                               "appearance", "mana",      "perception"};
  static const std::string_view kMaxAttrKeys[] = {
      "max_strength", "max_learning",   "max_willpower", "max_dexterity", "max_toughness",
      "max_charisma", "max_appearance", "max_mana",      "max_perception"};
  for (int a = 0; a < 9; ++a)
    num("attributes", kAttrKeys[a], B::Attributes, a, 0, 99, "SpinEditAttributeValue");
  for (int a = 0; a < 9; ++a)
    num("attributes", kMaxAttrKeys[a], B::Attributes, 9 + a, 0, 99, "SpinEditMaxAttributeValue");

  static const std::string_view kIntrinsics[][2] = {
      {"fire_resistant", "CheckBoxFireResistant"},
      {"poison_resistant", "CheckBoxPoisonResistant"},
      {"cold_resistant", "CheckBoxColdResistant"},
      {"acid_resistant", "CheckBoxAcidResistant"},
      {"lucky", "CheckBoxLucky"},
      {"fate_smiles", "CheckBoxFateSmiles"},
      {"cursed", "CheckBoxCursed"},
      {"sleep_resistant", "CheckBoxSleepResistant"},
      {"petrification_resistant", "CheckBoxPetrificationResistant"},
      {"doomed", "CheckBoxDoomed"},
      {"able_to_teleport", "CheckBoxAble2Teleport"},
      {"invisible", "CheckBoxInvisible"},
      {"control_teleportation", "CheckBoxControlTeleportation"},
      {"stun_resistant", "CheckBoxStunResistant"},
      {"death_rays_resistant", "CheckBoxDeathRaysResistant"},
      {"paralyzation_resistant", "CheckBoxParalyzationResistant"},
      {"shock_resistant", "CheckBoxShockResistant"},
      {"see_invisible", "CheckBoxSeeInvisible"},
      {"immune_to_fire", "CheckBoxImmune2Fire"},
      {"immune_to_acid", "CheckBoxImmune2Acid"},
      {"immune_to_ice", "CheckBoxImmune2Ice"},
      {"immune_to_shock", "CheckBoxImmune2Shock"},
      {"breathe_water", "CheckBoxBreatheWater"},
      {"enemy_of_undead", "CheckBoxEnemyOfUndead"},
      {"confusion_resistant", "CheckBoxConfusionResistant"},
  };
  static_assert(std::size(kIntrinsics) == IntrinsicBits);
  for (int i = 0; i < IntrinsicBits; ++i)
    f.push_back(
        {"intrinsics", kIntrinsics[i][0], B::Intrinsics, i, K::Bit, 0, 1, kIntrinsics[i][1]});

  static const std::string_view kNonIntrinsics[][2] = {
      {"blind", "SpinEditBlind"},
      {"stunned", "SpinEditStunned"},
      {"confused", "SpinEditConfused"},
      {"slowed", "SpinEditSlowed"},
      {"paralyzed", "SpinEditParalyzed"},
      {"sick", "SpinEditSick"},
      {"deaf", "SpinEditDeaf"},
      {"mute", "SpinEditMute"},
      {"sleeping", "SpinEditSleeping"},
      {"blessed", "SpinEditBlessed"},
      {"invisible", "SpinEditInvisible"},
      {"bleeding", "SpinEditBleeding"},
      {"speed_boost", "SpinEditSpeedBoost"},
  };
  for (int i = 0; i < 13; ++i)
    num("non_intrinsics", kNonIntrinsics[i][0], B::NonIntrinsics, i, i <= 10 ? -1 : 0, Int32Max,
        kNonIntrinsics[i][1]);

  static const std::string_view kCorruption[][2] = {
      {"teleport", "CheckBoxTeleport"},
      {"heal_faster", "CheckBoxHealFaster"},
      {"poison_hands", "CheckBoxPoisonHands"},
      {"exhale_sulphur", "CheckBoxExhaleSulphur"},
      {"thorns", "CheckBoxThorns"},
      {"tough_scales", "CheckBoxToughScales"},
      {"horns", "CheckBoxHorns"},
      {"antennae", "CheckBoxAntennae"},
      {"twelve_eyes", "CheckBoxTwelveEyes"},
      {"thin_and_nimble", "CheckBoxThinAndNimble"},
      {"unholy_aura", "CheckBoxUnholyAura"},
      {"rage", "CheckBoxRage"},
      {"feet_to_hooves", "CheckBoxFeet2Hooves"},
      {"mana_battery", "CheckBoxManaBattery"},
      {"bulging_cranium", "CheckBoxBulgingCranium"},
      {"light", "CheckBoxLight"},
      {"muscles_stiffened", "CheckBoxMusclesStiffened"},
      {"apish", "CheckBoxApish"},
  };
  static_assert(std::size(kCorruption) == CorruptionBits);
  for (int i = 0; i < CorruptionBits; ++i)
    f.push_back({"corruption_effects", kCorruption[i][0], B::CorruptionEffects, i, K::Bit, 0, 1,
                 kCorruption[i][1]});

  static const std::string_view kAchievements[][2] = {
      {"won_game", "CheckBoxWonGame"},
      {"out_of_luck", "CheckBoxOuttaLuck"},
      {"saved_didivadirod", "CheckBoxDidivadirod"},
      {"thieves_guild", "CheckBoxThievesGuild"},
      {"cat_lord", "CheckBoxCatLord"},
      {"crowned_champion", "CheckBoxCrownedChampion"},
      {"fallen_champion", "CheckBoxFallenChampion"},
      {"paragon_of_order", "CheckBoxParagonOfOrder"},
  };
  for (int i = 0; i < 8; ++i)
    f.push_back({"achievements", kAchievements[i][0], B::Achievements, i, K::FlagNonZero, 0, 1,
                 kAchievements[i][1]});

  f.push_back({"exploration", "exploration_mode", B::ExplorationMode, 0, K::FlagExactlyOne, 0, 1,
               "CheckBoxExplorationMode"});
  num("exploration", "cheat_death", B::ExplorationMode, 1, 0, Int32Max, "SpinEditCheatDeath");
  return f;
}

// Where the entry text of a field says more, or other, than its range.
struct EntryTextException {
  std::string_view control;  // the field; empty: every field whose minimum is `min`
  int32_t min;
  std::string_view shownMin;  // instead of the minimum; empty: the minimum
  std::string_view shownMax;  // instead of the maximum; empty: the maximum
  std::string_view suffix;    // added at the end
};
constexpr EntryTextException kEntryTextExceptions[] = {
    // No maximum of its own: any value up to the largest 32-bit one.
    {"SpinEditYears", 0, "", "?", ""},
    // The fields that take -1 for permanent name that value apart.
    {"", -1, "0", "", " ; -1 = permanent"},
};

// The numeric fields outside the catalogue and the range their entry text
// shows (the modifier text stays the same when a spellbook narrows it).
struct EntryRange {
  std::string_view control;
  int32_t min;
  int32_t max;
};
constexpr EntryRange kOtherEntryRanges[] = {
    {"SpinEditInstances", 0, Int32Max},
    {"SpinEditCharge", 0, Int32Max},
    {"SpinEditPoisoned", 0, Int32Max},
    {"SpinEditPVModifier", ItemModifierMin, Int32Max},
    {"SpinEditDVModifier", ItemModifierMin, Int32Max},
    {"SpinEditMeleeHitBonus", ItemModifierMin, Int32Max},
    {"SpinEditMeleeDamageBonus", ItemModifierMin, Int32Max},
    {"SpinEditMissileHitBonus", ItemModifierMin, Int32Max},
    {"SpinEditMissileDamageBonus", ItemModifierMin, Int32Max},
    {"SpinEditModifierOrReadTimes", ItemModifierMin, Int32Max},
    {"SpinEditSkillsValues", 0, MaxSkillValue},
    {"SpinEditKnowledge", 0, MaxSpellValue},
    {"SpinEditEffectivity", 0, MaxSpellValue},
    {"SpinEditWeaponSkillsValues", 0, MaxWeaponSkillLevel},
};

std::string RangeText(std::string_view control, int32_t min, int32_t max) {
  std::string shownMin = std::to_string(min), shownMax = std::to_string(max), suffix;
  for (const EntryTextException& e : kEntryTextExceptions) {
    if (e.control.empty() ? e.min != min : e.control != control) continue;
    if (!e.shownMin.empty()) shownMin = e.shownMin;
    if (!e.shownMax.empty()) shownMax = e.shownMax;
    suffix = e.suffix;
  }
  return "Min: " + shownMin + " ; Max: " + shownMax + suffix;
}

}  // namespace

std::span<const FieldDef> Fields() {
  static const std::vector<FieldDef> fields = MakeFields();
  return fields;
}

const FieldDef* FindField(std::string_view group, std::string_view name) {
  for (const auto& f : Fields()) {
    if (f.group == group && f.name == name) return &f;
  }
  return nullptr;
}

int ListItemOf(int32_t element, size_t count) {
  const auto low = static_cast<size_t>(static_cast<uint32_t>(element) & 0xFFFFu);
  return low < count ? static_cast<int>(low) : -1;
}

BirthdayParts SplitBirthday(int32_t birthday) {
  return {birthday / DaysPerMonth, birthday % DaysPerMonth + 1};
}

int32_t JoinBirthday(int32_t month, int32_t day) {
  return month * DaysPerMonth + day - 1;
}

std::string EntryText(std::string_view control) {
  for (const FieldDef& f : Fields()) {
    if (f.control == control && (f.kind == FieldKind::Number || f.kind == FieldKind::BirthdayDay))
      return RangeText(control, f.min, f.max);
  }
  for (const EntryRange& r : kOtherEntryRanges) {
    if (r.control == control) return RangeText(control, r.min, r.max);
  }
  return {};
}

}  // namespace karvel
