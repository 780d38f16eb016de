// SPDX-License-Identifier: GPL-3.0-or-later
// The "Attributes & Stats" page: the attribute selectors with their two
// fields, and the fourteen stats fields. Every confirmed value is an edit
// stored at once.
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <utility>
#include <vector>

#include "savefile/Fields.h"
#include "savefile/Lists.h"
#include "ui/Access.h"
#include "ui/Artwork.h"
#include "ui/FormMain.h"
#include "ui/SheetKit.h"
#include "ui/SpinEdit.h"
#include "ui/Translate.h"

namespace karvel::ui {

namespace {

constexpr int kAttributeCount = AttributeCount;

// The attribute row: two selectors that always show the same attribute, each
// with the field that edits its element.
class AttributesController : public QObject {
 public:
  // The panel is the QObject parent and deletes the controller, so the page keeps no owner for it.
  // The fields are created before the connections and bindings below, which need their pointers.
  AttributesController(TFormMain& form, QFrame* panel) : QObject(panel), form_(form) {
    ComboBoxAttributeName = MakeList(panel, "ComboBoxAttributeName", lists::Attributes(),
                                     QRect(8, kTop, 128, kHeight), kAttributeCount, true);
    SpinEditAttributeValue = MakeNumber(panel, "SpinEditAttributeValue", 142);
    ComboBoxMaxAttributeName = MakeList(panel, "ComboBoxMaxAttributeName", lists::MaxAttributes(),
                                        QRect(236, kTop, 150, kHeight), kAttributeCount, true);
    SpinEditMaxAttributeValue = MakeNumber(panel, "SpinEditMaxAttributeValue", 392);

    // A selector takes the focus on click, key and wheel alike, so the
    // field being edited is confirmed (and its value stored for the
    // attribute it was typed for) before the selector changes.
    for (QComboBox* selector : {ComboBoxAttributeName, ComboBoxMaxAttributeName})
      selector->setFocusPolicy(Qt::WheelFocus);
    // The selectors have no label beside them, so they need a spoken name of their own.
    ComboBoxAttributeName->setAccessibleName(Sheet::tr("Attribute to edit"));
    ComboBoxMaxAttributeName->setAccessibleName(Sheet::tr("Maximum attribute to edit"));
    NameAfterSelector(SpinEditAttributeValue, ComboBoxAttributeName);
    NameAfterSelector(SpinEditMaxAttributeValue, ComboBoxMaxAttributeName);

    // QComboBox sends activated only for a choice of the user, not for setCurrentIndex. Each
    // handler can therefore move the other selector, and Show can reset both, without starting a
    // handler. A choice of the same attribute again is also sent and reads its value afresh.
    connect(ComboBoxAttributeName, &QComboBox::activated, this,
            &AttributesController::ComboBoxAttributeNameChange);
    connect(ComboBoxMaxAttributeName, &QComboBox::activated, this,
            &AttributesController::ComboBoxMaxAttributeNameChange);
    form.BindEntry(SpinEditAttributeValue, EntryRange::Attribute);
    form.BindEntry(SpinEditMaxAttributeValue, EntryRange::Attribute);
    // Leaving a field is what stores it. The exit step asks the selector for its index at that
    // moment, so it must run while the selector still shows the attribute the value was typed for.
    form.BindExit(SpinEditAttributeValue, [this] { SpinEditAttributeValueExit(); });
    form.BindExit(SpinEditMaxAttributeValue, [this] { SpinEditMaxAttributeValueExit(); });
  }

  // After a load or a save both selectors return to the first attribute.
  void Show() {
    // Setting the index sends no activated signal, so both values are read and shown here
    // explicitly.
    ComboBoxAttributeName->setCurrentIndex(0);
    ShowValue(SpinEditAttributeValue, Read(form_.File(), Attribute(0, false)));
    ComboBoxMaxAttributeName->setCurrentIndex(0);
    ShowValue(SpinEditMaxAttributeValue, Read(form_.File(), Attribute(0, true)));
  }

  // Choosing attribute 3 here shows its value, moves the maximum selector to 3 and shows that
  // maximum too. Both numbers are read from the open file, so an edit not yet stored would be lost
  // from view.
  void ComboBoxAttributeNameChange() {
    const int i = ComboBoxAttributeName->currentIndex();
    // A combo box without a current item reports -1, which must not reach Attribute.
    if (!IsAttribute(i)) return;
    ShowValue(SpinEditAttributeValue, Read(form_.File(), Attribute(i, false)));
    ComboBoxMaxAttributeName->setCurrentIndex(i);
    ShowValue(SpinEditMaxAttributeValue, Read(form_.File(), Attribute(i, true)));
  }

  // The mirror of the handler above, with the maximum selector leading.
  void ComboBoxMaxAttributeNameChange() {
    const int i = ComboBoxMaxAttributeName->currentIndex();
    if (!IsAttribute(i)) return;
    ShowValue(SpinEditMaxAttributeValue, Read(form_.File(), Attribute(i, true)));
    ComboBoxAttributeName->setCurrentIndex(i);
    ShowValue(SpinEditAttributeValue, Read(form_.File(), Attribute(i, false)));
  }

  void SpinEditAttributeValueExit() {
    const int i = ComboBoxAttributeName->currentIndex();
    Store(SpinEditAttributeValue, i, false);
  }

  void SpinEditMaxAttributeValueExit() {
    const int i = ComboBoxMaxAttributeName->currentIndex();
    Store(SpinEditMaxAttributeValue, i, true);
  }

  QComboBox* ComboBoxAttributeName = nullptr;
  TSpinEdit* SpinEditAttributeValue = nullptr;
  QComboBox* ComboBoxMaxAttributeName = nullptr;
  TSpinEdit* SpinEditMaxAttributeValue = nullptr;

 private:
  static constexpr int kTop = 9;
  static constexpr int kHeight = 24;

  // Guards each index that comes from a selector: Attribute dereferences what AttributeField
  // returns without testing it for null.
  static bool IsAttribute(int i) { return i >= 0 && i < kAttributeCount; }

  // The name serves both as the control's name and as the key for its limits in the catalogue. The
  // selectors end at 136 and 386, so x at 142 and 392 leaves a gap of 6.
  TSpinEdit* MakeNumber(QFrame* panel, const char* name, int x) {
    const FieldDef& def = FieldOfControl(name);
    return MakeSpinEdit(panel, name, def.min, def.max, QRect(x, kTop, 56, kHeight));
  }

  // The catalogue field of an attribute's value or maximum.
  static FieldRef Attribute(int i, bool max) { return FieldRef::Of(*AttributeField(i, max)); }

  // The exit step of an attribute field: limit the text, then store it as
  // the attribute's edit (none when no attribute is chosen).
  void Store(TSpinEdit* edit, int i, bool max) {
    // The step may change the number, so it has to run before Value is read. The braces around the
    // value make a narrowing conversion a compile error. The message section is cleared even when
    // no attribute is chosen and nothing is stored.
    edit->ExitStep();
    if (IsAttribute(i)) form_.Edit(Attribute(i, max), int64_t{edit->Value()});
    form_.ClearMessageSection();
  }

  TFormMain& form_;
};

// One stats field. `field` is the control's name and its key in the catalogue, and must begin with
// the eight letters of "SpinEdit", because the label's name is cut from it. `entry` is the range
// handed to BindEntry.
struct StatRow {
  const char* field;
  const char* label;
  EntryRange entry;
};

using E = EntryRange;
// In tab order: down the left column, then down the right one.
constexpr StatRow kStatsLeft[] = {
    {"SpinEditLevel", QT_TRANSLATE_NOOP("Sheet", "Level:"), E::Level},
    {"SpinEditExperience", QT_TRANSLATE_NOOP("Sheet", "Experience:"), E::Count},
    {"SpinEditHP", QT_TRANSLATE_NOOP("Sheet", "HP:"), E::Count},
    {"SpinEditMaxHP", QT_TRANSLATE_NOOP("Sheet", "\"Max. HP\":"), E::Count},
    {"SpinEditPP", QT_TRANSLATE_NOOP("Sheet", "PP:"), E::Count},
    {"SpinEditMaxPP", QT_TRANSLATE_NOOP("Sheet", "\"Max. PP\":"), E::Count},
    {"SpinEditSpeed", QT_TRANSLATE_NOOP("Sheet", "Speed:"), E::Count},
};
// The panel's height is reckoned from the left column, so this one must not have more rows than
// that; both have seven now.
constexpr StatRow kStatsRight[] = {
    {"SpinEditTurnsHP", QT_TRANSLATE_NOOP("Sheet", "Turns needed to heal 1 HP:"),
     E::RegenerationTurns},
    {"SpinEditTurnsPP", QT_TRANSLATE_NOOP("Sheet", "Turns needed to regenerate 1 PP:"),
     E::RegenerationTurns},
    {"SpinEditSatiation", QT_TRANSLATE_NOOP("Sheet", "Satiation Level:"), E::Count},
    {"SpinEditAlcohol", QT_TRANSLATE_NOOP("Sheet", "Alcohol level:"), E::Count},
    {"SpinEditCorruption", QT_TRANSLATE_NOOP("Sheet", "Corruption:"), E::Count},
    {"SpinEditCompanionsKilled", QT_TRANSLATE_NOOP("Sheet", "Companions killed:"), E::Count},
    {"SpinEditAlignment", QT_TRANSLATE_NOOP("Sheet", "Alignment:"), E::Alignment},
};

// Only marked here and translated when the field is built. The limits in this text are fixed,
// while those of the field come from the catalogue, so a change of one calls for a change of the
// other.
const char* const kAlignmentHint = QT_TRANSLATE_NOOP(
    "Sheet", "-10000 .. 10000  (Negative for Chaotic; 0 for Neutral=; positive for Lawful)");

constexpr int kRowTop = 8;
constexpr int kRowStep = 28;
constexpr int kRowHeight = 24;

// One labelled field; the label is named after the field ("LabelLevel").
TSpinEdit* MakeStatField(TFormMain& form, QFrame* panel, const StatRow& row, int index, int labelX,
                         int labelWidth, int fieldX) {
  // Row 0 starts at 8 and row 6 at 8 + 6 * 28 = 176, with 4 pixels between rows.
  const int y = kRowTop + index * kRowStep;
  const std::string_view field = row.field;
  // "SpinEditTurnsHP" gives "TurnsHP" and so "LabelTurnsHP". A name shorter than eight letters
  // would make substr throw.
  const QString labelName = QStringLiteral("Label") + Latin1(field.substr(8));  // after "SpinEdit"
  const FieldDef& def = FieldOfControl(field);
  const QString hint = field == "SpinEditAlignment" ? Sheet::tr(kAlignmentHint) : QString();
  TSpinEdit* edit =
      MakeSpinEdit(panel, row.field, def.min, def.max, QRect(fieldX, y, 112, kRowHeight), hint);
  // The bytes of toLatin1 live in a temporary until this statement ends, so the pointer to them is
  // good only during the call.
  QLabel* label = MakeLabel(panel, labelName.toLatin1().constData(), Sheet::tr(row.label),
                            QRect(labelX, y, labelWidth, kRowHeight));
  label->setBuddy(edit);
  form.BindEntry(edit, row.entry);
  return edit;
}

}  // namespace

void BuildAttributesPage(TFormMain& form, QWidget* page) {
  MakeTitle(page, "LabelAttributes", QT_TRANSLATE_NOOP("Sheet", "Attributes:"), 8, 4);
  QFrame* attributesPanel = MakePanel(page, "PanelAttributes", QRect(8, 22, 458, 42));
  auto* attributes = new AttributesController(form, attributesPanel);

  MakePicture(page, "ImageAttributesStats", PagePictureId::AttributesStats, 569, 4);

  MakeTitle(page, "LabelStats", QT_TRANSLATE_NOOP("Sheet", "Stats:"), 8, 74);
  // With 7 rows the panel is 2 * 8 + 7 * 28 - 4 = 208 high. The last row ends at 200, which leaves
  // the same 8 pixels below as above.
  const int rows = static_cast<int>(std::size(kStatsLeft));
  QFrame* statsPanel =
      MakePanel(page, "PanelStats", QRect(8, 92, 593, 2 * kRowTop + rows * kRowStep - 4));

  std::vector<TSpinEdit*> statsFields;
  for (int r = 0; r < rows; ++r)
    statsFields.push_back(MakeStatField(form, statsPanel, kStatsLeft[r], r, 8, 92, 104));
  for (int r = 0; r < static_cast<int>(std::size(kStatsRight)); ++r)
    statsFields.push_back(MakeStatField(form, statsPanel, kStatsRight[r], r, 236, 230, 472));

  // Each call orders just one pair, so the chain is built link by link: from the maximum attribute
  // field to Level, down to Speed, then over to the right column and down to Alignment. The order
  // of statsFields is thus the tab order.
  QWidget* previous = attributes->SpinEditMaxAttributeValue;
  for (TSpinEdit* edit : statsFields) {
    QWidget::setTabOrder(previous, edit);
    previous = edit;
  }

  // The attribute fields show whichever attribute is chosen, so their section has its own Show,
  // while each stats field stands for one fixed field and goes through BindFields. The captured
  // pointer is good as long as the attributes panel, its parent, exists.
  form.RegisterSection(Section::Attributes, [attributes] { attributes->Show(); });
  BindFields(form, Section::Stats, statsPanel, BlockId::Stats);
}

}  // namespace karvel::ui
