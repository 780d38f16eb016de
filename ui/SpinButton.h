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
};

}  // namespace karvel::ui
