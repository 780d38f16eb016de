// SPDX-License-Identifier: GPL-3.0-or-later
// An up/down button pair (an up arrow over a down arrow) that steps through
// something its owner shows elsewhere. It is one tab stop: the Up and Down
// keys act as the two buttons and Space presses the button used last.
#pragma once

#include <QWidget>

class QToolButton;

namespace karvel::ui {

class TSpinButton : public QWidget {
  Q_OBJECT
 public:
  // Holding a button: first repetition after this many ms ...
  static constexpr int kRepeatDelayMs = 400;
  // ... then one every this many ms.
  static constexpr int kRepeatIntervalMs = 100;

  explicit TSpinButton(QWidget* parent = nullptr);

  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }
  // The button Space presses: the one used last, the up button at first.
  bool LastUsedIsUp() const { return lastUp_; }

  QSize sizeHint() const override;

  // What the pair steps, for assistive technology, which reads the pair as
  // one spin box: the value its owner shows, within min to max. A change is
  // announced. `upRaises`: whether the up button steps the value up.
  void SetValue(int value, int min, int max, bool upRaises = true);
  int Value() const { return value_; }
  int Minimum() const { return min_; }
  int Maximum() const { return max_; }
  // Presses the button that steps the value up (steps > 0) or down, once
  // per step, as a user would.
  void StepBy(int steps);

 signals:
  void UpClick();
  void DownClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QToolButton* MakeButton(const char* name, Qt::ArrowType arrow);
  void Press(bool up);

  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
  bool lastUp_ = true;
  int value_ = 0;
  int min_ = 0;
  int max_ = 0;
  bool upRaises_ = true;
};

}  // namespace karvel::ui
