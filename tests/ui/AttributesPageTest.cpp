// SPDX-License-Identifier: GPL-3.0-or-later
// The "Attributes & Stats" page: the attribute selectors, value entry in the
// stats fields, and what the stats section shows and collects.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <array>
#include <functional>

#include "WindowHarness.h"
#include "fixtures/SaveBuilder.h"
#include "testing/RecordingDialogs.h"
#include "ui/FormMain.h"
#include "ui/SpinEdit.h"

namespace karvel::ui {
namespace {

using fixtures::SaveBuilder;

// Records like RecordingDialogs and lets a test look at the window while
// the save question is open. Always answers Yes.
struct ProbeDialogs final : Dialogs {
  // Keeps every call in the order made, so a test can still inspect the dialogs after its own hook
  // has run.
  RecordingDialogs record;
  // May stay empty: Ask tests it before calling, since calling an empty std::function throws.
  std::function<void()> atQuestion;
  void Warning(const std::string& text) override { record.Warning(text); }
  void Error(const std::string& text, ErrorButton button) override { record.Error(text, button); }
  Answer Ask(const std::string& text, const std::vector<Answer>& buttons,
             Answer defaultButton) override {
    // The question is recorded first, so the hook already finds it in the record. The answer the
    // recorder returns is dropped, because Yes is given whatever buttons were offered.
    record.Ask(text, buttons, defaultButton);
    if (atQuestion) atQuestion();
    return Answer::Yes;
  }
  void Information(const std::string& text) override { record.Information(text); }
};

// The window at the attributes page.
struct Window : BasicTestWindow<ProbeDialogs> {
  // Turns to the page before the test body runs, so that its fields can take the focus as soon as
  // the window is active.
  explicit Window(const std::vector<uint8_t>& bytes) : BasicTestWindow(bytes) {
    ShowPage(PageAttributesStats);
  }
};

// Runs a function when the watched widget is shown.
class CallOnShow : public QObject {
 public:
  // The function is called while the event is being delivered, so whatever it captures by
  // reference must outlive the time the filter is installed.
  explicit CallOnShow(std::function<void()> f) : f_(std::move(f)) {}
  // A filter runs before the watched object gets the event, so the function sees the state just
  // before the widget handles its own showing. Returning false passes every event on; returning
  // true would swallow it and the widget would not react.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) f_();
    return false;
  }

 private:
  std::function<void()> f_;
};

// Attribute i at 10 + i, its maximum at 20 + i; stats in range.
SaveBuilder HeroSave() {
  SaveBuilder b;
  b.Name("Hero");
  // The block holds nine values followed by nine maxima, so attribute i has its maximum at element
  // 9 + i. Mana, item 7, is thus element 7 with 17 and its maximum is element 16 with 27. Every
  // element differs, so a value shown or stored for the wrong attribute is noticed.
  for (int i = 0; i < 9; ++i) {
    b.Element(BlockId::Attributes, i, 10 + i);
    b.Element(BlockId::Attributes, 9 + i, 20 + i);
  }
  // The pattern alone would give the level 105, above its limit of 50, so the level gets its own
  // value below. The alignment of -250 makes one stat negative. The others keep 100 + k, for
  // example 113 for the speed at element 13.
  for (int k = 0; k < 14; ++k) b.Element(BlockId::Stats, k, 100 + k);
  b.Element(BlockId::Stats, 5, 7);      // level
  b.Element(BlockId::Stats, 11, -250);  // alignment
  return b;
}

// Walks a table of all the number fields of the page. The focus is put in each field in turn,
// because the entry text in the message section appears only on entering it.
TEST(AttributesPageLayout, FieldsShowTheirLabelsRangesHintsAndEntryTexts) {
  struct Case {
    const char* field;
    const char* label;  // null: the selector beside it names the field
    int32_t min, max;
    const char* hint;
    const char* entry;
  };
  // The upper limit is INT32_MAX written out, since the hint and the entry text are compared as
  // whole strings.
  const char* const kBig = "0 .. 2147483647";
  const char* const kBigEntry = "Min: 0 ; Max: 2147483647";
  const Case cases[] = {
      {"SpinEditAttributeValue", nullptr, 0, 99, "0 .. 99", "Min: 0 ; Max: 99"},
      {"SpinEditMaxAttributeValue", nullptr, 0, 99, "0 .. 99", "Min: 0 ; Max: 99"},
      {"SpinEditLevel", "Level:", 1, 50, "1 .. 50", "Min: 1 ; Max: 50"},
      {"SpinEditExperience", "Experience:", 0, INT32_MAX, kBig, kBigEntry},
      {"SpinEditHP", "HP:", 0, INT32_MAX, kBig, kBigEntry},
      {"SpinEditMaxHP", "\"Max. HP\":", 0, INT32_MAX, kBig, kBigEntry},
      {"SpinEditPP", "PP:", 0, INT32_MAX, kBig, kBigEntry},
      {"SpinEditMaxPP", "\"Max. PP\":", 0, INT32_MAX, kBig, kBigEntry},
      {"SpinEditSpeed", "Speed:", 0, INT32_MAX, kBig, kBigEntry},
      {"SpinEditTurnsHP", "Turns needed to heal 1 HP:", 1, INT32_MAX, "1 .. 2147483647",
       "Min: 1 ; Max: 2147483647"},
      {"SpinEditTurnsPP", "Turns needed to regenerate 1 PP:", 1, INT32_MAX, "1 .. 2147483647",
       "Min: 1 ; Max: 2147483647"},
      {"SpinEditSatiation", "Satiation Level:", 0, INT32_MAX, kBig, kBigEntry},
      {"SpinEditAlcohol", "Alcohol level:", 0, INT32_MAX, kBig, kBigEntry},
      {"SpinEditCorruption", "Corruption:", 0, INT32_MAX, kBig, kBigEntry},
      {"SpinEditCompanionsKilled", "Companions killed:", 0, INT32_MAX, kBig, kBigEntry},
      {"SpinEditAlignment", "Alignment:", -10000, 10000,
       "-10000 .. 10000  (Negative for Chaotic; 0 for Neutral=; positive for Lawful)",
       "Min: -10000 ; Max: 10000"},
  };
  Window w(HeroSave().Data());
  // Focus changes reach the fields only in an active window; without this the entry texts checked
  // below would never appear.
  ASSERT_TRUE(w.Activate());
  QWidget* page = w.form->Page(PageAttributesStats);
  const QRect area = page->rect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    TSpinEdit* edit = w.Edit(c.field);
    ASSERT_NE(edit, nullptr);
    // The null label also tells the panel: only the two attribute fields have no label, and they
    // sit in the attributes panel.
    const char* panel = c.label ? "PanelStats" : "PanelAttributes";
    EXPECT_EQ(edit->parentWidget()->objectName(), QString::fromLatin1(panel));
    // A field's own position is relative to its panel, so it is mapped to the page before being
    // compared with the page's rectangle.
    EXPECT_TRUE(area.contains(QRect(edit->mapTo(page, QPoint(0, 0)), edit->size())));
    EXPECT_EQ(edit->MinValue(), c.min);
    EXPECT_EQ(edit->MaxValue(), c.max);
    EXPECT_EQ(edit->Hint(), QString::fromLatin1(c.hint));
    EXPECT_EQ(edit->toolTip(), QString::fromLatin1(c.hint));
    // The attribute fields skip these checks, as their names come from the selectors.
    if (c.label) {
      QLabel* label = LabelOf(edit);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), QString::fromLatin1(c.label));
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
      // The label must end before its field begins, and be wide enough for its text, so neither
      // overlap nor clipping passes.
      EXPECT_LT(label->geometry().right(), edit->geometry().left());
      EXPECT_GE(label->width(), label->sizeHint().width()) << "label cut off";
    }
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.Message(), QString::fromLatin1(c.entry));
  }
  // A list has no range to announce, so moving the focus there must empty the message left by the
  // last field of the table.
  w.List("ComboBoxAttributeName")->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(w.Message(), QString());

  auto* picture = w.Get<QLabel>("ImageAttributesStats");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->parentWidget(), page);
  EXPECT_EQ(picture->size(), QSize(32, 32));
  EXPECT_FALSE(picture->toolTip().isEmpty());
}

TEST(AttributesPageLayout, SelectorsListTheNineAttributesAndOpenWithNineRows) {
  Window w(HeroSave().Data());
  const struct {
    const char* list;
    const char* first;
    const char* last;
  } cases[] = {{"ComboBoxAttributeName", "Strength", "Perception"},
               {"ComboBoxMaxAttributeName", "Max. Strength", "Max. Perception"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    QComboBox* list = w.List(c.list);
    ASSERT_EQ(list->count(), 9);
    EXPECT_EQ(list->itemText(0), QString::fromLatin1(c.first));
    EXPECT_EQ(list->itemText(8), QString::fromLatin1(c.last));
    // As many visible rows as items means the open list needs no scrolling.
    EXPECT_EQ(list->maxVisibleItems(), 9);
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->parentWidget()->objectName(), QStringLiteral("PanelAttributes"));
  }
  // One item from the middle of each list is checked too, as the right first and last entries
  // would not reveal two swapped ones between them.
  EXPECT_EQ(w.List("ComboBoxAttributeName")->itemText(5), QStringLiteral("Charisma"));
  EXPECT_EQ(w.List("ComboBoxMaxAttributeName")->itemText(7), QStringLiteral("Max. Mana"));
}

TEST(AttributesPageLayout, TabRunsAlongTheAttributeRowThenDownEachStatsColumn) {
  const char* const order[] = {"ComboBoxAttributeName",
                               "SpinEditAttributeValue",
                               "ComboBoxMaxAttributeName",
                               "SpinEditMaxAttributeValue",
                               "SpinEditLevel",
                               "SpinEditExperience",
                               "SpinEditHP",
                               "SpinEditMaxHP",
                               "SpinEditPP",
                               "SpinEditMaxPP",
                               "SpinEditSpeed",
                               "SpinEditTurnsHP",
                               "SpinEditTurnsPP",
                               "SpinEditSatiation",
                               "SpinEditAlcohol",
                               "SpinEditCorruption",
                               "SpinEditCompanionsKilled",
                               "SpinEditAlignment"};
  Window w(HeroSave().Data());
  ASSERT_TRUE(w.Activate());
  // The walk starts at the first selector and covers as many stops as the table has names. The
  // start itself is among the names returned, which is why the result is compared with the whole
  // table.
  const QStringList visited = TabOrder(w.List(order[0]), std::size(order));
  QStringList expected;
  for (const char* name : order) expected << QString::fromLatin1(name);
  EXPECT_EQ(visited, expected);
}

// The values follow from the save: element 0 holds 10 and element 9 holds 20, so both fields must
// show the same attribute as the selectors.
TEST(AttributeSelectors, AfterALoadBothShowTheFirstAttribute) {
  auto bytes = HeroSave().Data();
  Window w(bytes);
  EXPECT_EQ(w.List("ComboBoxAttributeName")->currentText(), QStringLiteral("Strength"));
  EXPECT_EQ(w.List("ComboBoxMaxAttributeName")->currentText(), QStringLiteral("Max. Strength"));
  EXPECT_EQ(w.Edit("SpinEditAttributeValue")->text(), QStringLiteral("10"));
  EXPECT_EQ(w.Edit("SpinEditMaxAttributeValue")->text(), QStringLiteral("20"));
}

TEST(AttributeSelectors, ChoosingAnAttributeShowsItInBothSelectorsAndFields) {
  // Each row picks in one selector and looks at the other. Item 5 picked among the values must
  // show Max. Charisma opposite, with 15 from element 5 and 25 from element 14.
  struct Case {
    const char* selector;
    int item;
    const char* otherSelector;
    const char* otherText;
    const char* value;
    const char* max;
  };
  const Case cases[] = {
      {"ComboBoxAttributeName", 5, "ComboBoxMaxAttributeName", "Max. Charisma", "15", "25"},
      {"ComboBoxMaxAttributeName", 7, "ComboBoxAttributeName", "Mana", "17", "27"},
      {"ComboBoxAttributeName", 8, "ComboBoxMaxAttributeName", "Max. Perception", "18", "28"},
      {"ComboBoxMaxAttributeName", 0, "ComboBoxAttributeName", "Strength", "10", "20"},
  };
  Window w(HeroSave().Data());
  // A copy of the block's bytes, taken before the first choice. Comparing the whole image at the
  // end catches a store to any element, not only to the ones shown.
  const std::vector<uint8_t> before = w.file.BlockOf(BlockId::Attributes).image;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherText);
    // All cases share one window, so the choices follow each other and the selectors take turns in
    // leading. The last case returns to item 0, which shows that the first attribute can be chosen
    // again and not only met after a load.
    Pick(w.List(c.selector), c.item);
    EXPECT_EQ(w.List(c.otherSelector)->currentIndex(), c.item);
    EXPECT_EQ(w.List(c.otherSelector)->currentText(), QString::fromLatin1(c.otherText));
    EXPECT_EQ(w.Edit("SpinEditAttributeValue")->text(), QString::fromLatin1(c.value));
    EXPECT_EQ(w.Edit("SpinEditMaxAttributeValue")->text(), QString::fromLatin1(c.max));
  }
  // Showing an attribute stores nothing.
  EXPECT_EQ(w.file.BlockOf(BlockId::Attributes).image, before);
}

TEST(AttributeSelectors, AValueTypedIsStoredForTheAttributeShownWhileTyped) {
  // Mana is shown; 12 is typed into one of the two fields; then the user
  // opens a selector (mouse) or goes back to it (Shift+Tab) and picks the
  // first attribute.
  struct Case {
    const char* field;
    const char* selector;
    int element;  // where the 12 belongs
    int other;    // the element of the other field, untouched
    bool mouse;
  };
  const Case cases[] = {
      {"SpinEditAttributeValue", "ComboBoxAttributeName", 7, 16, true},
      {"SpinEditMaxAttributeValue", "ComboBoxMaxAttributeName", 16, 7, true},
      {"SpinEditAttributeValue", "ComboBoxAttributeName", 7, 16, false},
      {"SpinEditMaxAttributeValue", "ComboBoxMaxAttributeName", 16, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + (c.mouse ? " mouse" : " keyboard"));
    // A new window for each case, since the 12 stored by one would change the starting values of
    // the next.
    Window w(HeroSave().Data());
    ASSERT_TRUE(w.Activate());
    // Choosing in the value selector is enough: the other one follows, so the two fields hold 17
    // and 27 before anything is typed.
    Pick(w.List("ComboBoxAttributeName"), 7);
    TSpinEdit* field = w.Edit(c.field);
    QComboBox* selector = w.List(c.selector);
    Type(field, QStringLiteral("12"));
    EXPECT_EQ(w.Message(), QStringLiteral("Min: 0 ; Max: 99"));
    // Typing alone stores nothing. The element still has its loaded number, 17 for a value or 27
    // for a maximum, until the field is left.
    EXPECT_EQ(w.file.BlockOf(BlockId::Attributes).Element(c.element), c.element < 9 ? 17 : 27);

    if (c.mouse) {
      // What was stored when the list opened: the focus must have left the
      // field on the press, not only when the open list took over.
      int32_t atOpen = -1;
      // The probe reads the element at the moment the list is shown. Looking only after the click
      // could not tell a store made on the press from one made later, when the open list took the
      // focus.
      CallOnShow probe([&] { atOpen = w.file.BlockOf(BlockId::Attributes).Element(c.element); });
      // The view sits inside a popup window of its own, and it is that window which is shown when
      // the list opens, so the filter goes there and not on the view.
      selector->view()->window()->installEventFilter(&probe);
      QTest::mouseClick(selector, Qt::LeftButton);
      // Only this one opening is of interest; the picking that follows must not run the probe
      // again.
      selector->view()->window()->removeEventFilter(&probe);
      EXPECT_EQ(atOpen, 12);
    } else {
      // Qt reports Shift+Tab as the key Backtab with the Shift modifier, not as Tab.
      QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier);
    }
    // Stored before the selector changes, and the entry text is gone.
    EXPECT_FALSE(field->hasFocus());
    // The list is open only after a mouse click; going back by the keyboard gives the selector the
    // focus and leaves the list closed.
    EXPECT_EQ(selector->view()->isVisible(), c.mouse);
    EXPECT_EQ(w.file.BlockOf(BlockId::Attributes).Element(c.element), 12);
    EXPECT_EQ(w.Message(), QString());

    if (c.mouse) {
      QAbstractItemView* view = selector->view();
      ASSERT_TRUE(view->isVisible());
      // The rectangle is in the coordinates of the view's viewport, so the click below is sent to
      // the viewport and not to the view.
      const QRect first = view->visualRect(view->model()->index(0, 0));
      // The open list ignores a release that could end the opening click.
      QTest::qWait(QApplication::doubleClickInterval() + 50);
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
    } else {
      // Home on a closed list picks its first item directly, so no popup is needed here.
      QTest::keyClick(selector, Qt::Key_Home);
    }
    EXPECT_EQ(w.List("ComboBoxAttributeName")->currentText(), QStringLiteral("Strength"));
    EXPECT_EQ(w.List("ComboBoxMaxAttributeName")->currentText(), QStringLiteral("Max. Strength"));
    EXPECT_EQ(w.Edit("SpinEditAttributeValue")->text(), QStringLiteral("10"));
    EXPECT_EQ(w.Edit("SpinEditMaxAttributeValue")->text(), QStringLiteral("20"));
    // The 12 must still belong to Mana after the choice. The checks of elements 0 and 9 would
    // catch a store made too late, when the selectors already showed Strength and the number would
    // have gone there.
    EXPECT_EQ(w.file.BlockOf(BlockId::Attributes).Element(c.element), 12);
    EXPECT_EQ(w.file.BlockOf(BlockId::Attributes).Element(c.other), c.other < 9 ? 17 : 27);
    EXPECT_EQ(w.file.BlockOf(BlockId::Attributes).Element(0), 10);
    EXPECT_EQ(w.file.BlockOf(BlockId::Attributes).Element(9), 20);
  }
}

// A stored value above 99 is shown as stored and kept until the user
// changes its field: entering and leaving stores nothing, typing stores the
// value limited to the range.
TEST(AttributeSelectors, AStoredValueAbove99IsShownAndKeptUntilItsFieldIsChanged) {
  // The first three rows leave the numbers as loaded. In the last two only the field typed into is
  // limited: 120 typed as the value saves 99, while the maximum stays at 130.
  struct Case {
    const char* entered;  // the field entered and left, or none
    const char* typed;    // typed into it, or nothing
    int32_t savedValue, savedMax;
  };
  const Case cases[] = {
      {nullptr, nullptr, 120, 130},
      {"SpinEditAttributeValue", nullptr, 120, 130},
      {"SpinEditMaxAttributeValue", nullptr, 120, 130},
      {"SpinEditAttributeValue", "120", 99, 130},
      {"SpinEditMaxAttributeValue", "131", 120, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entered ? c.entered : "none") + " " + (c.typed ? c.typed : ""));
    // Elements 0 and 9 are the value and the maximum of Strength, the attribute shown after a
    // load, so the test needs no choice in the selectors.
    Window w(HeroSave()
                 .Element(BlockId::Attributes, 0, 120)
                 .Element(BlockId::Attributes, 9, 130)
                 .Data());
    ASSERT_TRUE(w.Activate());
    EXPECT_EQ(w.Edit("SpinEditAttributeValue")->text(), QStringLiteral("120"));
    EXPECT_EQ(w.Edit("SpinEditMaxAttributeValue")->text(), QStringLiteral("130"));
    if (c.entered) {
      w.Edit(c.entered)->setFocus(Qt::TabFocusReason);
      // In the fourth case the text typed is the very number already shown. It still counts as an
      // entry and is limited to 99, so what matters is the typing and not whether the text
      // differs.
      if (c.typed) Type(w.Edit(c.entered), QString::fromLatin1(c.typed));
      // Moving on to another field makes the entered one handle its exit. In the cases without
      // typing, this is the step that could wrongly store a limited number.
      w.Edit("SpinEditLevel")->setFocus(Qt::TabFocusReason);
    }
    // Undo serves as a second witness: it may be enabled only where something was typed, so merely
    // passing through a field must not count as a change.
    EXPECT_EQ(w.Get<QAction>("MenuItemUndo")->isEnabled(), c.typed != nullptr);
    ASSERT_TRUE(w.form->SaveCharacter());
    EXPECT_EQ(w.Saved(BlockId::Attributes, 0), c.savedValue);
    EXPECT_EQ(w.Saved(BlockId::Attributes, 9), c.savedMax);
  }
}

TEST(AttributeSelectors, SaveBringsBothSelectorsBackToStrength) {
  Window w(HeroSave().Data());
  // Moves away from the first attribute, as otherwise the selectors would already be where the
  // save is expected to bring them.
  Pick(w.List("ComboBoxAttributeName"), 5);
  ASSERT_TRUE(w.form->SaveCharacter());
  EXPECT_EQ(w.List("ComboBoxAttributeName")->currentIndex(), 0);
  EXPECT_EQ(w.List("ComboBoxMaxAttributeName")->currentIndex(), 0);
  EXPECT_EQ(w.Edit("SpinEditAttributeValue")->text(), QStringLiteral("10"));
  EXPECT_EQ(w.Edit("SpinEditMaxAttributeValue")->text(), QStringLiteral("20"));
}

TEST(StatsEntry, LeavingAFieldTurnsItsTextIntoANumberWithinTheRange) {
  // Text that is no 32-bit number gives the field's minimum, not zero and not the nearest limit:
  // an empty alignment becomes -10000, and 2147483648 in the experience becomes 0. A number that
  // can be read is limited instead, so 75 as the level becomes 50.
  struct Case {
    const char* field;
    const char* typed;  // null: entered and left without typing
    const char* shown;
  };
  const Case cases[] = {
      {"SpinEditLevel", "75", "50"},
      {"SpinEditLevel", "", "1"},
      {"SpinEditLevel", "0", "1"},
      {"SpinEditExperience", "2147483648", "0"},
      {"SpinEditExperience", "99999999999999999999", "0"},
      {"SpinEditExperience", "2147483647", "2147483647"},
      {"SpinEditHP", "-5", "0"},
      {"SpinEditHP", "", "0"},
      {"SpinEditHP", "1-2", "0"},
      {"SpinEditHP", "+", "0"},
      {"SpinEditMaxHP", "+42", "42"},
      {"SpinEditAlignment", "", "-10000"},
      {"SpinEditAlignment", "-20000", "-10000"},
      {"SpinEditAlignment", "-0", "0"},
      {"SpinEditTurnsPP", "--", "1"},
      {"SpinEditSpeed", nullptr, "113"},
  };
  // One window serves all cases. That works because each result depends only on the text typed,
  // and the speed, the one field left untyped, is not changed by an earlier case and still shows
  // 113 from the save.
  Window w(HeroSave().Data());
  ASSERT_TRUE(w.Activate());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- " + (c.typed ? c.typed : "(nothing)"));
    TSpinEdit* edit = w.Edit(c.field);
    if (c.typed) {
      Type(edit, QString::fromLatin1(c.typed));
    } else {
      edit->setFocus(Qt::TabFocusReason);
    }
    // Shows that the field was really entered; otherwise the empty message after leaving it would
    // prove nothing.
    EXPECT_FALSE(w.Message().isEmpty());
    // Leaving the field is what turns the text into a number, so the text is compared only after
    // the focus has gone to the list.
    w.List("ComboBoxAttributeName")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(w.Message(), QString());
  }
}

TEST(StatsEntry, SavingWhileTypingSavesTheLimitedValue) {
  // Ctrl+S with the text still being typed: hiding the sheet confirms the
  // field before anything is collected or written.
  const struct {
    const char* field;
    const char* typed;
    BlockId block;
    int element;
    int32_t saved;
  } cases[] = {
      {"SpinEditLevel", "75", BlockId::Stats, 5, 50},
      {"SpinEditAttributeValue", "120", BlockId::Attributes, 0, 99},
      {"SpinEditMaxAttributeValue", "45", BlockId::Attributes, 9, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    Window w(HeroSave().Data());
    ASSERT_TRUE(w.Activate());
    TSpinEdit* edit = w.Edit(c.field);
    Type(edit, QString::fromLatin1(c.typed));
    // The focus is never moved by the test itself, so the field is confirmed only if saving does
    // it. The level typed as 75 must then reach the file as 50.
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);  // File > Save
    EXPECT_EQ(w.Saved(c.block, c.element), c.saved);
    // The field must show the number that was saved, not the text as typed.
    EXPECT_EQ(edit->text(), QString::number(c.saved));
    // The value function gives an empty string when the list has no third entry, so this holds
    // whether that section is missing or empty.
    EXPECT_EQ(w.Sections().value(2), QString());
  }
}

TEST(StatsEntry, ClosingWithTheFocusInAFieldRemovesTheMessageSectionFirst) {
  Window w(HeroSave().Data());
  ASSERT_TRUE(w.Activate());
  TSpinEdit* level = w.Edit("SpinEditLevel");
  Type(level, QStringLiteral("75"));
  // Makes sure the entry text is there before closing, so that its absence in the lists below
  // means it was removed.
  ASSERT_EQ(w.Message(), QStringLiteral("Min: 1 ; Max: 50"));

  QStringList atQuestion, afterExit;
  // Runs inside the question, while the close is still waiting for its answer, and keeps a copy of
  // the sections to compare afterwards.
  w.dialogs.atQuestion = [&] { atQuestion = w.Sections(); };
  // Connected after the page's own handler, so this sees what it left. The
  // first exit counts: the save gives the field the focus back for a moment.
  QObject::connect(level, &TSpinEdit::Exited, [&] {
    // The list stays empty until the first exit, so this test keeps that one and ignores any later
    // exit.
    if (afterExit.isEmpty()) afterExit = w.Sections();
  });
  // The dialogs answer Yes to the question, so closing goes on to save.
  EXPECT_TRUE(w.form->CloseSaveFile());

  // Two entries only: the range of the level must be gone by the time the question is asked, even
  // though the focus was in the field when closing began.
  EXPECT_EQ(atQuestion, (QStringList{TFormMain::TitleText(), QStringLiteral("Closing file...")}));
  EXPECT_EQ(afterExit, (QStringList{TFormMain::TitleText(), QStringLiteral("Saving changes...")}));
  // The text was never confirmed by the user, yet closing must save it limited to the range, 50
  // for the typed 75.
  EXPECT_EQ(w.Saved(BlockId::Stats, 5), 50);
  EXPECT_EQ(w.Sections(), QStringList{TFormMain::TitleText()});
}

// A stored value outside the range is shown as stored and saved as it is;
// only what the user types is limited to the range.
TEST(StatsBinding, StoredValuesOutsideTheRangeAreShownAndKeptUntilTyped) {
  // Both sides of the ranges are covered. A stored level of 60 is shown and saved as 60, but
  // becomes 50 once typed; a stored -7 is kept in the same way and becomes 1.
  struct Case {
    const char* field;
    int element;
    int32_t stored, limit;
  };
  const Case cases[] = {
      {"SpinEditLevel", 5, 60, 50},
      {"SpinEditLevel", 5, 0, 1},
      {"SpinEditLevel", 5, -7, 1},
      {"SpinEditAlignment", 11, 20000, 10000},
      {"SpinEditAlignment", 11, INT32_MIN, -10000},
      {"SpinEditHP", 1, -5, 0},
      {"SpinEditTurnsHP", 3, 0, 1},
      {"SpinEditCompanionsKilled", 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.stored));
    Window w(HeroSave().Element(BlockId::Stats, c.element, c.stored).Data());
    ASSERT_TRUE(w.Activate());
    TSpinEdit* edit = w.Edit(c.field);
    EXPECT_EQ(edit->text(), QString::number(c.stored));
    // Enters and leaves the field without typing. The save that follows must write the stored
    // number back, although it lies outside the range.
    edit->setFocus(Qt::TabFocusReason);
    w.Edit("SpinEditExperience")->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w.form->SaveCharacter());
    EXPECT_EQ(w.Saved(BlockId::Stats, c.element), c.stored);
    // Typed, the value is limited.
    Type(edit, QString::number(c.stored));
    w.Edit("SpinEditExperience")->setFocus(Qt::TabFocusReason);
    // The second save uses the same window, so the only difference from the first is that the text
    // was typed, and any change in the saved number comes from that.
    ASSERT_TRUE(w.form->SaveCharacter());
    EXPECT_EQ(w.Saved(BlockId::Stats, c.element), c.limit);
  }
}

TEST(StatsBinding, SaveAfterALoadWritesBackEveryInRangeElementExactly) {
  // Elements in block order: companions killed, HP, max. HP, turns HP,
  // turns PP, level, experience, PP, max. PP, alcohol, satiation,
  // alignment, corruption, speed.
  const std::array<int32_t, 14> sets[] = {
      {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, -10000, 0, 0},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 50, INT32_MAX, INT32_MAX, INT32_MAX,
       INT32_MAX, INT32_MAX, 10000, INT32_MAX, INT32_MAX},
      {3, 41, 57, 12, 9, 23, 1234567, 8, 15, 200, 1800, -1, 77, 100},
  };
  // The three sets are the lower limits of all fields, their upper limits, and a mix of different
  // numbers. The limits show that a number exactly on the edge is not altered; the mix would
  // reveal two elements swapped on the way through the fields.
  for (const auto& values : sets) {
    SaveBuilder b = HeroSave().Pattern();
    // Sets all fourteen elements, so nothing of the stats from the hero's save is left in the
    // comparison.
    for (int k = 0; k < 14; ++k) b.Element(BlockId::Stats, k, values[static_cast<size_t>(k)]);
    Window w(b.Data());
    // No field is entered or typed into, so the save has only what the load put there.
    ASSERT_TRUE(w.form->SaveCharacter());
    for (int k = 0; k < 14; ++k)
      EXPECT_EQ(w.Saved(BlockId::Stats, k), values[static_cast<size_t>(k)]) << "element " << k;
  }
}

TEST(StatsBinding, PanelsOfBlocksThatDidNotLoadAreEmpty) {
  // 34030 bytes: the stats block (last piece at 34080) does not load, the
  // attributes block does.
  SaveBuilder b = HeroSave();
  b.Resize(34030);
  Window w(b.Data());
  // Both conditions are checked first, because the rest compares a block that loaded with one that
  // did not and would mean little if the file's length gave another result.
  ASSERT_FALSE(w.file.BlockOf(BlockId::Stats).Loaded);
  ASSERT_TRUE(w.file.BlockOf(BlockId::Attributes).Loaded);
  for (const char* panel : {"PanelStats", "PanelAttributes"}) {
    // The comparison is by text; two pointers to equal literals need not be the same.
    const bool loaded = std::string_view(panel) == "PanelAttributes";
    const auto children =
        w.Get<QWidget>(panel)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // A panel without children would pass the loop below without a single check.
    EXPECT_FALSE(children.isEmpty());
    // The hidden flag of each child is read, not whether it can be seen. A child of a hidden panel
    // can be invisible without being hidden itself, so hiding the panel alone would not do.
    for (QWidget* child : children)
      EXPECT_EQ(child->isHidden(), !loaded) << child->objectName().toStdString();
  }
  // Every field of the page sits directly in its panel, so it is hidden with it.
  for (TSpinEdit* edit : w.form->Page(PageAttributesStats)->findChildren<TSpinEdit*>()) {
    const bool stats = edit->parentWidget()->objectName() == QStringLiteral("PanelStats");
    // Works both ways: stats fields must be hidden, and the two attribute fields must not be,
    // since their block did load.
    EXPECT_EQ(edit->isHidden(), stats) << edit->objectName().toStdString();
  }
}

}  // namespace
}  // namespace karvel::ui
