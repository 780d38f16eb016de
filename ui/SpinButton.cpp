// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SpinButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>

#include "ui/Translate.h"

namespace karvel::ui {

namespace {
// Room around the buttons for the focus frame.
constexpr int kFrame = 2;

// The pair as assistive technology sees it: one spin box with the value its
// owner shows, which the tool can step or set, and no buttons of its own
// that would take no focus.
class AccessibleSpinButton final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleSpinButton(TSpinButton* pair)
      : QAccessibleWidget(pair, QAccessible::SpinBox) {}

  // The cast matters: with two base classes the value interface lies at its own address within the
  // object, and the caller takes the void pointer for exactly that type. Other interfaces, such as
  // the actions, come from QAccessibleWidget.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  // This and the next two functions must agree: the two tool buttons are real child widgets, and
  // all three answers hide them.
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return QString::number(Pair()->Value());
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return Pair()->Value(); }
  void setCurrentValue(const QVariant& value) override {
    // The value is not stored here but reached by presses, so the owner applies its own rules.
    // From 10, a request for 13 becomes StepBy(3); if the owner stops at 12, the pair stays at 12.
    Pair()->StepBy(value.toInt() - Pair()->Value());
  }
  QVariant maximumValue() const override { return Pair()->Maximum(); }
  QVariant minimumValue() const override { return Pair()->Minimum(); }
  QVariant minimumStepSize() const override { return 1; }

  QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
  void doAction(const QString& name) override {
    if (name == increaseAction()) Pair()->StepBy(1);
    if (name == decreaseAction()) Pair()->StepBy(-1);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // The cast holds because the constructor accepts nothing but a TSpinButton.
  TSpinButton* Pair() const { return static_cast<TSpinButton*>(widget()); }
};

// Qt asks this for objects of other classes too; null leaves those to other factories.
QAccessibleInterface* AccessibleSpinButtonFactory(const QString&, QObject* object) {
  if (auto* pair = qobject_cast<TSpinButton*>(object)) return new AccessibleSpinButton(pair);
  return nullptr;
}

}  // namespace

TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent) {
  // The static's initialiser runs once, with the first pair made, so later pairs do not install
  // the factory again.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(AccessibleSpinButtonFactory);
    return true;
  }();
  (void)factoryInstalled;
  setFocusPolicy(Qt::StrongFocus);
  up_ = MakeButton("UpButton", Qt::UpArrow);
  down_ = MakeButton("DownButton", Qt::DownArrow);
  up_->setAccessibleName(Sheet::tr("Up"));
  down_->setAccessibleName(Sheet::tr("Down"));
  // With auto-repeat on, a held button emits clicked again and again, so each repetition goes
  // through Press like a separate click.
  connect(up_, &QToolButton::clicked, this, [this] { Press(true); });
  connect(down_, &QToolButton::clicked, this, [this] { Press(false); });
}

QToolButton* TSpinButton::MakeButton(const char* name, Qt::ArrowType arrow) {
  auto* button = new QToolButton(this);
  button->setObjectName(QString::fromLatin1(name));
  button->setArrowType(arrow);
  // The buttons refuse the focus so that the pair stays one tab stop; the pressed handler below
  // gives it to the pair instead.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRepeat(true);
  button->setAutoRepeatDelay(kRepeatDelayMs);
  button->setAutoRepeatInterval(kRepeatIntervalMs);
  // A mouse press makes the pair the focused control, as a click on any
  // other control does.
  connect(button, &QToolButton::pressed, this, [this] {
    // Honours a policy the owner may have changed: without ClickFocus a press still steps but
    // leaves the focus alone. Auto-repeat emits pressed again, which is harmless once the pair has
    // the focus.
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
  });
  return button;
}

QSize TSpinButton::sizeHint() const {
  return {20 + 2 * kFrame, 40 + 2 * kFrame};
}

// Emits neither click signal, so an owner can call it while handling one without starting a loop.
// All four fields are set before the announcement, so a tool that reads back at once finds them
// consistent. A new range with the same value is not announced.
void TSpinButton::SetValue(int value, int min, int max, bool upRaises) {
  const bool changed = value != value_;
  value_ = value;
  min_ = min;
  max_ = max;
  upRaises_ = upRaises;
  if (changed) {
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
  }
}

void TSpinButton::StepBy(int steps) {
  // Each press may be refused (at the end of the range): no more than asked.
  for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) {
    const int before = value_;
    // Picks the button by direction: with upRaises_ false, two steps up in value press the down
    // button twice, and a step of -1 presses the up button.
    Press((steps > 0) == upRaises_);
    // Progress shows only if the owner calls SetValue before the click signal returns. An owner
    // that reports later gets a single press, however many steps were asked.
    if (value_ == before) break;
  }
}

void TSpinButton::Press(bool up) {
  // Set before the signal, so a handler that asks LastUsedIsUp gets the current button. Steps made
  // through StepBy pass here too and so also decide what Space repeats.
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
      // The base class leaves the key unaccepted, so it travels on to the parent; the return keeps
      // the accept() below from swallowing it.
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void TSpinButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QRect inner = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
  // An odd pixel goes to the lower button: at a height of 45 the inner height is 41, split into 20
  // and 21.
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
  // paintEvent draws the frame by hasFocus(), so each change of focus needs a repaint to show or
  // remove it.
  update();
}

void TSpinButton::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace karvel::ui
