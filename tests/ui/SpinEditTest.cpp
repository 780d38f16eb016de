// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric entry field: reading, putting, typing, stepping and the
// entry/exit/change events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/SpinEdit.h"

using karvel::ui::TSpinEdit;

namespace {

// Drives a real TSpinEdit through pastes, key presses, mouse clicks and focus changes, and
// compares its text, its parsed value and the signals it sends. Reading, limiting and storing are
// separate steps here: Value() parses the raw text and may lie outside the range, ExitStep()
// rewrites the text within it, and Edited() and IsEntry() tell a listener of Exited what the user
// did. The first fixture swaps the field's beep for a counter, so refused keys can be counted. The
// second adds a window with two fields and a neutral line edit, and logs entries and exits in
// order. The focus tests need that window to be active, because Qt delivers focus events only
// then.
constexpr int32_t kMax = INT32_MAX;
constexpr int32_t kMin = INT32_MIN;

// Kept at file scope because the beep hook is a free function with no object to count in. SetUp
// zeroes it, and a test that loops over cases has to zero it again itself if it expects a count
// per case.
int beeps = 0;
void CountBeep() {
  ++beeps;
}

class SpinEditTest : public ::testing::Test {
 protected:
  // The hook is static, so it is shared by all fields in the process. The function that was
  // installed before is kept and put back in TearDown; otherwise the counter would stay installed
  // for tests outside this fixture.
  void SetUp() override {
    beeps = 0;
    previousBeep_ = TSpinEdit::SetBeepFunction(&CountBeep);
  }
  void TearDown() override { TSpinEdit::SetBeepFunction(previousBeep_); }

  // Puts text into the field as a paste would: unfiltered, as the user's edit.
  static void Paste(TSpinEdit& spin, const QString& text) {
    // Works on the inner line edit, past the key filter that sits in front of typing. Selecting
    // everything first makes the insertion replace the old text, and the replacement counts as one
    // user edit, not two. An empty string therefore clears the field, which SetValue cannot do.
    QLineEdit* edit = spin.findChild<QLineEdit*>();
    edit->selectAll();
    edit->insert(text);
  }
  static QLineEdit* Edit(TSpinEdit& spin) { return spin.findChild<QLineEdit*>(); }

  // The parent owns the returned field, so callers keep the pointer but must not delete it. The
  // name is what the event log prints and what findChild looks up.
  static TSpinEdit* Field(QWidget* parent, int32_t min, int32_t max, const char* name) {
    auto* spin = new TSpinEdit(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->SetRange(min, max);
    return spin;
  }

 private:
  TSpinEdit::BeepFunction previousBeep_ = nullptr;
};

// --- Reading (rule 1) and the exit step -------------------------------------

struct EntryCase {
  const char* text;
  int32_t min, max;
  int32_t value;      // Value() before the exit step, not limited to the range
  const char* after;  // text after ExitStep
};

// Text that is no number reads as the range's minimum, not as zero: "1-2" in 1..50 gives 1, and ""
// in -10000..10000 gives -10000. Leading spaces and one sign are accepted, but a trailing space, a
// tab or digits outside ASCII are not. A number beyond 32 bits is treated as no number, so
// "2147483648" in a range from 0 gives 0 and not the maximum. A readable number is returned
// unlimited: "75" in 1..50 reads as 75 and becomes "50" only in the exit step.
const EntryCase kEntryCases[] = {
    {"", 0, kMax, 0, "0"},
    {"", 1, 50, 1, "1"},
    {"", -10000, 10000, -10000, "-10000"},
    {"", -1, kMax, -1, "-1"},
    {"1-2", 1, 50, 1, "1"},
    {"--", 0, kMax, 0, "0"},
    {"+", 1, 50, 1, "1"},
    {"-", -1, kMax, -1, "-1"},
    {"1.5", 1, 50, 1, "1"},
    {"1,5", 1, 50, 1, "1"},
    {"abc", 0, kMax, 0, "0"},
    {"12a", 0, kMax, 0, "0"},
    {"75", 1, 50, 75, "50"},
    {"-5", 0, kMax, -5, "0"},
    {"-3", 0, kMax, -3, "0"},
    {"-20000", -10000, 10000, -20000, "-10000"},
    {"5000000", 0, kMax, 5000000, "5000000"},
    {"2147483647", 0, kMax, kMax, "2147483647"},
    {"2147483648", 0, kMax, 0, "0"},
    {"99999999999999999999999999", 0, kMax, 0, "0"},
    {"-2147483648", kMin, kMax, kMin, "-2147483648"},
    {"-2147483649", -1, kMax, -1, "-1"},
    {"-2147483648", -2147483647, kMax, kMin, "-2147483647"},
    {" 12", 0, kMax, 12, "12"},
    {"   -4", -10, 10, -4, "-4"},
    {"12 ", 0, kMax, 0, "0"},
    {"- 5", -10, 10, -10, "-10"},
    {"+-5", -10, 10, -10, "-10"},
    {"+7", 0, kMax, 7, "7"},
    {"-0", 0, 10, 0, "0"},
    {"007", 0, kMax, 7, "7"},
    {"\t5", 0, kMax, 0, "0"},
    {"\xd9\xa1\xd9\xa2", 0, kMax, 0, "0"},  // Arabic-Indic digits one and two
    {"\xef\xbc\x95", 0, kMax, 0, "0"},      // full-width digit five
};

TEST_F(SpinEditTest, ValueReadsTheTextAndExitStepLimitsIt) {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    TSpinEdit spin;
    spin.SetRange(c.min, c.max);
    Paste(spin, QString::fromUtf8(c.text));
    // Confirms that the paste arrived unfiltered; if the field had dropped characters, the reading
    // below would test a different text.
    EXPECT_EQ(spin.text(), QString::fromUtf8(c.text));
    EXPECT_EQ(spin.Value(), c.value);
    spin.ExitStep();
    EXPECT_EQ(spin.text(), QString::fromLatin1(c.after));
    // After the exit step the text is a plain number within the range, so reading it again needs
    // neither the fallback nor a limit. "007" has become "7" and "+7" has lost its sign.
    EXPECT_EQ(spin.Value(), QString::fromLatin1(c.after).toInt());
  }
}

// The parser reports failure as nullopt, and Value() is what turns that into the minimum. Two of
// the rejected texts catch a parser that wraps around: 4294967296 is 2^32 and would become 0 in 32
// bits, and 18446744073709551617 is 2^64 + 1 and would become 1 in 64 bits.
TEST_F(SpinEditTest, ParseNumberHasNoFallback) {
  EXPECT_EQ(TSpinEdit::ParseNumber(QStringLiteral("-2147483648")), kMin);
  EXPECT_EQ(TSpinEdit::ParseNumber(QStringLiteral("+2147483647")), kMax);
  EXPECT_EQ(TSpinEdit::ParseNumber(QStringLiteral(" 0")), 0);
  for (const char* text : {"", " ", "+", "-", "--1", "1-2", "1.5", "2147483648", "-2147483649",
                           "4294967296", "18446744073709551617", "1e3", "0x10"}) {
    EXPECT_EQ(TSpinEdit::ParseNumber(QString::fromLatin1(text)), std::nullopt) << text;
  }
}

// --- Putting (rule 2) --------------------------------------------------------

TEST_F(SpinEditTest, SetValueShowsTheLimitedValueWithoutChanged) {
  struct Case {
    int32_t min, max, value;
    const char* shown;
  };
  const Case cases[] = {
      {1, 50, 75, "50"},
      {1, 50, 0, "1"},
      {1, 50, 17, "17"},
      {-10000, 10000, -20000, "-10000"},
      {0, kMax, -5, "0"},
      {0, kMax, 5000000, "5000000"},
      {kMin, kMax, kMin, "-2147483648"},
      {kMin, kMax, kMax, "2147483647"},
      {-1, kMax, -1, "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TSpinEdit spin;
    spin.SetRange(c.min, c.max);
    // The spy is attached after SetRange and before SetValue, so it sees both the put and the exit
    // step. The latter finds a text already limited and must leave it as it is.
    QSignalSpy changed(&spin, &TSpinEdit::Changed);
    spin.SetValue(c.value);
    EXPECT_EQ(spin.text(), QString::fromLatin1(c.shown));
    spin.ExitStep();
    EXPECT_EQ(spin.text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(changed.count(), 0);
  }
}

TEST_F(SpinEditTest, RangeAndHint) {
  TSpinEdit spin;
  EXPECT_EQ(spin.MinValue(), 0);
  EXPECT_EQ(spin.MaxValue(), kMax);
  EXPECT_EQ(spin.text(), QStringLiteral("0"));

  spin.SetRange(-1, 30);
  EXPECT_EQ(spin.MinValue(), -1);
  EXPECT_EQ(spin.MaxValue(), 30);
  // The maximum is raised to the minimum, not the other way round: (10, 5) becomes 10..10, so
  // putting 7 shows 10.
  spin.SetRange(10, 5);  // an empty range holds its minimum only
  EXPECT_EQ(spin.MinValue(), 10);
  EXPECT_EQ(spin.MaxValue(), 10);
  spin.SetValue(7);
  EXPECT_EQ(spin.text(), QStringLiteral("10"));

  spin.SetHint(QStringLiteral("1 .. 50"));
  EXPECT_EQ(spin.Hint(), QStringLiteral("1 .. 50"));
  EXPECT_EQ(spin.toolTip(), QStringLiteral("1 .. 50"));
  // With false the hint is kept for Hint() but the tooltip is emptied, including the one set by
  // the call before.
  spin.SetHint(QStringLiteral("0 .. ?"), false);
  EXPECT_EQ(spin.Hint(), QStringLiteral("0 .. ?"));
  EXPECT_EQ(spin.toolTip(), QString());
}

// --- Typing (rule 3) --------------------------------------------------------

TEST_F(SpinEditTest, TypingAcceptsDigitsSignsAndTheDecimalSeparator) {
  TSpinEdit spin;
  spin.setLocale(QLocale(QLocale::English));
  // A new field shows "0"; it is cleared so that the text compared below holds only what was
  // typed.
  Paste(spin, QString());
  QTest::keyClicks(&spin, QStringLiteral("1-2+.--0"));
  EXPECT_EQ(spin.text(), QStringLiteral("1-2+.--0"));
  EXPECT_EQ(beeps, 0);
  // The filter judges single characters and not the number they form, so this text is accepted
  // without a beep and still reads as the minimum, 0.
  EXPECT_EQ(spin.Value(), 0);

  TSpinEdit german;
  german.setLocale(QLocale(QLocale::German));
  Paste(german, QString());
  QTest::keyClicks(&german, QStringLiteral("1,5"));
  EXPECT_EQ(german.text(), QStringLiteral("1,5"));
  EXPECT_EQ(beeps, 0);
  QTest::keyClicks(&german, QStringLiteral("."));  // not this locale's separator
  EXPECT_EQ(german.text(), QStringLiteral("1,5"));
  EXPECT_EQ(beeps, 1);
}

TEST_F(SpinEditTest, RefusedKeysBeepAndLeaveTheTextAlone) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* text;
  };
  // A space is refused as a key although the parser accepts leading spaces, so such text can only
  // arrive by paste. Return is refused with and without text in the event, which shows that the
  // key code matters and not just the character.
  const Case cases[] = {
      {Qt::Key_A, Qt::NoModifier, "a"},        {Qt::Key_Z, Qt::ShiftModifier, "Z"},
      {Qt::Key_E, Qt::NoModifier, "e"},        {Qt::Key_Space, Qt::NoModifier, " "},
      {Qt::Key_Asterisk, Qt::NoModifier, "*"}, {Qt::Key_Slash, Qt::NoModifier, "/"},
      {Qt::Key_Return, Qt::NoModifier, "\r"},  {Qt::Key_Enter, Qt::KeypadModifier, "\r"},
      {Qt::Key_Return, Qt::NoModifier, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    TSpinEdit spin;
    spin.SetValue(42);
    QSignalSpy changed(&spin, &TSpinEdit::Changed);
    beeps = 0;
    // The event is built by hand to control its text exactly. It must come back accepted: Qt
    // offers an ignored key press to the parent widget, which could then act on it as well.
    QKeyEvent press(QEvent::KeyPress, c.key, c.mods, QString::fromLatin1(c.text));
    QApplication::sendEvent(&spin, &press);
    EXPECT_TRUE(press.isAccepted());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(spin.text(), QStringLiteral("42"));
    EXPECT_EQ(changed.count(), 0);
  }
}

TEST_F(SpinEditTest, EditingKeysAndClipboardWork) {
  TSpinEdit spin;
  spin.SetRange(0, 100);
  spin.SetValue(123);  // limited to 100
  ASSERT_EQ(spin.text(), QStringLiteral("100"));
  // The caret goes behind the last digit, so the keys run as "100", Backspace to "10", Home and
  // Delete to "0", Right and 7 to "07", then two steps left and a minus to "-07". That is below
  // the range's minimum of 0, and nothing corrects it while the user is still editing.
  Edit(spin)->setCursorPosition(3);
  QTest::keyClick(&spin, Qt::Key_Backspace);
  EXPECT_EQ(spin.text(), QStringLiteral("10"));
  QTest::keyClick(&spin, Qt::Key_Home);
  QTest::keyClick(&spin, Qt::Key_Delete);
  EXPECT_EQ(spin.text(), QStringLiteral("0"));
  QTest::keyClick(&spin, Qt::Key_Right);
  QTest::keyClicks(&spin, QStringLiteral("7"));
  QTest::keyClick(&spin, Qt::Key_Left);
  QTest::keyClick(&spin, Qt::Key_Left);
  QTest::keyClicks(&spin, QStringLiteral("-"));
  EXPECT_EQ(spin.text(), QStringLiteral("-07"));

  // Select all, cut, paste letters (pasting is not filtered), undo.
  QTest::keyClick(&spin, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&spin, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(spin.text(), QString());
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("-07"));
  QApplication::clipboard()->setText(QStringLiteral("xyz"));
  QTest::keyClick(&spin, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(spin.text(), QStringLiteral("xyz"));
  EXPECT_EQ(spin.Value(), 0);
  // Cut and paste are separate undo steps: the first undo takes back the paste and leaves the
  // field empty, the second restores the text that was cut.
  QTest::keyClick(&spin, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(spin.text(), QString());
  QTest::keyClick(&spin, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(spin.text(), QStringLiteral("-07"));
  QTest::keyClick(&spin, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&spin, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("-07"));
  EXPECT_EQ(beeps, 0);
}

// Changed is for user edits, so handlers connected to it do not run when the program fills or
// limits the field. The running count separates the two: three calls by code leave it at 0, and
// after that each accepted key, paste or arrow step adds one.
TEST_F(SpinEditTest, ChangedOnEveryUserEditOnly) {
  TSpinEdit spin;
  spin.SetRange(1, 50);
  QSignalSpy changed(&spin, &TSpinEdit::Changed);
  spin.SetValue(20);
  spin.SetRange(1, 10);
  spin.ExitStep();  // 20 -> 10, by code
  EXPECT_EQ(spin.text(), QStringLiteral("10"));
  EXPECT_EQ(changed.count(), 0);

  QTest::keyClicks(&spin, QStringLiteral("75"));  // two characters, two changes
  EXPECT_EQ(changed.count(), 2);
  QTest::keyClick(&spin, Qt::Key_Backspace);
  EXPECT_EQ(changed.count(), 3);
  QTest::keyClick(&spin, Qt::Key_A);  // refused: no change
  EXPECT_EQ(changed.count(), 3);
  Paste(spin, QStringLiteral("q"));
  EXPECT_EQ(changed.count(), 4);
  QTest::keyClick(&spin, Qt::Key_Up);  // "q" reads as 1, steps to 2
  EXPECT_EQ(spin.text(), QStringLiteral("2"));
  EXPECT_EQ(changed.count(), 5);
}

// --- Stepping (rule 4) -------------------------------------------------------

struct StepCase {
  int32_t min, max;
  const char* text;
  bool up;
  const char* after;
};

// The step is applied to the value as read and the result is then limited. That is why "75" in
// 1..50 gives 50 in both directions: down makes 74, limited to 50, whereas limiting first would
// give 49. In the same way "-7" up makes -6, limited to 1. The entries at both ends of the 32-bit
// range require that a step there does not overflow.
const StepCase kStepCases[] = {
    {0, kMax, "2147483647", true, "2147483647"},
    {-1, kMax, "-1", false, "-1"},
    {1, 50, "75", true, "50"},
    {1, 50, "75", false, "50"},
    {1, 50, "-7", true, "1"},
    {kMin, kMax, "-2147483648", false, "-2147483648"},
    {kMin, kMax, "2147483647", true, "2147483647"},
    {0, kMax, "abc", true, "1"},
    {0, kMax, "", false, "0"},
    {0, kMax, "2147483648", true, "1"},  // reads as the minimum
    {0, 10, "5", true, "6"},
    {0, 10, "5", false, "4"},
    {-5, 5, "+0", false, "-1"},
};

TEST_F(SpinEditTest, ArrowKeysAndButtonsStepByOneWithinTheRange) {
  for (const StepCase& c : kStepCases) {
    for (const char* how : {"key", "key+ctrl", "button", "button+ctrl"}) {
      SCOPED_TRACE(std::string(c.text) + (c.up ? " up by " : " down by ") + how);
      TSpinEdit spin;
      spin.SetRange(c.min, c.max);
      // The field needs its real size and has to be shown before the button rectangles are
      // computed, or the clicks could miss the buttons.
      spin.resize(spin.sizeHint());
      spin.show();
      Paste(spin, QString::fromLatin1(c.text));
      const std::string way = how;
      // Qt's spin boxes by default take a step ten times larger while Ctrl is held. Running each
      // case with and without it proves that the step stays one.
      const Qt::KeyboardModifiers mods =
          way.find("ctrl") != std::string::npos ? Qt::ControlModifier : Qt::NoModifier;
      if (way.rfind("key", 0) == 0) {
        QTest::keyClick(&spin, c.up ? Qt::Key_Up : Qt::Key_Down, mods);
      } else {
        // Asks the style where the arrow buttons are, so the test does not depend on one style's
        // geometry. initFrom fills in only the general widget state; the spin box parts must be
        // set here to match how the field is drawn, or the rectangle may be wrong or empty.
        QStyleOptionSpinBox option;
        option.initFrom(&spin);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
        option.frame = true;
        const QRect button = spin.style()->subControlRect(
            QStyle::CC_SpinBox, &option, c.up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown,
            &spin);
        ASSERT_FALSE(button.isEmpty());
        QTest::mouseClick(&spin, Qt::LeftButton, mods, button.center());
      }
      EXPECT_EQ(spin.text(), QString::fromLatin1(c.after));
      EXPECT_EQ(beeps, 0);
    }
  }
}

// Checks the timing through the style hints that Qt's spin box consults for auto-repeat, so the
// test does not have to wait and cannot fail on a slow machine. The hints come from a style
// belonging to the field, which is why another widget is checked to still have the application's
// style.
TEST_F(SpinEditTest, ButtonsRepeatAfter400msThenEvery100ms) {
  TSpinEdit spin;
  EXPECT_EQ(TSpinEdit::kRepeatDelayMs, 400);
  EXPECT_EQ(TSpinEdit::kRepeatIntervalMs, 100);
  QStyle* style = spin.style();
  EXPECT_EQ(style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, &spin), 400);
  EXPECT_EQ(style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, &spin), 100);
  // No larger steps with a modifier held.
  EXPECT_EQ(style->styleHint(QStyle::SH_SpinBox_StepModifier, nullptr, &spin), Qt::NoModifier);
  // Other widgets keep the application's style.
  QLineEdit other;
  EXPECT_EQ(other.style(), QApplication::style());
}

TEST_F(SpinEditTest, PageKeysAndTheWheelDoNotStep) {
  // Records the keys that the field leaves unhandled. Qt passes an ignored key press on to the
  // parent, so finding both page keys here proves that the field did not swallow them and that the
  // page around it can use them.
  struct Parent : QWidget {
    std::vector<int> keys;
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
  } parent;
  auto* spin = new TSpinEdit(&parent);
  spin->SetValue(5);
  QSignalSpy changed(spin, &TSpinEdit::Changed);
  QTest::keyClick(spin, Qt::Key_PageUp);
  QTest::keyClick(spin, Qt::Key_PageDown);
  EXPECT_EQ(parent.keys, (std::vector<int>{Qt::Key_PageUp, Qt::Key_PageDown}));
  // An angle delta of 120 is one notch of a usual wheel, turned away from the user, which would
  // normally step a spin box up.
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(spin, &wheel);
  EXPECT_EQ(spin->text(), QStringLiteral("5"));
  EXPECT_EQ(changed.count(), 0);
}

// --- Entry and exit ----------------------------------------------------------

class SpinEditFocusTest : public SpinEditTest {
 protected:
  void SetUp() override {
    SpinEditTest::SetUp();
    auto* layout = new QVBoxLayout(&window);
    page = new QWidget(&window);
    auto* pageLayout = new QVBoxLayout(page);
    first = Field(page, 1, 50, "SpinEditLevel");
    second = Field(page, 0, kMax, "SpinEditHP");
    pageLayout->addWidget(first);
    pageLayout->addWidget(second);
    outside = new QLineEdit(&window);
    layout->addWidget(page);
    layout->addWidget(outside);
    for (TSpinEdit* spin : {first, second}) {
      QObject::connect(spin, &TSpinEdit::Entered, [this, spin] { Log(spin, "enter"); });
      QObject::connect(spin, &TSpinEdit::Exited, [this, spin] { Log(spin, "exit"); });
    }
    window.show();
    window.activateWindow();
    // Keyboard focus events reach a widget only in the active window. A failed assertion in SetUp
    // also keeps the test body from running on a window that never became active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    outside->setFocus();
    // Showing the window can give a field the focus for a moment. The log is cleared once the
    // neutral line edit holds the focus, so each test starts with no entry pending.
    events.clear();
  }
  void Log(TSpinEdit* spin, const char* what) {
    events.push_back(spin->objectName().toStdString() + " " + what);
  }

  std::vector<std::string> events;  // outlives the window
  QWidget window;
  QWidget* page = nullptr;
  TSpinEdit* first = nullptr;
  TSpinEdit* second = nullptr;
  QLineEdit* outside = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(SpinEditFocusTest, EnteredAndExitedFollowTheFocus) {
  first->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(events, Events{"SpinEditLevel enter"});
  QTest::keyClick(first, Qt::Key_Tab);
  // The exit of the old field comes before the entry of the new one. A handler that stores a value
  // on exit has therefore finished before the next field's entry handler runs.
  EXPECT_EQ(events, (Events{"SpinEditLevel enter", "SpinEditLevel exit", "SpinEditHP enter"}));
  events.clear();
  QTest::mouseClick(outside, Qt::LeftButton);
  EXPECT_TRUE(outside->hasFocus());
  EXPECT_EQ(events, Events{"SpinEditHP exit"});
  events.clear();
  // The click lands near the left edge at half height, in the text area, so it does not hit an
  // arrow button and step the value.
  QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, first->height() / 2));
  EXPECT_EQ(events, Events{"SpinEditLevel enter"});
}

// No handler here calls ExitStep, so an out-of-range or unreadable text survives both a focus
// change and the hiding of its page. Limiting is the job of whoever listens to Exited.
TEST_F(SpinEditFocusTest, LeavingTheFieldNeverChangesItsText) {
  first->setFocus();
  Paste(*first, QStringLiteral("75"));
  second->setFocus();
  EXPECT_EQ(first->text(), QStringLiteral("75"));
  first->setFocus();
  Paste(*first, QStringLiteral("1-2"));
  page->hide();
  EXPECT_EQ(first->text(), QStringLiteral("1-2"));
  page->show();
  EXPECT_EQ(first->text(), QStringLiteral("1-2"));
}

TEST_F(SpinEditFocusTest, HidingAnAncestorExitsBeforeHideReturns) {
  // The owner runs the exit step from Exited, as the window's handlers do.
  QObject::connect(first, &TSpinEdit::Exited, first, &TSpinEdit::ExitStep);
  first->setFocus();
  Paste(*first, QStringLiteral("75"));
  // The exit has to be sent inside this call, because code that hides a page and then reads its
  // values relies on the handler having run: here "75" is already "50" on return. Events are
  // processed afterwards to show that no second exit was queued.
  page->hide();
  EXPECT_EQ(events, (Events{"SpinEditLevel enter", "SpinEditLevel exit"}));
  EXPECT_EQ(first->text(), QStringLiteral("50"));
  EXPECT_FALSE(first->hasFocus());
  QApplication::processEvents();
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(SpinEditFocusTest, HidingExitsAlsoWhenNothingElseCanTakeTheFocus) {
  // Once the line edit refuses the focus and the page is hidden, no widget is left to receive it.
  // The exit must then come from the hiding itself and not from a focus change.
  outside->setFocusPolicy(Qt::NoFocus);
  second->setFocus();
  page->hide();
  EXPECT_EQ(events, (Events{"SpinEditHP enter", "SpinEditHP exit"}));
  // Qt leaves the focus on the hidden field here; shown again, it is a new
  // entry, and leaving it then is one exit, not two.
  page->show();
  ASSERT_TRUE(second->hasFocus());
  EXPECT_EQ(events.back(), "SpinEditHP enter");
  outside->setFocusPolicy(Qt::StrongFocus);
  outside->setFocus();
  EXPECT_EQ(events,
            (Events{"SpinEditHP enter", "SpinEditHP exit", "SpinEditHP enter", "SpinEditHP exit"}));
}

// IsEntry tells a field the user went to from one that merely received the focus. Mouse, Tab,
// Shift+Tab and shortcut reasons count at once; with another reason the field becomes an entry
// only when the user types or steps. A refused key or a value put by the program does not count.
TEST_F(SpinEditFocusTest, AnEntryIsTheUsersFocusOrTheUsersEdit) {
  struct Case {
    const char* what;
    std::function<void(TSpinEdit*)> enter;  // how the field gets the focus
    std::function<void(TSpinEdit*)> act;    // then, before it is left (none: nothing)
    bool entry;                             // IsEntry while the last Exited is sent
  };
  const auto nothing = std::function<void(TSpinEdit*)>();
  const auto given = [](TSpinEdit* s) { s->setFocus(Qt::OtherFocusReason); };
  const auto shownAgain = [this](TSpinEdit* s) {
    // The window's Save: the only control able to take the focus is hidden
    // with the page and shown again with it.
    outside->setFocusPolicy(Qt::NoFocus);
    s->setFocus(Qt::MouseFocusReason);
    page->hide();
    page->show();
    outside->setFocusPolicy(Qt::StrongFocus);
  };
  const Case cases[] = {
      {"click", [](TSpinEdit* s) { QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(5, 5)); },
       nothing, true},
      {"Tab",
       [this](TSpinEdit*) {
         // The line edit comes last in the tab order, so Tab wraps around to the first field.
         outside->setFocus();
         QTest::keyClick(outside, Qt::Key_Tab);
       },
       nothing, true},
      {"Shift+Tab", [](TSpinEdit* s) { s->setFocus(Qt::BacktabFocusReason); }, nothing, true},
      {"a shortcut", [](TSpinEdit* s) { s->setFocus(Qt::ShortcutFocusReason); }, nothing, true},
      {"given", given, nothing, false},
      {"given, then typed", given, [](TSpinEdit* s) { QTest::keyClicks(s, QStringLiteral("7")); },
       true},
      {"given, then stepped", given, [](TSpinEdit* s) { QTest::keyClick(s, Qt::Key_Up); }, true},
      {"given, then stepped at the minimum", given,
       [](TSpinEdit* s) {
         // The Down key leaves "1" unchanged at the minimum, yet it still makes this an entry.
         // Edited() judges the same action differently and stays false, as the next test shows.
         s->SetValue(1);
         QTest::keyClick(s, Qt::Key_Down);
       },
       true},
      {"given, then put by the program", given, [](TSpinEdit* s) { s->SetValue(9); }, false},
      {"given, then a refused key", given, [](TSpinEdit* s) { QTest::keyClick(s, Qt::Key_X); },
       false},
      {"shown again with the focus", shownAgain, nothing, false},
      {"shown again, then typed", shownAgain,
       [](TSpinEdit* s) { QTest::keyClicks(s, QStringLiteral("7")); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    outside->setFocus();
    std::vector<bool> atExit;
    // IsEntry is read while the signal is being sent, because it is false again afterwards. The
    // lambda refers to locals of this loop pass, so it must be disconnected before the pass ends.
    // In the "shown again" cases it fires twice: first for the hide, then for the final exit.
    const auto connection =
        QObject::connect(first, &TSpinEdit::Exited, [&] { atExit.push_back(first->IsEntry()); });
    c.enter(first);
    ASSERT_TRUE(first->hasFocus());
    if (c.act) c.act(first);
    outside->setFocus();
    QObject::disconnect(connection);
    // The last exit is the one after the entry made (a Save's hide ends an
    // entry of its own first).
    ASSERT_FALSE(atExit.empty());
    EXPECT_EQ(atExit.back(), c.entry);
    EXPECT_FALSE(first->IsEntry());
  }
}

// Only a change of the text by the user makes the field edited, whoever gave
// it the focus: its exit stores only then. A value the program shows, also
// one outside the range, is shown as it is and is no edit.
TEST_F(SpinEditFocusTest, AFieldIsEditedOnlyByTheUsersChange) {
  struct Case {
    const char* what;
    std::function<void(TSpinEdit*)> act;  // after a click into the field
    bool edited;                          // Edited while the Exited is sent
  };
  const Case cases[] = {
      {"nothing", [](TSpinEdit*) {}, false},
      {"typed", [](TSpinEdit* s) { QTest::keyClicks(s, QStringLiteral("7")); }, true},
      {"stepped", [](TSpinEdit* s) { QTest::keyClick(s, Qt::Key_Up); }, true},
      {"stepped at the minimum",
       [](TSpinEdit* s) {
         s->SetValue(1);
         QTest::keyClick(s, Qt::Key_Down);
       },
       false},
      {"set by assistive technology", [](TSpinEdit* s) { s->setValue(4); }, true},
      {"typed, then shown a stored value",
       [](TSpinEdit* s) {
         QTest::keyClicks(s, QStringLiteral("7"));
         // Showing a stored value discards what was typed and clears the edited mark, so leaving
         // the field afterwards must not store anything.
         s->ShowStored(500);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    outside->setFocus();
    first->SetRange(1, 99);
    // ShowStored does not limit, unlike SetValue: 120 stays visible in the range 1..99. A value
    // outside the range can thus be looked at and left without being altered.
    first->ShowStored(120);
    EXPECT_EQ(first->text(), QStringLiteral("120")) << "shown as stored";
    std::vector<bool> atExit;
    const auto connection =
        QObject::connect(first, &TSpinEdit::Exited, [&] { atExit.push_back(first->Edited()); });
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(first->hasFocus());
    EXPECT_FALSE(first->Edited());
    c.act(first);
    outside->setFocus();
    QObject::disconnect(connection);
    ASSERT_FALSE(atExit.empty());
    EXPECT_EQ(atExit.back(), c.edited);
    EXPECT_FALSE(first->Edited());
  }
}

TEST_F(SpinEditTest, DestroyingTheWindowEmitsNothing) {
  // Handlers of a window being destroyed must not run on its remains.
  int exits = 0;
  auto* window = new QWidget;
  auto* spin = new TSpinEdit(window);
  QObject::connect(spin, &TSpinEdit::Exited, [&exits] { ++exits; });
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  spin->setFocus();
  ASSERT_TRUE(spin->hasFocus());
  // Deleting the window destroys the focused field with it. The focus is checked first, since
  // without it no exit could be expected and the count of 0 would prove nothing.
  delete window;
  EXPECT_EQ(exits, 0);
}

// Switching windows takes the keyboard focus away and returns it, but the user has not left the
// field. Treating that as an exit would limit or store a half-typed value whenever another window
// is activated.
TEST_F(SpinEditFocusTest, AnotherWindowBecomingActiveIsNoExit) {
  QWidget other;
  other.show();
  first->setFocus();
  Paste(*first, QStringLiteral("75"));
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_TRUE(first->hasFocus());
  EXPECT_EQ(first->text(), QStringLiteral("75"));
  EXPECT_EQ(events, Events{"SpinEditLevel enter"});

  // The focus moved on while the window was inactive: the exit comes on return.
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  // In an inactive window this only changes which widget will get the focus later. The first field
  // still owes its exit, and it must come before the second field's entry when the window is
  // active again.
  second->setFocus();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(events, (Events{"SpinEditLevel enter", "SpinEditLevel exit", "SpinEditHP enter"}));
}

TEST_F(SpinEditFocusTest, Presentation) {
  EXPECT_EQ(first->focusPolicy(), Qt::StrongFocus);
  EXPECT_TRUE(first->alignment() & Qt::AlignLeft);
  EXPECT_EQ(first->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
  // Measures the longest text a 32-bit value can have, eleven characters with the sign. The size
  // hint must exceed it, because the frame and the arrow buttons need room too.
  const int digits = first->fontMetrics().horizontalAdvance(QStringLiteral("-2147483648"));
  EXPECT_GT(first->sizeHint().width(), digits);
  EXPECT_EQ(window.findChild<TSpinEdit*>(QStringLiteral("SpinEditHP")), second);
}

}  // namespace
