// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers the pages use to build their controls: every control gets
// its name as its object name, texts are plain text.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QWidget;

#include "savefile/FieldAccess.h"
#include "ui/FieldControls.h"

namespace karvel::ui {

class TSpinEdit;
class TFormMain;
enum class PagePictureId;
enum class Section;

// A decorative 32 x 32 picture of a page, with its tooltip.
QLabel* MakePicture(QWidget* page, const char* name, PagePictureId id, int x, int y);

// The title above a group ("Stats:"), bold. FitTitles makes it so and sizes it.
QLabel* MakeTitle(QWidget* page, const char* name, const char* text, int x, int y);
// Makes the titles of a page bold and sizes them to their texts, in the
// font shown.
void FitTitles(QWidget* page);
// A group panel with a lowered bevel.
QFrame* MakePanel(QWidget* page, const char* name, const QRect& geometry);
// A plain-text label; field labels stand right-aligned at the left of their field.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                  Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
// A numeric field with its range; the hint is "min .. max" unless given.
TSpinEdit* MakeSpinEdit(QWidget* parent, const char* name, int32_t min, int32_t max,
                        const QRect& geometry, const QString& hint = {}, bool hintAsToolTip = true);
// A drop-down list whose text cannot be typed. `rows` is how many rows the
// open list shows; a selector has the button-face background.
QComboBox* MakeList(QWidget* parent, const char* name, std::span<const std::string_view> items,
                    const QRect& geometry, int rows = 8, bool selector = false);
// Every list of the sheet: the open list shows exactly its number of rows,
// and Page Up and Page Down are left to the window (which turns the pages
// with them) instead of also stepping the list's choice.
void ApplySheetListBehaviour(QComboBox* list);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption,
                        const QRect& geometry, const char* toolTip = nullptr);
// Makes a panel of check boxes behave as one group: Tab enters at the first
// box, the arrow keys move between the boxes, Space toggles.
void MakeCheckBoxGroup(QWidget* panel);

// Binds the catalogue fields of `block` whose controls stand in `panel`:
// each control shows what the field-access layer reads, and what the user
// enters (an item picked from a list, a box clicked, the exit step of their
// own entry in a numeric field) goes to the window as an edit. The section's
// show shows them all.
void BindFields(TFormMain& form, Section section, QWidget* panel, BlockId block);
// Shows a value in a numeric field, a list or a check box.
void ShowValue(QWidget* control, const std::optional<FieldValue>& value);

QString Latin1(std::string_view text);
QString DefaultHint(int32_t min, int32_t max);

}  // namespace karvel::ui
