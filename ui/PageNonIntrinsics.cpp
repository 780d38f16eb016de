// SPDX-License-Identifier: GPL-3.0-or-later
// The "Non-Intrinsics" page: how long each temporary state lasts. The panel
// holds its thirteen labels first and then the thirteen fields in element
// order; field k shows element k.
#include <QFrame>
#include <QLabel>
#include <cassert>
#include <iterator>
#include <vector>

#include "savefile/Fields.h"
#include "ui/Artwork.h"
#include "ui/FormMain.h"
#include "ui/SheetKit.h"
#include "ui/SpinEdit.h"
#include "ui/Translate.h"

namespace karvel::ui {

namespace {

struct StateField {
  const char* field;
  const char* label;
  int tab;  // also the place on screen: 0..6 down the left column, 7..12 down the right
};

// In element order (element k of the block is field k).
constexpr StateField kStates[] = {
    {"SpinEditBlind", QT_TRANSLATE_NOOP("Sheet", "Blind: "), 1},
    {"SpinEditStunned", QT_TRANSLATE_NOOP("Sheet", "Stunned:"), 10},
    {"SpinEditConfused", QT_TRANSLATE_NOOP("Sheet", "Confused:"), 2},
    {"SpinEditSlowed", QT_TRANSLATE_NOOP("Sheet", "Slowed:"), 9},
    {"SpinEditParalyzed", QT_TRANSLATE_NOOP("Sheet", "Paralyzed:"), 6},
    {"SpinEditSick", QT_TRANSLATE_NOOP("Sheet", "Sick:"), 7},
    {"SpinEditDeaf", QT_TRANSLATE_NOOP("Sheet", "Deaf:"), 3},
    {"SpinEditMute", QT_TRANSLATE_NOOP("Sheet", "Mute:"), 5},
    {"SpinEditSleeping", QT_TRANSLATE_NOOP("Sheet", "Sleeping:"), 8},
    {"SpinEditBlessed", QT_TRANSLATE_NOOP("Sheet", "Blessed:"), 11},
    {"SpinEditInvisible", QT_TRANSLATE_NOOP("Sheet", "Invisible:"), 4},
    {"SpinEditBleeding", QT_TRANSLATE_NOOP("Sheet", "Bleeding:"), 0},
    {"SpinEditSpeedBoost", QT_TRANSLATE_NOOP("Sheet", "Speed boost:"), 12},
};
constexpr int kStateCount = static_cast<int>(std::size(kStates));

const char* const kPermanentHint =
    QT_TRANSLATE_NOOP("Sheet", "-1 .. 2147483647  (-1 means permanent)");

constexpr int kLeftRows = 7;
constexpr int kEmptyRightRow = 4;  // the right column leaves its fifth row free
constexpr int kRowTop = 8;
constexpr int kRowStep = 28;
constexpr int kRowHeight = 24;
constexpr int kLabelX[] = {8, 256};
constexpr int kLabelWidth = 96;
constexpr int kFieldX[] = {108, 356};
constexpr int kFieldWidth = 120;

// Where a tab position stands on screen.
QRect Cell(int tab, const int (&x)[2], int width) {
  const int column = tab < kLeftRows ? 0 : 1;
  int row = column == 0 ? tab : tab - kLeftRows;
  if (column == 1 && row >= kEmptyRightRow) ++row;
  return QRect(x[column], kRowTop + row * kRowStep, width, kRowHeight);
}

}  // namespace

void BuildNonIntrinsicsPage(TFormMain& form, QWidget* page) {
  MakeTitle(page, "LabelNonIntrinsics", QT_TRANSLATE_NOOP("Sheet", "Non-Intrinsics:"), 8, 4);
  QFrame* panel = MakePanel(page, "PanelNonIntrinsics",
                            QRect(8, 22, 492, 2 * kRowTop + kLeftRows * kRowStep - 4));

  // Labels first, fields after them: the panel's children in this order.
  std::vector<QLabel*> labels;
  for (const StateField& s : kStates) {
    const std::string_view field = s.field;
    const QString name = QStringLiteral("Label") + Latin1(field.substr(8));  // after "SpinEdit"
    labels.push_back(MakeLabel(panel, name.toLatin1().constData(), Sheet::tr(s.label),
                               Cell(s.tab, kLabelX, kLabelWidth)));
  }
  std::vector<TSpinEdit*> byTab(kStateCount, nullptr);
  for (int k = 0; k < kStateCount; ++k) {
    const StateField& s = kStates[k];
    const FieldDef& def = FieldOfControl(s.field);
    const bool permanent = def.min == -1;
    TSpinEdit* edit =
        MakeSpinEdit(panel, s.field, def.min, def.max, Cell(s.tab, kFieldX, kFieldWidth),
                     permanent ? Sheet::tr(kPermanentHint) : QString());
    labels[static_cast<size_t>(k)]->setBuddy(edit);
    form.BindEntry(edit, permanent ? EntryRange::EffectTurns : EntryRange::Count);
    byTab[static_cast<size_t>(s.tab)] = edit;
  }
  for (int t = 1; t < kStateCount; ++t)
    QWidget::setTabOrder(byTab[static_cast<size_t>(t - 1)], byTab[static_cast<size_t>(t)]);

  MakePicture(page, "ImageNonIntrinsics", PagePictureId::NonIntrinsics, 512, 22);

  BindFields(form, Section::NonIntrinsics, panel, BlockId::NonIntrinsics);
}

}  // namespace karvel::ui
