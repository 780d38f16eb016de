// SPDX-License-Identifier: GPL-3.0-or-later
// The "Background & Elapsed Time" page: lists and fields, each showing one
// field of the catalogue and storing the user's edit of it at once.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "savefile/Fields.h"
#include "savefile/Lists.h"
#include "ui/FormMain.h"
#include "ui/SheetKit.h"
#include "ui/SpinEdit.h"
#include "ui/Translate.h"

namespace karvel::ui {

namespace {

// Rows lie 28 pixels apart and are 24 high, which leaves a gap of 4 between two fields. Both panel
// heights below rely on this: they subtract 4 because no gap follows the last row.
constexpr int kRowTop = 8;
constexpr int kRowStep = 28;
constexpr int kRowHeight = 24;

// Counts rows from 0 in panel coordinates: row 0 starts at y = 8, row 6 at 8 + 6 * 28 = 176.
int RowY(int row) {
  return kRowTop + row * kRowStep;
}

// Cuts the prefix off by its length without comparing it, so the control's name has to begin with
// that prefix: "ComboBoxRace" with "ComboBox" gives "LabelRace".
QString LabelName(std::string_view control, std::string_view prefix) {
  return QStringLiteral("Label") + Latin1(control.substr(prefix.size()));
}

QLabel* FieldLabel(QWidget* panel, std::string_view control, std::string_view prefix,
                   const char* text, const QRect& geometry, QWidget* buddy) {
  // The temporary byte array behind constData() lives until MakeLabel has returned, which is long
  // enough for the call but no longer.
  QLabel* label = MakeLabel(panel, LabelName(control, prefix).toLatin1().constData(),
                            Sheet::tr(text), geometry);
  label->setBuddy(buddy);
  return label;
}

// The control name does three jobs: it finds the field's definition, names the list and, with its
// prefix replaced, names the label.
struct ListRow {
  const char* control;
  const char* label;
  int rows;
};
// Left column, tab 0 to 5.
constexpr ListRow kLists[] = {
    {"ComboBoxRace", QT_TRANSLATE_NOOP("Sheet", "Race:"), 10},
    {"ComboBoxClass", QT_TRANSLATE_NOOP("Sheet", "Class:"), 20},
    {"ComboBoxSex", QT_TRANSLATE_NOOP("Sheet", "Sex:"), 2},
    {"ComboBoxEyeColor", QT_TRANSLATE_NOOP("Sheet", "Eye Color:"), 14},
    {"ComboBoxHairColor", QT_TRANSLATE_NOOP("Sheet", "Hair Color:"), 11},
    {"ComboBoxComplexion", QT_TRANSLATE_NOOP("Sheet", "Complexion:"), 8},
};

// A null unit means that no unit label is made. A row that sets unit has to set unitName and
// unitTip as well, because both are then used without a test of their own.
struct NumberRow {
  const char* control;
  const char* label;
  EntryRange entry;
  const char* unit = nullptr;
  const char* unitName = nullptr;
  const char* unitTip = nullptr;
};
using E = EntryRange;
// Right column, tab 6 to 11; the month list (tab 12) follows them.
constexpr NumberRow kNumbers[] = {
    {"SpinEditHeight", QT_TRANSLATE_NOOP("Sheet", "Height:"), E::Count, "cm", "LabelHeightUnit",
     QT_TRANSLATE_NOOP("Sheet", "1 cm = 0.393 in")},
    {"SpinEditWeight", QT_TRANSLATE_NOOP("Sheet", "Weight:"), E::Count, "kg", "LabelWeightUnit",
     QT_TRANSLATE_NOOP("Sheet", "1 kg = 2.2046 lb")},
    {"SpinEditAge", QT_TRANSLATE_NOOP("Sheet", "Age:"), E::Count},
    {"SpinEditUnnaturalAge", QT_TRANSLATE_NOOP("Sheet", "Unnatural Age:"), E::Count},
    {"SpinEditScars", QT_TRANSLATE_NOOP("Sheet", "Scars:"), E::Count},
    {"SpinEditBirthdayDay", QT_TRANSLATE_NOOP("Sheet", "Birthday / Day:"), E::DayOfMonth},
};

// The bounds of the spin edit come from the field's definition; entry is separate and goes to
// BindEntry.
struct TimeRow {
  const char* control;
  const char* label;
  EntryRange entry;
  const char* hint;  // null: "min .. max"
};
constexpr TimeRow kTimes[] = {
    {"SpinEditYears", QT_TRANSLATE_NOOP("Sheet", "Years:"), E::Years, "0 .. ?"},
    {"SpinEditDays", QT_TRANSLATE_NOOP("Sheet", "Days:"), E::DayOfYear, nullptr},
    {"SpinEditHours", QT_TRANSLATE_NOOP("Sheet", "Hours:"), E::Hour, nullptr},
    {"SpinEditMinutes", QT_TRANSLATE_NOOP("Sheet", "Minutes:"), E::MinuteOrSecond, nullptr},
    {"SpinEditSeconds", QT_TRANSLATE_NOOP("Sheet", "Seconds:"), E::MinuteOrSecond, nullptr},
};

void BuildBackground(TFormMain& form, QWidget* page) {
  MakeTitle(page, "LabelBackground", QT_TRANSLATE_NOOP("Sheet", "Background:"), 8, 4);
  // Six number rows and the month make 7, so the panel is 2 * 8 + 7 * 28 - 4 = 208 high and leaves
  // 8 pixels under the last row, which ends at 200. The right column sets this height; the left
  // one has room for one more list, not for two.
  const int rows = static_cast<int>(std::size(kNumbers)) + 1;
  QFrame* panel =
      MakePanel(page, "PanelBackground", QRect(8, 22, 426, 2 * kRowTop + rows * kRowStep - 4));

  // Qt tabs through widgets in order of creation unless told otherwise, so the lists have to be
  // made before the numbers and the month last.
  for (int r = 0; r < static_cast<int>(std::size(kLists)); ++r) {
    const ListRow& row = kLists[r];
    const FieldDef& def = FieldOfControl(row.control);
    QComboBox* list =
        MakeList(panel, row.control, def.items, QRect(82, RowY(r), 106, kRowHeight), row.rows);
    FieldLabel(panel, row.control, "ComboBox", row.label, QRect(4, RowY(r), 74, kRowHeight), list);
  }

  constexpr int kLabelX = 194, kLabelWidth = 104, kFieldX = 302, kFieldWidth = 100;
  for (int r = 0; r < static_cast<int>(std::size(kNumbers)); ++r) {
    const NumberRow& row = kNumbers[r];
    const FieldDef& def = FieldOfControl(row.control);
    TSpinEdit* edit = MakeSpinEdit(panel, row.control, def.min, def.max,
                                   QRect(kFieldX, RowY(r), kFieldWidth, kRowHeight));
    FieldLabel(panel, row.control, "SpinEdit", row.label,
               QRect(kLabelX, RowY(r), kLabelWidth, kRowHeight), edit);
    // The unit stands 3 pixels right of its field, at x = 302 + 100 + 3 = 405, and ends at 423,
    // just inside the panel's width of 426.
    if (row.unit) {
      QLabel* unit = MakeLabel(panel, row.unitName, Sheet::tr(row.unit),
                               QRect(kFieldX + kFieldWidth + 3, RowY(r), 18, kRowHeight),
                               Qt::AlignLeft | Qt::AlignVCenter);
      unit->setToolTip(Sheet::tr(row.unitTip));
    }
    form.BindEntry(edit, row.entry);
  }
  // Rows count from 0, so the month takes row 6, directly below the day of birth in row 5.
  const int monthRow = rows - 1;
  QComboBox* month =
      MakeList(panel, "ComboBoxBirthdayMonth", FieldOfControl("ComboBoxBirthdayMonth").items,
               QRect(kFieldX, RowY(monthRow), 106, kRowHeight));
  FieldLabel(panel, "ComboBoxBirthdayMonth", "ComboBox",
             QT_TRANSLATE_NOOP("Sheet", "Birthday / Month:"),
             QRect(kLabelX, RowY(monthRow), kLabelWidth, kRowHeight), month);

  // BindFields is handed the panel and no list of controls, so the panel has to be complete before
  // this call.
  BindFields(form, Section::Background, panel, BlockId::Background);
}

void BuildElapsedTime(TFormMain& form, QWidget* page) {
  MakeTitle(page, "LabelElapsedTime", QT_TRANSLATE_NOOP("Sheet", "Elapsed Time:"), 440, 4);
  // Five rows give a height of 2 * 8 + 5 * 28 - 4 = 152, with the last field ending at 144.
  const int rows = static_cast<int>(std::size(kTimes));
  QFrame* panel =
      MakePanel(page, "PanelElapsedTime", QRect(440, 22, 161, 2 * kRowTop + rows * kRowStep - 4));
  for (int r = 0; r < rows; ++r) {
    const TimeRow& row = kTimes[r];
    const FieldDef& def = FieldOfControl(row.control);
    // These fields keep their hint for the status line only: no tooltip.
    TSpinEdit* edit =
        MakeSpinEdit(panel, row.control, def.min, def.max, QRect(62, RowY(r), 95, kRowHeight),
                     row.hint ? Sheet::tr(row.hint) : QString(), false);
    FieldLabel(panel, row.control, "SpinEdit", row.label, QRect(4, RowY(r), 54, kRowHeight), edit);
    form.BindEntry(edit, row.entry);
  }

  BindFields(form, Section::ElapsedTime, panel, BlockId::ElapsedTime);
}

}  // namespace

// The background panel is built first, so Tab passes through it before it reaches the elapsed
// time.
void BuildBackgroundPage(TFormMain& form, QWidget* page) {
  BuildBackground(form, page);
  BuildElapsedTime(form, page);
}

}  // namespace karvel::ui
