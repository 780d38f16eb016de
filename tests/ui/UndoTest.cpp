// The way back in the window: every edit can be undone and redone, the
// commands name the step, the title carries the modified mark, and undoing
// back to the load makes a save write what a save without edits writes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

#include "WindowHarness.h"
#include "savefile/DemoSave.h"
#include "ui/SpinEdit.h"

namespace karvel::ui {
namespace {

// Leaves the field being typed in, as a click on another control would.
void Leave(TestWindow& w) {
  w.List("ComboBoxRace")->setFocus(Qt::MouseFocusReason);
}

TEST(Undo, EachKindOfEditGoesBackAndComesAgain) {
  const auto bytes = MakeDemoSave();
  TestWindow w(bytes);
  ASSERT_TRUE(w.Activate());
  QAction* undo = w.form->MenuItemUndo;
  QAction* redo = w.form->MenuItemRedo;
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(undo->text(), QStringLiteral("&Undo"));
  EXPECT_FALSE(w.form->isWindowModified());
  const auto atLoad = w.file.BlockOf(BlockId::Stats).image;

  // A typed value, when the field is left.
  TSpinEdit* level = w.Edit("SpinEditLevel");
  const QString oldLevel = level->text();
  Type(level, QStringLiteral("12"));
  Leave(w);
  ASSERT_TRUE(undo->isEnabled());
  EXPECT_EQ(undo->text(), QStringLiteral("Undo Level ") + oldLevel + QStringLiteral(" to 12"));
  EXPECT_TRUE(w.form->isWindowModified());
  // A list choice and a check box.
  QComboBox* race = w.List("ComboBoxRace");
  const int oldRace = race->currentIndex();
  Pick(race, (oldRace + 1) % race->count());
  QCheckBox* box = w.Box("CheckBoxAcidResistant");
  const bool oldBox = box->isChecked();
  box->click();
  EXPECT_NE(box->isChecked(), oldBox);

  undo->trigger();
  EXPECT_EQ(box->isChecked(), oldBox);
  EXPECT_EQ(w.form->TabSet->currentIndex(), PageIntrinsics) << "the page of the edit is shown";
  undo->trigger();
  EXPECT_EQ(race->currentIndex(), oldRace);
  undo->trigger();
  EXPECT_EQ(level->text(), oldLevel);
  EXPECT_EQ(w.file.BlockOf(BlockId::Stats).image, atLoad);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(w.form->isWindowModified());
  ASSERT_TRUE(redo->isEnabled());
  redo->trigger();
  EXPECT_EQ(level->text(), QStringLiteral("12"));
  redo->trigger();
  EXPECT_NE(race->currentIndex(), oldRace);
}

TEST(Undo, GoesOnAcrossASaveAndUndoneToTheLoadASaveWritesWhatItWouldWithoutEdits) {
  const auto bytes = MakeDemoSave();
  // A save without any edit, for comparison.
  TestWindow plain(bytes);
  plain.form->MenuItemKeepBackup->setChecked(false);
  ASSERT_TRUE(plain.form->SaveCharacter());

  TestWindow w(bytes);
  ASSERT_TRUE(w.Activate());
  w.form->MenuItemKeepBackup->setChecked(false);
  TSpinEdit* level = w.Edit("SpinEditLevel");
  const QString oldLevel = level->text();
  Type(level, QStringLiteral("12"));
  Leave(w);
  Pick(w.List("ComboBoxRace"), 0);
  ASSERT_TRUE(w.form->SaveCharacter());
  EXPECT_FALSE(w.form->isWindowModified());
  EXPECT_EQ(w.Saved(BlockId::Stats, 5), 12);
  w.form->MenuItemUndo->trigger();
  w.form->MenuItemUndo->trigger();
  EXPECT_TRUE(w.form->isWindowModified()) << "undone past the save: the file holds other values";
  EXPECT_EQ(level->text(), oldLevel);
  ASSERT_TRUE(w.form->SaveCharacter());
  EXPECT_EQ(w.FileBytes(), plain.FileBytes());
}

TEST(Undo, TheTitleNamesTheFileWithItsModifiedMark) {
  const auto bytes = MakeDemoSave();
  TestWindow w(bytes);
  ASSERT_TRUE(w.Activate());
  EXPECT_EQ(w.form->windowTitle(), QStringLiteral("Karvel-16 - hero.svg[*]"));
  w.EditAnAttribute();
  EXPECT_FALSE(w.form->isWindowModified()) << "only the window's own edits are steps";
  Type(w.Edit("SpinEditLevel"), QStringLiteral("3"));
  Leave(w);
  EXPECT_TRUE(w.form->isWindowModified());
}

// File > Changes... lists what a save will write, by page, as the window
// shows names and values; the save question counts it.
TEST(Changes, ListsEveryPendingChangeByPageAndTheSaveQuestionCountsThem) {
  const auto bytes = MakeDemoSave();
  TestWindow w(bytes);
  ASSERT_TRUE(w.Activate());
  QString shown;
  w.form->ShowChanges = [&](const QString& text) { shown = text; };
  w.form->MenuItemChanges->trigger();
  EXPECT_EQ(shown, QStringLiteral("Nothing was changed."));

  TSpinEdit* level = w.Edit("SpinEditLevel");
  const QString oldLevel = level->text();
  Type(level, QStringLiteral("12"));
  Leave(w);
  TSpinEdit* height = w.Edit("SpinEditHeight");
  const QString oldHeight = height->text();
  Type(height, QStringLiteral("150"));
  Leave(w);
  w.form->MenuItemChanges->trigger();
  EXPECT_EQ(shown, QStringLiteral("Attributes & Stats:\n  Level: ") + oldLevel +
                       QStringLiteral(" -> 12\n\nBackground & Elapsed Time:\n  Height: ") +
                       oldHeight + QStringLiteral(" -> 150"));
  // An edit undone is no change.
  w.form->MenuItemUndo->trigger();
  w.form->MenuItemChanges->trigger();
  EXPECT_EQ(shown.count(QStringLiteral(" -> ")), 1);

  w.dialogs.Clear();
  w.dialogs.answers = {Answer::Cancel};
  EXPECT_FALSE(w.form->CloseSaveFile());
  ASSERT_EQ(w.dialogs.boxes.size(), 1u);
  EXPECT_NE(w.dialogs.boxes[0].text.find("\r\n\r\n1 change is waiting to be saved:\r\n"
                                         "Attributes & Stats:\r\n  Level: "),
            std::string::npos)
      << w.dialogs.boxes[0].text;
  // After a save nothing is pending.
  w.form->MenuItemKeepBackup->setChecked(false);
  ASSERT_TRUE(w.form->SaveCharacter());
  w.form->MenuItemChanges->trigger();
  EXPECT_EQ(shown, QStringLiteral("Nothing was changed."));
}

}  // namespace
}  // namespace karvel::ui
