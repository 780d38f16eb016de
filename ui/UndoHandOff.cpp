// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/UndoHandOff.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace karvel::ui {

namespace {

enum class Wish { None, Undo, Redo };

// Ctrl+Shift+Z and Ctrl+Y count as Redo even where the platform's standard Redo key is a different
// one.
Wish WishOf(const QKeyEvent* key) {
  if (key->matches(QKeySequence::Undo)) return Wish::Undo;
  const QKeyCombination combination = key->keyCombination();
  if (key->matches(QKeySequence::Redo) ||
      combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
      combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y))
    return Wish::Redo;
  return Wish::None;
}

// Being a child of the edit it watches, the filter is deleted with it, so edit_ needs no null
// check.
class UndoHandOffFilter final : public QObject {
 public:
  explicit UndoHandOffFilter(QLineEdit* edit) : QObject(edit), edit_(edit) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return watched == edit_ && HandOffUndo(edit_, event);
  }

 private:
  QLineEdit* edit_;
};

}  // namespace

// Qt sends ShortcutOverride before it tries shortcuts; accepting it makes the key arrive as a
// KeyPress, which the second half handles. Returning true means the caller must stop processing
// the event.
bool HandOffUndo(QLineEdit* edit, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const Wish wish = WishOf(key);
  if (wish == Wish::None) return false;
  const bool own = wish == Wish::Undo ? edit->isUndoAvailable() : edit->isRedoAvailable();
  if (event->type() == QEvent::ShortcutOverride) {
    // Taken: the key comes to the field. Left: the window's command runs.
    if (own)
      event->accept();
    else
      event->ignore();
    // True in both cases, so that the line edit's own handling cannot change the answer just
    // given.
    return true;
  }
  if (own) {
    if (wish == Wish::Undo)
      edit->undo();
    else
      edit->redo();
  }
  // Consumed even with nothing to take back, so the press goes no further.
  event->accept();
  return true;
}

void InstallUndoHandOff(QLineEdit* edit) {
  edit->installEventFilter(new UndoHandOffFilter(edit));
}

}  // namespace karvel::ui
