// SPDX-License-Identifier: GPL-3.0-or-later
// A numeric entry field with arrow buttons. The text is free while typing:
// nothing is validated or corrected by the widget itself. The value is read
// from the text on demand (Value) and the text is only normalised when the
// owner calls ExitStep, usually from its Exited handler.
#pragma once

#include <QAbstractSpinBox>
#include <QString>
#include <cstdint>
#include <optional>

namespace karvel::ui {

class TSpinEdit : public QAbstractSpinBox {
  Q_OBJECT
  // What assistive technology reads and sets (Qt's accessible spin box asks
  // for these properties): the number in the text, the range, the step.
  // Setting the value counts as the user's entry.
  Q_PROPERTY(int value READ value WRITE setValue USER true)
  Q_PROPERTY(int minimum READ MinValue)
  Q_PROPERTY(int maximum READ MaxValue)
  Q_PROPERTY(int stepSize READ singleStep)
 public:
  // Holding an arrow button: first repetition after this many ms ...
  static constexpr int kRepeatDelayMs = 400;
  // ... then one step every this many ms.
  static constexpr int kRepeatIntervalMs = 100;

  // Starts with the range 0 .. 2147483647, showing 0.
  explicit TSpinEdit(QWidget* parent = nullptr);

  // Sets the range (min > max is treated as min == max). Does not touch the text.
  void SetRange(int32_t min, int32_t max);
  int32_t MinValue() const { return min_; }
  int32_t MaxValue() const { return max_; }

  // The number in the text: decimal with an optional sign, leading blanks
  // skipped. Empty text, a sign alone, any other character or a number outside
  // int32 gives MinValue(). The result is NOT limited to the range.
  int32_t Value() const;
  // Shows the value limited to the range, in plain decimal. Emits no Changed.
  void SetValue(int32_t value);
  // Shows a stored value as it is, also outside the range: the field holds
  // it until the user changes it. Emits no Changed.
  void ShowStored(int32_t value);

  // The accessible value: Value(), and a value entered as if typed.
  int value() const { return Value(); }
  void setValue(int value);
  static int singleStep() { return 1; }

  // The hint text; it becomes the tooltip only when asToolTip is set.
  void SetHint(const QString& hint, bool asToolTip = true);
  QString Hint() const { return hint_; }

  // Reads the text as Value() does and puts it back by SetValue's rules, so the
  // text becomes a number within the range. Emits nothing.
  void ExitStep();

  // Whether the field's present focus is the user's entry: they gave it the
  // focus themselves (a click, Tab, Shift+Tab, a shortcut), or they typed or
  // stepped in it since the window gave it the focus (back after Save or
  // Reload, or as the focus of a page turned to). Still set while Exited is
  // being sent; false once the focus has gone.
  bool IsEntry() const { return entry_; }
  // Whether the user changed the text (typed, pasted, deleted, stepped) since
  // the field got the focus or was last shown a value: only then does its
  // exit store anything. Still set while Exited is being sent.
  bool Edited() const { return edited_; }
  // Ends the user's entry without leaving the field: Exited is sent when the
  // text was edited (its handler stores it), then Entered again.
  void Commit();

  // Parses as Value() does, but without the fallback: nullopt when the text is
  // not a number or does not fit int32.
  static std::optional<int32_t> ParseNumber(const QString& text);

  // Refused keys call this (QApplication::beep unless replaced, e.g. by a test
  // that counts beeps). Returns the previous function; nullptr restores the
  // default.
  using BeepFunction = void (*)();
  static BeepFunction SetBeepFunction(BeepFunction beep);

  // QAbstractSpinBox
  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // Keyboard focus gained.
  void Entered();
  // Keyboard focus lost within the window, whatever the reason (another
  // control, Tab, the widget or an ancestor hidden). Switching to another
  // window or a menu popping up is no exit, and neither is closing or
  // destroying the whole window.
  void Exited();
  // The user changed the text: typing, pasting, deleting or stepping.
  void Changed();

 protected:
  StepEnabled stepEnabled() const override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static QString Format(int32_t value);
  void Exit();
  static void Beep();
  void SetTextQuietly(const QString& text);
  void OnTextChanged();

  int32_t min_ = 0;
  int32_t max_ = INT32_MAX;
  QString hint_;
  bool quiet_ = false;    // set while the text is changed by code, not by the user
  bool focused_ = false;  // Entered sent, Exited not yet
  bool entry_ = false;    // see IsEntry
  bool edited_ = false;   // see Edited
};

}  // namespace karvel::ui
