// SPDX-License-Identifier: GPL-3.0-or-later
// Names that assistive technology reads for the window's controls.
#pragma once

class QComboBox;
class QWidget;

namespace karvel::ui {

// Gives the controls under `root` that would have no name one of their own:
// a button showing only an icon is named by its hint, a field or a list that
// no label points at by its hint. Controls that already have a name, or a
// label made their buddy, keep what they have.
void NameControlsForAccess(QWidget* root);

// A field that edits what a selector beside it has chosen is named after
// the choice ("Strength"), whenever the choice changes.
void NameAfterSelector(QWidget* field, QComboBox* selector);

}  // namespace karvel::ui
