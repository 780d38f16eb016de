// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture of the program, drawn in code with QPainter: the speed-button
// glyphs, the equipment navigation glyphs, the decorative page pictures, the
// About box pictures, the OK glyph of the dialog buttons and the program icon.
//
// All pictures share one palette and are drawn in a logical square (20 x 20
// for button glyphs, 32 x 32 for pictures) scaled to the requested size, so
// icons stay crisp on high-density screens as well.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace karvel::ui {

// ---------------------------------------------------------------------------
// Speed buttons of the main window (25 x 25 buttons, glyphs of about 20 px).

enum class SpeedGlyph {
  Open,    // SpeedButtonOpen: an opening folder
  Close,   // SpeedButtonClose: a closed folder with a cross
  Save,    // SpeedButtonSave: a diskette
  Reload,  // SpeedButtonReload: an anticlockwise arrow (undo)
  Exit,    // SpeedButtonExit: a door with an arrow leaving it
};

// Icon with normal and disabled pixmaps (16, 20 and 24 px at 1x and 2x); the glyph is
// designed for setIconSize(QSize(20, 20)).
QIcon SpeedButtonGlyph(SpeedGlyph which);

// ---------------------------------------------------------------------------
// Navigation buttons of the equipment page (First, Previous, Next, Last).

enum class NavGlyph { First, Previous, Next, Last };

// Icon like SpeedButtonGlyph, designed for 20 x 20.
QIcon NavigationGlyph(NavGlyph which);
// "Show first item", "Show previous item", "Show next item", "Show last item".
QString NavigationToolTip(NavGlyph which);

// ---------------------------------------------------------------------------
// Decorative 32 x 32 pictures of the character sheet pages.

enum class PagePictureId {
  AttributesStats,    // page 0: a shield with a raised fist
  CorruptionEffects,  // page 2: a corrupted eye with tentacles
  HistoryScroll,      // page 4: an old scroll
  HistoryQuill,       // page 4: a quill in an inkpot
  NonIntrinsics,      // page 6: an hourglass
  Achievements,       // page 8: a trophy
};

// 32 x 32 device-independent pixels, transparent background.
QPixmap PagePicture(PagePictureId id);
QString PagePictureToolTip(PagePictureId id);
// The picture in its own colours on a transparent ground, `pixels` wide and
// high, for paper and files (the character sheet).
QImage PagePictureImage(PagePictureId id, int pixels);

// ---------------------------------------------------------------------------
// About box pictures: two positions (0 left, 1 right), each with a first
// picture and a partner shown in its place on a double-click.
//   position 0: a sword, partner a shield
//   position 1: a potion, partner a skull

inline constexpr int AboutPositionLeft = 0;
inline constexpr int AboutPositionRight = 1;

// 32 x 32 device-independent pixels; a position outside 0..1 gives a null pixmap.
QPixmap AboutPicture(int position, bool partner);
QString AboutPictureToolTip(int position, bool partner);

// ---------------------------------------------------------------------------
// Other pictures.

// The green tick of the dialogs' OK buttons (16 x 16).
QIcon OkGlyph();
// The program icon (a diskette with a red gem), at 16, 24, 32, 48, 64 and 128 px.
QIcon ProgramIcon();
// The program icon as PagePictureImage draws a picture.
QImage ProgramIconImage(int pixels);

}  // namespace karvel::ui
