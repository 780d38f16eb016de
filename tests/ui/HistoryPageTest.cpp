// SPDX-License-Identifier: GPL-3.0-or-later
// The history page: the stage selector, the text box and the button pair that
// steps the stored text number of the shown stage.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "WindowHarness.h"
#include "fixtures/SaveBuilder.h"
#include "savefile/Bytes.h"
#include "savefile/HistoryTexts.h"
#include "ui/FormMain.h"
#include "ui/SheetKit.h"
#include "ui/SpinButton.h"

using karvel::BlockId;
using karvel::HistoryTexts;
using karvel::fixtures::SaveBuilder;
using karvel::ui::kPath;
using karvel::ui::TestWindow;
using karvel::ui::TSpinButton;

namespace {

// Drives the history page of a window opened on a built save file and checks the selector, the
// text box, the stored numbers and the saved bytes against one another. HistoryWindow turns four
// numbers, one per stage, into a file, shows the page and finds its controls. The tests then pick
// a stage, press a button or a key, and compare the element in memory with the text TextOf gives
// for it. A step changes the block in memory and Save carries it to the file, so Element() and
// FileHistoryBytes() can differ in between.
constexpr size_t kHistoryOffset = 14876;
constexpr int kNone = -1;  // no text shown

// Indexed by stage: the first test compares list s with the texts of stage s, so this order must
// match the selector's.
const char* const kTextLists[] = {"ComboBoxEarlyChildhood", "ComboBoxChildhood", "ComboBoxYouth",
                                  "ComboBoxYoungAdulthood"};

// Gives the text the box should show. kNone returns before the cast, since -1 as a size_t would be
// a huge index; the null QString compares equal to an empty box. Numbers other than kNone must lie
// within the stage's list.
QString TextOf(int stage, int number) {
  if (number == kNone) return {};
  return karvel::ui::Latin1(HistoryTexts(stage)[static_cast<size_t>(number)]);
}

// Element s holds the text number of stage s. The numbers go in without a range check here, so a
// test can plant 12 or -3.
std::vector<uint8_t> FileWithHistory(const std::array<int32_t, 4>& history) {
  SaveBuilder b;
  b.Name("Hero");
  for (int s = 0; s < 4; ++s) b.Element(BlockId::History, s, history[static_cast<size_t>(s)]);
  return b.Data();
}

// A whole file, for tests that need more than the four history values.
struct RawFile {
  std::vector<uint8_t> bytes;
};

struct HistoryWindow : TestWindow {
  QComboBox* selector = nullptr;
  QPlainTextEdit* memo = nullptr;
  TSpinButton* spin = nullptr;

  // Takes RawFile, not the bare vector: a braced list such as {3, 5, 4, 8} could make a byte
  // vector as well as the std::array of the other constructor, and the call would be ambiguous.
  // findChild gives null for a name it does not find; the first test asserts the three pointers,
  // the later ones use them directly.
  explicit HistoryWindow(const RawFile& raw) : TestWindow(raw.bytes) {
    ShowPage(karvel::ui::PageHistory);
    selector = form->findChild<QComboBox*>(QStringLiteral("ComboBoxHistoryOption"));
    memo = form->findChild<QPlainTextEdit*>(QStringLiteral("MemoHistoryOption"));
    spin = form->findChild<TSpinButton*>(QStringLiteral("SpinButtonHistoryOption"));
  }
  explicit HistoryWindow(const std::array<int32_t, 4>& history)
      : HistoryWindow(RawFile{FileWithHistory(history)}) {}

  // The user picks a stage.
  void Choose(int stage) { karvel::ui::Pick(selector, stage); }
  int32_t Element(int s) const { return file.BlockOf(BlockId::History).Element(s); }
  // The block is four 32-bit numbers, so it fills bytes 14876 to 14891 of the file.
  std::vector<uint8_t> FileHistoryBytes() const { return FileBytes(kHistoryOffset, 16); }
};

// Builds the bytes expected in the file: value i starts at 4 * i, so the third one fills bytes 8
// to 11.
std::vector<uint8_t> Int32Bytes(const std::array<int32_t, 4>& values) {
  std::vector<uint8_t> out(16);
  for (size_t i = 0; i < 4; ++i) karvel::PutInt32(out.data() + 4 * i, values[i]);
  return out;
}

TEST(HistoryPage, AfterLoadShowsTheFirstStageAndKeepsTheTextListsHidden) {
  HistoryWindow w({3, 5, 4, 8});
  ASSERT_TRUE(w.selector && w.memo && w.spin);
  ASSERT_TRUE(w.file.BlockOf(BlockId::History).Loaded);
  const QStringList stages{QStringLiteral("Early childhood"), QStringLiteral("Childhood"),
                           QStringLiteral("Youth"), QStringLiteral("Young adulthood")};
  QStringList items;
  for (int i = 0; i < w.selector->count(); ++i) items << w.selector->itemText(i);
  EXPECT_EQ(items, stages);
  EXPECT_EQ(w.selector->currentIndex(), 0);
  EXPECT_EQ(w.memo->toPlainText(), TextOf(0, 3));
  // One block means one paragraph: the text has no hard line break, and the lines seen come from
  // wrapping.
  EXPECT_EQ(w.memo->document()->blockCount(), 1);
  EXPECT_TRUE(w.memo->isReadOnly());
  // Tab must pass over the read-only box, so that it goes from the selector straight to the button
  // pair.
  EXPECT_FALSE(w.memo->focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(w.spin->focusPolicy() & Qt::TabFocus);
  // isHidden() looks at the widget's own state, while isVisible() would also need its ancestors on
  // screen; so these checks hold without showing the window.
  EXPECT_FALSE(w.selector->isHidden());
  EXPECT_FALSE(w.memo->isHidden());
  EXPECT_FALSE(w.spin->isHidden());

  // The lists hold the forty texts in number order and are never shown.
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    auto* list = w.form->findChild<QComboBox*>(QString::fromLatin1(kTextLists[s]));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget()->objectName(), QStringLiteral("PanelHistory"));
    EXPECT_TRUE(list->isHidden());
    ASSERT_EQ(list->count(), 10);
    for (int n = 0; n < 10; ++n) EXPECT_EQ(list->itemText(n), TextOf(s, n));
  }
  // Loading again fills the page a second time, which must not bring the lists into view.
  w.form->MenuItemReloadClick();
  for (const char* name : kTextLists)
    EXPECT_TRUE(w.form->findChild<QWidget*>(QString::fromLatin1(name))->isHidden()) << name;
}

TEST(HistoryPage, ControlsStayInsideThePageAndTheButtonPairSitsRightOfTheText) {
  HistoryWindow w({0, 0, 0, 0});
  QWidget* page = w.form->Page(karvel::ui::PageHistory);
  // The page's place in a window that is not shown: its width, the design's height.
  const QRect area(0, 0, w.form->FixedWidth() - 8, 367);
  auto* panel = page->findChild<QWidget*>(QStringLiteral("PanelHistory"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(area.contains(panel->geometry()));
  for (QWidget* child : {static_cast<QWidget*>(w.selector), static_cast<QWidget*>(w.memo),
                         static_cast<QWidget*>(w.spin)}) {
    // geometry() is relative to the parent widget. With one common parent, the positions of the
    // text box and the buttons can be compared below.
    EXPECT_EQ(child->parentWidget(), panel) << child->objectName().toStdString();
    EXPECT_TRUE(panel->rect().contains(child->geometry())) << child->objectName().toStdString();
  }
  const QRect memo = w.memo->geometry(), spin = w.spin->geometry();
  EXPECT_GT(spin.left(), memo.right());
  EXPECT_LE(std::abs(spin.center().y() - memo.center().y()), 1);
  EXPECT_GE(memo.height(), 6 * w.memo->fontMetrics().lineSpacing());
  // Centred, give or take the rounding of a page spread across the window.
  EXPECT_LE(std::abs(w.selector->geometry().center().x() - panel->width() / 2), 2);

  // The longest texts fit without a scroll bar.
  for (int s : {1, 3}) {
    // Number 0 is stored for each stage, so this shows text 0 of stages 1 and 3. A maximum of 0
    // means there is nothing to scroll.
    w.Choose(s);
    EXPECT_EQ(w.memo->verticalScrollBar()->maximum(), 0) << s;
  }

  for (const char* name : {"ImageHistoryScroll", "ImageHistoryQuill"}) {
    auto* picture = page->findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_EQ(picture->parentWidget(), page);
    EXPECT_TRUE(area.contains(picture->geometry())) << name;
    EXPECT_GT(picture->y(), panel->geometry().bottom()) << name;
    EXPECT_FALSE(picture->toolTip().isEmpty()) << name;
  }
}

enum class Button { Up, Down };

// One row of the table: the stage, its stored number, the button to press, and what must hold
// after each press. The name ends up in the test's name, so it must be unique and made of letters
// and digits.
struct StepCase {
  const char* what;
  int stage;
  int32_t stored;
  Button button;
  // Element and text number after each press; kNone for an empty box.
  std::vector<std::pair<int32_t, int>> after;
};
// Printed by its name, so that the test list is the same from build to build.
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.what;
}

class HistoryButtons : public ::testing::TestWithParam<StepCase> {};

TEST_P(HistoryButtons, StepOneAtATimeAndNeverWrap) {
  const StepCase& c = GetParam();
  // The other stages hold 2, which is in range: a press that reached the wrong stage would leave 1
  // or 3 there and fail the last loop.
  std::array<int32_t, 4> history{2, 2, 2, 2};
  history[static_cast<size_t>(c.stage)] = c.stored;
  HistoryWindow w(history);
  w.Choose(c.stage);
  // Set up after the stage is chosen, and cleared before each press, so that it counts just the
  // refills that press causes.
  QSignalSpy refilled(w.memo, &QPlainTextEdit::textChanged);

  QToolButton* button = c.button == Button::Up ? w.spin->UpButton() : w.spin->DownButton();
  int32_t last = c.stored;
  QString lastText = w.memo->toPlainText();
  for (size_t i = 0; i < c.after.size(); ++i) {
    SCOPED_TRACE(i);
    refilled.clear();
    button->click();
    const auto [element, text] = c.after[i];
    EXPECT_EQ(w.Element(c.stage), element);
    EXPECT_EQ(w.memo->toPlainText(), TextOf(c.stage, text));
    EXPECT_LE(w.memo->document()->blockCount(), 1);
    // An unchanged number marks a press at or beyond the limit. Comparing texts alone would miss a
    // refill with the same text, hence the signal count.
    if (element == last) {
      // At a limit nothing happens: the box is not even refilled.
      EXPECT_EQ(refilled.count(), 0);
      EXPECT_EQ(w.memo->toPlainText(), lastText);
    }
    last = element;
    lastText = w.memo->toPlainText();
  }
  for (int s = 0; s < 4; ++s) {
    if (s != c.stage) {
      EXPECT_EQ(w.Element(s), 2) << s;
    }
  }
}

// Up lowers the number and stops at 0 or below; Down raises it and stops at 9 or above. A number
// out of range can therefore only move back towards the range: 12 goes up through 11 and 10 with
// an empty box until 9 has a text, and -3 goes down through -2 and -1 to 0, while 12 down and -3
// up stay put.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryButtons,
    ::testing::Values(
        StepCase{"FirstTextUp", 0, 0, Button::Up, {{0, 0}, {0, 0}}},
        StepCase{"LastTextDown", 1, 9, Button::Down, {{9, 9}, {9, 9}}},
        StepCase{"AboveRangeDown", 3, 12, Button::Down, {{12, kNone}}},
        StepCase{"AboveRangeUp", 3, 12, Button::Up, {{11, kNone}, {10, kNone}, {9, 9}, {8, 8}}},
        StepCase{"BelowRangeUp", 2, -3, Button::Up, {{-3, kNone}}},
        StepCase{"BelowRangeDown", 0, -3, Button::Down, {{-2, kNone}, {-1, kNone}, {0, 0}, {1, 1}}},
        StepCase{"WalkDownToTheEnd", 2, 6, Button::Down, {{7, 7}, {8, 8}, {9, 9}, {9, 9}}}),
    [](const ::testing::TestParamInfo<StepCase>& row) { return std::string(row.param.what); });

TEST(HistoryPage, StepsAreStoredAtOnceAndSavedAsTheyStand) {
  HistoryWindow w({1, 2, 4, 3});
  w.Choose(2);
  EXPECT_EQ(w.memo->toPlainText(), TextOf(2, 4));
  // Three presses take the number from 4 to 7.
  for (int i = 0; i < 3; ++i) w.spin->DownButton()->click();
  EXPECT_EQ(w.Element(2), 7);
  EXPECT_TRUE(w.memo->toPlainText().startsWith(
      QStringLiteral("During your youth you embarked on many small")));
  // In the block at once, in the file only with Save.
  EXPECT_EQ(w.FileHistoryBytes(), Int32Bytes({1, 2, 4, 3}));

  w.form->MenuItemSaveClick();
  // Stage 2 starts at 14876 + 2 * 4 = 14884. Finding 7 in that first byte pins both the offset and
  // the low-byte-first order, without the help of Int32Bytes.
  EXPECT_EQ(w.files.files.at(kPath)[14884], 7);
  EXPECT_EQ(w.FileHistoryBytes(), Int32Bytes({1, 2, 7, 3}));
  // Save shows the sheet again from the first stage.
  EXPECT_EQ(w.selector->currentIndex(), 0);
  EXPECT_EQ(w.selector->currentText(), QStringLiteral("Early childhood"));
  EXPECT_EQ(w.memo->toPlainText(), TextOf(0, 1));
}

// The step takes stage 3 from 3 to 2 in memory; Reload must bring back the file's 3.
TEST(HistoryPage, ReloadDropsUnsavedStepsAndReturnsToTheFirstStage) {
  HistoryWindow w({1, 2, 4, 3});
  w.Choose(3);
  w.spin->UpButton()->click();
  EXPECT_EQ(w.Element(3), 2);
  w.form->MenuItemReloadClick();
  EXPECT_EQ(w.Element(3), 3);
  EXPECT_EQ(w.selector->currentIndex(), 0);
  EXPECT_EQ(w.memo->toPlainText(), TextOf(0, 1));
}

TEST(HistoryPage, SwitchingStagesShowsTheirTextsAndWritesNothing) {
  const std::array<int32_t, 4> stored{2, 5, 4, 9};
  HistoryWindow w(stored);
  // A copy of the block's bytes, so that a write to any stage during the switching shows up, not
  // just one to the stage in view.
  const std::vector<uint8_t> image = w.file.BlockOf(BlockId::History).image;
  const std::pair<int, int> steps[] = {{2, 4}, {1, 5}, {2, 4}, {3, 9}, {0, 2}};
  for (const auto& [stage, text] : steps) {
    w.Choose(stage);
    EXPECT_EQ(w.memo->toPlainText(), TextOf(stage, text)) << stage;
  }
  EXPECT_EQ(w.file.BlockOf(BlockId::History).image, image);
  // Saves with a stage other than the first in view, so the stage shown must not leak into the
  // bytes written.
  w.Choose(1);
  w.form->MenuItemSaveClick();
  EXPECT_EQ(w.FileHistoryBytes(), Int32Bytes(stored));
}

TEST(HistoryPage, KeyboardDrivesTheButtonPair) {
  HistoryWindow w({5, 0, 0, 0});
  // Keyboard focus needs an active window, and the focus may arrive a little later, hence the wait
  // below.
  ASSERT_TRUE(w.Activate());
  w.selector->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.selector->hasFocus(); }));
  QTest::keyClick(w.selector, Qt::Key_Tab);
  ASSERT_TRUE(w.spin->hasFocus()) << "Tab from the selector reaches the button pair";

  // Space presses the button used last, the up button before either was used.
  const std::pair<Qt::Key, int32_t> keys[] = {
      {Qt::Key_Space, 4}, {Qt::Key_Down, 5},  {Qt::Key_Space, 6}, {Qt::Key_Space, 7},
      {Qt::Key_Up, 6},    {Qt::Key_Space, 5}, {Qt::Key_Up, 4},    {Qt::Key_Up, 3},
  };
  // The trace from 5: Space goes up to 4, Down gives 5, two Spaces repeat Down to 6 and 7, Up
  // gives 6, Space repeats it to 5, and two Ups end at 3.
  for (const auto& [key, element] : keys) {
    QTest::keyClick(w.spin, key);
    EXPECT_EQ(w.Element(0), element) << key;
    EXPECT_EQ(w.memo->toPlainText(), TextOf(0, element)) << key;
  }

  // A mouse click counts as use of a button and leaves the focus on the pair.
  w.selector->setFocus(Qt::TabFocusReason);
  // The selector has taken the focus first, so the pair must win it back through the click. The
  // number goes from 3 to 4, and Space then gives 5; had the click not counted as use, Space would
  // repeat Up and give 3.
  QTest::mouseClick(w.spin->DownButton(), Qt::LeftButton);
  EXPECT_EQ(w.Element(0), 4);
  EXPECT_TRUE(w.spin->hasFocus());
  QTest::keyClick(w.spin, Qt::Key_Space);
  EXPECT_EQ(w.Element(0), 5);
}

TEST(HistoryPage, ButtonPairIsAnUpArrowOverADownArrowThatRepeatsWhenHeld) {
  HistoryWindow w({0, 0, 0, 0});
  ASSERT_TRUE(w.Activate());
  for (QToolButton* b : {w.spin->UpButton(), w.spin->DownButton()}) {
    // A held button first repeats after 400 ms, then ten times a second. The buttons take no focus
    // themselves; the pair holds it and handles the keys.
    EXPECT_TRUE(b->autoRepeat());
    EXPECT_EQ(b->autoRepeatDelay(), 400);
    EXPECT_EQ(b->autoRepeatInterval(), 100);
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
  }
  EXPECT_EQ(w.spin->UpButton()->arrowType(), Qt::UpArrow);
  EXPECT_EQ(w.spin->DownButton()->arrowType(), Qt::DownArrow);
  // QRect::bottom() is the last row inside the rectangle, so two buttons that touch still pass.
  EXPECT_LT(w.spin->UpButton()->geometry().bottom(), w.spin->DownButton()->geometry().top());
}

// At 14880 bytes the file ends 4 bytes into the block, so the block is not loaded and the page has
// no numbers to show.
TEST(HistoryPage, WithoutTheBlockOnlyTitleAndPicturesShowAndSaveLeavesTheFileAlone) {
  // Too short for the history block.
  std::vector<uint8_t> bytes = SaveBuilder(14880).Name("Hero").Pattern().Name("Hero").Data();
  HistoryWindow w(RawFile{bytes});
  ASSERT_FALSE(w.file.BlockOf(BlockId::History).Loaded);
  EXPECT_TRUE(w.selector->isHidden());
  EXPECT_TRUE(w.memo->isHidden());
  EXPECT_TRUE(w.spin->isHidden());
  for (const char* name : kTextLists)
    EXPECT_TRUE(w.form->findChild<QWidget*>(QString::fromLatin1(name))->isHidden()) << name;
  QWidget* page = w.form->Page(karvel::ui::PageHistory);
  for (const char* name :
       {"LabelHistory", "PanelHistory", "ImageHistoryScroll", "ImageHistoryQuill"})
    EXPECT_FALSE(page->findChild<QWidget*>(QString::fromLatin1(name))->isHidden()) << name;

  // The handlers have nothing to step.
  const std::vector<uint8_t> image = w.file.BlockOf(BlockId::History).image;
  // click() needs an enabled button, not a visible one, so the handlers can be reached although
  // the pair is hidden.
  w.spin->DownButton()->click();
  w.spin->UpButton()->click();
  EXPECT_EQ(w.file.BlockOf(BlockId::History).image, image);
  EXPECT_TRUE(w.memo->toPlainText().isEmpty());

  // Other pages may write their blocks; the history block's place stays as it was.
  w.form->MenuItemSaveClick();
  const auto& saved = w.files.files.at(kPath);
  // Must come before the comparison, which reads as many bytes from the original as the saved file
  // has after the offset: here the last 4.
  ASSERT_EQ(saved.size(), bytes.size());
  EXPECT_TRUE(
      std::equal(saved.begin() + kHistoryOffset, saved.end(), bytes.begin() + kHistoryOffset));
}

}  // namespace
