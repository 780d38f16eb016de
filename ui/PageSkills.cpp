// SPDX-License-Identifier: GPL-3.0-or-later
// The "Skills & Spells" page: three selectors, each with the field(s) that
// edit the chosen entry. Every field shows what the field-access layer reads
// and sends each confirmed value as an edit; the edit list brings the skills
// table back into the file's form before a save.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "savefile/Codes.h"
#include "savefile/Lists.h"
#include "savefile/Messages.h"
#include "savefile/SkillTables.h"
#include "ui/Access.h"
#include "ui/FormMain.h"
#include "ui/SheetKit.h"
#include "ui/SpinEdit.h"
#include "ui/Translate.h"

namespace karvel::ui {

namespace {

constexpr int kRowTop = 8;
constexpr int kRowHeight = 24;
constexpr int kPanelHeight = 2 * kRowTop + kRowHeight;
constexpr int kFieldWidth = 64;

constexpr int kSkillsRows = 23;
constexpr int kSpellsRows = 17;
constexpr int kWeaponSkillsRows = 24;

// Keeps every child of a panel hidden until its table has been loaded.
void HideChildren(QWidget* panel) {
  for (QWidget* child : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    child->hide();
}

class SkillsController : public QObject {
 public:
  SkillsController(TFormMain& form, QFrame* skills, QFrame* spells, QFrame* weaponSkills)
      : QObject(skills), form_(form) {
    // ---- skills ----
    ComboBoxSkillsNames = MakeList(skills, "ComboBoxSkillsNames", lists::SkillNames(),
                                   QRect(8, kRowTop, 186, kRowHeight), kSkillsRows, true);
    SpinEditSkillsValues = MakeSpinEdit(skills, "SpinEditSkillsValues", 0, MaxSkillValue,
                                        QRect(202, kRowTop, kFieldWidth, kRowHeight));

    // ---- weapon skills ----
    ComboBoxWeaponSkillsNames =
        MakeList(weaponSkills, "ComboBoxWeaponSkillsNames", lists::WeaponSkillNames(),
                 QRect(8, kRowTop, 186, kRowHeight), kWeaponSkillsRows, true);
    SpinEditWeaponSkillsValues =
        MakeSpinEdit(weaponSkills, "SpinEditWeaponSkillsValues", 0, MaxWeaponSkillLevel,
                     QRect(202, kRowTop, kFieldWidth, kRowHeight));

    // ---- spells: the names, and a hidden list of their codes that follows
    // the chosen position (the codes are read from the spells list) ----
    std::vector<std::string_view> names, codes;
    for (const lists::SpellListEntry& spell : lists::Spells()) {
      names.push_back(spell.name);
      codes.push_back(spell.code);
    }
    ComboBoxSpellsSpellbookType = MakeList(spells, "ComboBoxSpellsSpellbookType", names,
                                           QRect(8, kRowTop, 282, kRowHeight), kSpellsRows, true);
    ComboBoxSpellsSpellbookIndex = MakeList(spells, "ComboBoxSpellsSpellbookIndex", codes,
                                            QRect(8, kRowTop, 48, kRowHeight), kSpellsRows);
    ComboBoxSpellsSpellbookIndex->setFocusPolicy(Qt::NoFocus);
    auto* knowledgeLabel = MakeLabel(spells, "LabelKnowledge", Sheet::tr("Knowledge:"),
                                     QRect(296, kRowTop, 74, kRowHeight));
    SpinEditKnowledge = MakeSpinEdit(spells, "SpinEditKnowledge", 0, MaxSpellValue,
                                     QRect(374, kRowTop, kFieldWidth, kRowHeight));
    auto* effectivityLabel = MakeLabel(spells, "LabelEffectivity", Sheet::tr("Effectivity:"),
                                       QRect(444, kRowTop, 74, kRowHeight));
    SpinEditEffectivity = MakeSpinEdit(spells, "SpinEditEffectivity", 0, MaxSpellValue,
                                       QRect(522, kRowTop, kFieldWidth, kRowHeight));
    ComboBoxSkillsNames->setAccessibleName(Sheet::tr("Skill to edit"));
    ComboBoxWeaponSkillsNames->setAccessibleName(Sheet::tr("Weapon skill to edit"));
    ComboBoxSpellsSpellbookType->setAccessibleName(Sheet::tr("Spell to edit"));
    NameAfterSelector(SpinEditSkillsValues, ComboBoxSkillsNames);
    NameAfterSelector(SpinEditWeaponSkillsValues, ComboBoxWeaponSkillsNames);
    knowledgeLabel->setBuddy(SpinEditKnowledge);
    effectivityLabel->setBuddy(SpinEditEffectivity);

    // A selector takes the focus on click, key and wheel alike, so the field
    // being edited is confirmed for the entry it was typed for before the
    // selector changes.
    // Some styles open a list as a menu over the closed box and then ignore
    // the number of rows; a list dropping down below the box shows exactly
    // that many.
    for (QComboBox* selector :
         {ComboBoxSkillsNames, ComboBoxWeaponSkillsNames, ComboBoxSpellsSpellbookType}) {
      selector->setFocusPolicy(Qt::WheelFocus);
    }

    // Top row left to right, then the spells row.
    QWidget::setTabOrder(ComboBoxSkillsNames, SpinEditSkillsValues);
    QWidget::setTabOrder(SpinEditSkillsValues, ComboBoxWeaponSkillsNames);
    QWidget::setTabOrder(ComboBoxWeaponSkillsNames, SpinEditWeaponSkillsValues);
    QWidget::setTabOrder(SpinEditWeaponSkillsValues, ComboBoxSpellsSpellbookType);
    QWidget::setTabOrder(ComboBoxSpellsSpellbookType, SpinEditKnowledge);
    QWidget::setTabOrder(SpinEditKnowledge, SpinEditEffectivity);

    connect(ComboBoxSkillsNames, &QComboBox::activated, this,
            &SkillsController::ComboBoxSkillsNamesChange);
    connect(ComboBoxSpellsSpellbookType, &QComboBox::activated, this,
            &SkillsController::ComboBoxSpellsSpellbookTypeChange);
    connect(ComboBoxWeaponSkillsNames, &QComboBox::activated, this,
            &SkillsController::ComboBoxWeaponSkillsNamesChange);

    form.BindEntry(SpinEditSkillsValues, EntryRange::SkillValue);
    form.BindEntry(SpinEditKnowledge, EntryRange::SpellValue);
    form.BindEntry(SpinEditEffectivity, EntryRange::SpellValue);
    form.BindEntry(SpinEditWeaponSkillsValues, EntryRange::WeaponSkillLevel);
    form.BindExit(SpinEditSkillsValues, [this] { SpinEditSkillsValuesExit(); });
    form.BindExit(SpinEditKnowledge, [this] { SpinEditKnowledgeExit(); });
    form.BindExit(SpinEditEffectivity, [this] { SpinEditEffectivityExit(); });
    form.BindExit(SpinEditWeaponSkillsValues, [this] { SpinEditWeaponSkillsValuesExit(); });

    HideChildren(skills);
    HideChildren(spells);
    HideChildren(weaponSkills);
  }

  // ---- show ----

  void ShowSkills() {
    ComboBoxSkillsNames->setCurrentIndex(0);
    ComboBoxSkillsNamesChange();
  }

  void ShowSpells() {
    ComboBoxSpellsSpellbookType->setCurrentIndex(0);
    ComboBoxSpellsSpellbookTypeChange();
  }

  void ShowWeaponSkills() {
    ComboBoxWeaponSkillsNames->setCurrentIndex(0);
    ComboBoxWeaponSkillsNamesChange();
  }

  // ---- skills ----

  // A skill the character lacks shows 0, whatever its slot still holds (a
  // former entry, or an entry of another number that is kept as read), so
  // passing through the field never gives the character a skill.
  void ComboBoxSkillsNamesChange() {
    const int k = ComboBoxSkillsNames->currentIndex();
    if (k >= 0 && k < SkillCount) ShowValue(SpinEditSkillsValues, Read(File(), FieldRef::Skill(k)));
  }

  // Any positive entry gives the character the skill (at most 127); zero,
  // a negative number or no number at all takes it away. A skill that finds
  // no slot (every one holds an entry of the file) is refused with a beep.
  void SpinEditSkillsValuesExit() {
    const int32_t typed = SpinEditSkillsValues->Value();
    SpinEditSkillsValues->ExitStep();
    const int k = ComboBoxSkillsNames->currentIndex();
    if (k < 0 || k >= SkillCount) {
      form_.ClearMessageSection();
      return;
    }
    const WriteResult r = form_.Edit(FieldRef::Skill(k), int64_t{typed});
    if (r.accepted || !File().TableOf(TableId::Skills).Loaded) {
      ComboBoxSkillsNamesChange();
      form_.ClearMessageSection();
      return;
    }
    SpinEditSkillsValues->SetValue(0);
    QApplication::beep();
    form_.SetMessageSection(Latin1(r.why));
  }

  // ---- spells ----

  void ComboBoxSpellsSpellbookTypeChange() {
    ComboBoxSpellsSpellbookIndex->setCurrentIndex(ComboBoxSpellsSpellbookType->currentIndex());
    const int code = SelectedSpellCode();
    if (code < 0) return;
    ShowValue(SpinEditKnowledge, Read(File(), FieldRef::Knowledge(code)));
    ShowValue(SpinEditEffectivity, Read(File(), FieldRef::Effectivity(code)));
  }

  void SpinEditKnowledgeExit() { StoreSpellValue(SpinEditKnowledge, FieldRef::Knowledge); }
  void SpinEditEffectivityExit() { StoreSpellValue(SpinEditEffectivity, FieldRef::Effectivity); }

  // ---- weapon skills ----

  void ComboBoxWeaponSkillsNamesChange() {
    const int w = ComboBoxWeaponSkillsNames->currentIndex();
    if (w >= 0 && w < WeaponSkillCount)
      ShowValue(SpinEditWeaponSkillsValues, Read(File(), FieldRef::WeaponSkill(w)));
  }

  // Storing a level also resets the progress counter to that level's
  // threshold, even when the level itself did not change.
  void SpinEditWeaponSkillsValuesExit() {
    SpinEditWeaponSkillsValues->ExitStep();
    const int w = ComboBoxWeaponSkillsNames->currentIndex();
    if (w >= 0 && w < WeaponSkillCount)
      form_.Edit(FieldRef::WeaponSkill(w), int64_t{SpinEditWeaponSkillsValues->Value()});
    form_.ClearMessageSection();
  }

  QComboBox* ComboBoxSkillsNames = nullptr;
  TSpinEdit* SpinEditSkillsValues = nullptr;
  QComboBox* ComboBoxSpellsSpellbookType = nullptr;
  QComboBox* ComboBoxSpellsSpellbookIndex = nullptr;
  TSpinEdit* SpinEditKnowledge = nullptr;
  TSpinEdit* SpinEditEffectivity = nullptr;
  QComboBox* ComboBoxWeaponSkillsNames = nullptr;
  TSpinEdit* SpinEditWeaponSkillsValues = nullptr;

 private:
  SaveFile& File() { return form_.File(); }

  // The exit step of a spell's field, then its value as the chosen spell's.
  void StoreSpellValue(TSpinEdit* edit, FieldRef (*ref)(int code)) {
    edit->ExitStep();
    if (const int code = SelectedSpellCode(); code >= 0)
      form_.Edit(ref(code), int64_t{edit->Value()});
    form_.ClearMessageSection();
  }

  // The code of the chosen spell in the spells list; -1 (no spell) when no
  // name is chosen.
  int SelectedSpellCode() const {
    const int position = ComboBoxSpellsSpellbookType->currentIndex();
    if (position < 0 || static_cast<size_t>(position) >= lists::Spells().size()) return -1;
    return SpellCodeAt(static_cast<size_t>(position));
  }

  TFormMain& form_;
};

}  // namespace

void BuildSkillsPage(TFormMain& form, QWidget* page) {
  MakeTitle(page, "LabelSkills", QT_TRANSLATE_NOOP("Sheet", "Skills:"), 8, 4);
  QFrame* skills = MakePanel(page, "PanelSkills", QRect(8, 22, 290, kPanelHeight));
  MakeTitle(page, "LabelWeaponSkills", QT_TRANSLATE_NOOP("Sheet", "Weapon Skills:"), 308, 4);
  QFrame* weaponSkills = MakePanel(page, "PanelWeaponSkills", QRect(308, 22, 293, kPanelHeight));
  MakeTitle(page, "LabelSpells", QT_TRANSLATE_NOOP("Sheet", "Spells:"), 8, 74);
  QFrame* spells = MakePanel(page, "PanelSpells", QRect(8, 92, 593, kPanelHeight));

  auto* controller = new SkillsController(form, skills, spells, weaponSkills);

  form.RegisterSection(Section::Skills, [controller] { controller->ShowSkills(); });
  form.RegisterSection(Section::Spells, [controller] { controller->ShowSpells(); });
  form.RegisterSection(Section::WeaponSkills, [controller] { controller->ShowWeaponSkills(); });
}

}  // namespace karvel::ui
