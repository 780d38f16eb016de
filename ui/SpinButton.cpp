// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SpinButton.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>

#include "ui/Translate.h"

namespace karvel::ui {

namespace {
// Room around the buttons for the focus frame.
constexpr int kFrame = 2;
}  // namespace

// Clicks on the two child buttons and the Up, Down and Space keys all end in Press, which records
// the direction and emits the matching signal; no value is kept here. The buttons refuse the
// focus, so the pair is one tab stop and draws the focus frame itself, repainting whenever the
// focus comes or goes. Resizing places the buttons by hand, inside a margin left for that frame.
TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  up_ = MakeButton("UpButton", Qt::UpArrow);
  down_ = MakeButton("DownButton", Qt::DownArrow);
  up_->setAccessibleName(Sheet::tr("Up"));
  down_->setAccessibleName(Sheet::tr("Down"));
  connect(up_, &QToolButton::clicked, this, [this] { Press(true); });
  connect(down_, &QToolButton::clicked, this, [this] { Press(false); });
}

QToolButton* TSpinButton::MakeButton(const char* name, Qt::ArrowType arrow) {
  auto* button = new QToolButton(this);
  button->setObjectName(QString::fromLatin1(name));
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  // A held button emits clicked again at each repetition, so every repeat goes through Press like
  // a single click.
  button->setAutoRepeat(true);
  button->setAutoRepeatDelay(kRepeatDelayMs);
  button->setAutoRepeatInterval(kRepeatIntervalMs);
  // A mouse press makes the pair the focused control, as a click on any
  // other control does.
  connect(button, &QToolButton::pressed, this, [this] {
    // Skipped when the owner has set a focus policy without click focus.
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
  });
  return button;
}

QSize TSpinButton::sizeHint() const {
  return {20 + 2 * kFrame, 40 + 2 * kFrame};
}

void TSpinButton::Press(bool up) {
  // Stored before the signal goes out, so a slot asking LastUsedIsUp already sees this direction.
  lastUp_ = up;
  if (up)
    emit UpClick();
  else
    emit DownClick();
}

void TSpinButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      Press(true);
      break;
    case Qt::Key_Down:
      Press(false);
      break;
    case Qt::Key_Space:
      Press(lastUp_);
      break;
    default:
      QWidget::keyPressEvent(event);
      // Leaves without accept(), so the base class decides whether the key goes on to the parent.
      return;
  }
  event->accept();
}

void TSpinButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QRect inner = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
  // The lower button gets the odd pixel: a height of 45 leaves 41 inside the frame, 20 above and
  // 21 below.
  const int upHeight = inner.height() / 2;
  up_->setGeometry(inner.x(), inner.y(), inner.width(), upHeight);
  down_->setGeometry(inner.x(), inner.y() + upHeight, inner.width(), inner.height() - upHeight);
}

void TSpinButton::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = rect().adjusted(0, 0, -1, -1);
  option.backgroundColor = palette().color(backgroundRole());
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void TSpinButton::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void TSpinButton::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace karvel::ui
