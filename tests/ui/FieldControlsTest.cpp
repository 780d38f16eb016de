// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the catalogue: each field has its control in the
// window, of the kind its values need, and each numeric field its entry text.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <string>
#include <string_view>
#include <utility>

#include "WindowHarness.h"
#include "savefile/Fields.h"
#include "ui/FieldControls.h"

namespace karvel::ui {
namespace {

// Walks the catalogue and checks, for each field, the name lookup in both directions, the widget
// class that suits its kind and, for spin edits, the limits. A field added to the catalogue is
// covered without a change here. A new kind needs its own case in the switch: there is no default,
// so without one its widget class would go unchecked.
TEST(FieldControls, EveryCatalogueFieldIsShownByAControlOfItsKind) {
  TestWindow w(fixtures::SaveBuilder().Name("Hero").Data());
  for (const FieldDef& f : Fields()) {
    SCOPED_TRACE(std::string(f.group) + "." + std::string(f.name));
    const std::string_view control = ControlOf(f);
    // A fatal check, because the lines below look the widget up by this name. It ends the whole
    // test, so the fields after the failing one are not visited.
    ASSERT_FALSE(control.empty());
    // Only the block is compared, not the field itself: where several fields share one control, as
    // the history stages do, the way back from the control cannot tell which of them was meant.
    EXPECT_EQ(FieldOfControl(control).block, f.block);
    QWidget* shown = w.Get<QWidget>(control);
    switch (f.kind) {
      case FieldKind::Number:
        // The history stages share one selector; every other number has a field.
        if (f.block == BlockId::History)
          EXPECT_NE(qobject_cast<QComboBox*>(shown), nullptr);
        else
          EXPECT_NE(qobject_cast<TSpinEdit*>(shown), nullptr);
        break;
      case FieldKind::BirthdayDay:
        EXPECT_NE(qobject_cast<TSpinEdit*>(shown), nullptr);
        break;
      case FieldKind::List:
      case FieldKind::BirthdayMonth:
        EXPECT_NE(qobject_cast<QComboBox*>(shown), nullptr);
        break;
      case FieldKind::FlagNonZero:
      case FieldKind::FlagExactlyOne:
      case FieldKind::Bit:
        EXPECT_NE(qobject_cast<QCheckBox*>(shown), nullptr);
        break;
    }
    // Goes by the widget and not by the kind, so the birthday day is checked along with the plain
    // numbers. For combo boxes and check boxes the cast gives null and the limits are skipped.
    if (auto* edit = qobject_cast<TSpinEdit*>(shown)) {
      EXPECT_EQ(edit->MinValue(), f.min);
      EXPECT_EQ(edit->MaxValue(), f.max);
    }
  }
  // Both lookups answer a miss with an empty result: a default-made field has no control name, and
  // an unknown control name gives a field whose max is 0.
  EXPECT_TRUE(ControlOf(FieldDef{}).empty());
  EXPECT_EQ(FieldOfControl("SpinEditNoSuchField").max, 0);
}

// Every numeric field of the window and the text the status line shows
// while it has the focus.
TEST(EntryText, EveryNumericField) {
  const std::string_view max = "Min: 0 ; Max: 2147483647";
  // The -1 lies below the stated minimum of 0, so the text has to name it separately as an
  // accepted special value.
  const std::string_view permanent = "Min: 0 ; Max: 2147483647 ; -1 = permanent";
  // The lower limit is the negated upper one, which is one more than the smallest 32-bit integer,
  // -2147483648.
  const std::string_view modifier = "Min: -2147483647 ; Max: 2147483647";
  // The expected texts are written out and not built from the catalogue, so a changed limit shows
  // up as a failing row. Nothing compares this table with Fields(): a new numeric control must be
  // added here by hand.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"SpinEditAttributeValue", "Min: 0 ; Max: 99"},
      {"SpinEditMaxAttributeValue", "Min: 0 ; Max: 99"},
      {"SpinEditLevel", "Min: 1 ; Max: 50"},
      {"SpinEditExperience", max},
      {"SpinEditHP", max},
      {"SpinEditMaxHP", max},
      {"SpinEditPP", max},
      {"SpinEditMaxPP", max},
      {"SpinEditSpeed", max},
      {"SpinEditSatiation", max},
      {"SpinEditAlcohol", max},
      {"SpinEditCorruption", max},
      {"SpinEditCompanionsKilled", max},
      {"SpinEditHeight", max},
      {"SpinEditWeight", max},
      {"SpinEditAge", max},
      {"SpinEditUnnaturalAge", max},
      {"SpinEditScars", max},
      {"SpinEditBleeding", max},
      {"SpinEditSpeedBoost", max},
      {"SpinEditCheatDeath", max},
      {"SpinEditInstances", max},
      {"SpinEditCharge", max},
      {"SpinEditPoisoned", max},
      {"SpinEditTurnsHP", "Min: 1 ; Max: 2147483647"},
      {"SpinEditTurnsPP", "Min: 1 ; Max: 2147483647"},
      {"SpinEditAlignment", "Min: -10000 ; Max: 10000"},
      {"SpinEditBirthdayDay", "Min: 1 ; Max: 30"},
      {"SpinEditYears", "Min: 0 ; Max: ?"},
      {"SpinEditDays", "Min: 0 ; Max: 359"},
      {"SpinEditHours", "Min: 0 ; Max: 23"},
      {"SpinEditMinutes", "Min: 0 ; Max: 59"},
      {"SpinEditSeconds", "Min: 0 ; Max: 59"},
      {"SpinEditBlind", permanent},
      {"SpinEditConfused", permanent},
      {"SpinEditDeaf", permanent},
      {"SpinEditInvisible", permanent},
      {"SpinEditMute", permanent},
      {"SpinEditParalyzed", permanent},
      {"SpinEditSick", permanent},
      {"SpinEditSleeping", permanent},
      {"SpinEditSlowed", permanent},
      {"SpinEditStunned", permanent},
      {"SpinEditBlessed", permanent},
      {"SpinEditPVModifier", modifier},
      {"SpinEditDVModifier", modifier},
      {"SpinEditMeleeHitBonus", modifier},
      {"SpinEditMeleeDamageBonus", modifier},
      {"SpinEditMissileHitBonus", modifier},
      {"SpinEditMissileDamageBonus", modifier},
      {"SpinEditModifierOrReadTimes", modifier},
      {"SpinEditSkillsValues", "Min: 0 ; Max: 127"},
      {"SpinEditKnowledge", "Min: 0 ; Max: 32767"},
      {"SpinEditEffectivity", "Min: 0 ; Max: 32767"},
      {"SpinEditWeaponSkillsValues", "Min: 0 ; Max: 15"},
      // Not numeric fields: no entry text.
      {"ComboBoxRace", ""},
      {"ComboBoxBirthdayMonth", ""},
      {"CheckBoxLucky", ""},
      {"SpinEditNoSuchField", ""},
  };
  // The check is not fatal and prints the control's name, so one run lists every row that differs.
  for (const auto& [control, text] : cases) EXPECT_EQ(EntryText(control), text) << control;
}

}  // namespace
}  // namespace karvel::ui
