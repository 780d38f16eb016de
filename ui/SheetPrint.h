// SPDX-License-Identifier: GPL-3.0-or-later
// The character sheet on paper and in files: laid out with the program's
// pictures, printed (File > Print...), exported to PDF, PNG or HTML (File >
// Export Sheet...) and written without a window (`karvel16 --sheet`).
#pragma once

#include <QPageSize>
#include <QString>
#include <memory>

#include "savefile/Sheet.h"

class QPagedPaintDevice;
class QTextDocument;

namespace karvel::ui {

enum class SheetFileKind { None, Pdf, Png, Html };
// By the name's suffix, in any letter case.
SheetFileKind SheetFileKindOf(const QString& path);

// A4, or Letter where the locale measures in inches (the United States and
// Canada's imperial system).
QPageSize LocalePaperSize();

// The sheet as a document with its pictures (HTML laid out by Qt).
std::unique_ptr<QTextDocument> SheetDocument(const CharacterSheet& sheet);
// Lays the sheet out on the device's pages (a printer, a PDF writer).
void PrintSheet(const CharacterSheet& sheet, QPagedPaintDevice& device);
// Writes the sheet as the file's suffix says, PDF pages of `paper`. Empty
// when written, else why not (with the file's name).
QString WriteSheetFile(const CharacterSheet& sheet, const QString& path, const QPageSize& paper);

}  // namespace karvel::ui
