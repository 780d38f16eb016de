// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PageEquipment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "savefile/FieldAccess.h"
#include "savefile/Lists.h"
#include "ui/Artwork.h"
#include "ui/FormMain.h"
#include "ui/SheetKit.h"
#include "ui/SpinEdit.h"
#include "ui/Translate.h"
#include "ui/UndoHandOff.h"

namespace karvel::ui {

namespace {

// This is the largest int32_t. MakeNumber gives it to each number field as the upper bound, and
// ApplyItemLayout uses it again when it changes the lower one.
constexpr int32_t kCountMax = 2147483647;

// The panel on the page; everything below is in panel coordinates.
constexpr int kPanelX = 8;
constexpr int kPanelY = 22;
// The lists end at kFieldX + kListWidth = 140 + 320 = 460, which leaves 10 pixels to the panel's
// right edge.
constexpr int kPanelWidth = 470;
// The lowest control is the poison field: it starts at 292 and is 24 high, so it ends at 316,
// inside the 326. Another row in either column needs a taller panel.
constexpr int kPanelHeight = 326;

constexpr int kRowHeight = 24;
// Rows are 24 high, so a step of 28 leaves 4 pixels between them.
constexpr int kRowStep = 28;
constexpr int kUpperTop = 8;
constexpr int kLabelX = 4;
constexpr int kLabelWidth = 132;
constexpr int kFieldX = 140;
constexpr int kNumberWidth = 96;
constexpr int kListWidth = 320;

// The upper part's last row ends at UpperY(3) + kRowHeight = 92 + 24 = 116. The line takes 122 to
// 126 and the lower part starts at 132, so a fifth upper row would have to move both constants.
constexpr int kLineY = 122;
constexpr int kLowerTop = 132;
// The number fields end at 140 + 96 = 236, so the column line fits between them and the right
// column at 252.
constexpr int kColumnLineX = 242;
constexpr int kRightX = 252;
constexpr int kCheckBoxTop = 160;
constexpr int kCheckBoxStep = 21;

// The navigation buttons are children of the page, so this is a page coordinate: the panel ends at
// 8 + 470 = 478, and the buttons start 8 pixels after it.
constexpr int kButtonX = 486;
constexpr int kButtonWidth = 28;
constexpr int kButtonHeight = 26;

// Rows count from 0: UpperY(3) is 8 + 3 * 28 = 92.
int UpperY(int row) {
  return kUpperTop + row * kRowStep;
}
int LowerY(int row) {
  return kLowerTop + row * kRowStep;
}

// The views point at the table's own characters, so the table must outlive them. The table's order
// is kept, which is what lets a list position serve as a table index in SelectCode and in the
// change handlers.
std::vector<std::string_view> Texts(const CodeTable& table) {
  std::vector<std::string_view> texts;
  texts.reserve(table.size());
  for (const CodeEntry& e : table) texts.push_back(e.text);
  return texts;
}

// Keeps the same order as Texts, so that entry i here is the code of entry i in the visible list.
std::vector<std::string_view> Codes(const CodeTable& table) {
  std::vector<std::string_view> codes;
  codes.reserve(table.size());
  for (const CodeEntry& e : table) codes.push_back(e.code);
  return codes;
}

// Makes one byte of each UTF-16 unit. toLatin1 has no defined result for characters above 0xFF, so
// this relies on NameValidator having kept them out. The size is passed along, so the copy does
// not depend on a terminating zero.
std::string ToLatin1(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The name field holds single-byte characters: anything outside Latin-1
// (and the zero character, which would end the name) cannot be stored, so it
// is refused in the box and what the box shows is what the record holds.
class NameValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Returning Invalid makes the line edit refuse the change. U+00E9 (233) passes and U+20AC does
  // not; a character outside the basic plane arrives as two surrogates, both above 0xFF, and is
  // refused as well. An empty text is Acceptable, so a name can be cleared.
  State validate(QString& input, int& /*pos*/) const override {
    for (const QChar c : input)
      if (c.unicode() == 0 || c.unicode() > 0xFF) return Invalid;
    return Acceptable;
  }
};

// The text is translated here, at run time. Callers wrap the literal in QT_TRANSLATE_NOOP with the
// context "Sheet" so that the translation tools find it, since they cannot see through the
// variable passed to tr.
QLabel* FrontLabel(QWidget* panel, const char* name, const char* text, int y) {
  return MakeLabel(panel, name, Sheet::tr(text), QRect(kLabelX, y, kLabelWidth, kRowHeight));
}

}  // namespace

// The order of the steps matters. The panel must exist before the two parts are built into it, the
// upper part's number fields must exist before BuildLowerPart lists them in numbers_, and
// SetTabOrder needs all the controls. The object is a child of the page and is deleted with it.
TEquipmentPage::TEquipmentPage(TFormMain& form, QWidget* page) : QObject(page), form_(form) {
  setObjectName(QStringLiteral("EquipmentPage"));
  MakeTitle(page, "LabelEquipment", QT_TRANSLATE_NOOP("Sheet", "Equipment:"), 8, 4);
  PanelEquipment =
      MakePanel(page, "PanelEquipment", QRect(kPanelX, kPanelY, kPanelWidth, kPanelHeight));
  BuildUpperPart();
  BuildLowerPart();
  BuildNavigation(page);
  SetTabOrder();
}

// ---------------------------------------------------------------- building

void TEquipmentPage::BuildUpperPart() {
  QFrame* panel = PanelEquipment;

  // Row 0: the object.
  LabelObject =
      FrontLabel(panel, "LabelObjecName", QT_TRANSLATE_NOOP("Sheet", "Object:"), UpperY(0));
  const auto objectTexts = Texts(ObjectTable());
  ComboBoxObjectName = MakeList(panel, "ComboBoxObjectName", objectTexts,
                                QRect(kFieldX, UpperY(0), kListWidth, kRowHeight), 25);
  LabelObject->setBuddy(ComboBoxObjectName);

  // Row 1: the item's own name, or the monster or spell the item stands for.
  LabelName = FrontLabel(panel, "LabelName", QT_TRANSLATE_NOOP("Sheet", "Name:"), UpperY(1));
  LabelType = FrontLabel(panel, "LabelType", QT_TRANSLATE_NOOP("Sheet", "Type:"), UpperY(1));
  EditName = new QLineEdit(panel);
  EditName->setObjectName(QStringLiteral("EditName"));
  EditName->setGeometry(kFieldX, UpperY(1), kListWidth, kRowHeight);
  // The limit counts characters, and ToLatin1 turns each into one byte, so a full box gives
  // exactly ItemNameSize bytes.
  EditName->setMaxLength(static_cast<int>(ItemNameSize));
  EditName->setValidator(new NameValidator(EditName));
  InstallUndoHandOff(EditName);
  LabelName->setBuddy(EditName);
  const auto monsterTexts = Texts(MonsterTable());
  // This list, the spellbook list and EditName share one place. ApplyItemLayout decides which of
  // them is in sight.
  ComboBoxMonsterType = MakeList(panel, "ComboBoxMonsterType", monsterTexts,
                                 QRect(kFieldX, UpperY(1), kListWidth, kRowHeight), 23);
  const auto spellbookTexts = Texts(SpellbookTable());
  ComboBoxEquipmentSpellbookType = MakeList(panel, "ComboBoxEquipmentSpellbookType", spellbookTexts,
                                            QRect(kFieldX, UpperY(1), kListWidth, kRowHeight), 23);

  // Row 2: how many of the object the record stands for.
  LabelInstances =
      FrontLabel(panel, "LabelInstances", QT_TRANSLATE_NOOP("Sheet", "Instances:"), UpperY(2));
  // The minimum of 0 also makes BindNumber treat the field as a count, because it tests for a
  // negative minimum.
  SpinEditInstances = MakeNumber("SpinEditInstances", ItemField::Instances, 0,
                                 QRect(kFieldX, UpperY(2), kNumberWidth, kRowHeight));
  LabelInstances->setBuddy(SpinEditInstances);

  // Row 3: what the modifier, read count or charge means for this kind.
  LabelTimesRead = FrontLabel(panel, "LabelTimesRead",
                              QT_TRANSLATE_NOOP("Sheet", "Times it can be read:"), UpperY(3));
  LabelCharge = FrontLabel(panel, "LabelCharge", QT_TRANSLATE_NOOP("Sheet", "Charge:"), UpperY(3));
  LabelSpeed2 = FrontLabel(panel, "LabelSpeed2", QT_TRANSLATE_NOOP("Sheet", "Speed:"), UpperY(3));
  // The attribute list stands where the other kinds of item have a label. It is indented by 20 and
  // narrowed by 20, so it ends at 136 like the labels do.
  ComboBoxAttributeModified =
      MakeList(panel, "ComboBoxAttributeModified", lists::Attributes(),
               QRect(kLabelX + 20, UpperY(3), kLabelWidth - 20, kRowHeight), 9);
  // The minimum given here is a starting value: ApplyItemLayout sets the one that suits the item's
  // kind. The choice between modifier and count range in BindNumber is made once, from this value,
  // and does not follow later changes.
  SpinEditModifierOrReadTimes =
      MakeNumber("SpinEditModifierOrReadTimes", ItemField::ModifierOrReadTimes, ItemModifierMin,
                 QRect(kFieldX, UpperY(3), kNumberWidth, kRowHeight));
  SpinEditCharge = MakeNumber("SpinEditCharge", ItemField::Charge, 0,
                              QRect(kFieldX, UpperY(3), kNumberWidth, kRowHeight));
  LabelCharge->setBuddy(SpinEditCharge);
  // The type lists share the "Type:" label; the modifier field's name is set
  // with the label that is shown beside it (ApplyItemLayout).
  LabelType->setBuddy(ComboBoxMonsterType);
  ComboBoxMonsterType->setAccessibleName(Sheet::tr("Type of monster"));
  ComboBoxEquipmentSpellbookType->setAccessibleName(Sheet::tr("Type of spellbook"));
  ComboBoxAttributeModified->setAccessibleName(Sheet::tr("Attribute modified"));
  // currentIndexChanged also fires when the program sets the list, unlike the activated signal
  // used for storing. The accessible name therefore follows the attribute when another item is
  // loaded too.
  connect(ComboBoxAttributeModified, &QComboBox::currentIndexChanged, this,
          &TEquipmentPage::NameModifierField);

  // The code lists, never shown: each follows the position of its visible
  // list. The codes themselves are read from the code tables.
  const auto objectCodes = Codes(ObjectTable());
  const auto monsterCodes = Codes(MonsterTable());
  const auto spellbookCodes = Codes(SpellbookTable());
  ComboBoxObjectIndex = MakeList(panel, "ComboBoxObjectIndex", objectCodes, QRect(0, 0, 40, 20));
  ComboBoxMonsterIndex = MakeList(panel, "ComboBoxMonsterIndex", monsterCodes, QRect(0, 0, 40, 20));
  ComboBoxEquipmentSpellbookIndex =
      MakeList(panel, "ComboBoxEquipmentSpellbookIndex", spellbookCodes, QRect(0, 0, 40, 20));
  // The code lists must stay out of sight and out of the focus chain, as they lie in the panel's
  // corner over other controls.
  for (QComboBox* codes :
       {ComboBoxObjectIndex, ComboBoxMonsterIndex, ComboBoxEquipmentSpellbookIndex}) {
    codes->setFocusPolicy(Qt::NoFocus);
    codes->hide();
  }

  // activated comes from a choice of the user, not from setCurrentIndex. This keeps SelectCode and
  // LoadItemControls from writing to the record while they merely show it; with
  // currentIndexChanged each display of an item would store values.
  connect(ComboBoxObjectName, &QComboBox::activated, this,
          &TEquipmentPage::ComboBoxObjectNameChange);
  // textEdited is not sent for setText, so the name that LoadItemControls puts in the box is not
  // stored.
  connect(EditName, &QLineEdit::textEdited, this, &TEquipmentPage::EditNameChange);
  connect(ComboBoxMonsterType, &QComboBox::activated, this,
          &TEquipmentPage::ComboBoxMonsterTypeChange);
  connect(ComboBoxEquipmentSpellbookType, &QComboBox::activated, this,
          &TEquipmentPage::ComboBoxEquipmentSpellbookTypeChange);
  connect(ComboBoxAttributeModified, &QComboBox::activated, this,
          &TEquipmentPage::ComboBoxAttributeModifiedChange);
}

void TEquipmentPage::BuildLowerPart() {
  QFrame* panel = PanelEquipment;

  auto* across = new QFrame(panel);
  across->setObjectName(QStringLiteral("BevelEquipmentAcross"));
  across->setFrameShape(QFrame::HLine);
  across->setFrameShadow(QFrame::Sunken);
  across->setGeometry(4, kLineY, kPanelWidth - 8, 4);
  auto* down = new QFrame(panel);
  down->setObjectName(QStringLiteral("BevelEquipmentDown"));
  down->setFrameShape(QFrame::VLine);
  down->setFrameShadow(QFrame::Sunken);
  // The line runs from 126 for 326 - 122 - 8 = 196 pixels, so it ends at 322, just above the
  // panel's lower edge.
  down->setGeometry(kColumnLineX, kLineY + 4, 4, kPanelHeight - kLineY - 8);

  struct ModifierRow {
    const char* field;
    const char* label;
    const char* text;
    ItemField record;
  };
  static constexpr ModifierRow kModifiers[] = {
      {"SpinEditPVModifier", "LabelPVModifier", QT_TRANSLATE_NOOP("Sheet", "PV Modifier:"),
       ItemField::PVModifier},
      {"SpinEditDVModifier", "LabelDVModifier", QT_TRANSLATE_NOOP("Sheet", "DV Modifier:"),
       ItemField::DVModifier},
      {"SpinEditMeleeHitBonus", "LabelMeleeHitBonus",
       QT_TRANSLATE_NOOP("Sheet", "Melee hit bonus:"), ItemField::MeleeHitBonus},
      {"SpinEditMeleeDamageBonus", "LabelMeleeDamageBonus",
       QT_TRANSLATE_NOOP("Sheet", "Melee damage bonus:"), ItemField::MeleeDamageBonus},
      {"SpinEditMissileHitBonus", "LabelMissileHitBonus",
       QT_TRANSLATE_NOOP("Sheet", "Missile hit bonus:"), ItemField::MissileHitBonus},
      {"SpinEditMissileDamageBonus", "LabelMissileDamageBonus",
       QT_TRANSLATE_NOOP("Sheet", "Missile damage bonus:"), ItemField::MissileDamageBonus},
  };
  // The targets stand in the same order as kModifiers, since the loop pairs them by index. A new
  // row needs an entry in both arrays, a higher loop limit and an entry in numbers_.
  TSpinEdit** const targets[] = {&SpinEditPVModifier,      &SpinEditDVModifier,
                                 &SpinEditMeleeHitBonus,   &SpinEditMeleeDamageBonus,
                                 &SpinEditMissileHitBonus, &SpinEditMissileDamageBonus};
  for (int r = 0; r < 6; ++r) {
    const ModifierRow& row = kModifiers[r];
    QLabel* label = FrontLabel(panel, row.label, row.text, LowerY(r));
    TSpinEdit* edit = MakeNumber(row.field, row.record, ItemModifierMin,
                                 QRect(kFieldX, LowerY(r), kNumberWidth, kRowHeight));
    label->setBuddy(edit);
    *targets[r] = edit;
  }

  ComboBoxBlessingState = MakeList(panel, "ComboBoxBlessingState", lists::BlessingStates(),
                                   QRect(kRightX, LowerY(0), 112, kRowHeight), 4);
  ComboBoxBlessingState->setAccessibleName(Sheet::tr("Blessing"));
  connect(ComboBoxBlessingState, &QComboBox::activated, this,
          &TEquipmentPage::ComboBoxBlessingStateChange);

  struct FlagRow {
    const char* name;
    const char* caption;
    ItemField field;
    QCheckBox** target;
  };
  // This table holds addresses of members of this page object, so it must not be static: a second
  // page would then fill in the first one's pointers.
  const FlagRow kFlags[] = {
      {"CheckBoxBlessingStateKnown", QT_TRANSLATE_NOOP("Sheet", "Blessing state known"),
       ItemField::BlessingStateKnown, &CheckBoxBlessingStateKnown},
      {"CheckBoxIdentified", QT_TRANSLATE_NOOP("Sheet", "Identified"), ItemField::Identified,
       &CheckBoxIdentified},
      {"CheckBoxUnpaid", QT_TRANSLATE_NOOP("Sheet", "Unpaid"), ItemField::Unpaid, &CheckBoxUnpaid},
      {"CheckBoxRusty", QT_TRANSLATE_NOOP("Sheet", "Rusty"), ItemField::Rusty, &CheckBoxRusty},
      {"CheckBoxBroken", QT_TRANSLATE_NOOP("Sheet", "Broken"), ItemField::Broken, &CheckBoxBroken},
      {"CheckBoxCooked", QT_TRANSLATE_NOOP("Sheet", "Cooked"), ItemField::Cooked, &CheckBoxCooked},
  };
  for (size_t i = 0; i < std::size(kFlags); ++i) {
    const FlagRow& row = kFlags[i];
    QCheckBox* box = MakeCheckBox(panel, row.name, row.caption,
                                  QRect(kRightX, kCheckBoxTop + static_cast<int>(i) * kCheckBoxStep,
                                        kPanelWidth - kRightX - 8, 20));
    *row.target = box;
    // LoadItemControls walks flags_ to show the boxes, so a box missing here would store its
    // clicks but not show the record's value.
    flags_[i] = {box, row.field};
    // The lambda outlives this table, so it captures a copy of the field and not the row. RefOf
    // runs at the click and so names the item shown at that moment.
    const ItemField field = row.field;
    // clicked comes from the user only (mouse or Space), never from setChecked.
    connect(box, &QCheckBox::clicked, this,
            [this, field](bool checked) { Store(RefOf(field), checked); });
  }
  // Tab enters the boxes at "Blessing state known"; the arrow keys move on.
  MakeCheckBoxGroup(panel);

  // Leaves room for the six check boxes: 160 + 6 * 21 + 6 = 292. A seventh box would need the
  // factor raised.
  const int poisonedY = kCheckBoxTop + 6 * kCheckBoxStep + 6;
  QLabel* poisoned =
      MakeLabel(panel, "LabelPoisoned", Sheet::tr("Poisoned:"),
                QRect(kRightX, poisonedY, 60, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter);
  SpinEditPoisoned = MakeNumber("SpinEditPoisoned", ItemField::Poisoned, 0,
                                QRect(kRightX + 64, poisonedY, kNumberWidth, kRowHeight));
  poisoned->setBuddy(SpinEditPoisoned);

  // The pointers are copied here, so the fields must have been made already. LoadItemControls uses
  // this list to show the numbers; a field left out would keep the value of the item shown before.
  numbers_ = {{
      {SpinEditInstances, ItemField::Instances},
      {SpinEditModifierOrReadTimes, ItemField::ModifierOrReadTimes},
      {SpinEditCharge, ItemField::Charge},
      {SpinEditPVModifier, ItemField::PVModifier},
      {SpinEditDVModifier, ItemField::DVModifier},
      {SpinEditMeleeHitBonus, ItemField::MeleeHitBonus},
      {SpinEditMeleeDamageBonus, ItemField::MeleeDamageBonus},
      {SpinEditMissileHitBonus, ItemField::MissileHitBonus},
      {SpinEditMissileDamageBonus, ItemField::MissileDamageBonus},
      {SpinEditPoisoned, ItemField::Poisoned},
  }};

  for (QComboBox* list : {ComboBoxObjectName, ComboBoxMonsterType, ComboBoxEquipmentSpellbookType,
                          ComboBoxAttributeModified, ComboBoxBlessingState})
    IgnoreWheelUnlessFocused(list);
}

void TEquipmentPage::BuildNavigation(QWidget* page) {
  struct ButtonRow {
    const char* name;
    NavGlyph glyph;
    QPushButton** target;
    void (TEquipmentPage::*handler)();
  };
  // Each row ties a button to its glyph, its member pointer and its handler. The row's index also
  // gives the position, so the order here is the order from left to right.
  const ButtonRow kButtons[] = {
      {"BitBtnFirst", NavGlyph::First, &BitBtnFirst, &TEquipmentPage::BitBtnFirstClick},
      {"BitBtnPrevious", NavGlyph::Previous, &BitBtnPrevious, &TEquipmentPage::BitBtnPreviousClick},
      {"BitBtnNext", NavGlyph::Next, &BitBtnNext, &TEquipmentPage::BitBtnNextClick},
      {"BitBtnLast", NavGlyph::Last, &BitBtnLast, &TEquipmentPage::BitBtnLastClick},
  };
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    const ButtonRow& row = kButtons[i];
    auto* button = new QPushButton(page);
    button->setObjectName(QString::fromLatin1(row.name));
    button->setGeometry(kButtonX + static_cast<int>(i) * kButtonWidth, kPanelY, kButtonWidth,
                        kButtonHeight);
    button->setIcon(NavigationGlyph(row.glyph));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(NavigationToolTip(row.glyph));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, row.handler);
    *row.target = button;
  }
  const int width = 4 * kButtonWidth;
  LabelItemNumber1 =
      MakeLabel(page, "LabelItemNumber1", Sheet::tr("Item Number:"),
                QRect(kButtonX, kPanelY + kButtonHeight + 8, width, 16), Qt::AlignCenter);
  // The 0 stands until ShowCurrentItem first finds a record and writes position and count, for
  // example 1/12.
  LabelItemNumber2 =
      MakeLabel(page, "LabelItemNumber2", QStringLiteral("0"),
                QRect(kButtonX, kPanelY + kButtonHeight + 24, width, 16), Qt::AlignCenter);
  LabelItemNumber1->setBuddy(LabelItemNumber2);
}

// Lists controls that share a place one after the other. Tab skips hidden widgets, so this one
// order serves all the item layouts.
void TEquipmentPage::SetTabOrder() {
  QWidget* const order[] = {
      ComboBoxObjectName,
      ComboBoxMonsterType,
      ComboBoxEquipmentSpellbookType,
      EditName,
      SpinEditInstances,
      ComboBoxAttributeModified,
      SpinEditModifierOrReadTimes,
      SpinEditCharge,
      SpinEditPVModifier,
      SpinEditDVModifier,
      SpinEditMeleeHitBonus,
      SpinEditMeleeDamageBonus,
      SpinEditMissileHitBonus,
      SpinEditMissileDamageBonus,
      ComboBoxBlessingState,
      CheckBoxBlessingStateKnown,
      CheckBoxIdentified,
      CheckBoxUnpaid,
      CheckBoxRusty,
      CheckBoxBroken,
      CheckBoxCooked,
      SpinEditPoisoned,
      BitBtnFirst,
      BitBtnPrevious,
      BitBtnNext,
      BitBtnLast,
  };
  // Each call places one widget after the one before it, so the pairs must be set from front to
  // back for the chain to hold.
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// The sign of min does double duty: it is the field's lower bound, and it selects the range that
// BindEntry shows.
TSpinEdit* TEquipmentPage::MakeNumber(const char* name, ItemField field, int32_t min,
                                      const QRect& geometry) {
  TSpinEdit* edit = MakeSpinEdit(PanelEquipment, name, min, kCountMax, geometry);
  // The signed fields show the modifier range on entry, the counts their own.
  BindNumber(edit, field, min < 0);
  return edit;
}

// Sets up the two ways a number reaches the record: as typed at each change, and once more on
// leaving the field if the exit step altered it. The lambdas hold the field and not a reference to
// an item, so they write to the item current when they run.
void TEquipmentPage::BindNumber(TSpinEdit* edit, ItemField field, bool modifierRange) {
  form_.BindEntry(edit, modifierRange ? EntryRange::Modifier : EntryRange::Count);
  // While typing: the number as it stands, or the field's minimum while the
  // text is no number; the range is applied only when the field is left.
  connect(edit, &TSpinEdit::Changed, this,
          [this, edit, field] { StoreNumber(edit, field, WritePolicy::AsTyped); });
  form_.BindExit(edit, [this, edit, field] { ExitNumber(edit, field); });
}

// StrongFocus leaves out focus by wheel. With a policy that includes it, turning the wheel over a
// list would first give it the focus and so defeat the hasFocus test in eventFilter.
void TEquipmentPage::IgnoreWheelUnlessFocused(QComboBox* list) {
  // A closed list changes under the wheel only while it has the focus.
  list->setFocusPolicy(Qt::StrongFocus);
  list->installEventFilter(this);
}

bool TEquipmentPage::eventFilter(QObject* watched, QEvent* event) {
  auto* list = qobject_cast<QComboBox*>(watched);
  if (!list) return false;
  if (event->type() == QEvent::Wheel && !list->hasFocus()) {
    // Returning true keeps the event from the list, and ignoring it lets Qt offer it to the parent
    // widget, so a scrolling area around the page can still move.
    event->ignore();
    return true;
  }
  return false;
}

// ------------------------------------------------------------------ showing

void TEquipmentPage::Show() {
  ComboBoxObjectIndex->hide();
  ComboBoxMonsterIndex->hide();
  ComboBoxEquipmentSpellbookIndex->hide();
  // Starts again at the first item, because a position kept from another file could lie past the
  // end of this one's table.
  CurrentItem = 0;
  ShowCurrentItem();
}

// CurrentItem counts from 0, so an empty table gives no record even at 0. The showing methods and
// Store all go through this check, which is why the navigation handlers may call ShowCurrentItem
// without testing for an empty table.
std::optional<ItemBytes> TEquipmentPage::Record() {
  SaveFile& file = form_.File();
  if (!file.TableOf(TableId::Equipment).Loaded || CurrentItem >= file.ItemCount())
    return std::nullopt;
  return ItemRecord(file.TableOf(TableId::Equipment).bytes, CurrentItem);
}

// Gives an empty text for an object code that the table does not have. A found text points into
// the table and is not a copy.
std::string_view TEquipmentPage::ObjectText(ConstItemBytes record) {
  const int position =
      FindCode(ObjectTable(), CodeText(GetItemInt(record, ItemField::ObjectCode), 3));
  return position < 0 ? std::string_view() : ObjectTable()[static_cast<size_t>(position)].text;
}

void TEquipmentPage::SelectCode(QComboBox* visible, QComboBox* codes, const CodeTable& table,
                                const std::string& code) {
  // Both lists hold the table's entries in list order.
  const int position = FindCode(table, code);
  // A code that is not found gives a negative position, which clears the selection in both lists
  // instead of leaving the last item's entry.
  codes->setCurrentIndex(position);
  visible->setCurrentIndex(position);
}

// The layout must be applied before the values are loaded, because it sets the range within which
// the modifier field shows its number. Without a record the method returns at once and the
// controls keep what they showed.
void TEquipmentPage::ShowCurrentItem() {
  const auto record = Record();
  if (!record) return;
  // CurrentItem counts from 0 and the label from 1: item 0 of 12 reads 1/12.
  LabelItemNumber2->setText(
      QStringLiteral("%1/%2").arg(int{CurrentItem} + 1).arg(form_.File().ItemCount()));
  SelectCode(ComboBoxObjectName, ComboBoxObjectIndex, ObjectTable(),
             CodeText(GetItemInt(*record, ItemField::ObjectCode), 3));
  const std::string text(ObjectText(*record));
  ApplyItemLayout(ItemLayoutOf(ItemKindOf(text)), IsSpeedItem(text));
  LoadItemControls();
}

void TEquipmentPage::ApplyItemLayout(ItemLayout layout, bool speed) {
  const ShownItemFields shown = ItemFieldsShown(layout, speed);
  const bool modifierOrReadTimes = shown.modifier || shown.readTimes;

  // Hide first, then show, so the shared places never hold two controls.
  const std::pair<QWidget*, bool> visibility[] = {
      {LabelName, shown.name},
      {EditName, shown.name},
      {LabelType, shown.spellbookType || shown.monsterType},
      {ComboBoxEquipmentSpellbookType, shown.spellbookType},
      {ComboBoxMonsterType, shown.monsterType},
      {LabelTimesRead, shown.readTimes},
      {LabelCharge, shown.charge},
      {SpinEditCharge, shown.charge},
      {LabelSpeed2, shown.speed},
      {ComboBoxAttributeModified, shown.attribute},
      {SpinEditModifierOrReadTimes, modifierOrReadTimes},
  };
  for (const auto& [widget, visible] : visibility)
    if (!visible) widget->hide();
  for (const auto& [widget, visible] : visibility)
    if (visible) widget->show();

  // One field serves as modifier and as read count, so its lower bound changes with the item. When
  // neither applies the field is hidden and keeps its former range.
  if (modifierOrReadTimes)
    SpinEditModifierOrReadTimes->SetRange(shown.modifierOrReadTimesMin, kCountMax);
  // The modifier field is named after what it is for this item: the label
  // shown beside it, or the attribute it modifies.
  LabelTimesRead->setBuddy(shown.readTimes ? SpinEditModifierOrReadTimes : nullptr);
  LabelSpeed2->setBuddy(shown.speed ? SpinEditModifierOrReadTimes : nullptr);
  // Called directly because a change of labels does not send the attribute list's signal, which is
  // the other way to this method.
  NameModifierField();
}

void TEquipmentPage::NameModifierField() {
  // isHidden tells whether the label itself was hidden. isVisible would also be false while the
  // page or window is not on screen, and the field would then get the wrong name.
  const QLabel* beside = !LabelTimesRead->isHidden() ? LabelTimesRead
                         : !LabelSpeed2->isHidden()  ? LabelSpeed2
                                                     : nullptr;
  SpinEditModifierOrReadTimes->setAccessibleName(
      beside ? beside->text()
             : Sheet::tr("Modifier of %1").arg(ComboBoxAttributeModified->currentText()));
}

void TEquipmentPage::LoadItemControls() {
  const auto found = Record();
  if (!found) return;
  const SaveFile& file = form_.File();

  // The name must read as a string, since std::get throws for another kind of value.
  const std::string name = std::get<std::string>(*ReadStored(file, Ref("name")));
  if (!name.empty()) {
    EditName->setText(Latin1(name));
  } else {
    // An item without a name of its own shows the quoted part of its object's text. This is
    // display only: setText does not reach EditNameChange, so the record's name stays empty until
    // the user types.
    EditName->setText(Latin1(QuotedPart(std::string(ObjectText(*found)))));
  }

  // The type is a spell or a monster by the item's kind; the other list
  // shows none.
  // The one number of type or attribute, shown in both type lists (one of
  // them, or neither, in sight).
  const std::optional<FieldValue> type = ReadStored(file, Ref("type"));
  const std::optional<FieldValue> attribute = ReadStored(file, Ref("attribute"));
  // Stays empty if neither field gives a value. If both did, the attribute would win, as it is
  // read last.
  std::optional<int64_t> number;
  if (const Code* code = type ? std::get_if<Code>(&*type) : nullptr) number = code->value;
  if (const ListItem* item = attribute ? std::get_if<ListItem>(&*attribute) : nullptr)
    number = item->stored;
  // Spellbook codes are looked up with two digits and monster codes with three, so the same number
  // is turned into text separately for each table. Without a number the code is an empty text.
  const auto typeCode = [&](int digits) {
    return number ? CodeText(static_cast<int32_t>(*number), digits) : std::string();
  };
  SelectCode(ComboBoxEquipmentSpellbookType, ComboBoxEquipmentSpellbookIndex, SpellbookTable(),
             typeCode(2));
  SelectCode(ComboBoxMonsterType, ComboBoxMonsterIndex, MonsterTable(), typeCode(3));
  // Starts from no selection, so the attribute of the item shown before cannot remain if this item
  // has none to select.
  ComboBoxAttributeModified->setCurrentIndex(-1);
  ShowValue(ComboBoxAttributeModified, attribute);

  // A numeric field shows the value within its range.
  for (const NumberBinding& n : numbers_) ShowValue(n.edit, ReadStored(file, RefOf(n.field)));
  ShowValue(ComboBoxBlessingState, ReadStored(file, Ref("blessing_state")));
  for (const FlagBinding& f : flags_) ShowValue(f.box, ReadStored(file, RefOf(f.field)));
}

// ----------------------------------------------------------------- changes

FieldRef TEquipmentPage::Ref(std::string_view name) const {
  // FieldRef counts items from 1, so CurrentItem 0 becomes item 1. The result of FindItemField is
  // dereferenced unchecked: the name must be one it knows.
  return FieldRef::Item(int64_t{CurrentItem} + 1, *FindItemField(name));
}

// Passes over the definitions of type and attribute, which this page reaches by name through Ref.
// A field with no other definition gives an empty reference.
FieldRef TEquipmentPage::RefOf(ItemField field) const {
  for (const ItemFieldDef& f : ItemFieldDefs()) {
    if (f.field == field && f.value != ItemValue::Type && f.value != ItemValue::Attribute)
      return FieldRef::Item(int64_t{CurrentItem} + 1, f);
  }
  return {};
}

// All the page's changes go to the form through here. Without a current record nothing is passed
// on and an empty result comes back.
WriteResult TEquipmentPage::Store(const FieldRef& ref, const FieldValue& value,
                                  WritePolicy policy) {
  if (!Record()) return {};
  return form_.Edit(ref, value, policy);
}

void TEquipmentPage::ComboBoxObjectNameChange(int index) {
  if (index < 0 || static_cast<size_t>(index) >= ObjectTable().size()) return;
  // The table keeps codes as hexadecimal text and the record holds the number: the text 01F gives
  // 31.
  const int32_t code = HexToInt(ObjectTable()[static_cast<size_t>(index)].code);
  // The object the item has already, taken again (a click on the entry the
  // open list highlights, or Enter), changes nothing: the item keeps its
  // name and values. Another object resets the item to its defaults.
  if (!Store(Ref("object"), Code{code, &ObjectTable()}).changed) return;
  ComboBoxObjectIndex->setCurrentIndex(index);
  // A new object can be of another kind, with another layout and other defaults, so the whole item
  // is shown again and not just the code.
  ShowCurrentItem();
}

// Runs at each keystroke. An emptied box stores an empty name, and the next time the item is shown
// the quoted part of the object's text appears in its place.
void TEquipmentPage::EditNameChange(const QString& text) {
  Store(Ref("name"), ToLatin1(text));
}

// Serves both type lists, whose choices go to the same "type" field. The table is passed along in
// the Code to say which set of codes the number belongs to. An index outside the table is dropped
// before anything changes.
void TEquipmentPage::StoreCode(const CodeTable& table, QComboBox* codes, int index) {
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return;
  codes->setCurrentIndex(index);
  Store(Ref("type"), Code{HexToInt(table[static_cast<size_t>(index)].code), &table});
}

void TEquipmentPage::ComboBoxMonsterTypeChange(int index) {
  StoreCode(MonsterTable(), ComboBoxMonsterIndex, index);
}

void TEquipmentPage::ComboBoxEquipmentSpellbookTypeChange(int index) {
  StoreCode(SpellbookTable(), ComboBoxEquipmentSpellbookIndex, index);
}

void TEquipmentPage::ComboBoxAttributeModifiedChange(int index) {
  // For this list the position is itself the number stored, so the order of lists::Attributes()
  // must not change. The same holds for the blessing list below.
  Store(Ref("attribute"), ListItem{index, index});
}

void TEquipmentPage::ComboBoxBlessingStateChange(int index) {
  Store(Ref("blessing_state"), ListItem{index, index});
}

void TEquipmentPage::StoreNumber(TSpinEdit* edit, ItemField field, WritePolicy policy) {
  Store(RefOf(field), int64_t{edit->Value()}, policy);
}

void TEquipmentPage::ExitNumber(TSpinEdit* edit, ItemField field) {
  // Read before the exit step, which may change the field. If 5 is still 5 afterwards nothing is
  // stored; if the step altered it, the new value is stored under the Normalise policy.
  const int32_t typed = edit->Value();
  form_.SpinEditAnyExit(edit);
  // A value the exit step brought into the range is stored too. A field
  // entered and left without a change leaves the record alone, also when
  // the record holds a value outside the range.
  if (edit->Value() != typed) StoreNumber(edit, field, WritePolicy::Normalise);
}

// -------------------------------------------------------------- navigation

void TEquipmentPage::BitBtnFirstClick() {
  CurrentItem = 0;
  ShowCurrentItem();
}

void TEquipmentPage::BitBtnPreviousClick() {
  // The test keeps the unsigned position from wrapping round below 0. At the first item the button
  // just shows that item again.
  if (CurrentItem > 0) --CurrentItem;
  ShowCurrentItem();
}

void TEquipmentPage::BitBtnNextClick() {
  // With 3 items and CurrentItem at 2, 3 < 3 is false and the position stays on the last item. An
  // empty table leaves it where it is as well.
  if (CurrentItem + 1 < form_.File().ItemCount()) ++CurrentItem;
  ShowCurrentItem();
}

void TEquipmentPage::BitBtnLastClick() {
  const int32_t count = form_.File().ItemCount();
  // An empty table gives 0. Without the test, -1 would become 65535 in the cast.
  CurrentItem = static_cast<uint16_t>(count > 0 ? count - 1 : 0);
  ShowCurrentItem();
}

// ------------------------------------------------------------------ the page

void BuildEquipmentPage(TFormMain& form, QWidget* page) {
  // The page widget owns the object, while the registered function keeps a bare pointer to it, so
  // the form must not call that function once the page is gone.
  auto* equipment = new TEquipmentPage(form, page);
  // Every edit is stored at once, so there is nothing to collect on Save.
  form.RegisterSection(Section::Equipment, [equipment] { equipment->Show(); });
}

}  // namespace karvel::ui
