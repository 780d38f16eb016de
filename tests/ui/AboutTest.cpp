// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "savefile/Settings.h"
#include "ui/FormAbout.h"
#include "ui/FormCredits.h"

namespace karvel::ui {
namespace {

// Drives the About and Credits dialogs with synthetic clicks, key presses and direct timer calls,
// then reads the resulting widget state back by object name. A test that needs the About dialog
// builds its own AboutBox, which redirects quotations into a list before showing the dialog, so a
// press on the hot spot can be checked without a message box waiting for an answer. The static
// quotation functions are also called directly, for held buttons and for text shapes. Colours are
// read from the WindowText palette role, so a test sees what a label's palette holds and not
// rendered pixels.
QColor TextColour(const QLabel* label) {
  return label->palette().color(QPalette::WindowText);
}

// An About box that records its quotations instead of showing a message box.
struct AboutBox {
  TFormAbout dialog;
  // Grows by one entry per quotation, oldest first, so last() is the newest.
  QStringList quotations;

  AboutBox() {
    // The lambda keeps this object's address, so the box has to stay where it was constructed for
    // as long as the dialog can call it.
    dialog.showQuotation = [this](const QString& text) { quotations << text; };
    dialog.show();
  }
  // findChild searches the whole subtree, so labels nested in panels are found as well. A child of
  // the right name but another type counts as missing. EXPECT is used because the ASSERT macros
  // return void and cannot stand in a function that returns a value.
  template <typename T = QLabel>
  T* Get(const char* name) {
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // Double-clicks whichever picture of the position is showing.
  void DoubleClick(const char* first, const char* partner) {
    // isHidden reads the widget's own hidden flag, not whether it is on screen. As each swap
    // changes which label is showing, repeated calls alternate: the first hits one picture, the
    // second its partner.
    QLabel* shown = Get(first)->isHidden() ? Get(partner) : Get(first);
    QTest::mouseDClick(shown, Qt::LeftButton);
  }
};

TEST(AboutBox, EveryOpeningStartsSilverWithTheFirstPictures) {
  // The second pass is the real check: anything kept in static state by the first dialog would
  // show up in it.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    AboutBox box;
    EXPECT_EQ(TextColour(box.Get("LabelKarvel")), QColor(192, 192, 192));
    EXPECT_EQ(TextColour(box.Get("Label16")), QColor(192, 192, 192));
    EXPECT_FALSE(box.Get("ImageLeft")->isHidden());
    EXPECT_TRUE(box.Get("ImageLeftPartner")->isHidden());
    EXPECT_FALSE(box.Get("ImageRight")->isHidden());
    EXPECT_TRUE(box.Get("ImageRightPartner")->isHidden());
    auto* timer = box.dialog.findChild<QTimer*>(QStringLiteral("TimerLogo"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 375);
    // Leave this opening changed; the next one must not see it.
    box.DoubleClick("ImageLeft", "ImageLeftPartner");
    box.DoubleClick("ImageRight", "ImageRightPartner");
    box.dialog.TimerLogoTimer();
  }
}

TEST(AboutBox, TimerBlinksBothLabelsByTheLogoColourAlone) {
  AboutBox box;
  QLabel* logo = box.Get("LabelKarvel");
  QLabel* digits = box.Get("Label16");
  // Give the digits a colour of their own: only the logo decides the next one.
  QPalette odd = digits->palette();
  odd.setColor(QPalette::WindowText, Qt::red);
  digits->setPalette(odd);
  // The logo starts silver, so three steps give black, silver, black. The digits start red and
  // must still turn black on the first step.
  const QColor expected[] = {Qt::black, QColor(192, 192, 192), Qt::black};
  for (const QColor& colour : expected) {
    box.dialog.TimerLogoTimer();
    EXPECT_EQ(TextColour(logo), colour);
    EXPECT_EQ(TextColour(digits), colour);
  }
}

TEST(AboutBox, PicturePositionsSwapIndependently) {
  AboutBox box;
  // Three swaps go partner, first, partner, so the left position ends on its partner while the
  // right one has not moved.
  for (int i = 0; i < 3; ++i) box.DoubleClick("ImageLeft", "ImageLeftPartner");
  EXPECT_TRUE(box.Get("ImageLeft")->isHidden());
  EXPECT_FALSE(box.Get("ImageLeftPartner")->isHidden());
  EXPECT_FALSE(box.Get("ImageRight")->isHidden());
  EXPECT_TRUE(box.Get("ImageRightPartner")->isHidden());
  // Both pictures share one rectangle, so a swap does not shift the image.
  EXPECT_EQ(box.Get("ImageLeft")->geometry(), box.Get("ImageLeftPartner")->geometry());
  // A single click swaps nothing.
  QTest::mouseClick(box.Get("ImageRight"), Qt::LeftButton);
  EXPECT_FALSE(box.Get("ImageRight")->isHidden());
  box.DoubleClick("ImageRight", "ImageRightPartner");
  EXPECT_FALSE(box.Get("ImageRightPartner")->isHidden());
  EXPECT_FALSE(box.Get("ImageLeftPartner")->isHidden());
}

// The pictures and hot spots must be what the mouse finds at their place,
// not a label laid over them.
TEST(AboutBox, PicturesAndHotSpotsAreTopmostAtTheirPlace) {
  AboutBox box;
  auto topmost = [&](const char* name) {
    QWidget* widget = box.Get<QWidget>(name);
    // childAt takes dialog coordinates, hence the mapping of the widget's centre, and it skips
    // hidden widgets. That is why the partner pictures are tested only after the double-clicks
    // below.
    return box.dialog.childAt(widget->mapTo(&box.dialog, widget->rect().center())) == widget;
  };
  for (const char* name :
       {"LabelDharmaWheel", "LabelBeta", "LabelPet", "ImageLeft", "ImageRight", "BitBtnOK"})
    EXPECT_TRUE(topmost(name)) << name;
  box.DoubleClick("ImageLeft", "ImageLeftPartner");
  box.DoubleClick("ImageRight", "ImageRightPartner");
  EXPECT_TRUE(topmost("ImageLeftPartner"));
  EXPECT_TRUE(topmost("ImageRightPartner"));
}

// One mouse press and the number of the quotation it must bring up.
struct PressCase {
  Qt::MouseButton button;
  Qt::KeyboardModifiers modifiers;
  int quotation;
};

TEST(AboutBox, HotSpotPressChoosesTheQuotation) {
  const Qt::KeyboardModifiers shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
  // Right gives 3, middle 1 and left 2, whatever the modifiers, except that left with exactly
  // Shift+Ctrl gives 1. Adding Alt or dropping either key goes back to 2.
  const PressCase cases[] = {
      {Qt::RightButton, {}, 3},
      {Qt::MiddleButton, {}, 1},
      {Qt::LeftButton, {}, 2},
      {Qt::LeftButton, shiftCtrl, 1},
      {Qt::LeftButton, shiftCtrl | Qt::AltModifier, 2},
      {Qt::LeftButton, Qt::ShiftModifier, 2},
      {Qt::LeftButton, Qt::ControlModifier, 2},
      {Qt::RightButton, shiftCtrl, 3},
      {Qt::MiddleButton, Qt::AltModifier, 1},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "button " << c.button << " modifiers " << c.modifiers.toInt());
    // A fresh box per case leaves one entry in the list, so the comparison also proves that a
    // click shows its quotation just once.
    AboutBox box;
    QTest::mouseClick(box.Get("LabelDharmaWheel"), c.button, c.modifiers);
    EXPECT_EQ(box.quotations, QStringList{TFormAbout::Quotation(c.quotation)});
  }
}

TEST(AboutBox, QuotationRuleForHeldButtonsAndDoubleClicks) {
  const Qt::KeyboardModifiers shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
  // Shift+Ctrl counts only with the left button alone and not on a double-click.
  EXPECT_EQ(TFormAbout::QuotationForPress(Qt::LeftButton, Qt::LeftButton, shiftCtrl, false), 1);
  EXPECT_EQ(TFormAbout::QuotationForPress(Qt::LeftButton, Qt::LeftButton, shiftCtrl, true), 2);
  // The second argument is the set of buttons held, including the one pressed; with the right
  // button down too, the left press falls back to 2.
  EXPECT_EQ(TFormAbout::QuotationForPress(Qt::LeftButton, Qt::LeftButton | Qt::RightButton,
                                          shiftCtrl, false),
            2);
  EXPECT_EQ(TFormAbout::QuotationForPress(Qt::MiddleButton, Qt::MiddleButton, {}, true), 1);
  EXPECT_EQ(TFormAbout::QuotationForPress(Qt::BackButton, Qt::BackButton, {}, false), 0);

  AboutBox box;
  // Only the last entry is compared, so an earlier press sent as part of the double-click may add
  // its own quotation without upsetting the check.
  QTest::mouseDClick(box.Get("LabelDharmaWheel"), Qt::LeftButton, shiftCtrl);
  ASSERT_FALSE(box.quotations.isEmpty());
  EXPECT_EQ(box.quotations.last(), TFormAbout::Quotation(2));
}

TEST(AboutBox, PressesBesideTheHotSpotShowNothing) {
  AboutBox box;
  // The hot spot lies inside this label's rectangle, so the click is aimed near the corner instead
  // of the default centre.
  QTest::mouseClick(box.Get("LabelKarvel"), Qt::RightButton, {}, QPoint(3, 3));
  QTest::mouseClick(box.Get<QWidget>("PanelTitle"), Qt::LeftButton, {}, QPoint(2, 2));
  QTest::mouseClick(box.Get("LabelVersion"), Qt::MiddleButton);
  EXPECT_TRUE(box.quotations.isEmpty());
}

TEST(AboutBox, QuotationsHaveTheirShapes) {
  const QStringList first = TFormAbout::Quotation(1).split(QLatin1Char('\n'));
  // Fatal on a mismatch, because the lines below index up to first[3].
  ASSERT_EQ(first.size(), 4);
  EXPECT_FALSE(first[0].isEmpty());
  EXPECT_FALSE(first[1].isEmpty());
  EXPECT_TRUE(first[2].isEmpty());
  EXPECT_TRUE(first[3].startsWith(QLatin1Char('(')) && first[3].endsWith(QLatin1Char(')')));
  for (int n : {2, 3}) {
    const QStringList lines = TFormAbout::Quotation(n).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << n;
    for (const QString& line : lines) EXPECT_FALSE(line.isEmpty()) << n;
  }
  EXPECT_NE(TFormAbout::Quotation(2), TFormAbout::Quotation(3));
}

TEST(AboutBox, FrameTextsAndSizes) {
  AboutBox box;
  EXPECT_EQ(box.dialog.windowTitle(), QStringLiteral("About Karvel-16"));
  EXPECT_EQ(box.dialog.size(), QSize(369, 338));
  // Equal minimum and maximum sizes mean the user cannot resize the dialog.
  EXPECT_EQ(box.dialog.minimumSize(), box.dialog.maximumSize());
  EXPECT_EQ(box.Get<QWidget>("PanelTitle")->size(), QSize(330, 89));
  EXPECT_EQ(box.Get<QWidget>("PanelURLs")->size(), QSize(206, 65));
  EXPECT_EQ(box.Get("LabelDharmaWheel")->size(), QSize(8, 10));
  // geometry() is relative to the parent, so this comparison has meaning only while both labels
  // share one.
  EXPECT_TRUE(box.Get("LabelKarvel")->geometry().contains(box.Get("LabelDharmaWheel")->geometry()));
  EXPECT_EQ(box.Get("LabelKarvel")->text(), QStringLiteral("Karvel"));
  EXPECT_EQ(box.Get("Label16")->text(), QStringLiteral("1\n6"));
  EXPECT_EQ(box.Get("LabelDescription")->text(),
            QStringLiteral("An editor for Orvane 0.9.9 G13, G14, G15 & G16pr2 characters"));
  EXPECT_EQ(box.Get("LabelDescription")->font().pointSize(), 10);
  EXPECT_EQ(box.Get("LabelWindoze")->text(), QStringLiteral("(for Windoze 3.1+)"));
  EXPECT_EQ(box.Get("LabelBeta")->toolTip(), QStringLiteral("Alpha (highly unstable)"));
  EXPECT_TRUE(box.Get("LabelBeta")->text().isEmpty());
  EXPECT_TRUE(
      box.Get("LabelVersion")->text().contains(QString::fromLatin1(settings::ProgramVersion)));
  EXPECT_EQ(box.Get("LabelEMail")->text(), QString::fromLatin1(settings::AuthorEmail));
  EXPECT_FALSE(box.Get("LabelPet")->toolTip().isEmpty());
  for (const char* name : {"ImageLeft", "ImageLeftPartner", "ImageRight", "ImageRightPartner"}) {
    EXPECT_EQ(box.Get(name)->size(), QSize(32, 32)) << name;
    EXPECT_FALSE(box.Get(name)->toolTip().isEmpty()) << name;
  }
  QStringList urls;
  for (QLabel* label : box.Get<QWidget>("PanelURLs")->findChildren<QLabel*>())
    urls << label->text();
  // The list comparison also fixes the order of the addresses. The extra parentheses keep the
  // preprocessor from splitting the braced list at its commas.
  EXPECT_EQ(urls, (QStringList{QString::fromLatin1(settings::HomePage1),
                               QString::fromLatin1(settings::HomePage2),
                               QString::fromLatin1(settings::HomePage3)}));
  // Nothing in the box is read as rich text or a link.
  for (QLabel* label : box.dialog.findChildren<QLabel*>()) {
    // QLabel defaults to guessing the format from its text, so plain text has to be set on each
    // label explicitly.
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    EXPECT_FALSE(label->openExternalLinks()) << label->objectName().toStdString();
  }
}

TEST(AboutBox, OkIsTheFocusedDefaultButtonAndCloses) {
  AboutBox box;
  auto* ok = box.Get<QPushButton>("BitBtnOK");
  EXPECT_EQ(ok->size(), QSize(73, 25));
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  EXPECT_TRUE(ok->isDefault());
  // The dialog's focusWidget is the child that holds focus within it, so this does not depend on
  // the window being active.
  EXPECT_EQ(box.dialog.focusWidget(), ok);
  ok->click();
  EXPECT_FALSE(box.dialog.isVisible());
  EXPECT_EQ(box.dialog.result(), QDialog::Accepted);
}

TEST(CreditsBox, FrameMemoAndButton) {
  TFormCredits dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Thanksgiving..."));
  EXPECT_EQ(dialog.size(), QSize(360, 373));
  auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("MemoCredits"));
  ASSERT_NE(memo, nullptr);
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_EQ(memo->size(), QSize(346, 330));
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // The memo's background matches the button colour.
  EXPECT_EQ(memo->palette().color(QPalette::Base), memo->palette().color(QPalette::Button));
  EXPECT_EQ(dialog.focusWidget(), memo);
  // Taken before any typing, and compared again after the key presses.
  const QString text = memo->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("\nSpecial thanks to:\n")));
  EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("The Karvel-16 developers")));
  // In a plain text document each line ended by a newline is a block, so this asks for at least 36
  // lines, blank ones included.
  EXPECT_GE(memo->document()->blockCount(), 36);
  // Typing into the memo changes nothing.
  QTest::keyClicks(memo, QStringLiteral("xyz"));
  EXPECT_EQ(memo->toPlainText(), text);

  auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BitBtnOK"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->size(), QSize(73, 25));
  EXPECT_TRUE(ok->isDefault());
  ok->click();
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace karvel::ui
