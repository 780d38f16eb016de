// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FieldControls.h"

#include "savefile/EquipmentItem.h"
#include "savefile/Fields.h"
#include "savefile/SkillTables.h"
#include "ui/Translate.h"

namespace karvel::ui {
namespace {

// Ties the savegame's field catalogue to the names of the controls that edit the fields, and
// builds the range text shown for numeric entry. ControlOf maps a field to its control through
// kControls; FieldOfControl and EntryText go the other way by running ControlOf over Fields()
// until the name fits, so that table is the single source for both directions. EntryText then
// takes the limits from the field found, or from kOtherEntryRanges for controls the catalogue does
// not cover, and hands them to RangeText, which applies kEntryTextExceptions. The tables are
// constant, so the lookups keep no state and need no order of calls.
struct FieldControl {
  // Both parts are needed as the key, because a name alone can repeat: "invisible" stands under
  // intrinsics as a check box and under non_intrinsics as a spin box.
  std::string_view group, name;  // the catalogue row
  // Not unique: the four history rows share one combo box, and the nine attributes share one spin
  // box for the value and another for the maximum. A search by control therefore finds only the
  // first such field.
  std::string_view control;
};

// In the order of the catalogue.
constexpr FieldControl kControls[] = {
    {"elapsed_time", "seconds", "SpinEditSeconds"},
    {"elapsed_time", "minutes", "SpinEditMinutes"},
    {"elapsed_time", "hours", "SpinEditHours"},
    {"elapsed_time", "days", "SpinEditDays"},
    {"elapsed_time", "years", "SpinEditYears"},
    {"background", "race", "ComboBoxRace"},
    {"background", "class", "ComboBoxClass"},
    {"background", "sex", "ComboBoxSex"},
    {"background", "age", "SpinEditAge"},
    {"background", "unnatural_age", "SpinEditUnnaturalAge"},
    {"background", "eye_color", "ComboBoxEyeColor"},
    {"background", "hair_color", "ComboBoxHairColor"},
    {"background", "complexion", "ComboBoxComplexion"},
    {"background", "height", "SpinEditHeight"},
    {"background", "weight", "SpinEditWeight"},
    {"background", "scars", "SpinEditScars"},
    {"background", "birthday_month", "ComboBoxBirthdayMonth"},
    {"background", "birthday_day", "SpinEditBirthdayDay"},
    {"history", "early_childhood", "ComboBoxHistoryOption"},
    {"history", "childhood", "ComboBoxHistoryOption"},
    {"history", "youth", "ComboBoxHistoryOption"},
    {"history", "young_adulthood", "ComboBoxHistoryOption"},
    {"stats", "companions_killed", "SpinEditCompanionsKilled"},
    {"stats", "hp", "SpinEditHP"},
    {"stats", "max_hp", "SpinEditMaxHP"},
    {"stats", "turns_hp", "SpinEditTurnsHP"},
    {"stats", "turns_pp", "SpinEditTurnsPP"},
    {"stats", "level", "SpinEditLevel"},
    {"stats", "experience", "SpinEditExperience"},
    {"stats", "pp", "SpinEditPP"},
    {"stats", "max_pp", "SpinEditMaxPP"},
    {"stats", "alcohol", "SpinEditAlcohol"},
    {"stats", "satiation", "SpinEditSatiation"},
    {"stats", "alignment", "SpinEditAlignment"},
    {"stats", "corruption", "SpinEditCorruption"},
    {"stats", "speed", "SpinEditSpeed"},
    {"attributes", "strength", "SpinEditAttributeValue"},
    {"attributes", "learning", "SpinEditAttributeValue"},
    {"attributes", "willpower", "SpinEditAttributeValue"},
    {"attributes", "dexterity", "SpinEditAttributeValue"},
    {"attributes", "toughness", "SpinEditAttributeValue"},
    {"attributes", "charisma", "SpinEditAttributeValue"},
    {"attributes", "appearance", "SpinEditAttributeValue"},
    {"attributes", "mana", "SpinEditAttributeValue"},
    {"attributes", "perception", "SpinEditAttributeValue"},
    {"attributes", "max_strength", "SpinEditMaxAttributeValue"},
    {"attributes", "max_learning", "SpinEditMaxAttributeValue"},
    {"attributes", "max_willpower", "SpinEditMaxAttributeValue"},
    {"attributes", "max_dexterity", "SpinEditMaxAttributeValue"},
    {"attributes", "max_toughness", "SpinEditMaxAttributeValue"},
    {"attributes", "max_charisma", "SpinEditMaxAttributeValue"},
    {"attributes", "max_appearance", "SpinEditMaxAttributeValue"},
    {"attributes", "max_mana", "SpinEditMaxAttributeValue"},
    {"attributes", "max_perception", "SpinEditMaxAttributeValue"},
    {"intrinsics", "fire_resistant", "CheckBoxFireResistant"},
    {"intrinsics", "poison_resistant", "CheckBoxPoisonResistant"},
    {"intrinsics", "cold_resistant", "CheckBoxColdResistant"},
    {"intrinsics", "acid_resistant", "CheckBoxAcidResistant"},
    {"intrinsics", "lucky", "CheckBoxLucky"},
    {"intrinsics", "fate_smiles", "CheckBoxFateSmiles"},
    {"intrinsics", "cursed", "CheckBoxCursed"},
    {"intrinsics", "sleep_resistant", "CheckBoxSleepResistant"},
    {"intrinsics", "petrification_resistant", "CheckBoxPetrificationResistant"},
    {"intrinsics", "doomed", "CheckBoxDoomed"},
    {"intrinsics", "able_to_teleport", "CheckBoxAble2Teleport"},
    {"intrinsics", "invisible", "CheckBoxInvisible"},
    {"intrinsics", "control_teleportation", "CheckBoxControlTeleportation"},
    {"intrinsics", "stun_resistant", "CheckBoxStunResistant"},
    {"intrinsics", "death_rays_resistant", "CheckBoxDeathRaysResistant"},
    {"intrinsics", "paralyzation_resistant", "CheckBoxParalyzationResistant"},
    {"intrinsics", "shock_resistant", "CheckBoxShockResistant"},
    {"intrinsics", "see_invisible", "CheckBoxSeeInvisible"},
    {"intrinsics", "immune_to_fire", "CheckBoxImmune2Fire"},
    {"intrinsics", "immune_to_acid", "CheckBoxImmune2Acid"},
    {"intrinsics", "immune_to_ice", "CheckBoxImmune2Ice"},
    {"intrinsics", "immune_to_shock", "CheckBoxImmune2Shock"},
    {"intrinsics", "breathe_water", "CheckBoxBreatheWater"},
    {"intrinsics", "enemy_of_undead", "CheckBoxEnemyOfUndead"},
    {"intrinsics", "confusion_resistant", "CheckBoxConfusionResistant"},
    {"non_intrinsics", "blind", "SpinEditBlind"},
    {"non_intrinsics", "stunned", "SpinEditStunned"},
    {"non_intrinsics", "confused", "SpinEditConfused"},
    {"non_intrinsics", "slowed", "SpinEditSlowed"},
    {"non_intrinsics", "paralyzed", "SpinEditParalyzed"},
    {"non_intrinsics", "sick", "SpinEditSick"},
    {"non_intrinsics", "deaf", "SpinEditDeaf"},
    {"non_intrinsics", "mute", "SpinEditMute"},
    {"non_intrinsics", "sleeping", "SpinEditSleeping"},
    {"non_intrinsics", "blessed", "SpinEditBlessed"},
    {"non_intrinsics", "invisible", "SpinEditInvisible"},
    {"non_intrinsics", "bleeding", "SpinEditBleeding"},
    {"non_intrinsics", "speed_boost", "SpinEditSpeedBoost"},
    {"corruption_effects", "teleport", "CheckBoxTeleport"},
    {"corruption_effects", "heal_faster", "CheckBoxHealFaster"},
    {"corruption_effects", "poison_hands", "CheckBoxPoisonHands"},
    {"corruption_effects", "exhale_sulphur", "CheckBoxExhaleSulphur"},
    {"corruption_effects", "thorns", "CheckBoxThorns"},
    {"corruption_effects", "tough_scales", "CheckBoxToughScales"},
    {"corruption_effects", "horns", "CheckBoxHorns"},
    {"corruption_effects", "antennae", "CheckBoxAntennae"},
    {"corruption_effects", "twelve_eyes", "CheckBoxTwelveEyes"},
    {"corruption_effects", "thin_and_nimble", "CheckBoxThinAndNimble"},
    {"corruption_effects", "unholy_aura", "CheckBoxUnholyAura"},
    {"corruption_effects", "rage", "CheckBoxRage"},
    {"corruption_effects", "feet_to_hooves", "CheckBoxFeet2Hooves"},
    {"corruption_effects", "mana_battery", "CheckBoxManaBattery"},
    {"corruption_effects", "bulging_cranium", "CheckBoxBulgingCranium"},
    {"corruption_effects", "light", "CheckBoxLight"},
    {"corruption_effects", "muscles_stiffened", "CheckBoxMusclesStiffened"},
    {"corruption_effects", "apish", "CheckBoxApish"},
    {"achievements", "won_game", "CheckBoxWonGame"},
    {"achievements", "out_of_luck", "CheckBoxOuttaLuck"},
    {"achievements", "saved_didivadirod", "CheckBoxDidivadirod"},
    {"achievements", "thieves_guild", "CheckBoxThievesGuild"},
    {"achievements", "cat_lord", "CheckBoxCatLord"},
    {"achievements", "crowned_champion", "CheckBoxCrownedChampion"},
    {"achievements", "fallen_champion", "CheckBoxFallenChampion"},
    {"achievements", "paragon_of_order", "CheckBoxParagonOfOrder"},
    {"exploration", "exploration_mode", "CheckBoxExplorationMode"},
    {"exploration", "cheat_death", "SpinEditCheatDeath"},
};

// Where the entry text of a field says more, or other, than its range.
struct EntryTextException {
  // A row is chosen either by this name or by `min`, not by both together.
  std::string_view control;  // the field; empty: every field whose minimum is `min`
  // Compared only when `control` is empty; in a row that names its control the number has no
  // effect on the choice.
  int32_t min;
  // Text rather than a number, so that a row can show something that is no number, such as "?".
  std::string_view shownMin;  // instead of the minimum; empty: the minimum
  std::string_view shownMax;  // instead of the maximum; empty: the maximum
  // A plain C string because Sheet::tr takes one. QT_TRANSLATE_NOOP only marks the literal for the
  // translation tools; the lookup happens in RangeText, so the context given there must be the one
  // Sheet::tr uses.
  const char* more;           // a pattern that adds to the range text (%1); null: none
};
constexpr EntryTextException kEntryTextExceptions[] = {
    // No maximum of its own: any value up to the largest 32-bit one.
    {"SpinEditYears", 0, "", "?", nullptr},
    // The fields that take -1 for permanent name that value apart.
    {"", -1, "0", "", QT_TRANSLATE_NOOP("Sheet", "%1 ; -1 = permanent")},
};

// The numeric fields outside the catalogue and the range their entry text
// shows (the modifier text stays the same when a spellbook narrows it).
struct OtherEntryRange {
  // Matched by exact name, and only after the catalogue has given no numeric field for the
  // control.
  std::string_view control;
  int32_t min;
  int32_t max;
};
constexpr OtherEntryRange kOtherEntryRanges[] = {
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

// Builds the text from the real limits, then lets the exceptions replace parts of it. With limits
// -1 and 500 the result is "Min: 0 ; Max: 500 ; -1 = permanent"; SpinEditYears with minimum 0
// gives "Min: 0 ; Max: ?". Only the wording changes here, not the range a control accepts.
std::string RangeText(std::string_view control, int32_t min, int32_t max) {
  QString shownMin = QString::number(min), shownMax = QString::number(max);
  const char* more = nullptr;
  // The loop does not stop at the first match, so a later matching row overrides an earlier one.
  // An empty shownMin or shownMax leaves the earlier text alone, but `more` is overwritten even by
  // null.
  for (const EntryTextException& e : kEntryTextExceptions) {
    // A row without a control name applies to any caller whose minimum equals its `min`, including
    // ranges from kOtherEntryRanges.
    if (e.control.empty() ? e.min != min : e.control != control) continue;
    if (!e.shownMin.empty()) shownMin = QString::fromLatin1(e.shownMin);
    if (!e.shownMax.empty()) shownMax = QString::fromLatin1(e.shownMax);
    more = e.more;
  }
  // Both values go into one arg call, which fills the two places in a single pass, so inserted
  // text is not searched for place markers again.
  QString text = Sheet::tr("Min: %1 ; Max: %2").arg(shownMin, shownMax);
  // The finished range text becomes %1 of the longer pattern, which lets a translation put the
  // addition before or after it.
  if (more) text = Sheet::tr(more).arg(text);
  return text.toStdString();
}

}  // namespace

// Linear search that returns the control of the first row matching both group and name. The view
// points at a string literal and stays valid for the whole run.
std::string_view ControlOf(const FieldDef& field) {
  for (const FieldControl& c : kControls) {
    if (c.group == field.group && c.name == field.name) return c.control;
  }
  // An empty view means the field has no row in kControls; callers can test for it with empty().
  return {};
}

// Returns the first field, in the order of Fields(), whose control has this name. For a shared
// control such as SpinEditAttributeValue that is one of nine fields, so the result cannot tell
// which attribute is being edited.
const FieldDef& FieldOfControl(std::string_view control) {
  for (const FieldDef& f : Fields()) {
    if (ControlOf(f) == control) return f;
  }
  // Static because the function returns a reference, which must outlive the call; all failed
  // lookups share this one object.
  static const FieldDef none{};  // a control outside the catalogue: no range
  return none;
}

// Gives the range text of a numeric control, or an empty string when the control has no range to
// show, as with a check box or an unknown name.
std::string EntryText(std::string_view control) {
  for (const FieldDef& f : Fields()) {
    // The kind is tested along with the name, so a field of another kind is passed over and the
    // search goes on. Where numeric fields share a control, the limits of the first one stand for
    // all of them.
    if (ControlOf(f) == control &&
        (f.kind == FieldKind::Number || f.kind == FieldKind::BirthdayDay))
      return RangeText(control, f.min, f.max);
  }
  // Reached only when no numeric catalogue field matched, so a catalogue range takes precedence
  // over a row here with the same control name.
  for (const OtherEntryRange& r : kOtherEntryRanges) {
    if (r.control == control) return RangeText(control, r.min, r.max);
  }
  return {};
}

}  // namespace karvel::ui
