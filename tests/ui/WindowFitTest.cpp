// SPDX-License-Identifier: GPL-3.0-or-later
// The window and its boxes at the desktop's font and on the screen at hand:
// the layout grows with the font as a whole, and a window too large for its
// screen opens within it with the sheet scrolling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <algorithm>

#include "WindowHarness.h"
#include "fixtures/TableBuilder.h"
#include "ui/FormAbout.h"
#include "ui/FormMain.h"
#include "ui/SpinEdit.h"
#include "ui/StatusLine.h"

namespace karvel::ui {
namespace {

// The desktop's font at `points` for the length of a test.
struct DesktopFont {
  QFont before = QApplication::font();
  explicit DesktopFont(qreal points) {
    QFont font = before;
    font.setPointSizeF(points);
    QApplication::setFont(font);
  }
  ~DesktopFont() { QApplication::setFont(before); }
};

QScreen* Screen(const char* name) {
  for (QScreen* s : QGuiApplication::screens())
    if (s->name() == QLatin1String(name)) return s;
  return nullptr;
}

TEST(WindowFit, ALargerFontMakesTheWholeLayoutLargerInProportion) {
  TestWindow design(fixtures::CompleteSave().Data());
  const QRect field = design.Edit("SpinEditLevel")->geometry();
  const QSize picture = design.Get("ImageAttributesStats")->size();
  DesktopFont large(14);
  TestWindow w(fixtures::CompleteSave().Data());
  const qreal scale = w.form->LayoutScaleFactor();
  EXPECT_DOUBLE_EQ(scale, 14.0 / 8.0);
  EXPECT_EQ(w.form->font().pointSizeF(), 14.0);
  EXPECT_EQ(w.form->FixedHeight(), qRound(TFormMain::FormHeight * scale));
  EXPECT_GE(w.form->FixedWidth(), qRound(TFormMain::FormWidth * scale));
  // Heights and the pictures by the font; widths by the font and by the
  // width the tab set needs.
  const QRect scaled = w.Edit("SpinEditLevel")->geometry();
  EXPECT_NEAR(scaled.height(), field.height() * scale, 1);
  EXPECT_NEAR(scaled.y(), field.y() * scale, 1);
  const qreal across = static_cast<qreal>(w.form->FixedWidth()) / design.form->FixedWidth();
  EXPECT_NEAR(scaled.width(), field.width() * across, 2);
  EXPECT_EQ(w.Get("ImageAttributesStats")->size(), picture * scale);
  EXPECT_EQ(w.Get<QLabel>("ImageAttributesStats")->pixmap().deviceIndependentSize().toSize(),
            picture * scale);
  // The header's title section: its width scaled, or wider when its text
  // needs it, never narrower.
  const TStatusLine& header = *w.Get<TStatusLine>("HeaderFooter");
  const TStatusLine& designHeader = *design.Get<TStatusLine>("HeaderFooter");
  EXPECT_EQ(designHeader.SectionWidth(0),
            std::max(TFormMain::kTitleSectionWidth,
                     designHeader.fontMetrics().horizontalAdvance(TFormMain::TitleText()) +
                         TFormMain::kTitleSectionMargin));
  EXPECT_GE(header.SectionWidth(0), qRound(TFormMain::kTitleSectionWidth * scale));
  EXPECT_GE(header.SectionWidth(0), header.fontMetrics().horizontalAdvance(TFormMain::TitleText()) +
                                        qRound(TFormMain::kTitleSectionMargin * scale));
  // A title is bold at the window's size, and no larger.
  for (const char* name : {"LabelStats", "LabelBackground", "LabelSkills"}) {
    const QFont title = w.Get<QLabel>(name)->font();
    EXPECT_TRUE(title.bold()) << name;
    EXPECT_EQ(title.pointSizeF(), 14.0) << name;
  }
  // Every control of every page stays inside its page, with its whole label.
  for (int page = 0; page < PageCount; ++page) {
    QWidget* p = w.form->Page(page);
    for (QWidget* child : p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      EXPECT_LE(child->geometry().right(), w.form->FixedWidth())
          << child->objectName().toStdString();
  }
  for (QLabel* label : w.form->findChildren<QLabel*>()) {
    // The labels placed on the pages, not those of the bars' layouts.
    if (label->text().isEmpty() || !label->objectName().startsWith(QStringLiteral("Label")) ||
        label->parentWidget()->layout())
      continue;
    EXPECT_GE(label->width(), label->sizeHint().width() - 1) << label->objectName().toStdString();
  }
}

TEST(WindowFit, TheAboutBoxGrowsWithTheFont) {
  QSize design;
  {
    TFormAbout about;
    design = about.size();
  }
  DesktopFont large(14);
  TFormAbout about;
  EXPECT_EQ(about.size(), design * 1.75);
  EXPECT_EQ(about.findChild<QWidget*>(QStringLiteral("ImageLeft"))->size(), QSize(56, 56));
  auto* ok = about.findChild<QWidget*>(QStringLiteral("BitBtnOK"));
  EXPECT_TRUE(about.rect().contains(ok->geometry()));
}

TEST(WindowFit, AtTwiceTheFontTheAboutBoxStillFitsASmallScreen) {
  QScreen* small = Screen("small");
  ASSERT_NE(small, nullptr);
  QSize design;
  {
    TFormAbout about;
    design = about.size();
  }
  DesktopFont twice(16);
  QWidget owner;
  owner.setScreen(small);
  TFormAbout about(&owner);
  const QSize room = small->availableGeometry().size();
  // With its frame and title bar: two lines of its text more.
  const int frame = about.fontMetrics().height();
  EXPECT_LE(about.height() + 2 * frame, room.height());
  EXPECT_LE(about.width(), room.width());
  EXPECT_GT(about.height(), design.height());
  auto* ok = about.findChild<QWidget*>(QStringLiteral("BitBtnOK"));
  EXPECT_TRUE(about.rect().contains(ok->geometry()));
  // On a screen that holds it, twice the font makes it twice as large.
  TFormAbout roomy;
  EXPECT_EQ(roomy.size(), design * 2);
}

TEST(WindowFit, OnAScreenTooSmallTheWindowFitsAndTheSheetScrolls) {
  QScreen* small = Screen("small");
  ASSERT_NE(small, nullptr);
  TestWindow w(fixtures::CompleteSave().Data());
  ASSERT_TRUE(w.form->IsFixedSize());
  const QSize design = w.form->size();
  w.form->setScreen(small);
  w.form->FitToScreen();
  EXPECT_FALSE(w.form->IsFixedSize());
  const QSize room = small->availableGeometry().size();
  EXPECT_LE(w.form->width(), room.width());
  EXPECT_LE(w.form->height(), room.height());
  // The sheet keeps its size and scrolls; the tab set stays in sight.
  w.form->move(small->availableGeometry().topLeft());
  ASSERT_TRUE(w.Activate());
  EXPECT_GT(w.Get<QScrollArea>("SheetScroll")->widget()->width(),
            w.Get<QScrollArea>("SheetScroll")->viewport()->width());
  EXPECT_GT(w.Get<QScrollArea>("SheetScroll")->widget()->height(),
            w.Get<QScrollArea>("SheetScroll")->viewport()->height());
  EXPECT_TRUE(w.Get<QTabBar>("TabSet")->isVisible());
  EXPECT_TRUE(w.Get<QTabBar>("TabSet")->usesScrollButtons());
  // The field the keyboard goes to is scrolled into sight.
  w.ShowPage(PageAttributesStats);
  TSpinEdit* far = w.Edit("SpinEditAlignment");
  w.Edit("SpinEditLevel")->setFocus(Qt::TabFocusReason);
  far->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(far->hasFocus());
  const QRect inView(far->mapTo(w.Get<QScrollArea>("SheetScroll")->viewport(), QPoint(0, 0)),
                     far->size());
  EXPECT_TRUE(w.Get<QScrollArea>("SheetScroll")->viewport()->rect().contains(inView));
  // Moved back to a screen that holds it, it is fixed at its size again.
  w.form->setScreen(Screen("desktop"));
  EXPECT_TRUE(w.form->IsFixedSize());
  EXPECT_EQ(w.form->size(), design);
}

}  // namespace
}  // namespace karvel::ui
