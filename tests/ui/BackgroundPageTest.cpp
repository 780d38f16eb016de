// SPDX-License-Identifier: GPL-3.0-or-later
// The "Background & Elapsed Time" page: its controls, value entry, and what
// the background and elapsed-time sections show and collect.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <array>

#include "WindowHarness.h"
#include "fixtures/SaveBuilder.h"
#include "ui/FormMain.h"
#include "ui/SpinEdit.h"

namespace karvel::ui {
namespace {

using fixtures::SaveBuilder;

// Element values in block order, each within its control's range.
using BackgroundValues = std::array<int32_t, 12>;
using TimeValues = std::array<int32_t, 5>;

// Names the save and writes the two blocks element by element from the given values. The builder
// is returned by value, so a test can chain another Element call and replace one number:
// Hero().Element(BlockId::Background, 0, 12) keeps the rest of the orc.
SaveBuilder Hero(const BackgroundValues& background, const TimeValues& time) {
  SaveBuilder b;
  b.Pattern().Name("Hero");
  for (int k = 0; k < 12; ++k) b.Element(BlockId::Background, k, background[size_t(k)]);
  for (int k = 0; k < 5; ++k) b.Element(BlockId::ElapsedTime, k, time[size_t(k)]);
  return b;
}
// Orc Thief, female, amber eyes, ... born Wand 7.
const BackgroundValues kOrc = {8, 3, 1, 31, 2, 6, 12, 17, 181, 90, 4, 66};
// The elapsed-time block runs from small units to large: 13 seconds, 14 minutes, 15 hours, 16
// days, 17 years. The page lists the same fields the other way round, years first.
const TimeValues kTime = {13, 14, 15, 16, 17};
SaveBuilder Hero() {
  return Hero(kOrc, kTime);
}

TEST(BackgroundPageLayout, ListsHaveTheirLabelsItemsAndRowsWhenOpen) {
  struct Case {
    const char* list;
    const char* label;
    int count;
    const char* first;
    const char* last;
    // Compared with maxVisibleItems(), so it may be smaller than count: the 21 classes open with
    // 20 rows, the 21 complexions with 8.
    int rows;
  };
  const Case cases[] = {
      {"ComboBoxRace", "Race:", 10, "Human", "Drakeling", 10},
      {"ComboBoxClass", "Class:", 21, "Fighter", "Unemployed", 20},
      {"ComboBoxSex", "Sex:", 2, "Male", "Female", 2},
      {"ComboBoxEyeColor", "Eye Color:", 21, "Black", "Dark", 14},
      {"ComboBoxHairColor", "Hair Color:", 21, "Black", "Dark", 11},
      {"ComboBoxComplexion", "Complexion:", 21, "Black", "Dark", 8},
      {"ComboBoxBirthdayMonth", "Birthday / Month:", 12, "Raven", "Tree", 8},
  };
  TestWindow w(Hero().Data());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    QComboBox* list = w.List(c.list);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget()->objectName(), QStringLiteral("PanelBackground"));
    EXPECT_FALSE(list->isEditable());
    ASSERT_EQ(list->count(), c.count);
    EXPECT_EQ(list->itemText(0), QString::fromLatin1(c.first));
    EXPECT_EQ(list->itemText(c.count - 1), QString::fromLatin1(c.last));
    EXPECT_EQ(list->maxVisibleItems(), c.rows);
    QLabel* label = LabelOf(list);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromLatin1(c.label));
    EXPECT_GE(label->width(), label->sizeHint().width()) << "label cut off";
  }
  // The ends of a list would still match if two middle items were swapped, so two inner items are
  // compared as well. Wand at index 2 is what makes the stored 66 of kOrc read as Wand 7: 66 / 30
  // = 2 and 66 % 30 + 1 = 7.
  EXPECT_EQ(w.List("ComboBoxEyeColor")->itemText(15), QStringLiteral("Light green"));
  EXPECT_EQ(w.List("ComboBoxBirthdayMonth")->itemText(2), QStringLiteral("Wand"));
}

TEST(BackgroundPageLayout, FieldsShowTheirLabelsRangesHintsAndEntryTexts) {
  struct Case {
    const char* field;
    const char* panel;
    const char* label;
    int32_t min, max;
    const char* hint;
    // True where the hint is repeated as the tool tip; false means that the tool tip has to be
    // empty.
    bool toolTip;
    const char* entry;
  };
  // Five background fields share these two texts. Years has the same numeric limits but shows its
  // maximum as "?", so its row spells out its own.
  const char* const kBig = "0 .. 2147483647";
  const char* const kBigEntry = "Min: 0 ; Max: 2147483647";
  const Case cases[] = {
      {"SpinEditHeight", "PanelBackground", "Height:", 0, INT32_MAX, kBig, true, kBigEntry},
      {"SpinEditWeight", "PanelBackground", "Weight:", 0, INT32_MAX, kBig, true, kBigEntry},
      {"SpinEditAge", "PanelBackground", "Age:", 0, INT32_MAX, kBig, true, kBigEntry},
      {"SpinEditUnnaturalAge", "PanelBackground", "Unnatural Age:", 0, INT32_MAX, kBig, true,
       kBigEntry},
      {"SpinEditScars", "PanelBackground", "Scars:", 0, INT32_MAX, kBig, true, kBigEntry},
      {"SpinEditBirthdayDay", "PanelBackground", "Birthday / Day:", 1, 30, "1 .. 30", true,
       "Min: 1 ; Max: 30"},
      {"SpinEditYears", "PanelElapsedTime", "Years:", 0, INT32_MAX, "0 .. ?", false,
       "Min: 0 ; Max: ?"},
      {"SpinEditDays", "PanelElapsedTime", "Days:", 0, 359, "0 .. 359", false, "Min: 0 ; Max: 359"},
      {"SpinEditHours", "PanelElapsedTime", "Hours:", 0, 23, "0 .. 23", false, "Min: 0 ; Max: 23"},
      {"SpinEditMinutes", "PanelElapsedTime", "Minutes:", 0, 59, "0 .. 59", false,
       "Min: 0 ; Max: 59"},
      {"SpinEditSeconds", "PanelElapsedTime", "Seconds:", 0, 59, "0 .. 59", false,
       "Min: 0 ; Max: 59"},
  };
  TestWindow w(Hero().Data());
  // Focus events need an active window, and the entry texts below depend on them.
  ASSERT_TRUE(w.Activate());
  QWidget* page = w.form->Page(PageBackground);
  const QRect area = page->rect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    TSpinEdit* edit = w.Edit(c.field);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->parentWidget()->objectName(), QString::fromLatin1(c.panel));
    // The field's own position is relative to its panel, so its corner is mapped to the page
    // before the comparison with the page's rectangle.
    EXPECT_TRUE(area.contains(QRect(edit->mapTo(page, QPoint(0, 0)), edit->size())));
    EXPECT_EQ(edit->MinValue(), c.min);
    EXPECT_EQ(edit->MaxValue(), c.max);
    EXPECT_EQ(edit->Hint(), QString::fromLatin1(c.hint));
    EXPECT_EQ(edit->toolTip(), c.toolTip ? QString::fromLatin1(c.hint) : QString());
    QLabel* label = LabelOf(edit);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromLatin1(c.label));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_GE(label->width(), label->sizeHint().width()) << "label cut off";
    // Taking the focus is what puts the entry text up; the message is read while the field still
    // has it.
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.Message(), QString::fromLatin1(c.entry));
  }
  w.List("ComboBoxRace")->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(w.Message(), QString());

  const struct {
    const char* name;
    const char* text;
    const char* tip;
    const char* field;
  } units[] = {{"LabelHeightUnit", "cm", "1 cm = 0.393 in", "SpinEditHeight"},
               {"LabelWeightUnit", "kg", "1 kg = 2.2046 lb", "SpinEditWeight"}};
  for (const auto& u : units) {
    auto* unit = w.Get<QLabel>(u.name);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->text(), QString::fromLatin1(u.text));
    EXPECT_EQ(unit->toolTip(), QString::fromLatin1(u.tip));
    EXPECT_GT(unit->x(), w.Edit(u.field)->geometry().right());
    EXPECT_EQ(unit->y(), w.Edit(u.field)->y());
    // The unit's geometry is relative to its parent, while the parent's is relative to the
    // grandparent. Shifting by the parent's position brings both into the same coordinates.
    EXPECT_TRUE(unit->parentWidget()->geometry().contains(
        unit->geometry().translated(unit->parentWidget()->pos())));
  }
}

TEST(BackgroundPageLayout, TabRunsDownTheListsThenTheFieldsThenTheElapsedTime) {
  // The birthday day comes before its month here, and the elapsed time runs from years to seconds,
  // the reverse of its element order.
  const char* const order[] = {"ComboBoxRace",          "ComboBoxClass",     "ComboBoxSex",
                               "ComboBoxEyeColor",      "ComboBoxHairColor", "ComboBoxComplexion",
                               "SpinEditHeight",        "SpinEditWeight",    "SpinEditAge",
                               "SpinEditUnnaturalAge",  "SpinEditScars",     "SpinEditBirthdayDay",
                               "ComboBoxBirthdayMonth", "SpinEditYears",     "SpinEditDays",
                               "SpinEditHours",         "SpinEditMinutes",   "SpinEditSeconds"};
  TestWindow w(Hero().Data());
  ASSERT_TRUE(w.Activate());
  const QStringList visited = TabOrder(w.List(order[0]), std::size(order));
  QStringList expected;
  for (const char* name : order) expected << QString::fromLatin1(name);
  EXPECT_EQ(visited, expected);
}

TEST(BackgroundEntry, LeavingAFieldTurnsItsTextIntoANumberWithinTheRange) {
  // Numbers outside the range go to the nearer limit: 400 days become 359, day 31 becomes 30.
  // 2147483648 no longer fits in 32 bits and ends at 0 rather than at the maximum, as does 1.5,
  // which is no whole number. Emptied fields take their minimum, so the birthday day gives 1 where
  // the seconds give 0.
  const struct {
    const char* field;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"SpinEditYears", "-3", "0"},
      {"SpinEditYears", "5000000", "5000000"},
      {"SpinEditYears", "2147483647", "2147483647"},
      {"SpinEditYears", "2147483648", "0"},
      {"SpinEditDays", "400", "359"},
      {"SpinEditSeconds", "", "0"},
      {"SpinEditBirthdayDay", "0", "1"},
      {"SpinEditBirthdayDay", "31", "30"},
      {"SpinEditBirthdayDay", "", "1"},
      {"SpinEditHeight", "1.5", "0"},
  };
  TestWindow w(Hero().Data());
  ASSERT_TRUE(w.Activate());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- " + c.typed);
    TSpinEdit* edit = w.Edit(c.field);
    Type(edit, QString::fromLatin1(c.typed));
    EXPECT_FALSE(w.Message().isEmpty());
    // Leaving the field is what converts its text, so this step has to come before the text is
    // read. It also clears the entry text.
    w.List("ComboBoxRace")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(w.Message(), QString());
  }
}

TEST(BackgroundBinding, SaveAfterALoadWritesBackEveryInRangeElementExactly) {
  // Lowest values, highest values and the usual orc. The last background element is the birthday
  // as one number: 0 is the first day of the first month, and 359 = 11 * 30 + 29 the last day of
  // the last.
  const struct {
    BackgroundValues background;
    TimeValues time;
  } sets[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {{9, 20, 1, INT32_MAX, INT32_MAX, 20, 20, 20, INT32_MAX, INT32_MAX, INT32_MAX, 359},
       {59, 59, 23, 359, INT32_MAX}},
      {kOrc, kTime},
  };
  for (const auto& set : sets) {
    TestWindow w(Hero(set.background, set.time).Data());
    ASSERT_TRUE(w.form->SaveCharacter());
    for (int k = 0; k < 12; ++k)
      EXPECT_EQ(w.Saved(BlockId::Background, k), set.background[size_t(k)]) << "background " << k;
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(w.Saved(BlockId::ElapsedTime, k), set.time[size_t(k)]) << "time " << k;
  }
}

TEST(BackgroundBinding, ListsShowTheItemOfTheLow16BitsAndKeepValuesThatAreNoItem) {
  struct Case {
    const char* list;
    int element;
    int32_t stored;
    int shown;  // item index, -1 for none
    int32_t saved;
  };
  // With ten races, 0 to 9 are items and 10 and 12 are not. 0x00030005 has 5 in its low half and
  // shows item 5; -65536 + 4 is 0xFFFF0004 and shows item 4; -1 has 0xFFFF there, which is no
  // item. Stored and saved agree in each row because nothing is picked.
  const Case cases[] = {
      {"ComboBoxRace", 0, 12, -1, 12},
      {"ComboBoxRace", 0, 10, -1, 10},
      {"ComboBoxRace", 0, -1, -1, -1},
      {"ComboBoxRace", 0, 9, 9, 9},
      // Only the low 16 bits choose the item; a save without a pick keeps
      // the stored number.
      {"ComboBoxRace", 0, 65536, 0, 65536},
      {"ComboBoxRace", 0, 0x00030005, 5, 0x00030005},
      {"ComboBoxClass", 1, 21, -1, 21},
      {"ComboBoxSex", 2, 2, -1, 2},
      {"ComboBoxEyeColor", 5, 0x7FFF0000, 0, 0x7FFF0000},
      {"ComboBoxComplexion", 7, INT32_MIN, 0, INT32_MIN},
      {"ComboBoxHairColor", 6, -65536 + 4, 4, -65536 + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + std::to_string(c.stored));
    TestWindow w(Hero().Element(BlockId::Background, c.element, c.stored).Data());
    EXPECT_EQ(w.List(c.list)->currentIndex(), c.shown);
    ASSERT_TRUE(w.form->SaveCharacter());
    EXPECT_EQ(w.Saved(BlockId::Background, c.element), c.saved);
    EXPECT_EQ(w.List(c.list)->currentIndex(), c.shown);
    // The neighbours are untouched.
    EXPECT_EQ(w.Saved(BlockId::Background, 3), kOrc[3]);
  }
}

TEST(BackgroundBinding, PickingAnItemReplacesAValueThatWasNoItem) {
  // The default race is already 8, so 12 is stored first; an 8 read back after the save can then
  // come only from the pick.
  TestWindow w(Hero().Element(BlockId::Background, 0, 12).Data());
  Pick(w.List("ComboBoxRace"), 8);
  ASSERT_TRUE(w.form->SaveCharacter());
  EXPECT_EQ(w.Saved(BlockId::Background, 0), 8);
  EXPECT_EQ(w.List("ComboBoxRace")->currentText(), QStringLiteral("Orc"));
}

TEST(BackgroundBinding, BirthdayIsMonthTimes30PlusDayMinus1) {
  struct Case {
    int32_t stored;
    int month;  // -1: no month chosen
    const char* day;
    int32_t saved;
  };
  // The month is stored / 30 and the day stored % 30 + 1. For 400 that is month 13, beyond the
  // last index 11, and day 11; for INT32_MAX the remainder is 7, so day 8; for -30 it is month -1
  // and day 1.
  const Case cases[] = {
      {359, 11, "30", 359},
      {0, 0, "1", 0},
      {66, 2, "7", 66},
      {29, 0, "30", 29},
      {30, 1, "1", 30},
      // A month part outside the list: no month, and the value stays as it is.
      {360, -1, "1", 360},
      {400, -1, "11", 400},
      {-30, -1, "1", -30},
      {INT32_MAX, -1, "8", INT32_MAX},
      // Truncating division puts -1 in the first month with day 0, which the
      // day field shows as it is.
      {-1, 0, "0", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TestWindow w(Hero().Element(BlockId::Background, 11, c.stored).Data());
    EXPECT_EQ(w.List("ComboBoxBirthdayMonth")->currentIndex(), c.month);
    EXPECT_EQ(w.Edit("SpinEditBirthdayDay")->text(), QString::fromLatin1(c.day));
    // Nothing was edited, so the save has to return the stored number even where the controls
    // cannot express it: 400 has no month, and -1 shows a day below the field's minimum of 1.
    ASSERT_TRUE(w.form->SaveCharacter());
    EXPECT_EQ(w.Saved(BlockId::Background, 11), c.saved);
  }
  TestWindow named(Hero().Element(BlockId::Background, 11, 359).Data());
  EXPECT_EQ(named.List("ComboBoxBirthdayMonth")->currentText(), QStringLiteral("Tree"));
}

TEST(BackgroundBinding, EditedBirthdaysAreCombinedOnlyOnceAMonthIsChosen) {
  struct Case {
    int32_t stored;
    int pickMonth;  // -1: the month list is left alone
    int32_t day;
    int32_t saved;
  };
  // With a month the result is month * 30 + day - 1: 2 * 30 + 30 - 1 = 89, 11 * 30 + 5 - 1 = 334,
  // 3 * 30 + 30 - 1 = 119. Both 400 (month 13) and -45 (month -1) start without one.
  const Case cases[] = {
      {0, 2, 7, 66},      // Wand 7
      {359, 0, 1, 0},     // Raven 1
      {66, -1, 30, 89},   // the day alone changes within Wand
      {400, -1, 5, 400},  // no month: the stored value is kept whole
      {400, 11, 5, 334},  // picking a month makes it a date again
      {-45, 3, 30, 119},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TestWindow w(Hero().Element(BlockId::Background, 11, c.stored).Data());
    ASSERT_TRUE(w.Activate());
    // The month goes first. For a stored 400, a day entered before the month would fall back to
    // 11, and the save would give 340 in place of 334.
    if (c.pickMonth >= 0) Pick(w.List("ComboBoxBirthdayMonth"), c.pickMonth);
    Enter(w.Edit("SpinEditBirthdayDay"), QString::number(c.day));
    ASSERT_TRUE(w.form->SaveCharacter());
    EXPECT_EQ(w.Saved(BlockId::Background, 11), c.saved);
  }
}

// Without a month there is no day to keep: the field shows the stored day
// part again, and a month picked afterwards joins that.
TEST(BackgroundBinding, ADayTypedWithoutAMonthIsNotKeptInTheField) {
  TestWindow w(Hero().Element(BlockId::Background, 11, 400).Data());
  ASSERT_TRUE(w.Activate());
  Enter(w.Edit("SpinEditBirthdayDay"), QStringLiteral("5"));
  // 400 % 30 + 1 = 11 is back as soon as the field is left.
  EXPECT_EQ(w.Edit("SpinEditBirthdayDay")->text(), QStringLiteral("11"));
  EXPECT_EQ(w.file.BlockOf(BlockId::Background).Element(11), 400);
  Pick(w.List("ComboBoxBirthdayMonth"), 11);
  ASSERT_TRUE(w.form->SaveCharacter());
  // 11 * 30 + 11 - 1 = 340, built from the stored day 11 and not from the typed 5.
  EXPECT_EQ(w.Saved(BlockId::Background, 11), 340);
  EXPECT_EQ(w.Edit("SpinEditBirthdayDay")->text(), QStringLiteral("11"));
}

// Shown as stored and kept; what the user types is limited to the range.
TEST(BackgroundBinding, StoredNumbersOutsideTheRangeAreShownAndKeptUntilTyped) {
  const struct {
    const char* field;
    BlockId block;
    int element;
    // limit is the end of the range the same number goes to once it is typed: 75 seconds become
    // 59, -5 years become 0.
    int32_t stored, limit;
  } cases[] = {
      {"SpinEditSeconds", BlockId::ElapsedTime, 0, 75, 59},
      {"SpinEditMinutes", BlockId::ElapsedTime, 1, -1, 0},
      {"SpinEditHours", BlockId::ElapsedTime, 2, 24, 23},
      {"SpinEditDays", BlockId::ElapsedTime, 3, 360, 359},
      {"SpinEditYears", BlockId::ElapsedTime, 4, -5, 0},
      {"SpinEditHeight", BlockId::Background, 8, -3, 0},
      {"SpinEditScars", BlockId::Background, 10, INT32_MIN, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    TestWindow w(Hero().Element(c.block, c.element, c.stored).Data());
    ASSERT_TRUE(w.Activate());
    TSpinEdit* edit = w.Edit(c.field);
    EXPECT_EQ(edit->text(), QString::number(c.stored));
    // Passing through the field without typing must not count as an edit, or the number would be
    // pulled into the range here.
    edit->setFocus(Qt::TabFocusReason);
    w.List("ComboBoxRace")->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w.form->SaveCharacter());
    EXPECT_EQ(w.Saved(c.block, c.element), c.stored);
    // The typed text equals the text first shown. Typing alone makes it an edit, so this time
    // leaving the field applies the limit.
    Type(edit, QString::number(c.stored));
    w.List("ComboBoxRace")->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w.form->SaveCharacter());
    EXPECT_EQ(w.Saved(c.block, c.element), c.limit);
  }
}

TEST(BackgroundBinding, PanelsOfBlocksThatDidNotLoadAreEmpty) {
  // 34030 bytes: the elapsed-time block (34020..34039) does not load, the
  // background block (last piece 34016..34019) does.
  SaveBuilder b = Hero();
  // Ten of the block's 20 bytes remain; a partly present block counts as not loaded.
  b.Resize(34030);
  TestWindow w(b.Data());
  ASSERT_FALSE(w.file.BlockOf(BlockId::ElapsedTime).Loaded);
  ASSERT_TRUE(w.file.BlockOf(BlockId::Background).Loaded);
  for (const char* panel : {"PanelElapsedTime", "PanelBackground"}) {
    const bool loaded = std::string_view(panel) == "PanelBackground";
    const auto children =
        w.Get<QWidget>(panel)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_FALSE(children.isEmpty());
    // isHidden() asks for the child's own state. isVisible() would also be false for a shown child
    // whose page or window is not visible.
    for (QWidget* child : children)
      EXPECT_EQ(child->isHidden(), !loaded) << child->objectName().toStdString();
  }
  // Every control of the page sits directly in its panel.
  QWidget* page = w.form->Page(PageBackground);
  // This search goes through all levels, so a control nested deeper than its panel is found too
  // and fails by its parent's name.
  for (QWidget* control : page->findChildren<QWidget*>()) {
    if (!qobject_cast<TSpinEdit*>(control) && !qobject_cast<QComboBox*>(control)) continue;
    const QString panel = control->parentWidget()->objectName();
    EXPECT_TRUE(panel == QStringLiteral("PanelBackground") ||
                panel == QStringLiteral("PanelElapsedTime"))
        << control->objectName().toStdString();
  }
  ASSERT_TRUE(w.form->SaveCharacter());
  // The save must neither pad the file to complete the missing block nor cut it.
  EXPECT_EQ(w.files.files.at(kPath).size(), 34030u);
}

}  // namespace
}  // namespace karvel::ui
