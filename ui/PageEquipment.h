// SPDX-License-Identifier: GPL-3.0-or-later
// The "Equipment" page: the carried items one at a time. The controls show
// what the field-access layer reads of the record shown; every change the
// user makes is an edit of it, stored at once.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "savefile/Codes.h"
#include "savefile/EquipmentItem.h"
#include "savefile/FieldAccess.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace karvel::ui {

class TFormMain;
class TSpinEdit;

class TEquipmentPage : public QObject {
  Q_OBJECT
 public:
  // Builds the page's controls inside `page`.
  TEquipmentPage(TFormMain& form, QWidget* page);

  // Index of the record shown, counting from 0.
  uint16_t CurrentItem = 0;

  // What the window runs when the equipment table has been loaded.
  void Show();

  void ShowCurrentItem();
  // Names the shared modifier field after what it holds for the item shown.
  void NameModifierField();
  void ApplyItemLayout(ItemLayout layout, bool speed);
  void LoadItemControls();

  // Handlers of the user's changes.
  void ComboBoxObjectNameChange(int index);
  void EditNameChange(const QString& text);
  void ComboBoxMonsterTypeChange(int index);
  void ComboBoxEquipmentSpellbookTypeChange(int index);
  void ComboBoxAttributeModifiedChange(int index);
  void ComboBoxBlessingStateChange(int index);
  void BitBtnFirstClick();
  void BitBtnPreviousClick();
  void BitBtnNextClick();
  void BitBtnLastClick();

  QFrame* PanelEquipment = nullptr;
  QLabel* LabelObject = nullptr;  // object name LabelObjecName
  QComboBox* ComboBoxObjectName = nullptr;
  QComboBox* ComboBoxObjectIndex = nullptr;
  QLabel* LabelName = nullptr;
  QLineEdit* EditName = nullptr;
  QLabel* LabelType = nullptr;
  QComboBox* ComboBoxMonsterType = nullptr;
  QComboBox* ComboBoxMonsterIndex = nullptr;
  QComboBox* ComboBoxEquipmentSpellbookType = nullptr;
  QComboBox* ComboBoxEquipmentSpellbookIndex = nullptr;
  QLabel* LabelInstances = nullptr;
  TSpinEdit* SpinEditInstances = nullptr;
  QComboBox* ComboBoxAttributeModified = nullptr;
  QLabel* LabelTimesRead = nullptr;
  QLabel* LabelSpeed2 = nullptr;
  TSpinEdit* SpinEditModifierOrReadTimes = nullptr;
  QLabel* LabelCharge = nullptr;
  TSpinEdit* SpinEditCharge = nullptr;
  TSpinEdit* SpinEditPVModifier = nullptr;
  TSpinEdit* SpinEditDVModifier = nullptr;
  TSpinEdit* SpinEditMeleeHitBonus = nullptr;
  TSpinEdit* SpinEditMeleeDamageBonus = nullptr;
  TSpinEdit* SpinEditMissileHitBonus = nullptr;
  TSpinEdit* SpinEditMissileDamageBonus = nullptr;
  QComboBox* ComboBoxBlessingState = nullptr;
  QCheckBox* CheckBoxBlessingStateKnown = nullptr;
  QCheckBox* CheckBoxIdentified = nullptr;
  QCheckBox* CheckBoxUnpaid = nullptr;
  QCheckBox* CheckBoxRusty = nullptr;
  QCheckBox* CheckBoxBroken = nullptr;
  QCheckBox* CheckBoxCooked = nullptr;
  TSpinEdit* SpinEditPoisoned = nullptr;
  QPushButton* BitBtnFirst = nullptr;
  QPushButton* BitBtnPrevious = nullptr;
  QPushButton* BitBtnNext = nullptr;
  QPushButton* BitBtnLast = nullptr;
  QLabel* LabelItemNumber1 = nullptr;
  QLabel* LabelItemNumber2 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A numeric field of the record and the field it edits.
  struct NumberBinding {
    TSpinEdit* edit;
    ItemField field;
  };
  struct FlagBinding {
    QCheckBox* box;
    ItemField field;
  };

  void BuildUpperPart();
  void BuildLowerPart();
  void BuildNavigation(QWidget* page);
  void SetTabOrder();
  TSpinEdit* MakeNumber(const char* name, ItemField field, int32_t min, const QRect& geometry);
  void BindNumber(TSpinEdit* edit, ItemField field, bool modifierRange);
  void IgnoreWheelUnlessFocused(QComboBox* list);

  // The record at CurrentItem, or nothing while no table is loaded.
  std::optional<ItemBytes> Record();
  // A field of the record shown, by its name or by its record field (a
  // number or a flag).
  FieldRef Ref(std::string_view name) const;
  FieldRef RefOf(ItemField field) const;
  // The user's edit of a field of the record shown, through the window.
  WriteResult Store(const FieldRef& ref, const FieldValue& value,
                    WritePolicy policy = WritePolicy::Normalise);
  void StoreNumber(TSpinEdit* edit, ItemField field, WritePolicy policy);
  // Stores the code of the table's entry at `index` (the visible list's
  // position) as the item's type; the hidden code list follows the position.
  void StoreCode(const CodeTable& table, QComboBox* codes, int index);
  void ExitNumber(TSpinEdit* edit, ItemField field);
  // The object table's text of the record's object, or nothing when its code
  // is not in the table.
  static std::string_view ObjectText(ConstItemBytes record);
  // Selects the entry whose code text is `code` in a visible list and its
  // hidden code list, or nothing in both.
  static void SelectCode(QComboBox* visible, QComboBox* codes, const CodeTable& table,
                         const std::string& code);

  TFormMain& form_;
  std::array<NumberBinding, 10> numbers_{};
  std::array<FlagBinding, 6> flags_{};
};

}  // namespace karvel::ui
