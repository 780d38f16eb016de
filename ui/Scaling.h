// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout is given in pixels for an 8-point font at 96 dpi. A
// larger desktop font makes the same layout larger in proportion, as dialog
// units do: everything is placed for the design font first, then scaled.
#pragma once

#include <QFont>
#include <QSize>

class QWidget;

namespace karvel::ui {

// The design font: the desktop's face at 8 points.
QFont DesignFont(const QFont& desktop = QFont());
// The font the window shows: the desktop's, never smaller than 8 points.
QFont SheetFont(const QFont& desktop = QFont());
// How much larger than the design font the sheet font is (1 or more), as
// measured on the screen (a screen of more logical dots per inch counts).
qreal LayoutScale(const QFont& desktop = QFont());

// Scales what was placed under `root` for the design font: positions and
// widths of hand-placed widgets by `across`, heights by `down`; pictures and
// icon-only buttons keep their shape (sized by `down`). Fixed sizes, icon
// sizes and the fonts set on single widgets are scaled by `down` as well.
// Widgets placed by a layout keep their place; their contents are scaled.
void ScaleLayout(QWidget* root, qreal across, qreal down);

// Scales a fixed-size box laid out for the design font, its size `design`,
// to the desktop's font, but never beyond the screen it opens on (its
// owner's): there it is scaled as far as it fits, with its frame.
void ScaleBox(QWidget* box, const QSize& design);

// Rounds a design figure to the scaled pixel.
int Scaled(int pixels, qreal scale);

}  // namespace karvel::ui
