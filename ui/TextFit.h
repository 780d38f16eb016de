// SPDX-License-Identifier: GPL-3.0-or-later
// Texts that fit the controls placed for them, in any language: a caption
// longer than the room its control was placed with (a translation is often
// longer than the English) first takes the free room beside it, then, where
// there is not enough, a smaller font.
#pragma once

class QWidget;

namespace karvel::ui {

// The room a control's caption needs across: the text of a label (its widest
// line), or what a button or check box asks for. 0 for a control without one.
int TextWidthNeeded(const QWidget* control);

// Fits the captions of the hand-placed labels, buttons and check boxes under
// `root` (not those a layout places): each one that its text does not fit
// grows into the free room beside it (away from the side its text is aligned
// to, up to the next control or the edge of its parent), and is given a
// smaller font when that is not enough. Captions that fit are left as they are.
void FitTexts(QWidget* root);

}  // namespace karvel::ui
