// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a desktop user meets it: every tab in sight, the Tab key
// kept off the tab set, the focus kept over Save and Reload, text from the
// file on one line of the status line, and savefiles dropped onto it.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPalette>
#include <QProxyStyle>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <memory>

#include "WindowHarness.h"
#include "fixtures/SaveBuilder.h"
#include "savefile/DemoSave.h"
#include "testing/MemoryFileAccess.h"
#include "ui/FormMain.h"
#include "ui/TabSetStyle.h"

using karvel::BlockId;
using karvel::MemoryFileAccess;
using karvel::TableId;
using karvel::fixtures::SaveBuilder;
using karvel::ui::kPath;
using karvel::ui::PageCount;
using karvel::ui::TestWindow;
using karvel::ui::TFormMain;
using karvel::ui::TSpinEdit;
using Kind = karvel::RecordingDialogs::Kind;

namespace {

const std::string kOtherPath = "/saves/other.svg";

// The demo character, every table of it found, under another name.
std::vector<uint8_t> NamedFile(const std::string& name) {
  std::vector<uint8_t> bytes = karvel::MakeDemoSave();
  for (size_t i = 0; i < 12; ++i)
    bytes[karvel::CharacterNameOffset + i] = i < name.size() ? static_cast<uint8_t>(name[i]) : 0;
  return bytes;
}

struct Window : TestWindow {
  explicit Window(const std::vector<uint8_t>* bytes)
      : TestWindow(bytes, bytes ? QStringList{QString::fromStdString(kPath)} : QStringList{}) {}

  // Drags `data` over `target` (the window itself unless given) and lets it
  // go there, as the mouse does: whether it was taken. A drop refused on
  // entry is not delivered; the drag leaves instead.
  bool Drop(QMimeData* data, QWidget* target = nullptr) {
    if (!target) target = form.get();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
      QDragLeaveEvent leave;
      QApplication::sendEvent(target, &leave);
      return false;
    }
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted();
  }
  bool DropFile(const std::string& path, QWidget* target = nullptr) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // File managers offer the path as text as well.
    data.setText(QString::fromStdString(path));
    return Drop(&data, target);
  }
};

// Records the boxes; an error box takes the keyboard focus while it is open,
// as a real one does.
class ErrorTakesFocus final : public karvel::Dialogs {
 public:
  karvel::RecordingDialogs record;
  void Warning(const std::string& text) override { record.Warning(text); }
  void Error(const std::string& text, karvel::ErrorButton button) override {
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    record.Error(text, button);
  }
  karvel::Answer Ask(const std::string& text, const std::vector<karvel::Answer>& buttons,
                     karvel::Answer defaultButton) override {
    return record.Ask(text, buttons, defaultButton);
  }
  void Information(const std::string& text) override { record.Information(text); }
};

bool InTabSet(const TFormMain& form, const QWidget* w) {
  return w == form.findChild<QTabBar*>(QStringLiteral("TabSet")) ||
         form.findChild<QTabBar*>(QStringLiteral("TabSet"))->isAncestorOf(w);
}

}  // namespace

TEST(DesktopTabSet, EveryTabIsInSightWithItsWholeTextAndNothingScrolls) {
  const auto bytes = NamedFile("Hero");
  Window w(&bytes);
  ASSERT_TRUE(w.Activate());
  QTabBar* tabs = w.Get<QTabBar>("TabSet");
  EXPECT_EQ(w.form->size(), QSize(w.form->FixedWidth(), TFormMain::FormHeight));
  EXPECT_LE(tabs->width(), w.form->width());
  ASSERT_EQ(tabs->count(), PageCount);
  for (int i = 0; i < tabs->count(); ++i) {
    SCOPED_TRACE(i);
    const QRect r = tabs->tabRect(i);
    EXPECT_GE(r.left(), 0);
    EXPECT_LE(r.right(), tabs->width() - 1);
    const QString text = w.form->TabCaption(i);
    EXPECT_GE(r.width(), tabs->fontMetrics().horizontalAdvance(text));
  }
  for (const QToolButton* arrow : tabs->findChildren<QToolButton*>()) {
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(arrow->focusPolicy(), Qt::NoFocus);
  }
  EXPECT_EQ(tabs->focusPolicy(), Qt::NoFocus);
}

TEST(DesktopTabSet, TheTabShownIsInTheWindowsColourTheOthersDarkerEachWithALineOnItsRight) {
  const auto bytes = NamedFile("Hero");
  Window w(&bytes);
  ASSERT_TRUE(w.Activate());
  QTabBar* tabs = w.Get<QTabBar>("TabSet");
  tabs->setCurrentIndex(2);
  const QImage picture = tabs->grab().toImage();
  const QPalette& colours = tabs->palette();
  for (int i = 0; i < tabs->count(); ++i) {
    SCOPED_TRACE(i);
    const QRect r = tabs->tabRect(i);
    const QRgb fill = colours.color(i == 2 ? QPalette::Window : QPalette::Mid).rgb();
    // A corner of the tab, away from its text.
    EXPECT_EQ(picture.pixel(r.left() + 1, r.top() + 1), fill);
    EXPECT_EQ(picture.pixel(r.right(), r.center().y()), colours.color(QPalette::Dark).rgb());
  }
}

// How wide the text painted in tab `index` is: from its first to its last
// column that holds a pixel of another colour than the tab's own.
int PaintedTextWidth(const QTabBar* tabs, const QImage& picture, int index) {
  const QRect r = tabs->tabRect(index);
  const QRgb fill = picture.pixel(r.left() + 1, r.top() + 1);
  int first = -1, last = -1;
  // The line on the tab's right is no text.
  for (int x = r.left(); x < r.right(); ++x)
    for (int y = r.top(); y <= r.bottom(); ++y)
      if (qAbs(qGray(picture.pixel(x, y)) - qGray(fill)) > 60) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

TEST(DesktopTabSet, UnderAWrappedStyleEveryTabTextIsPaintedWholeAtAnyFontSize) {
  const auto bytes = NamedFile("Hero");
  Window w(&bytes);
  // The tab set's look over Fusion wrapped in a proxy, as a platform theme's
  // style (qt6ct's, KDE's) wraps the style chosen.
  QTabBar tabs;
  auto* style = new karvel::ui::TTabSetStyle(
      new QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
  style->setParent(&tabs);
  tabs.setStyle(style);
  tabs.setShape(QTabBar::RoundedSouth);
  tabs.setDrawBase(false);
  tabs.setExpanding(false);
  tabs.setElideMode(Qt::ElideNone);
  for (int i = 0; i < w.form->findChild<QTabBar*>(QStringLiteral("TabSet"))->count(); ++i)
    tabs.addTab(w.form->findChild<QTabBar*>(QStringLiteral("TabSet"))->tabText(i));
  for (qreal points : {9.0, 14.0}) {
    SCOPED_TRACE(points);
    QFont font = tabs.font();
    font.setPointSizeF(points);
    // Set after the tabs: they are measured again.
    tabs.setFont(font);
    tabs.resize(tabs.sizeHint());
    const QImage picture = tabs.grab().toImage();
    for (int i = 0; i < tabs.count(); ++i) {
      SCOPED_TRACE(i);
      const int text = QFontMetrics(font).horizontalAdvance(w.form->TabCaption(i));
      EXPECT_GE(tabs.tabRect(i).width(), text);
      EXPECT_GE(PaintedTextWidth(&tabs, picture, i), text - 4);
    }
  }
}

TEST(DesktopTabSet, TheTabKeyNeverStopsOnTheTabSet) {
  // Every table loads, so every page has controls.
  const auto bytes = NamedFile("Hero");
  Window w(&bytes);
  ASSERT_TRUE(w.file.TableOf(TableId::Equipment).Loaded);
  ASSERT_TRUE(w.Activate());
  for (int page = 0; page < PageCount; ++page) {
    SCOPED_TRACE(page);
    w.ShowPage(page);
    QWidget* shown = w.Get<QStackedWidget>("NoteBook")->currentWidget();
    QWidget* first = nullptr;
    for (QWidget* c : shown->findChildren<QWidget*>())
      if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
        first = c;
        break;
      }
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 60; ++i) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr) << "after " << i << " Tabs";
      EXPECT_FALSE(InTabSet(*w.form, focus)) << focus->objectName().toStdString();
      EXPECT_TRUE(shown->isAncestorOf(focus)) << focus->objectName().toStdString();
      QTest::keyClick(focus, Qt::Key_Tab);
    }
  }
}

TEST(DesktopFocus, SaveAndReloadGiveTheFocusBackToItsControl) {
  const auto bytes = NamedFile("Hero");
  Window w(&bytes);
  ASSERT_TRUE(w.Activate());
  struct Command {
    const char* what;
    std::function<void(QWidget*)> run;
  };
  const Command commands[] = {
      {"Ctrl+S", [](QWidget* c) { QTest::keyClick(c, Qt::Key_S, Qt::ControlModifier); }},
      {"Save menu", [&](QWidget*) { w.Get<QAction>("MenuItemSave")->trigger(); }},
      {"Reload menu", [&](QWidget*) { w.Get<QAction>("MenuItemReload")->trigger(); }},
  };
  for (const char* name : {"SpinEditHeight", "ComboBoxRace"}) {
    for (const Command& command : commands) {
      SCOPED_TRACE(std::string(name) + ", " + command.what);
      QWidget* control = w.Get<QWidget>(name);
      control->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), control);
      command.run(control);
      EXPECT_EQ(QApplication::focusWidget(), control);
      EXPECT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), karvel::ui::PageBackground);
    }
  }
  // The key after Ctrl+S reaches the field: typed into it, it is saved.
  TSpinEdit* height = w.Edit("SpinEditHeight");
  Type(height, QStringLiteral("150"));
  QTest::keyClick(height, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
  EXPECT_EQ(height->text(), QStringLiteral("15"));
}

TEST(DesktopStatusLine, ControlCharactersOfTheNameShowAsMarksOnOneLine) {
  // Tab, line feed, DEL and a C1 control; the e with an acute accent is a
  // letter and stays.
  const auto bytes = NamedFile(
      "A\tB\nC\x7f"
      "D\x85"
      "E\xe9");
  Window w(&bytes);
  const QString mark(QChar::ReplacementCharacter);
  EXPECT_EQ(w.Sections().value(1), QStringLiteral("Editing character: A") + mark + u'B' + mark +
                                       u'C' + mark + u'D' + mark + u'E' + QChar(0xe9));
  // Kept so after a close whose save failed.
  w.dialogs.answer = karvel::Answer::Yes;
  w.EditAnAttribute();
  w.Get<QAction>("MenuItemKeepBackup")->setChecked(false);
  w.files.FailCall(w.files.CallCount() + 1, MemoryFileAccess::Failure::Error);
  EXPECT_FALSE(w.form->CloseSaveFile());
  EXPECT_FALSE(w.Sections().value(1).contains(u'\n'));
  EXPECT_EQ(w.Sections().value(1).count(mark), 4);
}

// The file stays where it was: a drop offered as a move is taken as a copy,
// so the file manager never deletes the savefile after it.
TEST(DesktopDrop, AnOfferedMoveIsTakenAsACopy) {
  const auto bytes = NamedFile("Hero");
  Window w(nullptr);
  w.files.files[kOtherPath] = bytes;
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(kOtherPath))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::ShiftModifier);
  enter.setDropAction(Qt::MoveAction);
  QApplication::sendEvent(w.form.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                  Qt::ShiftModifier);
  drop.setDropAction(Qt::MoveAction);
  QApplication::sendEvent(w.form.get(), &drop);
  QCoreApplication::processEvents();
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  EXPECT_EQ(w.file.SaveFileName(), kOtherPath);
}

TEST(DesktopDrop, OnlyOneLocalFileIsTaken) {
  Window w(nullptr);
  struct Case {
    const char* what;
    std::function<void(QMimeData&)> fill;
    bool taken;
  };
  const Case cases[] = {
      {"one local file",
       [](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(QStringLiteral("/a.svg"))}); }, true},
      {"two local files",
       [](QMimeData& d) {
         d.setUrls({QUrl::fromLocalFile(QStringLiteral("/a.svg")),
                    QUrl::fromLocalFile(QStringLiteral("/b.svg"))});
       },
       false},
      {"a web address",
       [](QMimeData& d) { d.setUrls({QUrl(QStringLiteral("https://example.org/a.svg"))}); }, false},
      {"text", [](QMimeData& d) { d.setText(QStringLiteral("/a.svg")); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QMimeData data;
    c.fill(data);
    w.dialogs.Clear();
    EXPECT_EQ(w.Drop(&data), c.taken);
    // The one file taken does not exist: its message is all that happens.
    EXPECT_EQ(w.dialogs.Texts(),
              c.taken
                  ? std::vector<
                        std::string>{"I couldn't open the file /a.svg\r\nNo such file or directory"}
                  : std::vector<std::string>{});
    EXPECT_EQ(w.Sections(), QStringList{TFormMain::TitleText()});
  }
}

TEST(DesktopDrop, AFileDroppedOnTheEmptyWindowOpensAsFromTheCommandLine) {
  Window w(nullptr);
  w.files.files[kOtherPath] = NamedFile("Other");
  EXPECT_TRUE(w.DropFile(kOtherPath));
  EXPECT_TRUE(w.dialogs.boxes.empty());
  EXPECT_EQ(w.file.SaveFileName(), kOtherPath);
  EXPECT_EQ(w.Sections(), (QStringList{TFormMain::TitleText(),
                                       QStringLiteral("Editing character: Other"), QString()}));
  EXPECT_EQ(w.Get<QStackedWidget>("NoteBook")->currentIndex(), karvel::ui::PageBackground);
  EXPECT_FALSE(w.Get<QStackedWidget>("NoteBook")->isHidden());
  EXPECT_FALSE(w.Get<QAction>("MenuItemOpen")->isEnabled());
}

TEST(DesktopDrop, WhileAFileIsOpenTheSaveQuestionOfCloseComesFirst) {
  struct Case {
    const char* what;
    karvel::Answer answer;
    bool edited;      // the file on disk holds the edit afterwards
    bool otherOpens;  // the dropped file is open afterwards
  };
  const Case cases[] = {
      {"No", karvel::Answer::No, false, true},
      {"Yes", karvel::Answer::Yes, true, true},
      {"Cancel", karvel::Answer::Cancel, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bytes = NamedFile("Hero");
    Window w(&bytes);
    w.files.files[kOtherPath] = NamedFile("Other");
    w.dialogs.Clear();
    const int32_t before = w.Saved(BlockId::Attributes, 0);
    w.file.BlockOf(BlockId::Attributes).SetElement(0, before + 3);
    w.dialogs.answer = c.answer;

    EXPECT_TRUE(w.DropFile(kOtherPath));

    ASSERT_GE(w.dialogs.boxes.size(), 1u);
    EXPECT_EQ(w.dialogs.boxes[0].kind, Kind::Question);
    // The question, then what is waiting to be saved: the strength.
    EXPECT_EQ(w.dialogs.boxes[0].text,
              "Do you want to save the file " + kPath +
                  "\r\n\r\n1 change is waiting to be saved:\r\nAttributes & Stats:\r\n"
                  "  Strength: 17 -> 20");
    EXPECT_EQ(w.dialogs.boxes.size(), 1u);
    EXPECT_EQ(w.Saved(BlockId::Attributes, 0), c.edited ? before + 3 : before);
    EXPECT_EQ(w.file.SaveFileName(), c.otherOpens ? kOtherPath : kPath);
    EXPECT_EQ(w.Sections().value(1), c.otherOpens ? QStringLiteral("Editing character: Other")
                                                  : QStringLiteral("Editing character: Hero"));
    EXPECT_EQ(w.files.OpenHandles(), 1);
    EXPECT_EQ(w.files.files.at(kOtherPath), NamedFile("Other"));
  }
}

TEST(DesktopDrop, AFileDroppedOnAFieldOpensAndLeavesTheFieldAsItWas) {
  const auto bytes = NamedFile("Hero");
  Window w(&bytes);
  w.files.files[kOtherPath] = NamedFile("Other");
  w.dialogs.answer = karvel::Answer::No;
  QLineEdit* name = w.Get<QLineEdit>("EditName");  // a field that takes dropped text
  ASSERT_TRUE(name->acceptDrops());
  EXPECT_TRUE(w.DropFile(kOtherPath, name));
  EXPECT_EQ(w.file.SaveFileName(), kOtherPath);
  EXPECT_EQ(w.Sections().value(1), QStringLiteral("Editing character: Other"));
  EXPECT_FALSE(name->text().contains(QString::fromStdString(kOtherPath)));
}

TEST(DesktopDrop, AFileThatStaysOpenAfterTheQuestionKeepsTheWindowAsItWas) {
  // The save asked for fails, so Close keeps the file open with its edits;
  // the dropped file is not opened.
  const auto bytes = NamedFile("Hero");
  Window w(&bytes);
  w.files.files[kOtherPath] = NamedFile("Other");
  w.dialogs.Clear();
  w.dialogs.answer = karvel::Answer::Yes;
  w.Get<QTabBar>("TabSet")->setCurrentIndex(karvel::ui::PageHistory);
  w.EditAnAttribute();
  w.Get<QAction>("MenuItemKeepBackup")->setChecked(false);
  w.files.FailCall(w.files.CallCount() + 1, MemoryFileAccess::Failure::Error);

  EXPECT_TRUE(w.DropFile(kOtherPath));

  ASSERT_EQ(w.dialogs.boxes.size(), 2u);
  EXPECT_EQ(w.dialogs.boxes[0].kind, Kind::Question);
  EXPECT_EQ(w.dialogs.boxes[1].kind, Kind::Error);
  EXPECT_EQ(w.file.SaveFileName(), kPath);
  EXPECT_EQ(w.files.OpenHandles(), 1);
  EXPECT_EQ(w.Sections(), (QStringList{TFormMain::TitleText(),
                                       QStringLiteral("Editing character: Hero"), QString()}));
  EXPECT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), karvel::ui::PageHistory);
  EXPECT_FALSE(w.Get<QStackedWidget>("NoteBook")->isHidden());
}

TEST(DesktopFocus, AFailedSaveGivesTheFocusBackAfterItsBox) {
  const auto bytes = NamedFile("Hero");
  karvel::ui::BasicTestWindow<ErrorTakesFocus> w(bytes);
  ASSERT_TRUE(w.Activate());
  TSpinEdit* height = w.Edit("SpinEditHeight");
  height->setFocus(Qt::TabFocusReason);
  w.EditAnAttribute();
  w.Get<QAction>("MenuItemKeepBackup")->setChecked(false);
  w.files.FailCall(w.files.CallCount() + 2, MemoryFileAccess::Failure::Short);
  QTest::keyClick(height, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(w.dialogs.record.boxes.size(), 1u);
  EXPECT_EQ(w.dialogs.record.boxes[0].kind, Kind::Error);
  EXPECT_EQ(QApplication::focusWidget(), height);
}

namespace {

// A window as the program starts it: only the pages shown so far are made.
struct StartedWindow {
  MemoryFileAccess files;
  karvel::RecordingDialogs dialogs;
  karvel::SaveFile file{files, dialogs};
  std::unique_ptr<TFormMain> form;
  explicit StartedWindow(const std::vector<uint8_t>& bytes) {
    files.files[kPath] = bytes;
    form = std::make_unique<TFormMain>(file, dialogs, QStringList{QString::fromStdString(kPath)});
  }
};

// What a page shows: each named control, whether it is hidden, and its text.
QStringList PageState(QWidget* page) {
  QStringList state;
  for (QWidget* c : page->findChildren<QWidget*>()) {
    if (c->objectName().isEmpty()) continue;
    QString text;
    if (auto* list = qobject_cast<QComboBox*>(c)) text = list->currentText();
    if (auto* edit = qobject_cast<QAbstractSpinBox*>(c)) text = edit->text();
    if (auto* box = qobject_cast<QCheckBox*>(c))
      text = box->isChecked() ? QStringLiteral("x") : QStringLiteral("-");
    state << c->objectName() +
                 (c->isHidden() ? QStringLiteral(" hidden ") : QStringLiteral(" shown ")) + text;
  }
  return state;
}

std::vector<uint8_t> ShortFile() {
  // The elapsed time, stats, non-intrinsics and achievements blocks and the
  // tables do not load from it.
  auto bytes = SaveBuilder(34030).Pattern().Name("Short").Data();
  bytes.resize(34030);
  return bytes;
}

// A window whose pages were all made before it loaded the file (opened
// from the dialog).
struct MadeBeforeTheLoad : Window {
  explicit MadeBeforeTheLoad(const std::vector<uint8_t>& bytes) : Window(nullptr) {
    files.files[kPath] = bytes;
    form->OpenDialog = [] { return QString::fromStdString(kPath); };
    form->MenuItemOpenClick();
  }
};

}  // namespace

TEST(DesktopStartUp, APageMadeWhenFirstShownShowsWhatTheLoadRead) {
  for (const auto& bytes : {NamedFile("Hero"), ShortFile()}) {
    StartedWindow started(bytes);
    MadeBeforeTheLoad all(bytes);
    EXPECT_EQ(started.form->findChild<QWidget*>(QStringLiteral("SpinEditLevel")), nullptr);
    for (int page = 0; page < PageCount; ++page) {
      SCOPED_TRACE(page);
      started.form->findChild<QTabBar*>(QStringLiteral("TabSet"))->setCurrentIndex(page);
      all.ShowPage(page);
      EXPECT_EQ(PageState(started.form->Page(page)), PageState(all.form->Page(page)));
    }
  }
}

TEST(DesktopStartUp, SavingWritesThePagesNotShownYetAsAllPagesWould) {
  for (const auto& bytes : {NamedFile("Hero"), ShortFile()}) {
    StartedWindow started(bytes);
    MadeBeforeTheLoad all(bytes);
    EXPECT_TRUE(started.form->SaveCharacter());
    EXPECT_TRUE(all.form->SaveCharacter());
    EXPECT_EQ(started.files.files.at(kPath), all.FileBytes());
    // The save needs no controls of the pages not shown.
    EXPECT_EQ(started.form->findChild<QWidget*>(QStringLiteral("SpinEditLevel")), nullptr);
  }
}
