// SPDX-License-Identifier: GPL-3.0-or-later
// The "Corruption Effects" page: one check box per bit of the corruption
// effects set, in bit order, one column.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <cstdint>
#include <iterator>

#include "savefile/Fields.h"
#include "ui/Artwork.h"
#include "ui/FormMain.h"
#include "ui/SheetKit.h"
#include "ui/Translate.h"

namespace karvel::ui {

namespace {

// The name becomes the object name of the box. Caption and tool tip are source texts, marked here
// for translation in the "Sheet" context and handed on as they are.
struct EffectBox {
  const char* name;
  const char* caption;
  const char* toolTip;  // nullptr: none
};

// Bit i of the set is box i; the panel holds them in this order, which is
// also the tab order and the order on screen.
constexpr EffectBox kEffects[] = {
    {"CheckBoxTeleport",
     QT_TRANSLATE_NOOP("Sheet",
                       "Your close attunement to corrupted astral space allows teleportation"),
     nullptr},
    {"CheckBoxHealFaster",
     QT_TRANSLATE_NOOP("Sheet", "Your corrupted tissue seems to heal much faster"), nullptr},
    {"CheckBoxPoisonHands", QT_TRANSLATE_NOOP("Sheet", "Poison drips from your hands"), nullptr},
    {"CheckBoxExhaleSulphur", QT_TRANSLATE_NOOP("Sheet", "You exhale sulphur"),
     QT_TRANSLATE_NOOP("Sheet", "(Ch: -4)")},
    {"CheckBoxThorns", QT_TRANSLATE_NOOP("Sheet", "You have grown thorns"),
     QT_TRANSLATE_NOOP("Sheet", "(3d3 melee damage, Dx: -2, Ap: -3)")},
    {"CheckBoxToughScales", QT_TRANSLATE_NOOP("Sheet", "Your skin is covered by tough scales"),
     QT_TRANSLATE_NOOP("Sheet", "(PV: +8, Dx: -6, Ap: -4)")},
    {"CheckBoxHorns", QT_TRANSLATE_NOOP("Sheet", "You have grown horns"),
     QT_TRANSLATE_NOOP("Sheet", "(+3 melee damage, Ap: -4)")},
    {"CheckBoxAntennae",
     QT_TRANSLATE_NOOP("Sheet", "Your antennae explore the details of your environment"),
     QT_TRANSLATE_NOOP("Sheet", "(Ap: -4)")},
    {"CheckBoxTwelveEyes", QT_TRANSLATE_NOOP("Sheet", "You have grown a total of 12 eyes"),
     QT_TRANSLATE_NOOP("Sheet", "(Ap: -6, Pe: +6)")},
    {"CheckBoxThinAndNimble",
     QT_TRANSLATE_NOOP("Sheet", "You have become extremely thin and nimble"),
     QT_TRANSLATE_NOOP("Sheet", "(1/2 weight, DV: +6)")},
    {"CheckBoxUnholyAura", QT_TRANSLATE_NOOP("Sheet", "You are surrounded by an unholy aura"),
     QT_TRANSLATE_NOOP("Sheet", "(Ch: -10, DV: +6)")},
    {"CheckBoxRage", QT_TRANSLATE_NOOP("Sheet", "You rage"),
     QT_TRANSLATE_NOOP("Sheet", "(DV: -9, +6 melee damage)")},
    {"CheckBoxFeet2Hooves",
     QT_TRANSLATE_NOOP("Sheet", "Your feet have been transformed into hooves"),
     QT_TRANSLATE_NOOP("Sheet", "(+8 kicking damage, Dx: -6)")},
    {"CheckBoxManaBattery", QT_TRANSLATE_NOOP("Sheet", "You are a living mana battery"), nullptr},
    {"CheckBoxBulgingCranium", QT_TRANSLATE_NOOP("Sheet", "You have grown a bulging cranium"),
     QT_TRANSLATE_NOOP("Sheet", "(Le: +6, Wi: +4, Ap: -6, PV: -4, To: -3)")},
    {"CheckBoxLight", QT_TRANSLATE_NOOP("Sheet", "You have become very light"),
     QT_TRANSLATE_NOOP("Sheet", "(1/10 weight, St: -6, Dx: +4, To: -6, Ap: -6, +20 speed)")},
    {"CheckBoxMusclesStiffened",
     QT_TRANSLATE_NOOP("Sheet", "Your muscles have stiffened slowing you down"),
     QT_TRANSLATE_NOOP("Sheet", "(base action cost: 1500 energy points, PV: +4, St: +2)")},
    {"CheckBoxApish", QT_TRANSLATE_NOOP("Sheet", "You look somewhat apish"),
     QT_TRANSLATE_NOOP("Sheet", "(St: +3, Le: -1, Wi: -1, Ch: -2, Ap: -3)")},
};
// The loop below runs to CorruptionBits and indexes kEffects with it, so a missing row would be
// read past the end of the array. The check compares the counts only: two rows that have changed
// places still compile, but each box would then stand for the other's bit.
static_assert(std::size(kEffects) == CorruptionBits);

// The step is also the height of a box, so the boxes touch without a gap. Box 0 starts at y = 5
// and box 17 at 5 + 17 * 18 = 311.
constexpr int kRowTop = 5;
constexpr int kRowStep = 18;

}  // namespace

void BuildCorruptionEffectsPage(TFormMain& form, QWidget* page) {
  MakeTitle(page, "LabelCorruptionEffects", QT_TRANSLATE_NOOP("Sheet", "Corruption Effects:"), 8,
            4);
  // With 18 boxes the height is 2 * 5 + 18 * 18 = 334. The last box ends at 329, which leaves the
  // same 5 pixels below as above.
  QFrame* panel = MakePanel(page, "PanelCorruptionEffects",
                            QRect(8, 22, 548, 2 * kRowTop + CorruptionBits * kRowStep));
  // The order of creation ties box i to bit i, so the boxes have to be made in table order and
  // without gaps.
  for (int i = 0; i < CorruptionBits; ++i) {
    const EffectBox& e = kEffects[i];
    MakeCheckBox(panel, e.name, e.caption, QRect(8, kRowTop + i * kRowStep, 532, kRowStep),
                 e.toolTip);
  }
  // The group is formed from the panel alone, so this call has to follow the loop that fills it.
  MakeCheckBoxGroup(panel);

  // The panel ends at x = 8 + 548 = 556, so the picture starts 10 pixels to its right, level with
  // its top edge.
  MakePicture(page, "ImageCorruptionEffects", PagePictureId::CorruptionEffects, 566, 22);

  // Like the group above, the binding gets just the panel and has to wait until the boxes exist.
  BindFields(form, Section::CorruptionEffects, panel, BlockId::CorruptionEffects);
}

}  // namespace karvel::ui
