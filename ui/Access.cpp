// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Access.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>

namespace karvel::ui {

// Works in two passes: the widgets some label points at are gathered first, so the naming pass can
// tell them apart in any order. A widget without a hint is passed over, as there is nothing to
// name it by.
void NameControlsForAccess(QWidget* root) {
  QSet<const QWidget*> labelled;
  for (const QLabel* label : root->findChildren<QLabel*>())
    if (label->buddy()) labelled.insert(label->buddy());
  for (QWidget* control : root->findChildren<QWidget*>()) {
    if (!control->accessibleName().isEmpty() || control->toolTip().isEmpty()) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      if (button->text().isEmpty()) control->setAccessibleName(control->toolTip());
    } else if (qobject_cast<QComboBox*>(control) || qobject_cast<QLineEdit*>(control) ||
               qobject_cast<QPlainTextEdit*>(control)) {
      if (!labelled.contains(control)) control->setAccessibleName(control->toolTip());
    }
  }
}

void NameAfterSelector(QWidget* field, QComboBox* selector) {
  auto name = [field, selector] { field->setAccessibleName(selector->currentText()); };
  // Run once by hand, since the signal comes only with a later change.
  name();
  // With the field as context, the connection ends when the field is destroyed.
  QObject::connect(selector, &QComboBox::currentIndexChanged, field, name);
}

}  // namespace karvel::ui
