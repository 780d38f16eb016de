// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology learns of the window through Qt's accessibility
// interfaces: a name for every control, the value and range of every number
// field, and the keys that turn the pages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "WindowHarness.h"
#include "fixtures/TableBuilder.h"
#include "ui/Artwork.h"
#include "ui/FormAbout.h"
#include "ui/FormMain.h"
#include "ui/SpinButton.h"
#include "ui/SpinEdit.h"

namespace karvel::ui {
namespace {

// The label a screen reader reads for the control: the first that points
// at it.
QString LabelName(QAccessibleInterface* iface) {
  for (const auto& [label, relation] : iface->relations(QAccessible::Label))
    if (label && !label->text(QAccessible::Name).isEmpty()) return label->text(QAccessible::Name);
  return {};
}

// The name a screen reader announces for the control: its own name, or the
// text of the label it is labelled by.
QString SpokenName(QWidget* control) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
  if (!iface) return {};
  if (!control->accessibleName().isEmpty() || qobject_cast<QComboBox*>(control))
    return iface->text(QAccessible::Name);
  for (const auto& [label, relation] : iface->relations(QAccessible::Label))
    if (label && !label->text(QAccessible::Name).isEmpty()) return label->text(QAccessible::Name);
  // Buttons and check boxes are named by their captions.
  if (qobject_cast<QAbstractButton*>(control)) return iface->text(QAccessible::Name);
  return {};
}

bool IsControl(QWidget* w) {
  // The parts a control is made of (a list's own line edit, a spin box's
  // text) are announced as that control.
  if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
      qobject_cast<QComboBox*>(w->parentWidget()))
    return false;
  return qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
         qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
         qobject_cast<QPlainTextEdit*>(w);
}

TEST(Access, EveryControlOfEveryPageHasAName) {
  TestWindow w(fixtures::CompleteSave().Data());
  int checked = 0;
  for (QWidget* control : w.form->findChildren<QWidget*>()) {
    if (!IsControl(control) || control->objectName().isEmpty() ||
        control->objectName().startsWith(QStringLiteral("qt_")))
      continue;
    // Lists that only hold codes or texts for others are never shown.
    if (control->focusPolicy() == Qt::NoFocus && control->isHidden() &&
        qobject_cast<QComboBox*>(control))
      continue;
    ++checked;
    EXPECT_FALSE(SpokenName(control).trimmed().isEmpty()) << control->objectName().toStdString();
  }
  EXPECT_GT(checked, 100);
}

TEST(Access, EveryPageIsReadWithNamesByLabelAndWithoutQuotes) {
  TestWindow w(fixtures::CompleteSave().Data());
  ASSERT_TRUE(w.Activate());
  for (int i = 0; i < PageCount; ++i) {
    w.ShowPage(i);
    QWidget* page = w.form->findChild<QStackedWidget*>(QStringLiteral("NoteBook"))->widget(i);
    for (QWidget* control : page->findChildren<QWidget*>()) {
      if (!control->isVisibleTo(page) || control->focusPolicy() == Qt::NoFocus) continue;
      SCOPED_TRACE(control->objectName().toStdString());
      const QString name = SpokenName(control);
      EXPECT_FALSE(name.contains(u'"')) << name.toStdString();
      // A list is named by its label or its own name, never by its choice;
      // the choice is its value.
      if (auto* list = qobject_cast<QComboBox*>(control)) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
        EXPECT_FALSE(name.isEmpty()) << "page " << i;
        EXPECT_NE(name, list->currentText()) << "page " << i;
        EXPECT_EQ(iface->text(QAccessible::Value), list->currentText());
        EXPECT_EQ(iface->role(), QAccessible::ComboBox);
        ASSERT_EQ(iface->childCount(), 1);
        EXPECT_EQ(iface->child(0)->object(), static_cast<QObject*>(list->view()));
      }
    }
    for (QLabel* label : page->findChildren<QLabel*>()) {
      if (!label->buddy()) continue;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
      EXPECT_FALSE(iface->text(QAccessible::Name).contains(u'"'))
          << label->objectName().toStdString();
    }
  }
  // The item's number is read with its label.
  w.ShowPage(PageEquipment);
  QAccessibleInterface* number =
      QAccessible::queryAccessibleInterface(w.Get<QLabel>("LabelItemNumber2"));
  EXPECT_EQ(LabelName(number), w.Get<QLabel>("LabelItemNumber1")->text());
}

TEST(Access, TheHistorysStageChooserIsASpinBoxWhoseValueIsRead) {
  fixtures::SaveBuilder b = fixtures::CompleteSave();
  b.Element(BlockId::History, 0, 4);
  TestWindow w(b.Data());
  w.ShowPage(PageHistory);
  auto* pair = w.Get<TSpinButton>("SpinButtonHistoryOption");
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(pair);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::SpinBox);
  // One control: no buttons of its own that could not take the focus.
  EXPECT_EQ(iface->childCount(), 0);
  EXPECT_TRUE(pair->focusPolicy() & Qt::TabFocus);
  QAccessibleValueInterface* value = iface->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->currentValue().toInt(), 5);
  EXPECT_EQ(value->minimumValue().toInt(), 1);
  EXPECT_EQ(value->maximumValue().toInt(), 10);
  EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("5"));
  auto* memo = w.Get<QPlainTextEdit>("MemoHistoryOption");
  EXPECT_EQ(iface->text(QAccessible::Description), memo->toPlainText());
  // A step by the keys changes the value read, and the text read with it.
  pair->setFocus();
  QTest::keyClick(pair, Qt::Key_Down);
  EXPECT_EQ(value->currentValue().toInt(), 6);
  EXPECT_EQ(iface->text(QAccessible::Description), memo->toPlainText());
  // The tool sets a value, or steps, as the user would; the range holds.
  value->setCurrentValue(2);
  EXPECT_EQ(value->currentValue().toInt(), 2);
  iface->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
  EXPECT_EQ(value->currentValue().toInt(), 3);
  value->setCurrentValue(40);
  EXPECT_EQ(value->currentValue().toInt(), 10);
  EXPECT_EQ(iface->text(QAccessible::Description), memo->toPlainText());
}

TEST(Access, TheAboutBoxsLabelsAreNamedAndItsLogoReadsAsTheProgramsName) {
  TFormAbout about;
  for (QLabel* label : about.findChildren<QLabel*>()) {
    SCOPED_TRACE(label->objectName().toStdString());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    // The logo's "16" and the hidden hot spot on it are passed over.
    if (label->objectName() == QStringLiteral("Label16") ||
        label->objectName() == QStringLiteral("LabelDharmaWheel")) {
      EXPECT_TRUE(iface->state().invisible);
      EXPECT_TRUE(iface->text(QAccessible::Name).isEmpty());
      continue;
    }
    EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty());
  }
  EXPECT_EQ(
      QAccessible::queryAccessibleInterface(about.findChild<QLabel*>(QStringLiteral("LabelKarvel")))
          ->text(QAccessible::Name),
      QStringLiteral("Karvel-16"));
}

TEST(Access, ButtonsShowingOnlyAnIconAreNamedByTheirHint) {
  TestWindow w(fixtures::CompleteSave().Data());
  for (const char* name :
       {"SpeedButtonOpen", "SpeedButtonSave", "SpeedButtonReload", "SpeedButtonExit", "BitBtnFirst",
        "BitBtnPrevious", "BitBtnNext", "BitBtnLast"}) {
    auto* button = w.Get<QAbstractButton>(name);
    ASSERT_TRUE(button->text().isEmpty()) << name;
    EXPECT_EQ(SpokenName(button), button->toolTip()) << name;
    EXPECT_FALSE(button->toolTip().isEmpty()) << name;
  }
  for (const char* name : {"UpButton", "DownButton"}) {
    auto* arrow = w.Get<QWidget>("SpinButtonHistoryOption")
                      ->findChild<QToolButton*>(QString::fromLatin1(name));
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(SpokenName(arrow).isEmpty()) << name;
  }
}

TEST(Access, ANumberFieldReportsItsValueAndRangeAndTakesAValue) {
  TestWindow w(fixtures::CompleteSave().Data());
  for (TSpinEdit* edit : w.form->findChildren<TSpinEdit*>()) {
    SCOPED_TRACE(edit->objectName().toStdString());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(iface, nullptr);
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), edit->Value());
    EXPECT_EQ(value->minimumValue().toInt(), edit->MinValue());
    EXPECT_EQ(value->maximumValue().toInt(), edit->MaxValue());
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);
  }
  // A value set by the assistive tool is the user's entry, kept to the range.
  TSpinEdit* level = w.Edit("SpinEditLevel");
  QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(level)->valueInterface();
  ASSERT_LT(level->MaxValue(), INT32_MAX);
  value->setCurrentValue(level->MaxValue() + 5);
  EXPECT_EQ(level->Value(), level->MaxValue());
  value->setCurrentValue(level->MinValue() + 1);
  EXPECT_EQ(level->Value(), level->MinValue() + 1);
  EXPECT_TRUE(level->IsEntry());
  EXPECT_EQ(QAccessible::queryAccessibleInterface(level)->text(QAccessible::Value), level->text());
}

TEST(Access, CtrlTabAndCtrlShiftTabTurnThePagesRound) {
  TestWindow w(fixtures::CompleteSave().Data());
  ASSERT_TRUE(w.Activate());
  QTabBar* tabs = w.Get<QTabBar>("TabSet");
  w.ShowPage(0);
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int page;
  };
  const Step steps[] = {
      {Qt::Key_Tab, Qt::ControlModifier, 1},
      {Qt::Key_Tab, Qt::ControlModifier, 2},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, PageCount - 1},
      {Qt::Key_Tab, Qt::ControlModifier, 0},
  };
  for (const Step& s : steps) {
    // From wherever the focus is: a number field, a list, or the window.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w.form.get();
    QTest::keyClick(target, s.key, s.mods);
    EXPECT_EQ(tabs->currentIndex(), s.page);
    EXPECT_EQ(w.Get<QStackedWidget>("NoteBook")->currentIndex(), s.page);
  }
  // The same from inside the history's text, which would take Ctrl+Tab itself.
  w.ShowPage(PageHistory);
  w.Get<QWidget>("MemoHistoryOption")->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(tabs->currentIndex(), PageHistory + 1);
}

TEST(Access, EveryTabHasItsOwnUnderlinedLetterNoneOfAMenu) {
  TestWindow w(nullptr, {});
  QSet<QChar> letters;
  for (QAction* menu : w.form->menuBar()->actions()) {
    const qsizetype at = menu->text().indexOf(u'&');
    if (at >= 0) letters.insert(menu->text()[at + 1].toLower());
  }
  for (int i = 0; i < w.Get<QTabBar>("TabSet")->count(); ++i) {
    const QString text = w.Get<QTabBar>("TabSet")->tabText(i);
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    ASSERT_FALSE(mnemonic.isEmpty()) << text.toStdString();
    const QChar letter = mnemonic.toString().back().toLower();
    EXPECT_FALSE(letters.contains(letter)) << text.toStdString();
    letters.insert(letter);
  }
}

// A dark palette for the length of a test.
struct DarkDesktop {
  QPalette before = QApplication::palette();
  DarkDesktop() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 44));
    dark.setColor(QPalette::Button, QColor(40, 40, 44));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    QApplication::setPalette(dark);
  }
  ~DarkDesktop() { QApplication::setPalette(before); }
};

int Brightness(QRgb pixel) {
  return qGray(pixel);
}

TEST(Access, OnADarkPaletteTheAboutLogoBlinksBetweenColoursThatShow) {
  DarkDesktop dark;
  TFormAbout about;
  const QColor ground = about.palette().color(QPalette::Window);
  auto* logo = about.findChild<QLabel*>(QStringLiteral("LabelKarvel"));
  for (int phase = 0; phase < 2; ++phase) {
    about.TimerLogoTimer();
    const QColor shown = logo->palette().color(QPalette::WindowText);
    EXPECT_GT(std::abs(Brightness(shown.rgb()) - Brightness(ground.rgb())), 100) << phase;
  }
}

TEST(Access, OnADarkPaletteEveryToolbarGlyphHasAnOutlineThatShows) {
  // Some glyphs are dark all over (the door of Exit): a light rim keeps the
  // outline in sight. Counted: the drawn pixels that stand out from the ground.
  auto standingOut = [](const QIcon& icon, const QColor& ground) {
    const QImage image =
        icon.pixmap(QSize(18, 18)).toImage().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0, seen = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if (qAlpha(p) < 128) continue;
        ++drawn;
        if (std::abs(Brightness(p) - Brightness(ground.rgb())) > 90) ++seen;
      }
    return drawn ? seen * 100 / drawn : 0;
  };
  const QColor darkGround(40, 40, 44);
  const int onLight = standingOut(SpeedButtonGlyph(SpeedGlyph::Exit), darkGround);
  DarkDesktop dark;
  for (SpeedGlyph g : {SpeedGlyph::Open, SpeedGlyph::Close, SpeedGlyph::Save, SpeedGlyph::Reload,
                       SpeedGlyph::Exit}) {
    EXPECT_GE(standingOut(SpeedButtonGlyph(g), darkGround), 25) << static_cast<int>(g);
  }
  EXPECT_GT(standingOut(SpeedButtonGlyph(SpeedGlyph::Exit), darkGround), onLight + 10);
}

}  // namespace
}  // namespace karvel::ui
