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

namespace karvel::ui {

namespace {

struct EffectBox {
  const char* name;
  const char* caption;
  const char* toolTip;  // nullptr: none
};

// Bit i of the set is box i; the panel holds them in this order, which is
// also the tab order and the order on screen.
constexpr EffectBox kEffects[] = {
    {"CheckBoxTeleport", "Your close attunement to corrupted astral space allows teleportation",
     nullptr},
    {"CheckBoxHealFaster", "Your corrupted tissue seems to heal much faster", nullptr},
    {"CheckBoxPoisonHands", "Poison drips from your hands", nullptr},
    {"CheckBoxExhaleSulphur", "You exhale sulphur", "(Ch: -4)"},
    {"CheckBoxThorns", "You have grown thorns", "(3d3 melee damage, Dx: -2, Ap: -3)"},
    {"CheckBoxToughScales", "Your skin is covered by tough scales", "(PV: +8, Dx: -6, Ap: -4)"},
    {"CheckBoxHorns", "You have grown horns", "(+3 melee damage, Ap: -4)"},
    {"CheckBoxAntennae", "Your antennae explore the details of your environment", "(Ap: -4)"},
    {"CheckBoxTwelveEyes", "You have grown a total of 12 eyes", "(Ap: -6, Pe: +6)"},
    {"CheckBoxThinAndNimble", "You have become extremely thin and nimble", "(1/2 weight, DV: +6)"},
    {"CheckBoxUnholyAura", "You are surrounded by an unholy aura", "(Ch: -10, DV: +6)"},
    {"CheckBoxRage", "You rage", "(DV: -9, +6 melee damage)"},
    {"CheckBoxFeet2Hooves", "Your feet have been transformed into hooves",
     "(+8 kicking damage, Dx: -6)"},
    {"CheckBoxManaBattery", "You are a living mana battery", nullptr},
    {"CheckBoxBulgingCranium", "You have grown a bulging cranium",
     "(Le: +6, Wi: +4, Ap: -6, PV: -4, To: -3)"},
    {"CheckBoxLight", "You have become very light",
     "(1/10 weight, St: -6, Dx: +4, To: -6, Ap: -6, +20 speed)"},
    {"CheckBoxMusclesStiffened", "Your muscles have stiffened slowing you down",
     "(base action cost: 1500 energy points, PV: +4, St: +2)"},
    {"CheckBoxApish", "You look somewhat apish", "(St: +3, Le: -1, Wi: -1, Ch: -2, Ap: -3)"},
};
static_assert(std::size(kEffects) == CorruptionBits);

constexpr int kRowTop = 5;
constexpr int kRowStep = 18;

}  // namespace

void BuildCorruptionEffectsPage(TFormMain& form, QWidget* page) {
  MakeTitle(page, "LabelCorruptionEffects", "Corruption Effects:", 8, 4);
  QFrame* panel = MakePanel(page, "PanelCorruptionEffects",
                            QRect(8, 22, 548, 2 * kRowTop + CorruptionBits * kRowStep));
  for (int i = 0; i < CorruptionBits; ++i) {
    const EffectBox& e = kEffects[i];
    MakeCheckBox(panel, e.name, e.caption, QRect(8, kRowTop + i * kRowStep, 532, kRowStep),
                 e.toolTip);
  }
  MakeCheckBoxGroup(panel);

  MakePicture(page, "ImageCorruptionEffects", PagePictureId::CorruptionEffects, 566, 22);

  BindFields(form, Section::CorruptionEffects, panel, BlockId::CorruptionEffects);
}

}  // namespace karvel::ui
