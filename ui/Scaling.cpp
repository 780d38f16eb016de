// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Scaling.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>
#include <cmath>

namespace karvel::ui {

namespace {

// Works out how much larger than its design size a window must be for the desktop's font and
// screen, and stretches hand-placed widgets to match. LayoutScale turns font size and screen
// resolution into one factor, with 8 points at 96 dpi as 1.0. ScaleLayout walks the widget tree
// with separate factors for across and down, leaving the root's own size and font to its caller.
// ScaleBox does the whole job for a dialog. Scaling starts from the current geometry, so a second
// pass over the same tree multiplies the first.
constexpr qreal kDesignPoints = 8.0;
constexpr qreal kDesignDpi = 96.0;

QFont Desktop(const QFont& given) {
  return given == QFont() ? QApplication::font() : given;
}

// The font's size in points, also for a font given in pixels.
qreal Points(const QFont& font, qreal dpi) {
  // Qt reports a point size of -1 for a font set in pixels; 16 pixels at 96 dpi then count as 12
  // points.
  if (font.pointSizeF() > 0) return font.pointSizeF();
  return font.pixelSize() * 72.0 / dpi;
}

qreal ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : kDesignDpi;
}

// Widgets that place their own parts: their children are left to them.
bool PlacesItsOwnParts(const QWidget* w) {
  // ScaleLayout does not descend into these, so a page of a QStackedWidget needs a ScaleLayout
  // call of its own.
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabBar*>(w) ||
         qobject_cast<const QStackedWidget*>(w) || qobject_cast<const QMenuBar*>(w) ||
         qobject_cast<const QLabel*>(w) || w->inherits("karvel::ui::TSpinButton");
}

// A picture or a button that shows only an icon: it keeps its shape.
bool KeepsShape(const QWidget* w) {
  if (const auto* label = qobject_cast<const QLabel*>(w))
    return !label->pixmap().isNull() || !label->picture().isNull();
  if (const auto* button = qobject_cast<const QAbstractButton*>(w))
    return button->text().isEmpty() && !button->icon().isNull();
  return false;
}

int ScaledLimit(int value, qreal scale) {
  // Zero and QWIDGETSIZE_MAX are Qt's defaults for "no limit" and must pass through unscaled.
  return value <= 0 || value >= QWIDGETSIZE_MAX ? value : Scaled(value, scale);
}

void ScaleWidget(QWidget* w, bool placedByHand, qreal across, qreal down) {
  // Only a font set on the widget itself is scaled here; an inherited one follows the parent.
  if (w->testAttribute(Qt::WA_SetFont)) {
    QFont font = w->font();
    if (font.pixelSize() > 0)
      font.setPixelSize(std::max(1, Scaled(font.pixelSize(), down)));
    else
      font.setPointSizeF(font.pointSizeF() * down);
    w->setFont(font);
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w))
    button->setIconSize(button->iconSize() * down);
  const QSize min = w->minimumSize();
  const QSize max = w->maximumSize();
  // The limits go first because setGeometry clamps to them, and the old ones would hold the widget
  // at its design size.
  w->setMinimumSize(ScaledLimit(min.width(), down), ScaledLimit(min.height(), down));
  w->setMaximumSize(ScaledLimit(max.width(), down), ScaledLimit(max.height(), down));
  if (!placedByHand) return;
  const QRect r = w->geometry();
  if (KeepsShape(w)) {
    // Kept centred on its scaled place.
    const int width = Scaled(r.width(), down);
    // With x 100, width 32, across 1.5 and down 1.25, the centre is 348 / 2 = 174 and the width
    // 40, so the left edge lands at 154.
    const int centre = Scaled(r.x() * 2 + r.width(), across) / 2;
    w->setGeometry(centre - width / 2, Scaled(r.y(), down), width, Scaled(r.height(), down));
  } else {
    // Both edges are rounded rather than the width, so neighbours that touch still touch: x 11 and
    // width 11 at 1.5 give 17 to 33, where a rounded width would reach 34.
    const int left = Scaled(r.x(), across);
    w->setGeometry(left, Scaled(r.y(), down), Scaled(r.x() + r.width(), across) - left,
                   Scaled(r.height(), down));
  }
}

}  // namespace

int Scaled(int pixels, qreal scale) {
  return static_cast<int>(std::lround(pixels * scale));
}

QFont DesignFont(const QFont& desktop) {
  QFont font = Desktop(desktop);
  font.setPointSizeF(kDesignPoints);
  return font;
}

QFont SheetFont(const QFont& desktop) {
  QFont font = Desktop(desktop);
  if (Points(font, ScreenDpi()) < kDesignPoints) font.setPointSizeF(kDesignPoints);
  return font;
}

qreal LayoutScale(const QFont& desktop) {
  const qreal dpi = ScreenDpi();
  // A 10-point font at 120 dpi gives 10 / 8 * 120 / 96 = 1.5625; results below 1.0 are raised to
  // it, so layouts never shrink.
  const qreal scale = Points(SheetFont(desktop), dpi) / kDesignPoints * dpi / kDesignDpi;
  return std::max<qreal>(1.0, scale);
}

void ScaleLayout(QWidget* root, qreal across, qreal down) {
  if (across == 1.0 && down == 1.0) return;
  const bool byHand = root->layout() == nullptr;
  for (QWidget* child : root->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Child dialogs are windows with their own coordinates and are left out.
    if (child->isWindow()) continue;
    ScaleWidget(child, byHand, across, down);
    if (!PlacesItsOwnParts(child)) ScaleLayout(child, across, down);
  }
}

void ScaleBox(QWidget* box, const QSize& design) {
  qreal scale = LayoutScale();
  // Never larger than the screen it opens on, with room for its frame and
  // title bar (about two lines of its text), however large the font.
  const QWidget* owner = box->parentWidget() ? box->parentWidget()->window() : box;
  if (const QScreen* screen = owner->screen(); screen && scale > 1.0) {
    const QSize room = screen->availableGeometry().size();
    const int frame = QFontMetrics(box->font()).height();
    // With 700 pixels of room, a design height of 400 and a text height of 25, the scale is capped
    // at 700 / 450, about 1.56.
    scale = std::min({scale, static_cast<qreal>(room.height()) / (design.height() + 2 * frame),
                      static_cast<qreal>(room.width()) / (design.width() + frame)});
    scale = std::max(scale, 1.0);
  }
  if (scale == 1.0) return;
  ScaleLayout(box, scale, scale);
  QFont font = box->font();
  font.setPointSizeF(font.pointSizeF() * scale);
  box->setFont(font);
  box->setFixedSize(design * scale);
}

}  // namespace karvel::ui
