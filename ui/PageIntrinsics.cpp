// SPDX-License-Identifier: GPL-3.0-or-later
// The "Intrinsics" page: one check box per bit of the intrinsics set. The
// panel holds the boxes in bit order; on screen they stand in two columns,
// each read from the top in the order Tab and the arrow keys visit them.
#include <QCheckBox>
#include <QFrame>
#include <cstdint>
#include <iterator>

#include "savefile/Fields.h"
#include "ui/FormMain.h"
#include "ui/SheetKit.h"
#include "ui/Translate.h"

namespace karvel::ui {

namespace {

// Builds the page from one table: a loop turns each row into a check box, placing it by column and
// keyboard position while creating it in bit order. Screen order and bit order are therefore
// independent, and both come from the same row. Once the boxes exist, the panel is made into a
// keyboard group and then bound to the intrinsics block, so this code has no load or store
// handlers of its own.
enum Column { Left, Right };

// A row's place in the table gives its bit, so it is not stored here; moving a row would attach
// its caption to another bit.
struct IntrinsicBox {
  const char* name;
  const char* caption;
  // Also the index into kColumnX, so Left must stay 0 and Right 1.
  Column column;
  int tab;  // position in the panel's keyboard order
  // Rows without a hint leave this out and pass null on.
  const char* toolTip = nullptr;
};

// In bit order (bit i is box i).
constexpr IntrinsicBox kIntrinsics[] = {
    {"CheckBoxFireResistant", QT_TRANSLATE_NOOP("Sheet", "Fire resistant"), Left, 2,
     QT_TRANSLATE_NOOP("Sheet", "Fire resistance Level 1?")},
    {"CheckBoxPoisonResistant", QT_TRANSLATE_NOOP("Sheet", "Poison resistant"), Left, 5},
    {"CheckBoxColdResistant", QT_TRANSLATE_NOOP("Sheet", "Cold resistant"), Left, 1},
    {"CheckBoxAcidResistant", QT_TRANSLATE_NOOP("Sheet", "Acid resistant"), Left, 0},
    {"CheckBoxLucky", QT_TRANSLATE_NOOP("Sheet", "Lucky"), Left, 11},
    {"CheckBoxFateSmiles", QT_TRANSLATE_NOOP("Sheet", "Fate smiles upon you"), Left, 12},
    {"CheckBoxCursed", QT_TRANSLATE_NOOP("Sheet", "Cursed"), Right, 23},
    {"CheckBoxSleepResistant", QT_TRANSLATE_NOOP("Sheet", "Sleep resistant"), Left, 9},
    {"CheckBoxPetrificationResistant", QT_TRANSLATE_NOOP("Sheet", "Petrification resistant"), Left,
     4},
    {"CheckBoxDoomed", QT_TRANSLATE_NOOP("Sheet", "Doomed"), Right, 24},
    {"CheckBoxAble2Teleport", QT_TRANSLATE_NOOP("Sheet", "Able to teleport"), Right, 19},
    {"CheckBoxInvisible", QT_TRANSLATE_NOOP("Sheet", "Invisible"), Right, 17},
    {"CheckBoxControlTeleportation", QT_TRANSLATE_NOOP("Sheet", "Control teleportation"), Right,
     20},
    {"CheckBoxStunResistant", QT_TRANSLATE_NOOP("Sheet", "Stun resistant"), Left, 10},
    {"CheckBoxDeathRaysResistant", QT_TRANSLATE_NOOP("Sheet", "Resistant to death rays"), Left, 7},
    {"CheckBoxParalyzationResistant", QT_TRANSLATE_NOOP("Sheet", "Paralyzation resistant"), Left,
     3},
    {"CheckBoxShockResistant", QT_TRANSLATE_NOOP("Sheet", "Shock resistant"), Left, 8},
    {"CheckBoxSeeInvisible", QT_TRANSLATE_NOOP("Sheet", "See invisible things"), Right, 18},
    {"CheckBoxImmune2Fire", QT_TRANSLATE_NOOP("Sheet", "Immune to fire attacks"), Right, 14},
    {"CheckBoxImmune2Acid", QT_TRANSLATE_NOOP("Sheet", "Immune to acidic attacks"), Right, 13},
    {"CheckBoxImmune2Ice", QT_TRANSLATE_NOOP("Sheet", "Immune to ice attacks"), Right, 15},
    {"CheckBoxImmune2Shock", QT_TRANSLATE_NOOP("Sheet", "Immune to shock attacks"), Right, 16},
    {"CheckBoxBreatheWater", QT_TRANSLATE_NOOP("Sheet", "Able to breathe water"), Right, 21},
    {"CheckBoxEnemyOfUndead", QT_TRANSLATE_NOOP("Sheet", "Natural enemy of undead"), Right, 22},
    {"CheckBoxConfusionResistant", QT_TRANSLATE_NOOP("Sheet", "Resistant to confusion attacks"),
     Left, 6},
};
// Catches a missing or surplus row at compile time, but not two rows swapped.
static_assert(std::size(kIntrinsics) == IntrinsicBits);

// Must equal the number of Left rows, whose tabs have to be exactly 0..12 for no two boxes to
// overlap.
constexpr int kLeftCount = 13;  // tabs 0..12 run down the left column, 13..24 the right
constexpr int kRowTop = 8;
// Leaves 4 pixels between boxes of height 20.
constexpr int kRowStep = 24;
constexpr int kRowHeight = 20;
constexpr int kColumnX[] = {12, 300};
constexpr int kColumnWidth = 280;

}  // namespace

void BuildIntrinsicsPage(TFormMain& form, QWidget* page) {
  MakeTitle(page, "LabelIntrinsics", QT_TRANSLATE_NOOP("Sheet", "Intrinsics:"), 8, 4);
  // The last gap is taken off: 2 * 8 + 13 * 24 - 4 = 324, and the lowest box ends at 8 + 12 * 24 +
  // 20 = 316, leaving 8 below it.
  QFrame* panel = MakePanel(page, "PanelIntrinsics",
                            QRect(8, 22, 593, 2 * kRowTop + kLeftCount * kRowStep - 4));
  for (const IntrinsicBox& b : kIntrinsics) {
    // Tab 19 on the right gives row 6, so its box stands at x 300, y 8 + 6 * 24 = 152.
    const int row = b.column == Left ? b.tab : b.tab - kLeftCount;
    QCheckBox* box = MakeCheckBox(
        panel, b.name, b.caption,
        QRect(kColumnX[b.column], kRowTop + row * kRowStep, kColumnWidth, kRowHeight), b.toolTip);
    // Creation order follows the bits, so the keyboard order has to travel with the box
    // separately.
    box->setProperty("groupOrder", b.tab);
  }
  // Receives only the panel, so it comes after the loop has added the boxes and their groupOrder.
  MakeCheckBoxGroup(panel);

  BindFields(form, Section::Intrinsics, panel, BlockId::Intrinsics);
}

}  // namespace karvel::ui
