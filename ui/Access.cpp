// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Access.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>

namespace karvel::ui {
namespace {

// A widget that only draws part of what another one says: shown, but not
// read out on its own.
class SilentPart final : public QAccessibleWidget {
 public:
  explicit SilentPart(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = true;
    return s;
  }
  QString text(QAccessible::Text) const override { return {}; }
};

// A drop-down list as assistive technology reads it: named by its own name
// or its label, its value the current choice, the open list of choices as
// its one child. (Qt's own reading names a list after its choice on Linux.)
class AccessibleList final : public QAccessibleWidget {
 public:
  explicit AccessibleList(TComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return List()->currentText();
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == List()->view() ? 0 : -1;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = List()->view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) {
      QAccessibleWidget::doAction(action);
    } else if (List()->view()->isVisible()) {
      List()->hidePopup();
    } else {
      List()->showPopup();
    }
  }

 private:
  TComboBox* List() const { return static_cast<TComboBox*>(widget()); }
};

QAccessibleInterface* AccessFactory(const QString&, QObject* object) {
  if (auto* label = qobject_cast<TSilentLabel*>(object)) return new SilentPart(label);
  if (auto* list = qobject_cast<TComboBox*>(object)) return new AccessibleList(list);
  return nullptr;
}

void InstallAccessFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(AccessFactory);
    return true;
  }();
  (void)installed;
}

// A label's text as it is read: without its keyboard letter's mark and
// without quotation marks around words.
QString Spoken(const QString& text) {
  QString spoken = text;
  spoken.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  spoken.remove(u'&');
  spoken.replace(u'\x01', u'&');
  spoken.remove(u'"');
  return spoken.trimmed();
}

}  // namespace

void NameControlsForAccess(QWidget* root) {
  QSet<const QWidget*> labelled;
  for (QLabel* label : root->findChildren<QLabel*>()) {
    QWidget* buddy = label->buddy();
    if (!buddy) continue;
    labelled.insert(buddy);
    // "Max. HP": is read as Max. HP:, by the label and by its field.
    if (label->text().contains(u'"')) {
      label->setAccessibleName(Spoken(label->text()));
      if (buddy->accessibleName().isEmpty()) buddy->setAccessibleName(Spoken(label->text()));
    }
  }
  for (QWidget* control : root->findChildren<QWidget*>()) {
    // Hot spots and pictures: read by their hints.
    if (auto* label = qobject_cast<QLabel*>(control)) {
      if (label->text().isEmpty() && label->accessibleName().isEmpty() &&
          !label->toolTip().isEmpty())
        label->setAccessibleName(label->toolTip());
      continue;
    }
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

TSilentLabel::TSilentLabel(QWidget* parent) : QLabel(parent) {
  InstallAccessFactory();
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
  InstallAccessFactory();
}

}  // namespace karvel::ui
