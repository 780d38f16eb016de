// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and Redo in a text field: the keys take back (or do again) the
// field's own typing while it has some, and then go to the window's Edit
// menu, so that Ctrl+Z works wherever the focus is.
#pragma once

class QEvent;
class QLineEdit;

namespace karvel::ui {

// Handles an event of `edit` (or of the widget that forwards its keys to
// it): a shortcut check or a key press of Undo (Ctrl+Z) or Redo
// (Ctrl+Shift+Z, Ctrl+Y). True when the event was dealt with.
bool HandOffUndo(QLineEdit* edit, QEvent* event);
// Installs that behaviour on a plain line edit.
void InstallUndoHandOff(QLineEdit* edit);

}  // namespace karvel::ui
