// SPDX-License-Identifier: GPL-3.0-or-later
// The window's part in keeping the player's data: the save question that
// Escape cancels, the changed-on-disk box, the backup item, files open for
// viewing only, and file names that are no valid UTF-8.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "WindowHarness.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Bytes.h"
#include "savefile/Messages.h"
#include "savefile/SystemFiles.h"
#include "testing/MemoryFileAccess.h"
#include "ui/QtDialogs.h"

namespace karvel::ui {
namespace {

using Kind = RecordingDialogs::Kind;

std::vector<uint8_t> HeroFile() {
  return fixtures::CompleteSave(true).Data();
}

// Does `act` to the message box as soon as it is shown, and remembers its
// buttons' texts.
struct BoxPresser {
  QStringList buttons;
  void Arm(std::function<void(QMessageBox*)> act) {
    QTimer::singleShot(0, [this, act] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      buttons.clear();
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      act(box);
    });
  }
};

TEST(QtDialogsAsk, EscapeAndTheCloseButtonCancel) {
  QtDialogs dialogs;
  const std::function<void(QMessageBox*)> ways[] = {
      [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
      [](QMessageBox* box) { box->close(); },
  };
  for (const auto& way : ways) {
    BoxPresser presser;
    presser.Arm(way);
    EXPECT_EQ(dialogs.Ask(messages::SaveQuestion("/saves/hero.svg"),
                          {Answer::Yes, Answer::No, Answer::Cancel}, Answer::Yes),
              Answer::Cancel);
    EXPECT_EQ(presser.buttons.size(), 3);
  }
  BoxPresser presser;
  presser.Arm([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
  EXPECT_EQ(dialogs.Ask(messages::ChangedOnDisk("/saves/hero.svg"),
                        {Answer::Overwrite, Answer::Reload, Answer::Cancel}, Answer::Cancel),
            Answer::Cancel)
      << "Cancel is the default of the changed-file box";
  presser.buttons.sort();
  EXPECT_EQ(presser.buttons, (QStringList{QStringLiteral("&Overwrite"), QStringLiteral("&Reload"),
                                          QStringLiteral("Cancel")}));
}

TEST(SaveQuestion, EscapeAtCloseOrExitKeepsTheFileOpenAndWritesNothing) {
  const auto bytes = HeroFile();
  BasicTestWindow<QtDialogs> w(bytes);
  w.file.BlockOf(BlockId::Stats).SetElement(5, 9);
  for (const bool exiting : {false, true}) {
    BoxPresser presser;
    presser.Arm([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    if (exiting) {
      w.form->show();
      w.form->MenuItemExitClick();
      EXPECT_TRUE(w.form->isVisible()) << "the program goes on";
    } else {
      EXPECT_FALSE(w.form->CloseSaveFile());
    }
    EXPECT_EQ(presser.buttons.size(), 3);
    EXPECT_NE(w.file.SaveFileHandle(), -1);
    EXPECT_EQ(w.FileBytes(), bytes);
    EXPECT_FALSE(w.Get<QStackedWidget>("NoteBook")->isHidden());
    EXPECT_EQ(w.Sections(), (QStringList{TFormMain::TitleText(),
                                         QStringLiteral("Editing character: Hero"), QString()}));
  }
  // No closes without saving, as before.
  BoxPresser presser;
  presser.Arm([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
  EXPECT_TRUE(w.form->CloseSaveFile());
  EXPECT_EQ(w.FileBytes(), bytes);
}

TEST(SaveInWindow, AFileChangedOnDiskAsksAndReloadShowsTheNewValues) {
  const auto bytes = HeroFile();
  TestWindow w(bytes);
  w.Get<QAction>("MenuItemKeepBackup")->setChecked(false);
  ASSERT_TRUE(w.Activate());
  w.ShowPage(PageAttributesStats);
  Type(w.Edit("SpinEditLevel"), QStringLiteral("12"));
  // The game saves meanwhile: a new level.
  PutInt32(w.FileBytes().data() + fixtures::SaveBuilder::ElementOffset(BlockId::Stats, 5), 33);
  const auto theirs = w.FileBytes();

  w.dialogs.answers = {Answer::Cancel};
  EXPECT_FALSE(w.form->SaveCharacter());
  ASSERT_EQ(w.dialogs.boxes.size(), 1u);
  EXPECT_EQ(w.dialogs.boxes[0].text, messages::ChangedOnDisk(kPath));
  EXPECT_EQ(w.FileBytes(), theirs);

  w.dialogs.answers = {Answer::Reload};
  EXPECT_FALSE(w.form->SaveCharacter());
  EXPECT_EQ(w.FileBytes(), theirs);
  EXPECT_EQ(w.file.BlockOf(BlockId::Stats).Element(5), 33);
  EXPECT_EQ(w.Edit("SpinEditLevel")->text(), QStringLiteral("33"));
  // Now the file is as loaded: a save goes through without a question.
  w.dialogs.Clear();
  EXPECT_TRUE(w.form->SaveCharacter());
  EXPECT_TRUE(w.dialogs.boxes.empty());
}

TEST(SaveInWindow, TheBackupItemIsCheckedAtStartAndTurnsTheBackupOff) {
  const auto bytes = HeroFile();
  for (const bool keep : {true, false}) {
    TestWindow w(bytes);
    QAction* item = w.Get<QAction>("MenuItemKeepBackup");
    EXPECT_EQ(item->objectName(), QStringLiteral("MenuItemKeepBackup"));
    EXPECT_EQ(item->text(), QStringLiteral("&Keep a backup when saving"));
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(item->isEnabled());
    item->setChecked(keep);
    w.EditAnAttribute();
    EXPECT_TRUE(w.form->SaveCharacter());
    EXPECT_EQ(w.files.files.count(kPath + ".bak"), keep ? 1u : 0u);
    if (keep) {
      EXPECT_EQ(w.files.files[kPath + ".bak"], bytes);
    }
  }
}

TEST(SaveInWindow, AReadOnlyFileOpensForViewing) {
  const auto bytes = HeroFile();
  MemoryFileAccess files;
  files.files[kPath] = bytes;
  files.readOnlyPaths.push_back(kPath);
  RecordingDialogs dialogs;
  SaveFile file(files, dialogs);
  TFormMain form(file, dialogs, {QString::fromStdString(kPath)});
  form.ShowAbout = [] {};
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_NE(file.SaveFileHandle(), -1);
  EXPECT_TRUE(file.ReadOnly());
  EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("MenuItemSave"))->isEnabled());
  EXPECT_FALSE(form.findChild<QToolButton*>(QStringLiteral("SpeedButtonSave"))->isEnabled());
  EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("MenuItemKeepBackup"))->isEnabled());
  EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("MenuItemReload"))->isEnabled());
  EXPECT_EQ(form.findChild<TStatusLine*>(QStringLiteral("HeaderFooter"))->SectionText(1),
            QStringLiteral("Editing character: Hero (Read-only)"));
  // Even asked for directly, a save writes nothing.
  form.MenuItemSaveClick();
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{messages::OpenedReadOnly(kPath)});
  dialogs.Clear();
  EXPECT_TRUE(form.CloseSaveFile());
  EXPECT_TRUE(dialogs.boxes.empty()) << "Close asks nothing";
  EXPECT_EQ(files.files[kPath], bytes);
}

TEST(SaveInWindow, ACommandLineNameThatIsNoUtf8OpensAsItsBytes) {
  const std::string latin1 = "/saves/h\xe9ro.svg";
  MemoryFileAccess files;
  files.files[latin1] = HeroFile();
  RecordingDialogs dialogs;
  SaveFile file(files, dialogs);
  // What Qt makes of such an argument: the byte is lost in the text.
  const QString decoded = QString::fromLocal8Bit(latin1.c_str());
  auto form = std::make_unique<TFormMain>(file, dialogs, QStringList{decoded});
  EXPECT_EQ(file.SaveFileHandle(), -1);
  ASSERT_EQ(dialogs.boxes.size(), 1u);

  dialogs.Clear();
  SaveFile file2(files, dialogs);
  form.reset();
  // The program hands the bytes over as the system gave them.
  TFormMain form2(file2, dialogs, QStringList{decoded}, latin1);
  EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.Texts().front();
  EXPECT_EQ(file2.SaveFileName(), latin1);
  EXPECT_EQ(file2.CharacterName(), "Hero");
}

// Edits in a file open for viewing are never dropped without a word: Close
// offers Save As, Discard and Cancel, and asks nothing when nothing changed.
TEST(SaveInWindow, EditsOfAReadOnlyFileAreSavedElsewhereOrDroppedOnlyWhenAsked) {
  const auto bytes = HeroFile();
  const std::string copy = "/saves/copy.svg";
  for (const Answer answer : {Answer::Cancel, Answer::Discard, Answer::SaveAs}) {
    SCOPED_TRACE(static_cast<int>(answer));
    TestWindow w(bytes);
    w.files.readOnlyPaths.push_back(kPath);
    ASSERT_TRUE(w.file.Reopen(kPath, OpenMode::ReadOnly));
    ASSERT_TRUE(w.form->LoadCharacter());
    ASSERT_TRUE(w.file.ReadOnly());
    w.form->SaveAsDialog = [&] { return QString::fromStdString(copy); };
    w.EditAnAttribute();
    const int32_t edited = w.file.BlockOf(BlockId::Attributes).Element(0);
    w.dialogs.Clear();
    w.dialogs.answers = {answer};
    const bool closed = w.form->CloseSaveFile();
    ASSERT_EQ(w.dialogs.boxes.size(), 1u);
    EXPECT_EQ(w.dialogs.boxes[0].text, messages::ReadOnlyEdits(kPath));
    EXPECT_EQ(w.dialogs.boxes[0].buttons,
              (std::vector<Answer>{Answer::SaveAs, Answer::Discard, Answer::Cancel}));
    EXPECT_EQ(w.dialogs.boxes[0].defaultButton, Answer::Cancel);
    EXPECT_EQ(w.files.files[kPath], bytes);
    EXPECT_EQ(closed, answer != Answer::Cancel);
    EXPECT_EQ(w.files.files.count(copy), answer == Answer::SaveAs ? 1u : 0u);
    if (answer == Answer::SaveAs) {
      const int32_t at = fixtures::SaveBuilder::ElementOffset(BlockId::Attributes, 0);
      EXPECT_EQ(GetInt32(w.files.files[copy].data() + at), edited);
      EXPECT_EQ(w.files.files[copy].size(), bytes.size());
    }
    if (answer == Answer::Cancel) {
      EXPECT_NE(w.file.SaveFileHandle(), -1);
      EXPECT_EQ(w.file.BlockOf(BlockId::Attributes).Element(0), edited);
    }
  }
}

// A file the game replaced can no longer take the edits in place; Save As
// writes them to a new file, which is then the one open.
TEST(SaveInWindow, AReplacedFileOffersSaveAs) {
  const auto bytes = HeroFile();
  const std::string copy = "/saves/copy.svg";
  TestWindow w(bytes);
  w.Get<QAction>("MenuItemKeepBackup")->setChecked(false);
  w.form->SaveAsDialog = [&] { return QString::fromStdString(copy); };
  w.EditAnAttribute();
  const int32_t edited = w.file.BlockOf(BlockId::Attributes).Element(0);
  w.files.Replace(kPath, bytes);
  w.dialogs.Clear();
  w.dialogs.answers = {Answer::SaveAs};
  EXPECT_TRUE(w.form->SaveCharacter());
  ASSERT_EQ(w.dialogs.boxes.size(), 1u);
  EXPECT_EQ(w.dialogs.boxes[0].buttons,
            (std::vector<Answer>{Answer::Reload, Answer::SaveAs, Answer::Cancel}));
  const int32_t at = fixtures::SaveBuilder::ElementOffset(BlockId::Attributes, 0);
  EXPECT_EQ(GetInt32(w.files.files[copy].data() + at), edited);
  EXPECT_EQ(w.files.files[kPath], bytes);
  EXPECT_EQ(w.file.SaveFileName(), copy);
  EXPECT_TRUE(w.files.Created().empty());
  // The next save goes into the new file.
  w.EditAnAttribute();
  w.dialogs.Clear();
  EXPECT_TRUE(w.form->SaveCharacter());
  EXPECT_TRUE(w.dialogs.boxes.empty());
  EXPECT_EQ(GetInt32(w.files.files[copy].data() + at), edited ^ 1);
}

// Overwrite after the first save of a session still keeps the other
// program's version: it goes to NAME.bak first.
TEST(SaveInWindow, OverwriteKeepsTheOtherProgramsVersionAsTheBackup) {
  const auto bytes = HeroFile();
  TestWindow w(bytes);
  w.EditAnAttribute();
  ASSERT_TRUE(w.form->SaveCharacter());
  EXPECT_EQ(w.files.files[kPath + ".bak"], bytes);
  // The game writes the same attribute; the player edits it again.
  const int32_t at = fixtures::SaveBuilder::ElementOffset(BlockId::Attributes, 0);
  PutInt32(w.FileBytes().data() + at, 55);
  const auto theirs = w.FileBytes();
  w.EditAnAttribute();
  w.dialogs.Clear();
  w.dialogs.answers = {Answer::Overwrite};
  EXPECT_TRUE(w.form->SaveCharacter());
  EXPECT_EQ(w.files.files[kPath + ".bak"], theirs);
  EXPECT_NE(GetInt32(w.FileBytes().data() + at), 55);
}

// The title names the open file; a change by another program shows the bar
// above the sheet at once, and a change of the editor's own does not.
TEST(DiskInWindow, TheTitleNamesTheFileAndTheBarTellsOfOtherProgramsChanges) {
  const auto bytes = HeroFile();
  TestWindow w(bytes);
  w.Get<QAction>("MenuItemKeepBackup")->setChecked(false);
  EXPECT_EQ(w.form->windowTitle(), QStringLiteral("Karvel-16 - hero.svg[*]"));
  EXPECT_EQ(w.form->windowFilePath(), QString::fromStdString(kPath));
  QWidget* bar = w.Get("PanelChangedOnDisk");
  w.form->LookAtDisk();
  EXPECT_TRUE(bar->isHidden());
  // Its own save is no news.
  w.EditAnAttribute();
  ASSERT_TRUE(w.form->SaveCharacter());
  w.form->LookAtDisk();
  EXPECT_TRUE(bar->isHidden());
  // The game saves a new level.
  PutInt32(w.FileBytes().data() + fixtures::SaveBuilder::ElementOffset(BlockId::Stats, 5), 33);
  w.form->LookAtDisk();
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(w.dialogs.boxes.empty()) << "no box: the bar alone";
  // Keep editing hides it; Reload shows the game's values.
  w.Get<QPushButton>("ButtonKeepEditing")->click();
  EXPECT_TRUE(bar->isHidden());
  w.form->LookAtDisk();
  w.Get<QPushButton>("ButtonReloadChanged")->click();
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(w.Edit("SpinEditLevel")->text(), QStringLiteral("33"));
  EXPECT_TRUE(w.form->CloseSaveFile());
  EXPECT_EQ(w.form->windowTitle(), QStringLiteral("Karvel-16"));
  EXPECT_EQ(w.form->windowFilePath(), QString());
}

// The game saves a new level while the player edits another block: Keep
// editing, then Save writes the player's block, and the sheet shows what the
// file holds now, the game's level included; nothing is left waiting.
TEST(DiskInWindow, AfterKeepEditingASaveShowsWhatTheFileHolds) {
  const auto bytes = HeroFile();
  TestWindow w(bytes);
  w.Get<QAction>("MenuItemKeepBackup")->setChecked(false);
  ASSERT_TRUE(w.Activate());
  const int32_t level = w.file.BlockOf(BlockId::Stats).Element(5);
  PutInt32(w.FileBytes().data() + fixtures::SaveBuilder::ElementOffset(BlockId::Stats, 5),
           level + 3);
  w.form->LookAtDisk();
  w.Get<QPushButton>("ButtonKeepEditing")->click();
  Type(w.Edit("SpinEditHeight"), QStringLiteral("150"));
  ASSERT_TRUE(w.form->SaveCharacter());
  EXPECT_TRUE(w.dialogs.boxes.empty());
  EXPECT_EQ(w.Saved(BlockId::Stats, 5), level + 3) << "the game's level stays in the file";
  EXPECT_EQ(w.Saved(BlockId::Background, 8), 150);
  EXPECT_EQ(w.Edit("SpinEditLevel")->text(), QString::number(level + 3));
  EXPECT_TRUE(w.form->PendingChanges().empty());
  EXPECT_FALSE(w.form->isWindowModified());
  // The next save of the stats finds the file as it now shows it.
  w.ShowPage(PageAttributesStats);
  Type(w.Edit("SpinEditLevel"), QStringLiteral("20"));
  ASSERT_TRUE(w.form->SaveCharacter());
  EXPECT_TRUE(w.dialogs.boxes.empty());
  EXPECT_EQ(w.Saved(BlockId::Stats, 5), 20);
}

// Save As from a file open for viewing gives the player's own file (read and
// write for its owner), and the window goes on with it, no longer read-only.
TEST(SaveInWindow, SaveAsFromAReadOnlyFileGivesAWritableFileAndLeavesReadOnly) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("karvel-saveas-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "hero.svg").string(), copy = (dir / "copy.svg").string();
  const auto bytes = HeroFile();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  SystemFiles files;
  RecordingDialogs dialogs;
  SaveFile file(files, dialogs);
  TFormMain form(file, dialogs, {QString::fromStdString(path)});
  form.ShowAbout = [] {};
  form.FormCreate();
  // Root may write any file: it is opened for viewing as the window would.
  if (!file.ReadOnly()) {
    ASSERT_TRUE(file.Reopen(path, OpenMode::ReadOnly));
    ASSERT_TRUE(form.LoadCharacter());
  }
  ASSERT_TRUE(file.ReadOnly());
  EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("MenuItemSave"))->isEnabled());
  form.SaveAsDialog = [&] { return QString::fromStdString(copy); };
  ASSERT_TRUE(form.SaveCharacterAs());
  const auto perms = std::filesystem::status(copy).permissions();
  using P = std::filesystem::perms;
  EXPECT_EQ(perms & P::all, P::owner_read | P::owner_write) << "not the read-only file's mode";
  EXPECT_EQ(file.SaveFileName(), copy);
  EXPECT_FALSE(file.ReadOnly());
  EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("MenuItemSave"))->isEnabled());
  form.CloseSaveFile();
  std::filesystem::remove_all(dir);
}

// On real files the desktop's file watch brings the news, also of a file
// saved by rename over the open one.
TEST(DiskInWindow, AFileChangedOrReplacedOnDiskShowsTheBarWithoutASave) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "changed in place");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("karvel-watch-" + std::to_string(::getpid()) + (replaced ? "-r" : "-c"));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "hero.svg").string();
    auto bytes = HeroFile();
    const auto write = [](const std::string& to, const std::vector<uint8_t>& b) {
      std::ofstream(to, std::ios::binary)
          .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    };
    write(path, bytes);
    SystemFiles files;
    RecordingDialogs dialogs;
    SaveFile file(files, dialogs);
    TFormMain form(file, dialogs, {QString::fromStdString(path)});
    form.ShowAbout = [] {};
    QWidget* bar = form.findChild<QWidget*>(QStringLiteral("PanelChangedOnDisk"));
    ASSERT_NE(bar, nullptr);
    PutInt32(bytes.data() + fixtures::SaveBuilder::ElementOffset(BlockId::Stats, 5), 33);
    if (replaced) {
      write(path + ".new", bytes);
      std::filesystem::rename(path + ".new", path);
    } else {
      std::fstream(path, std::ios::binary | std::ios::in | std::ios::out)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    }
    // The watch reports within moments; wait for it, not for a set time.
    for (int i = 0; i < 300 && bar->isHidden(); ++i) QTest::qWait(10);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(dialogs.boxes.empty());
    form.CloseSaveFile();
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace karvel::ui
