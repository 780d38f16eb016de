// SPDX-License-Identifier: GPL-3.0-or-later
// The way back in the window: every edit can be undone and redone, the
// commands name the step, the title carries the modified mark, and undoing
// back to the load makes a save write what a save without edits writes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "WindowHarness.h"
#include "fixtures/SaveBuilder.h"
#include "savefile/Bytes.h"
#include "savefile/DemoSave.h"
#include "savefile/FieldAccess.h"
#include "savefile/SkillTables.h"
#include "ui/PageEquipment.h"
#include "ui/SpinButton.h"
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
  QAction* undo = w.Get<QAction>("MenuItemUndo");
  QAction* redo = w.Get<QAction>("MenuItemRedo");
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
  EXPECT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), PageIntrinsics)
      << "the page of the edit is shown";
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

// Inside a field being typed in, Ctrl+Z takes back the typing first, as
// everywhere on the desktop; once the field is left it undoes the edit.
TEST(Undo, CtrlZInAFieldBeingTypedInActsOnTheTypingFirst) {
  const auto bytes = MakeDemoSave();
  TestWindow w(bytes);
  ASSERT_TRUE(w.Activate());
  TSpinEdit* height = w.Edit("SpinEditHeight");
  TSpinEdit* level = w.Edit("SpinEditLevel");
  const QString oldLevel = level->text();
  Type(level, QStringLiteral("12"));
  Leave(w);
  const QString oldHeight = height->text();
  Type(height, QStringLiteral("150"));
  QTest::keyClick(height, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(height->text(), oldHeight) << "the typing went back";
  EXPECT_EQ(level->text(), QStringLiteral("12")) << "the edit before it stays";
  Leave(w);
  QTest::keyClick(w.List("ComboBoxRace"), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(level->text(), oldLevel);
}

TEST(Undo, GoesOnAcrossASaveAndUndoneToTheLoadASaveWritesWhatItWouldWithoutEdits) {
  const auto bytes = MakeDemoSave();
  // A save without any edit, for comparison.
  TestWindow plain(bytes);
  plain.Get<QAction>("MenuItemKeepBackup")->setChecked(false);
  ASSERT_TRUE(plain.form->SaveCharacter());

  TestWindow w(bytes);
  ASSERT_TRUE(w.Activate());
  w.Get<QAction>("MenuItemKeepBackup")->setChecked(false);
  TSpinEdit* level = w.Edit("SpinEditLevel");
  const QString oldLevel = level->text();
  Type(level, QStringLiteral("12"));
  Leave(w);
  Pick(w.List("ComboBoxRace"), 0);
  ASSERT_TRUE(w.form->SaveCharacter());
  EXPECT_FALSE(w.form->isWindowModified());
  EXPECT_EQ(w.Saved(BlockId::Stats, 5), 12);
  w.Get<QAction>("MenuItemUndo")->trigger();
  w.Get<QAction>("MenuItemUndo")->trigger();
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

// An item's new object (with the defaults it brought) is one step; undoing
// it shows that item again, whichever item is shown by then.
TEST(Undo, AnItemsObjectChangeGoesBackWholeAndShowsTheItem) {
  const auto bytes = MakeDemoSave();
  TestWindow w(bytes);
  ASSERT_TRUE(w.Activate());
  auto* items = w.form->findChild<TEquipmentPage*>();
  ASSERT_NE(items, nullptr);
  ASSERT_TRUE(w.file.TableOf(TableId::Equipment).Loaded);
  const auto before = w.file.TableOf(TableId::Equipment).bytes;
  w.Get<QTabBar>("TabSet")->setCurrentIndex(PageEquipment);
  QComboBox* object = w.List("ComboBoxObjectName");
  Pick(object, (object->currentIndex() + 7) % object->count());
  ASSERT_NE(w.file.TableOf(TableId::Equipment).bytes, before);
  items->BitBtnNextClick();
  ASSERT_EQ(items->CurrentItem, 1);
  w.Get<QTabBar>("TabSet")->setCurrentIndex(PageBackground);
  w.Get<QAction>("MenuItemUndo")->trigger();
  EXPECT_EQ(w.file.TableOf(TableId::Equipment).bytes, before);
  EXPECT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), PageEquipment);
  EXPECT_EQ(items->CurrentItem, 0);
}

// Every kind of edit, each made through its control: undone, the images are
// as they were; redone, as the edit left them.
TEST(Undo, EveryKindOfEditIsUndoneAndRedoneExactly) {
  struct Case {
    const char* what;
    int page;
    std::function<void(TestWindow&)> edit;
  };
  const Case cases[] = {
      {"a history step", PageHistory,
       [](TestWindow& w) { w.Get<TSpinButton>("SpinButtonHistoryOption")->UpButton()->click(); }},
      {"a skill's value", PageSkillsSpells,
       [](TestWindow& w) {
         Pick(w.List("ComboBoxSkillsNames"), 3);
         Type(w.Edit("SpinEditSkillsValues"), QStringLiteral("5"));
         w.List("ComboBoxSkillsNames")->setFocus(Qt::MouseFocusReason);
       }},
      {"an item's name, typed", PageEquipment,
       [](TestWindow& w) {
         auto* name = w.Get<QLineEdit>("EditName");
         name->setFocus();
         QTest::keyClicks(name, QStringLiteral("Gift"));
       }},
      {"an attribute", PageAttributesStats,
       [](TestWindow& w) {
         Type(w.Edit("SpinEditAttributeValue"), QStringLiteral("31"));
         w.List("ComboBoxAttributeName")->setFocus(Qt::MouseFocusReason);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bytes = MakeDemoSave();
    TestWindow w(bytes);
    ASSERT_TRUE(w.Activate());
    w.Get<QTabBar>("TabSet")->setCurrentIndex(c.page);
    const auto before = EditHistory::Snapshot(w.file);
    c.edit(w);
    const auto after = EditHistory::Snapshot(w.file);
    ASSERT_NE(after, before) << "the edit changed nothing";
    ASSERT_TRUE(w.Get<QAction>("MenuItemUndo")->isEnabled());
    w.Get<QAction>("MenuItemUndo")->trigger();
    EXPECT_FALSE(w.Get<QAction>("MenuItemUndo")->isEnabled()) << "one edit, one step";
    EXPECT_EQ(EditHistory::Snapshot(w.file), before);
    EXPECT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), c.page);
    w.Get<QAction>("MenuItemRedo")->trigger();
    EXPECT_EQ(EditHistory::Snapshot(w.file), after);
  }
}

// The keys of the Edit menu, pressed where the focus is.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, key, modifiers);
}

// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y work with the focus in every kind of
// field: a number field of a page, of the skills page and of the equipment
// page, the item's name, a list and a check box.
TEST(Undo, TheEditKeysWorkWithTheFocusInEveryKindOfField) {
  struct Case {
    const char* field;
    int page;
    std::function<void(TestWindow&)> edit;  // leaves the focus in `field`
  };
  const auto typed = [](const char* name, const char* text) {
    return [=](TestWindow& w) {
      Type(w.Edit(name), QString::fromLatin1(text));
      QTest::keyClick(w.Edit(name), Qt::Key_Tab);
      w.Edit(name)->setFocus(Qt::BacktabFocusReason);
    };
  };
  const Case cases[] = {
      {"SpinEditLevel", PageAttributesStats, typed("SpinEditLevel", "12")},
      {"SpinEditSkillsValues", PageSkillsSpells, typed("SpinEditSkillsValues", "9")},
      {"SpinEditInstances", PageEquipment, typed("SpinEditInstances", "77")},
      {"EditName", PageEquipment,
       [](TestWindow& w) {
         auto* name = w.Get<QLineEdit>("EditName");
         name->setFocus(Qt::TabFocusReason);
         QTest::keyClicks(name, QStringLiteral("Gift"));
         // Out of the field and back: its own typing is over.
         w.List("ComboBoxBlessingState")->setFocus(Qt::TabFocusReason);
         name->setFocus(Qt::BacktabFocusReason);
       }},
      {"ComboBoxRace", PageBackground,
       [](TestWindow& w) {
         QComboBox* race = w.List("ComboBoxRace");
         race->setFocus(Qt::TabFocusReason);
         Pick(race, (race->currentIndex() + 1) % race->count());
       }},
      {"CheckBoxAcidResistant", PageIntrinsics,
       [](TestWindow& w) {
         w.Box("CheckBoxAcidResistant")->setFocus(Qt::TabFocusReason);
         w.Box("CheckBoxAcidResistant")->click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    TestWindow w(MakeDemoSave());
    ASSERT_TRUE(w.Activate());
    w.ShowPage(c.page);
    const auto before = EditHistory::Snapshot(w.file);
    c.edit(w);
    const auto after = EditHistory::Snapshot(w.file);
    ASSERT_NE(after, before) << "the edit changed nothing";
    ASSERT_EQ(QApplication::focusWidget(), w.Get(c.field)) << "the focus is in the field";
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(EditHistory::Snapshot(w.file), before) << "Ctrl+Z";
    EXPECT_FALSE(w.form->isWindowModified());
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(EditHistory::Snapshot(w.file), after) << "Ctrl+Shift+Z";
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(EditHistory::Snapshot(w.file), after) << "Ctrl+Y";
  }
}

// A number stepped with the arrow keys and not yet left: Ctrl+Z takes the
// step back (the field's entry is an edit of its own), not the edit before.
TEST(Undo, CtrlZInAFieldStillBeingEnteredTakesBackThatEntry) {
  TestWindow w(MakeDemoSave());
  ASSERT_TRUE(w.Activate());
  w.ShowPage(PageAttributesStats);
  TSpinEdit* level = w.Edit("SpinEditLevel");
  TSpinEdit* hp = w.Edit("SpinEditHP");
  Type(level, QStringLiteral("12"));
  hp->setFocus(Qt::TabFocusReason);
  const QString oldHp = hp->text();
  QTest::keyClick(hp, Qt::Key_Up);
  ASSERT_NE(hp->text(), oldHp);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(hp->text(), oldHp);
  EXPECT_EQ(level->text(), QStringLiteral("12")) << "the edit before stays";
  EXPECT_EQ(w.Get<QAction>("MenuItemUndo")->text().left(10), QStringLiteral("Undo Level"));
}

// Passing through a field makes no step; typing in a field and back to its
// first value leaves no step and renames none, so one Undo takes back the
// edit it names.
TEST(Undo, NoEmptyAndNoMisnamedSteps) {
  TestWindow w(MakeDemoSave());
  ASSERT_TRUE(w.Activate());
  w.ShowPage(PageSkillsSpells);
  Pick(w.List("ComboBoxSkillsNames"), 0);
  TSpinEdit* alchemy = w.Edit("SpinEditSkillsValues");
  alchemy->setFocus(Qt::TabFocusReason);
  QTest::keyClick(alchemy, Qt::Key_Tab);
  EXPECT_FALSE(w.Get<QAction>("MenuItemUndo")->isEnabled()) << "Tab through a skill";
  EXPECT_FALSE(w.form->isWindowModified());
  // Typed and typed back to what it showed: no step.
  TSpinEdit* weapon = w.Edit("SpinEditWeaponSkillsValues");
  const QString level = weapon->text();
  Type(weapon, QStringLiteral("9"));
  Type(weapon, level);
  QTest::keyClick(weapon, Qt::Key_Tab);
  EXPECT_FALSE(w.Get<QAction>("MenuItemUndo")->isEnabled()) << "a weapon skill typed back";

  w.ShowPage(PageAttributesStats);
  Type(w.Edit("SpinEditLevel"), QStringLiteral("12"));
  QTest::keyClick(w.Edit("SpinEditLevel"), Qt::Key_Tab);
  const QString named = w.Get<QAction>("MenuItemUndo")->text();
  ASSERT_TRUE(named.startsWith(QStringLiteral("Undo Level "))) << named.toStdString();
  // An item's name is stored at every key: typed and deleted again, its
  // step goes and the step before keeps its name.
  w.ShowPage(PageEquipment);
  auto* name = w.Get<QLineEdit>("EditName");
  const auto items = w.file.TableOf(TableId::Equipment).bytes;
  name->setFocus(Qt::TabFocusReason);
  name->end(false);
  QTest::keyClicks(name, QStringLiteral("ab"));
  QTest::keyClick(name, Qt::Key_Backspace);
  QTest::keyClick(name, Qt::Key_Backspace);
  EXPECT_EQ(w.file.TableOf(TableId::Equipment).bytes, items);
  EXPECT_EQ(w.Get<QAction>("MenuItemUndo")->text(), named);
  w.List("ComboBoxBlessingState")->setFocus(Qt::TabFocusReason);
  w.Get<QAction>("MenuItemUndo")->trigger();
  EXPECT_FALSE(w.Get<QAction>("MenuItemUndo")->isEnabled()) << "one step: the level";
  EXPECT_FALSE(w.form->isWindowModified());
}

// The skills table stays in the form the file keeps (packed) across undo,
// redo and saves: each save writes what `set` writes for the same values.
TEST(Undo, TheSkillsTableIsSavedPackedAcrossUndoAndRedo) {
  const auto bytes = MakeDemoSave();
  TestWindow w(bytes);
  ASSERT_TRUE(w.Activate());
  w.Get<QAction>("MenuItemKeepBackup")->setChecked(false);
  ASSERT_TRUE(w.file.TableOf(TableId::Skills).Loaded);
  const int32_t at = w.file.TableOf(TableId::Skills).offset;
  const auto tableIn = [&](const std::vector<uint8_t>& file) {
    return std::vector<uint8_t>(file.begin() + at, file.begin() + at + 40 * 20);
  };
  const auto asLoaded = tableIn(bytes);
  w.ShowPage(PageSkillsSpells);
  QComboBox* names = w.List("ComboBoxSkillsNames");
  for (const int k : {7, 2, 30}) {
    Pick(names, k);
    Type(w.Edit("SpinEditSkillsValues"), QString::number(k + 1));
    names->setFocus(Qt::TabFocusReason);
  }
  const auto edited = tableIn([&] {
    auto copy = bytes;
    std::copy(w.file.TableOf(TableId::Skills).bytes.begin(),
              w.file.TableOf(TableId::Skills).bytes.begin() + 40 * 20, copy.begin() + at);
    return copy;
  }());
  auto packed = edited;
  PackSkillsTable(packed);
  EXPECT_EQ(edited, packed) << "memory holds the table packed";
  for (int i = 0; i < 3; ++i) w.Get<QAction>("MenuItemUndo")->trigger();
  ASSERT_TRUE(w.form->SaveCharacter());
  EXPECT_EQ(tableIn(w.FileBytes()), asLoaded);
  for (int i = 0; i < 3; ++i) w.Get<QAction>("MenuItemRedo")->trigger();
  ASSERT_TRUE(w.form->SaveCharacter());
  EXPECT_EQ(tableIn(w.FileBytes()), edited);
  for (const int k : {7, 2, 30}) EXPECT_EQ(SkillValues(w.file)[static_cast<size_t>(k)], k + 1) << k;
}

// File > Changes... lists what a save will write, by page, as the window
// shows names and values; the save question counts it.
TEST(Changes, ListsEveryPendingChangeByPageAndTheSaveQuestionCountsThem) {
  const auto bytes = MakeDemoSave();
  TestWindow w(bytes);
  ASSERT_TRUE(w.Activate());
  QString shown;
  w.form->ShowChanges = [&](const QString& text) { shown = text; };
  w.Get<QAction>("MenuItemChanges")->trigger();
  EXPECT_EQ(shown, QStringLiteral("Nothing was changed."));

  TSpinEdit* level = w.Edit("SpinEditLevel");
  const QString oldLevel = level->text();
  Type(level, QStringLiteral("12"));
  Leave(w);
  TSpinEdit* height = w.Edit("SpinEditHeight");
  const QString oldHeight = height->text();
  Type(height, QStringLiteral("150"));
  Leave(w);
  w.Get<QAction>("MenuItemChanges")->trigger();
  EXPECT_EQ(shown, QStringLiteral("Attributes & Stats:\n  Level: ") + oldLevel +
                       QStringLiteral(" -> 12\n\nBackground & Elapsed Time:\n  Height: ") +
                       oldHeight + QStringLiteral(" -> 150"));
  // An edit undone is no change.
  w.Get<QAction>("MenuItemUndo")->trigger();
  w.Get<QAction>("MenuItemChanges")->trigger();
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
  w.Get<QAction>("MenuItemKeepBackup")->setChecked(false);
  ASSERT_TRUE(w.form->SaveCharacter());
  w.Get<QAction>("MenuItemChanges")->trigger();
  EXPECT_EQ(shown, QStringLiteral("Nothing was changed."));
}

// Undoing an edit of a later item shows that item, with its values.
TEST(Undo, UndoingAnItemsEditShowsThatItem) {
  TestWindow w(MakeDemoSave());
  ASSERT_TRUE(w.Activate());
  auto* items = w.form->findChild<TEquipmentPage*>();
  ASSERT_NE(items, nullptr);
  ASSERT_GE(w.file.ItemCount(), 3);
  w.ShowPage(PageEquipment);
  items->BitBtnNextClick();
  items->BitBtnNextClick();
  TSpinEdit* instances = w.Edit("SpinEditInstances");
  const QString before = instances->text();
  Type(instances, QStringLiteral("77"));
  w.List("ComboBoxBlessingState")->setFocus(Qt::TabFocusReason);
  items->BitBtnFirstClick();
  w.ShowPage(PageBackground);
  w.Get<QAction>("MenuItemUndo")->trigger();
  EXPECT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), PageEquipment);
  EXPECT_EQ(items->CurrentItem, 2);
  EXPECT_EQ(instances->text(), before);
  w.Get<QAction>("MenuItemRedo")->trigger();
  EXPECT_EQ(items->CurrentItem, 2);
  EXPECT_EQ(instances->text(), QStringLiteral("77"));
}

// The save question lists the first lines of what waits and says how many
// more there are; File > Changes... lists them all.
TEST(Changes, TheSaveQuestionCutsTheListAtItsLength) {
  TestWindow w(MakeDemoSave());
  ASSERT_TRUE(w.Activate());
  w.ShowPage(PageIntrinsics);
  const char* boxes[] = {
      "CheckBoxFireResistant", "CheckBoxPoisonResistant", "CheckBoxColdResistant",
      "CheckBoxAcidResistant", "CheckBoxLucky",           "CheckBoxFateSmiles",
      "CheckBoxCursed",        "CheckBoxSleepResistant",  "CheckBoxDoomed",
      "CheckBoxAble2Teleport", "CheckBoxInvisible",       "CheckBoxBreatheWater",
      "CheckBoxEnemyOfUndead", "CheckBoxStunResistant",   "CheckBoxShockResistant"};
  for (const char* box : boxes) w.Box(box)->click();
  QString all;
  w.form->ShowChanges = [&](const QString& text) { all = text; };
  w.Get<QAction>("MenuItemChanges")->trigger();
  EXPECT_EQ(all.count(QStringLiteral(" -> ")), 15);
  const QString text = w.form->PendingText();
  // The page's title and eleven changes, then the rest counted.
  EXPECT_TRUE(text.startsWith(QStringLiteral("15 changes are waiting to be saved:\n")))
      << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral(" -> ")), 11);
  EXPECT_TRUE(
      text.endsWith(QStringLiteral("  ... and 4 more lines (File > Changes... lists them all)")))
      << text.toStdString();
}

// A restore after a save of this session keeps the file as that save left
// it as the new backup, not the backup made before the save.
TEST(RestoreBackup, AfterASaveTheFileAsItIsNowBecomesTheBackup) {
  auto bytes = MakeDemoSave();
  const int32_t at = fixtures::SaveBuilder::ElementOffset(BlockId::Stats, 5);
  TestWindow w(bytes);
  ASSERT_TRUE(w.Activate());
  w.Get<QAction>("MenuItemKeepBackup")->setChecked(true);
  w.ShowPage(PageAttributesStats);
  Type(w.Edit("SpinEditLevel"), QStringLiteral("9"));
  w.Edit("SpinEditHP")->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(w.form->SaveCharacter());
  ASSERT_EQ(w.files.files[kPath + ".bak"], bytes) << "the backup before the first write";
  const auto saved = w.FileBytes();
  ASSERT_NE(saved, bytes);
  w.dialogs.Clear();
  w.dialogs.answers = {Answer::Yes};
  w.form->MenuItemRestoreBackupClick();
  EXPECT_EQ(GetInt32(w.FileBytes().data() + at), GetInt32(bytes.data() + at));
  EXPECT_EQ(w.files.files[kPath + ".bak"], saved) << "the file as it was is the new backup";
}

// File > Restore the backup... says what the backup would change, then
// saves its values with the file as it was kept as the new backup.
TEST(RestoreBackup, ShowsWhatItWouldChangeAndKeepsTheFileAsTheNewBackup) {
  auto bytes = MakeDemoSave();
  const int32_t at = fixtures::SaveBuilder::ElementOffset(BlockId::Stats, 5);
  auto older = bytes;
  PutInt32(older.data() + at, 5);
  TestWindow w(bytes);
  ASSERT_TRUE(w.Activate());
  w.Get<QAction>("MenuItemKeepBackup")->setChecked(false);
  w.form->MenuItemRestoreBackupClick();
  ASSERT_EQ(w.dialogs.boxes.size(), 1u);
  EXPECT_EQ(w.dialogs.boxes[0].text.rfind("There is no backup " + kPath + ".bak", 0), 0u);

  w.files.files[kPath + ".bak"] = older;
  const QString level = w.Edit("SpinEditLevel")->text();
  for (const Answer answer : {Answer::Cancel, Answer::Yes}) {
    w.dialogs.Clear();
    w.dialogs.answers = {answer};
    w.form->MenuItemRestoreBackupClick();
    ASSERT_GE(w.dialogs.boxes.size(), 1u);
    EXPECT_NE(w.dialogs.boxes[0].text.find("Level: " + level.toStdString() + " -> 5"),
              std::string::npos)
        << w.dialogs.boxes[0].text;
    EXPECT_EQ(w.dialogs.boxes[0].buttons, (std::vector<Answer>{Answer::Yes, Answer::Cancel}));
  }
  EXPECT_EQ(w.Saved(BlockId::Stats, 5), 5);
  EXPECT_EQ(w.files.files[kPath + ".bak"], bytes) << "the file as it was is the new backup";
  EXPECT_EQ(w.Edit("SpinEditLevel")->text(), QStringLiteral("5"));
  EXPECT_EQ(w.Get<QAction>("MenuItemUndo")->text(), QStringLiteral("Undo Restore the backup"));
}

}  // namespace
}  // namespace karvel::ui
