// SPDX-License-Identifier: GPL-3.0-or-later
// The "Some Achievements & Exploration Mode" page.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <cassert>
#include <iterator>

#include "savefile/Fields.h"
#include "savefile/SaveFile.h"
#include "ui/Artwork.h"
#include "ui/FormMain.h"
#include "ui/SheetKit.h"
#include "ui/SpinEdit.h"
#include "ui/Translate.h"

namespace karvel::ui {

namespace {

// One check box: `name` is the name the control is created under, `caption` the English text
// marked for translation.
struct AchievementBox {
  const char* name;
  const char* caption;
};

// Element i of the achievements block is box i.
constexpr AchievementBox kAchievements[] = {
    {"CheckBoxWonGame", QT_TRANSLATE_NOOP("Sheet", "You won the game")},
    {"CheckBoxOuttaLuck", QT_TRANSLATE_NOOP("Sheet", "You ran out of luck")},
    {"CheckBoxDidivadirod", QT_TRANSLATE_NOOP("Sheet", "You saved Didivadirod from certain death")},
    {"CheckBoxThievesGuild", QT_TRANSLATE_NOOP("Sheet", "You're a member of the thieves guild")},
    {"CheckBoxCatLord",
     QT_TRANSLATE_NOOP("Sheet", "You adhered to the principles of the Cat Lord")},
    {"CheckBoxCrownedChampion", QT_TRANSLATE_NOOP("Sheet", "You're a crowned champion")},
    {"CheckBoxFallenChampion", QT_TRANSLATE_NOOP("Sheet", "You're a fallen champion")},
    {"CheckBoxParagonOfOrder",
     QT_TRANSLATE_NOOP("Sheet", "You're a true and pure paragon of Order")},
};
// Taken from the table, so a new row also adds a box and makes the panel taller.
constexpr int kAchievementCount = static_cast<int>(std::size(kAchievements));

constexpr int kRowTop = 8;
constexpr int kRowStep = 22;
constexpr int kRowHeight = 20;

}  // namespace

// Creates the controls of both panels first and ties them to the savefile's fields last, one
// section and block for each panel.
void BuildAchievementsPage(TFormMain& form, QWidget* page) {
  MakeTitle(page, "LabelSomeAchievements", QT_TRANSLATE_NOOP("Sheet", "Some Achievements:"), 8, 4);
  // The height leaves the same margin above and below the boxes. With 8 boxes it is 2 * 8 + 8 * 22
  // - 2 = 190; the last box starts at 8 + 7 * 22 = 162 and ends at 182, 8 short of the edge. The 2
  // taken off is the gap between rows, which the last row does not need.
  QFrame* achievements =
      MakePanel(page, "PanelSomeAchievements",
                QRect(8, 22, 300, 2 * kRowTop + kAchievementCount * kRowStep - 2));
  QList<QCheckBox*> boxes;  // box i shows element i
  for (int i = 0; i < kAchievementCount; ++i)
    boxes << MakeCheckBox(achievements, kAchievements[i].name, kAchievements[i].caption,
                          QRect(10, kRowTop + i * kRowStep, 284, kRowHeight));
  MakeCheckBoxGroup(achievements);

  MakeTitle(page, "LabelExplorationMode", QT_TRANSLATE_NOOP("Sheet", "Exploration Mode:"), 318, 4);
  QFrame* exploration = MakePanel(page, "PanelExplorationMode", QRect(318, 22, 283, 72));
  QCheckBox* mode =
      MakeCheckBox(exploration, "CheckBoxExplorationMode",
                   QT_TRANSLATE_NOOP("Sheet", "Exploration Mode"), QRect(10, 8, 200, kRowHeight));
  // The limits come from the field catalogue, looked up by the control's name, so this string and
  // the name given to MakeSpinEdit must stay the same.
  const FieldDef& cheatDeath = FieldOfControl("SpinEditCheatDeath");
  TSpinEdit* cheatDeathEdit = MakeSpinEdit(exploration, "SpinEditCheatDeath", cheatDeath.min,
                                           cheatDeath.max, QRect(168, 38, 107, 24));
  QLabel* cheatDeathLabel = MakeLabel(exploration, "LabelCheatDeath",
                                      Sheet::tr("Times you cheated Death:"), QRect(6, 38, 158, 24));
  // The buddy link ties the label to its field, which also lets a screen reader announce the field
  // by the label's text.
  cheatDeathLabel->setBuddy(cheatDeathEdit);
  form.BindEntry(cheatDeathEdit, EntryRange::Count);
  QWidget::setTabOrder(mode, cheatDeathEdit);

  QLabel* note = MakeLabel(
      page, "LabelExplorationModeNote",
      Sheet::tr("Exploration mode enables you to \"cheat Death\", but you won't enter the "
                "highscores"),
      QRect(318, 100, 283, 34), Qt::AlignHCenter | Qt::AlignTop);
  // The sentence is too long for one line of 283 pixels, above all in translation, so it wraps
  // within its height of 34.
  note->setWordWrap(true);

  MakePicture(page, "ImageAchievements", PagePictureId::Achievements, 443, 146);

  // The binding gets the panel, not the single controls, so it comes after all the boxes and
  // fields have been created in it.
  BindFields(form, Section::Achievements, achievements, BlockId::Achievements);
  BindFields(form, Section::ExplorationMode, exploration, BlockId::ExplorationMode);
}

}  // namespace karvel::ui
