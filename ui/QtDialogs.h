// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes of the window: the dialogs seam on QMessageBox, plain text.
#pragma once

#include <QString>

#include "savefile/Dialogs.h"

class QWidget;

namespace karvel::ui {

class QtDialogs final : public Dialogs {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  void Warning(const std::string& text) override;
  void Error(const std::string& text, ErrorButton button) override;
  Answer Ask(const std::string& text, const std::vector<Answer>& buttons,
             Answer defaultButton) override;
  void Information(const std::string& text) override;

 private:
  QWidget* parent_ = nullptr;
};

// Message texts are ASCII but for the file paths they name (UTF-8); line
// breaks arrive as CR LF (or LF CR).
QString BoxText(const std::string& text);

}  // namespace karvel::ui
