// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>
#include <algorithm>

#include "ui/UndoHandOff.h"

namespace karvel::ui {

namespace {

// The application's style with the arrow buttons' repeat timing fixed and the
// step modifier switched off (a step is always 1, also with Ctrl held).
class TSpinEditStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    switch (hint) {
      case SH_SpinBox_ClickAutoRepeatThreshold:
        return TSpinEdit::kRepeatDelayMs;
      case SH_SpinBox_ClickAutoRepeatRate:
      case SH_SpinBox_KeyPressAutoRepeatRate:
        return TSpinEdit::kRepeatIntervalMs;
      case SH_SpinBox_StepModifier:
        return Qt::NoModifier;
      default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
  }
};

// One style object for all fields, owned by the application.
QStyle* SharedStyle() {
  static QPointer<QStyle> style;
  if (!style) {
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    style = new TSpinEditStyle(base);  // takes ownership of base (may be null)
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

void DefaultBeep() {
  QApplication::beep();
}

TSpinEdit::BeepFunction beepFunction = &DefaultBeep;

bool IsAsciiDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
  setStyle(SharedStyle());
  setFocusPolicy(Qt::StrongFocus);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setButtonSymbols(UpDownArrows);
  setAccelerated(false);
  setWrapping(false);
  SetTextQuietly(Format(min_));
  connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::OnTextChanged);
  // Undo and Redo take back the field's own typing first, then the window's.
  lineEdit()->installEventFilter(this);
}

void TSpinEdit::SetRange(int32_t min, int32_t max) {
  min_ = min;
  max_ = std::max(min, max);
}

int32_t TSpinEdit::Value() const {
  return ParseNumber(text()).value_or(min_);
}

void TSpinEdit::SetValue(int32_t value) {
  SetTextQuietly(Format(std::clamp(value, min_, max_)));
}

void TSpinEdit::ShowStored(int32_t value) {
  SetTextQuietly(Format(value));
}

void TSpinEdit::Commit() {
  if (!edited_ || !focused_) return;
  emit Exited();
  edited_ = false;
  emit Entered();
}

void TSpinEdit::setValue(int value) {
  lineEdit()->setText(Format(std::clamp(value, min_, max_)));
}

void TSpinEdit::SetHint(const QString& hint, bool asToolTip) {
  hint_ = hint;
  setToolTip(asToolTip ? hint : QString());
}

void TSpinEdit::ExitStep() {
  SetValue(Value());
}

std::optional<int32_t> TSpinEdit::ParseNumber(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  if (i == n) return std::nullopt;
  // The magnitude is kept below 2^32, enough to tell every int32 apart from
  // what lies outside, whatever the length of the text.
  constexpr int64_t kLimit = int64_t{1} << 32;
  int64_t magnitude = 0;
  for (; i < n; ++i) {
    if (!IsAsciiDigit(text[i])) return std::nullopt;
    magnitude = std::min(magnitude * 10 + (text[i].unicode() - u'0'), kLimit);
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

TSpinEdit::BeepFunction TSpinEdit::SetBeepFunction(BeepFunction beep) {
  const BeepFunction previous = beepFunction;
  beepFunction = beep ? beep : &DefaultBeep;
  return previous;
}

void TSpinEdit::stepBy(int steps) {
  // Also a step that keeps a limit is the user's doing.
  entry_ = true;
  const int64_t value = std::clamp(int64_t{Value()} + steps, int64_t{min_}, int64_t{max_});
  // Not quiet: a step is the user's change, so OnTextChanged reports it.
  lineEdit()->setText(Format(static_cast<int32_t>(value)));
}

QValidator::State TSpinEdit::validate(QString& /*input*/, int& /*pos*/) const {
  return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString& /*input*/) const {}

QSize TSpinEdit::sizeHint() const {
  ensurePolished();
  const QSize text(fontMetrics().horizontalAdvance(QStringLiteral("-2147483648")) + 4,
                   lineEdit()->sizeHint().height());
  QStyleOptionSpinBox option;
  initStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}

QSize TSpinEdit::minimumSizeHint() const {
  ensurePolished();
  const QSize text(fontMetrics().horizontalAdvance(QStringLiteral("-0000")) + 4,
                   lineEdit()->minimumSizeHint().height());
  QStyleOptionSpinBox option;
  initStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
  // Both buttons stay usable; a step at a limit keeps the limit.
  return StepUpEnabled | StepDownEnabled;
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      stepBy(event->key() == Qt::Key_Up ? 1 : -1);
      event->accept();
      return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // Page keys belong to the window (page switching).
      event->ignore();
      return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
      Beep();
      event->accept();
      return;
    default:
      break;
  }
  // Shortcuts (clipboard, undo, select all, ...) go through unfiltered; the
  // line edit inserts nothing for a Ctrl or Ctrl+Shift key either.
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  const bool shortcut = mods == Qt::ControlModifier ||
                        mods == (Qt::ControlModifier | Qt::ShiftModifier) ||
                        (event->modifiers() & Qt::MetaModifier);
  if (!shortcut) {
    const QString decimal = locale().decimalPoint();
    for (const QChar c : event->text()) {
      if (!c.isPrint()) continue;  // Backspace, Delete, Tab and other controls
      if (IsAsciiDigit(c) || c == u'+' || c == u'-' || decimal.contains(c)) continue;
      Beep();
      event->accept();
      return;
    }
  }
  QAbstractSpinBox::keyPressEvent(event);
}

void TSpinEdit::focusInEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusInEvent(event);
  if (!focused_) {
    // The window gives the focus for other reasons: back to the control that
    // had it, or to the control a page turned to last had.
    const Qt::FocusReason reason = event->reason();
    entry_ = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
             reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    focused_ = true;
    emit Entered();
  }
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusOutEvent(event);
  // A menu popping up over the field, or another window becoming active
  // (also while this one is being destroyed), leaves the field entered: the
  // focus comes back to it. Should the focus have moved on meanwhile, the
  // exit is reported when this window becomes active again (event()).
  const Qt::FocusReason reason = event->reason();
  if (focused_ && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) Exit();
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && HandOffUndo(lineEdit(), event)) return true;
  return QAbstractSpinBox::eventFilter(watched, event);
}

bool TSpinEdit::event(QEvent* event) {
  // The spin box hands shortcut keys straight to its line edit, past the
  // line edit's filters.
  if (HandOffUndo(lineEdit(), event)) return true;
  if (event->type() == QEvent::WindowActivate && focused_ && window()->focusWidget() != this)
    Exit();
  return QAbstractSpinBox::event(event);
}

void TSpinEdit::wheelEvent(QWheelEvent* event) {
  // The wheel does not step: a field must not change under a resting mouse.
  event->ignore();
}

void TSpinEdit::hideEvent(QHideEvent* event) {
  QAbstractSpinBox::hideEvent(event);
  // Hiding the field or an ancestor inside the window ends the entry at once,
  // before the code that hid it goes on, even when no other control can take
  // the focus. Hiding the whole window (closing or destroying it) does not:
  // the handlers' owner may be half destroyed by then.
  if (focused_ && !event->spontaneous() && window()->isVisible()) Exit();
}

void TSpinEdit::showEvent(QShowEvent* event) {
  QAbstractSpinBox::showEvent(event);
  // Shown again while it kept the focus: the field is entered again, but by
  // the window, not by the user.
  if (!focused_ && hasFocus()) {
    entry_ = false;
    focused_ = true;
    emit Entered();
  }
}

QString TSpinEdit::Format(int32_t value) {
  return QString::number(value);
}

void TSpinEdit::Beep() {
  beepFunction();
}

void TSpinEdit::SetTextQuietly(const QString& text) {
  edited_ = false;
  quiet_ = true;
  lineEdit()->setText(text);
  quiet_ = false;
}

void TSpinEdit::Exit() {
  focused_ = false;
  emit Exited();
  entry_ = false;
  edited_ = false;
}

void TSpinEdit::OnTextChanged() {
  if (quiet_) return;
  entry_ = true;
  edited_ = true;
  emit Changed();
}

}  // namespace karvel::ui
