// SPDX-License-Identifier: GPL-3.0-or-later
// Gives the keyboard focus back to the control of a window that had it, once
// a command that hid the sheet for a while (Save, Reload) is done, so that
// the next key goes where the one before went.
#pragma once

#include <QPointer>
#include <QWidget>

namespace karvel::ui {

class KeptFocus {
 public:
  // Notes the control of `window` that has the focus now, if any.
  explicit KeptFocus(QWidget* window);
  // Gives it the focus again, if it can still take it.
  ~KeptFocus();
  KeptFocus(const KeptFocus&) = delete;
  KeptFocus& operator=(const KeptFocus&) = delete;

 private:
  QPointer<QWidget> control_;
};

}  // namespace karvel::ui
