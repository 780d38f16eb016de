// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/KeptFocus.h"

#include <QApplication>

namespace karvel::ui {

KeptFocus::KeptFocus(QWidget* window) {
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus != window && window->isAncestorOf(focus)) control_ = focus;
}

KeptFocus::~KeptFocus() {
  // The QPointer becomes null when its widget is destroyed, so a control deleted in the meantime
  // is skipped, as is one now hidden, disabled or without a focus policy.
  if (!control_ || !control_->isVisible() || !control_->isEnabled() ||
      control_->focusPolicy() == Qt::NoFocus)
    return;
  if (QApplication::focusWidget() != control_) control_->setFocus(Qt::OtherFocusReason);
}

}  // namespace karvel::ui
