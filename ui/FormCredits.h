// SPDX-License-Identifier: GPL-3.0-or-later
// The thank-you box: the acknowledgements in a read-only memo and an OK button.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace karvel::ui {

class TFormCredits : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCredits(QWidget* parent = nullptr);

  // The text the memo holds.
  static QString CreditsText();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPlainTextEdit* MemoCredits = nullptr;
  QPushButton* BitBtnOK = nullptr;
  bool centred_ = false;
};

}  // namespace karvel::ui
