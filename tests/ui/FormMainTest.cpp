// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's frame and the life of one savefile in it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "WindowHarness.h"
#include "fixtures/SaveBuilder.h"
#include "savefile/Messages.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"
#include "ui/FormMain.h"

using karvel::BlockId;
using karvel::MemoryFileAccess;
using karvel::RecordingDialogs;
using karvel::SaveFile;
using karvel::fixtures::SaveBuilder;
using karvel::ui::kPath;
using karvel::ui::PageCount;
using karvel::ui::TestWindow;
using karvel::ui::TFormMain;
using Kind = RecordingDialogs::Kind;

namespace {

// Counts the About boxes (and whether the window was on screen by then)
// and answers the open dialog with a set path.
struct Window : TestWindow {
  int aboutShown = 0;
  bool exposedAtAbout = false;
  QString dialogAnswer;

  // The base constructor runs first, so form already exists when the two hooks are set. Both
  // lambdas keep a pointer to this Window, so the object must stay where it was built.
  explicit Window(const std::vector<uint8_t>* bytes, QStringList args = {})
      : TestWindow(bytes, args) {
    form->ShowAbout = [this] {
      ++aboutShown;
      // Rewritten on each call, so it tells the state at the latest About box. windowHandle() is
      // null until the native window exists, and that counts as not exposed.
      exposedAtAbout = form->windowHandle() && form->windowHandle()->isExposed();
    };
    form->OpenDialog = [this] { return dialogAnswer; };
  }
  // The result is built directly in the caller's variable, with no copy or move. That matters
  // because the hooks set in the constructor point to the object itself.
  static Window Loaded(const std::vector<uint8_t>& bytes) {
    return Window(&bytes, {QString::fromStdString(kPath)});
  }
  // Sends one press without a release. sendEvent delivers it before returning, so a test can check
  // the effect on its next line. With no focused widget the form gets the key itself.
  void Key(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QApplication::sendEvent(target, &press);
  }
};

// A savefile whose last building step sets the name, which the tests then expect in the second
// status section as "Editing character: Hero".
std::vector<uint8_t> HeroFile() {
  return SaveBuilder().Name("Hero").Pattern().Name("Hero").Data();
}

}  // namespace

TEST(FormMainStart, WithoutArgumentsShowsTheEmptyWindowAndAboutOnce) {
  Window w(nullptr);
  EXPECT_TRUE(w.dialogs.boxes.empty());
  // Without an open file the status line has one section, the title. With a file open it has
  // three: title, character name and message.
  EXPECT_EQ(w.Sections(), QStringList{QStringLiteral("Karvel-16 v 1.12.16pr2")});
  // isHidden() tells whether the widget itself was hidden. isVisible() would be false for every
  // child here, because the window is not on screen yet.
  EXPECT_TRUE(w.Get<QStackedWidget>("NoteBook")->isHidden());
  EXPECT_TRUE(w.Get<QTabBar>("TabSet")->isHidden());
  EXPECT_TRUE(w.Get<QAction>("MenuItemOpen")->isEnabled());
  EXPECT_FALSE(w.Get<QAction>("MenuItemSave")->isEnabled());
  EXPECT_FALSE(w.Get<QToolButton>("SpeedButtonOpen")->isHidden());
  EXPECT_TRUE(w.Get<QToolButton>("SpeedButtonClose")->isHidden());
  EXPECT_EQ(w.form->windowTitle(), QStringLiteral("Karvel-16"));

  ASSERT_TRUE(w.Activate());
  // Runs the event loop for a moment, so that whatever the activation queued is delivered before
  // the count is read.
  QTest::qWait(20);
  EXPECT_EQ(w.aboutShown, 1);
  EXPECT_TRUE(w.exposedAtAbout) << "the window is drawn before the About box comes";
  // Coming back to the window does not show it again.
  QEvent activate(QEvent::WindowActivate);
  // A second activation event sent straight to the form stands for the user's return. The count
  // must stay at 1 after it.
  QApplication::sendEvent(w.form.get(), &activate);
  QTest::qWait(20);
  EXPECT_EQ(w.aboutShown, 1);
}

// Pages are made when first shown: neither the load nor a save (which
// hides the sheet and shows it again) makes the pages that were not shown.
TEST(FormMainStart, ASaveMakesNoPageThatWasNotShown) {
  // Built from the single parts, in the order in which they depend on each other: the savefile
  // uses the files and dialogs, the form uses the savefile. They are destroyed in the reverse
  // order.
  MemoryFileAccess files;
  files.files[kPath] = HeroFile();
  RecordingDialogs dialogs;
  SaveFile file{files, dialogs};
  TFormMain form(file, dialogs, {QString::fromStdString(kPath)});
  form.ShowAbout = [] {};
  // The path given to the constructor has already opened the file. A handle of -1 would mean that
  // no file is open, and the checks below would then prove nothing.
  ASSERT_NE(file.SaveFileHandle(), -1);
  dialogs.Clear();  // the load's warning of the tables it could not find
  form.MenuItemSaveClick();
  EXPECT_TRUE(dialogs.boxes.empty());
  const int shown = form.findChild<QStackedWidget*>(QStringLiteral("NoteBook"))->currentIndex();
  // Every page has its container from the start, so Page(i) can be asked for any index. Whether
  // its content was made is told by the child widgets, which findChildren looks for at all depths.
  EXPECT_FALSE(form.Page(shown)->findChildren<QWidget*>().isEmpty());
  for (int i = 0; i < PageCount; ++i) {
    if (i == shown) continue;
    EXPECT_TRUE(form.Page(i)->findChildren<QWidget*>().isEmpty()) << "page " << i;
  }
}

TEST(FormMainStart, MissingOrForeignFileShowsOnlyItsMessage) {
  // One start with a path that cannot be loaded. The flag exists tells an absent file from one
  // that is present but refused, since an empty byte list alone could mean either.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool exists;
    std::string message;
    karvel::ErrorButton button;
  };
  std::vector<uint8_t> foreign = SaveBuilder().Data();
  // One changed byte at offset 2 is enough to have an otherwise well-built file refused.
  foreign[2] = 0x08;
  const Case cases[] = {
      {"missing",
       {},
       false,
       "I couldn't open the file " + kPath + "\r\nNo such file or directory",
       karvel::ErrorButton::Abort},
      {"foreign", foreign, true, "The file " + kPath + " is not an Orvane 0.9.9 savefile",
       karvel::ErrorButton::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The null pointer leaves the path without a file, so opening it fails. The foreign file does
    // open, and is refused once its content is read.
    Window w(c.exists ? &c.bytes : nullptr, {QString::fromStdString(kPath)});
    ASSERT_EQ(w.dialogs.boxes.size(), 1u);
    EXPECT_EQ(w.dialogs.boxes[0].kind, Kind::Error);
    EXPECT_EQ(w.dialogs.boxes[0].text, c.message);
    EXPECT_EQ(w.dialogs.boxes[0].button, c.button);
    EXPECT_EQ(w.file.SaveFileHandle(), -1);
    EXPECT_TRUE(w.file.SaveFileName().empty());
    // The foreign file had to be opened to be examined, so this also checks that the refusal
    // closed it again.
    EXPECT_EQ(w.files.OpenHandles(), 0);
    EXPECT_EQ(w.Sections(), QStringList{TFormMain::TitleText()});
    EXPECT_TRUE(w.Get<QStackedWidget>("NoteBook")->isHidden());
  }
}

TEST(FormMainLoad, ShowsTheNameTheBackgroundPageAndTheFileCommands) {
  const auto bytes = HeroFile();
  Window w = Window::Loaded(bytes);
  EXPECT_EQ(w.Sections(), (QStringList{TFormMain::TitleText(),
                                       QStringLiteral("Editing character: Hero"), QString()}));
  // Loading selects page 1, not page 0. The tab bar and the page stack keep separate indexes, so
  // both are checked.
  EXPECT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), 1);
  EXPECT_EQ(w.Get<QStackedWidget>("NoteBook")->currentIndex(), 1);
  EXPECT_FALSE(w.Get<QStackedWidget>("NoteBook")->isHidden());
  // While a file is open, Open is disabled and its speed button hidden. The Close button is shown
  // instead, so the current file has to be closed before another is opened.
  EXPECT_FALSE(w.Get<QAction>("MenuItemOpen")->isEnabled());
  EXPECT_TRUE(w.Get<QAction>("MenuItemClose")->isEnabled());
  EXPECT_TRUE(w.Get<QAction>("MenuItemSave")->isEnabled());
  EXPECT_TRUE(w.Get<QAction>("MenuItemReload")->isEnabled());
  EXPECT_TRUE(w.Get<QToolButton>("SpeedButtonOpen")->isHidden());
  EXPECT_FALSE(w.Get<QToolButton>("SpeedButtonClose")->isHidden());
  EXPECT_TRUE(w.Get<QToolButton>("SpeedButtonSave")->isEnabled());
  EXPECT_TRUE(w.file.BlockOf(BlockId::Stats).Loaded);
}

TEST(FormMainLoad, TheTabTextsShowOneAmpersand) {
  Window w(nullptr);
  ASSERT_EQ(w.Get<QTabBar>("TabSet")->count(), 9);
  // A tab bar takes a single ampersand as the mark of a shortcut key, so a literal one has to be
  // doubled in the tab's text. The caption and the tool tip must both show it once.
  EXPECT_EQ(w.form->TabCaption(0), QStringLiteral("Attributes & Stats"));
  EXPECT_EQ(w.form->TabCaption(8), QStringLiteral("Some Achievements & Exploration Mode"));
  EXPECT_EQ(w.Get<QTabBar>("TabSet")->tabToolTip(0), QStringLiteral("Attributes & Stats"));
}

TEST(FormMainOpen, CancellingTheDialogChangesNothing) {
  Window w(nullptr);
  // An empty path is how the dialog hook reports that the user cancelled.
  w.dialogAnswer.clear();
  w.form->MenuItemOpenClick();
  EXPECT_TRUE(w.dialogs.boxes.empty());
  EXPECT_EQ(w.Sections(), QStringList{TFormMain::TitleText()});
  EXPECT_TRUE(w.Get<QAction>("MenuItemOpen")->isEnabled());
}

TEST(FormMainOpen, TheDialogOpensAndLoadsTheChosenFile) {
  Window w(nullptr);
  // The file is added after the window was built without arguments, so what is loaded below can
  // only come from the menu command.
  w.files.files[kPath] = HeroFile();
  w.dialogAnswer = QString::fromStdString(kPath);
  w.form->MenuItemOpenClick();
  EXPECT_EQ(w.file.SaveFileName(), kPath);
  // value(1) gives an empty string when the list is too short, so a failed load shows up as a
  // plain mismatch.
  EXPECT_EQ(w.Sections().value(1), QStringLiteral("Editing character: Hero"));
}

TEST(FormMainPaging, PageKeysStopAtTheEndsAndF1Explains) {
  const auto bytes = HeroFile();
  Window w = Window::Loaded(bytes);
  // Loading may leave a warning in the record. It is cleared so that the single box counted below
  // is the one from F1.
  w.dialogs.Clear();
  w.form->FormKeyDown(Qt::Key_PageUp);
  EXPECT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), 0);
  w.form->FormKeyDown(Qt::Key_PageUp);
  EXPECT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), 0);
  // Twelve steps from page 0 would lead to 12, but paging stops at 8, the last of the nine pages.
  // It does not wrap round to the start.
  for (int i = 0; i < 12; ++i) w.form->FormKeyDown(Qt::Key_PageDown);
  EXPECT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), 8);
  EXPECT_EQ(w.Get<QStackedWidget>("NoteBook")->currentIndex(), 8);
  w.form->FormKeyDown(Qt::Key_F1);
  ASSERT_EQ(w.dialogs.boxes.size(), 1u);
  EXPECT_EQ(w.dialogs.boxes[0].kind, Kind::Information);
  EXPECT_EQ(w.dialogs.boxes[0].text,
            "Press [Page Up] to go to the previous notebook page\n\rPress [Page Down] to go to "
            "the next notebook page");
}

TEST(FormMainPaging, KeysReachTheWindowFromAnyControlAndDoNothingWithoutAFile) {
  // With no savefile open the keys must be ignored, so even F1 brings no box.
  Window empty(nullptr);
  empty.Key(Qt::Key_F1);
  empty.Key(Qt::Key_PageDown);
  EXPECT_TRUE(empty.dialogs.boxes.empty());

  const auto bytes = HeroFile();
  Window w = Window::Loaded(bytes);
  // This goes through event delivery, unlike a direct call of FormKeyDown. From page 1 one press
  // must lead to 2; a press handled twice would end on 3.
  w.Key(Qt::Key_PageDown);
  EXPECT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), 2);
}

namespace {

// A message box takes the keyboard focus while it is open; the window gets
// it back only when it is active again, after the box has returned.
class FocusTakingDialogs final : public karvel::Dialogs {
 public:
  RecordingDialogs record;
  void Warning(const std::string& text) override {
    Take();
    record.Warning(text);
  }
  void Error(const std::string& text, karvel::ErrorButton button) override {
    Take();
    record.Error(text, button);
  }
  karvel::Answer Ask(const std::string& text, const std::vector<karvel::Answer>& buttons,
                     karvel::Answer defaultButton) override {
    Take();
    return record.Ask(text, buttons, defaultButton);
  }
  void Information(const std::string& text) override {
    Take();
    record.Information(text);
  }

 private:
  // Nothing gives the focus back afterwards, so focusWidget() stays null until a test sets it
  // again. Without a focused widget there is nothing to do.
  static void Take() {
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  }
};

}  // namespace

// Qt passes a key that a widget does not accept on to its parent, so one press can come by the
// window's handling more than once. The box count of 1 guards against a second help box when the
// focus changes in between.
TEST(FormMainPaging, TheHelpBoxIsShownOnceAlsoWhenItTookTheFocus) {
  const auto bytes = HeroFile();
  karvel::ui::BasicTestWindow<FocusTakingDialogs> w(bytes);
  ASSERT_TRUE(w.Activate());
  for (const char* name : {"SpinEditHeight", "ComboBoxRace"}) {
    SCOPED_TRACE(name);
    // Cleared for each control, so that the count below belongs to a single key press.
    w.dialogs.record.Clear();
    QWidget* control = w.Get<QWidget>(name);
    control->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), control);
    QTest::keyClick(control, Qt::Key_F1);
    EXPECT_EQ(w.dialogs.record.boxes.size(), 1u);
  }
  // Without a focused control the window itself gets the key, also once.
  w.dialogs.record.Clear();
  // The box shown for the last control in the loop took its focus away, which is the starting
  // point this part needs.
  ASSERT_EQ(QApplication::focusWidget(), nullptr);
  QTest::keyClick(w.form.get(), Qt::Key_F1);
  EXPECT_EQ(w.dialogs.record.boxes.size(), 1u);
}

TEST(FormMainFrame, AnyResizeReturnsToTheFixedSize) {
  Window w(nullptr);
  // The width is asked from the form, while the height is a constant. The two resizes try a size
  // larger in both directions and one smaller in both, and each must be undone by the time resize
  // returns.
  const QSize fixed(w.form->FixedWidth(), 480);
  EXPECT_GE(fixed.width(), 617);
  w.form->resize(1800, 600);
  EXPECT_EQ(w.form->size(), fixed);
  w.form->resize(300, 200);
  EXPECT_EQ(w.form->size(), fixed);
}

TEST(FormMainSave, KeepsThePageAndTheFileSizeAndTouchesOnlyLoadedBlocks) {
  // 34030 bytes: the elapsed time, stats, non-intrinsics and achievements
  // blocks do not load, so their bytes must stay as they are.
  auto bytes = SaveBuilder(34030).Pattern().Name("Short").Data();
  bytes.resize(34030);
  Window w = Window::Loaded(bytes);
  // Page 5 differs from the page a load selects, so a save that went back to the start page would
  // be noticed.
  w.Get<QTabBar>("TabSet")->setCurrentIndex(5);
  EXPECT_TRUE(w.form->SaveCharacter());
  EXPECT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), 5);
  EXPECT_EQ(w.Get<QStackedWidget>("NoteBook")->currentIndex(), 5);
  const auto& after = w.files.files[kPath];
  ASSERT_EQ(after.size(), 34030u);
  // Marks each byte that belongs to a loaded block and may therefore be rewritten. A piece at
  // offset 100 with size 4 would mark bytes 100 to 103. This relies on the pieces of loaded blocks
  // lying within the file.
  std::vector<bool> inLoadedBlock(after.size(), false);
  for (const auto& layout : karvel::BlockLayouts()) {
    if (!w.file.BlockOf(layout.id).Loaded) continue;
    for (const auto& piece : layout.pieces)
      for (int i = 0; i < piece.size; ++i)
        inLoadedBlock[static_cast<size_t>(piece.offset + i)] = true;
  }
  for (size_t i = 0; i < after.size(); ++i) {
    if (!inLoadedBlock[i]) {
      // Stops at the first difference, which names the byte, and so avoids a message for each of
      // thousands of bytes.
      ASSERT_EQ(after[i], bytes[i]) << "byte " << i;
    }
  }
  EXPECT_EQ(w.Sections().value(2), QString());
}

TEST(FormMainSave, AFailedWriteIsReportedAndTheFileStaysOpen) {
  const auto bytes = HeroFile();
  Window w = Window::Loaded(bytes);
  w.dialogs.Clear();
  w.Get<QAction>("MenuItemKeepBackup")->setChecked(false);
  w.EditAnAttribute();
  karvel::Block& stats = w.file.BlockOf(karvel::BlockId::Stats);
  // Flipping the lowest bit gives a different value whatever was stored, such as 6 to 7 or 7 to 6.
  // Together with the edited attribute, this makes the save cover more than one block.
  stats.SetElement(5, stats.Element(5) ^ 1);
  w.files.failFlush = true;
  EXPECT_FALSE(w.form->SaveCharacter());
  ASSERT_EQ(w.dialogs.boxes.size(), 1u);
  EXPECT_EQ(w.dialogs.boxes[0].kind, Kind::Error);
  // The save writes several pieces: the record of them is what fails first,
  // and then nothing is written.
  EXPECT_EQ(w.dialogs.boxes[0].text,
            karvel::messages::JournalFailed(kPath + ".jnl", "Input/output error"));
  // The file must still equal the bytes it was loaded from and remain open on its page, so the
  // user's edits are not lost with the failed save.
  EXPECT_EQ(w.files.files[kPath], bytes);
  EXPECT_NE(w.file.SaveFileHandle(), -1);
  EXPECT_FALSE(w.Get<QStackedWidget>("NoteBook")->isHidden());
}

TEST(FormMainClose, AlwaysAsksAndNoLeavesTheFileAsItWas) {
  const auto bytes = HeroFile();
  Window w = Window::Loaded(bytes);
  w.dialogs.Clear();
  w.dialogs.answer = karvel::Answer::No;
  // True means that the file was closed, here without saving. When the close is given up, the
  // result is false and the file stays open.
  EXPECT_TRUE(w.form->CloseSaveFile());
  ASSERT_EQ(w.dialogs.boxes.size(), 1u);
  EXPECT_EQ(w.dialogs.boxes[0].kind, Kind::Question);
  // The question, then what is waiting to be saved: nothing here.
  EXPECT_EQ(w.dialogs.boxes[0].text,
            "Do you want to save the file " + kPath +
                "\r\n\r\nNothing was changed since the file was loaded or saved.");
  EXPECT_EQ(w.files.files[kPath], bytes);
  EXPECT_EQ(w.files.OpenHandles(), 0);
  EXPECT_EQ(w.file.SaveFileHandle(), -1);
  EXPECT_EQ(w.Sections(), QStringList{TFormMain::TitleText()});
  EXPECT_TRUE(w.Get<QStackedWidget>("NoteBook")->isHidden());
  EXPECT_TRUE(w.Get<QAction>("MenuItemOpen")->isEnabled());
}

TEST(FormMainClose, ASaveThatFailsOnCloseKeepsTheFileOpen) {
  const auto bytes = HeroFile();
  Window w = Window::Loaded(bytes);
  w.EditAnAttribute();
  w.dialogs.answer = karvel::Answer::Yes;
  // Counted from the calls made so far, this picks the very next file access, which is the first
  // one the close makes after the answer Yes.
  w.files.FailCall(w.files.CallCount() + 1, MemoryFileAccess::Failure::Error);
  EXPECT_FALSE(w.form->CloseSaveFile());
  EXPECT_NE(w.file.SaveFileHandle(), -1);
  EXPECT_EQ(w.Sections(), (QStringList{TFormMain::TitleText(),
                                       QStringLiteral("Editing character: Hero"), QString()}));
  // Closing the window asks again; answered No it closes.
  w.dialogs.answer = karvel::Answer::No;
  w.form->close();
  EXPECT_EQ(w.file.SaveFileHandle(), -1);
}

TEST(FormMainReload, KeepsThePageAndReadsTheFileAgain) {
  const auto bytes = HeroFile();
  Window w = Window::Loaded(bytes);
  w.Get<QTabBar>("TabSet")->setCurrentIndex(6);
  // Changes the block in memory and not the file, so a reload that skipped reading would leave 42
  // in place.
  w.file.BlockOf(BlockId::Stats).SetElement(5, 42);
  w.form->MenuItemReloadClick();
  EXPECT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), 6);
  EXPECT_EQ(w.Get<QStackedWidget>("NoteBook")->currentIndex(), 6);
  // The expected number is taken straight from the original bytes at the element's offset,
  // independently of the block that was reloaded.
  EXPECT_EQ(w.file.BlockOf(BlockId::Stats).Element(5),
            karvel::GetInt32(bytes.data() + SaveBuilder::ElementOffset(BlockId::Stats, 5)));
}
