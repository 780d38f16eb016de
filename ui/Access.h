// SPDX-License-Identifier: GPL-3.0-or-later
// Names that assistive technology reads for the window's controls.
#pragma once

#include <QComboBox>
#include <QLabel>

class QWidget;

namespace karvel::ui {

// Gives the controls under `root` that would have no name one of their own:
// a button showing only an icon, a hot spot or a picture is named by its
// hint, a field or a list that no label points at by its hint. A label's quotation marks are not
// read, nor its field's. Controls that already have a name, or a label made their buddy, keep what
// they have.
void NameControlsForAccess(QWidget* root);

// A label that only draws part of what another says (the "16" beside the
// logo's "Karvel") or a hot spot without a text: assistive technology passes
// it over.
class TSilentLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TSilentLabel(QWidget* parent = nullptr);
};

// The sheet's drop-down list, read by assistive technology by its name or
// its label, with its choice as its value.
class TComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TComboBox(QWidget* parent = nullptr);
};

// A field that edits what a selector beside it has chosen is named after
// the choice ("Strength"), whenever the choice changes.
void NameAfterSelector(QWidget* field, QComboBox* selector);

}  // namespace karvel::ui
