// SPDX-License-Identifier: GPL-3.0-or-later
// TFormMain: File > Print... and File > Export Sheet..., the character sheet
// of what the window shows now.
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "savefile/Sheet.h"
#include "ui/FormMain.h"
#include "ui/SheetPrint.h"
#include "ui/Translate.h"

namespace karvel::ui {
namespace {

// Prints the character sheet through a preview or exports it as a PDF, PNG or HTML file. Both
// commands build the sheet from file_ with MakeSheet and do nothing while their menu item is
// disabled, as it is when no file is loaded. The export takes its format from the path's ending,
// which the chosen filter supplies if needed.
struct ExportType {
  const char* filter;
  const char* suffix;
};
// The filters are only marked for translation here and translated when the dialog opens. Their
// order matters: the position of the chosen filter picks the suffix.
constexpr ExportType kExportTypes[] = {
    {QT_TRANSLATE_NOOP("Sheet", "PDF document (*.pdf)"), "pdf"},
    {QT_TRANSLATE_NOOP("Sheet", "PNG picture (*.png)"), "png"},
    {QT_TRANSLATE_NOOP("Sheet", "HTML page (*.html)"), "html"},
};

}  // namespace

void TFormMain::MenuItemPrintClick() {
  if (!MenuItemPrint->isEnabled()) return;
  const CharacterSheet sheet = MakeSheet(file_);
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(sheet.name));
  // Without a printer Qt prints to a PDF: on the paper of the locale.
  if (printer.outputFormat() == QPrinter::PdfFormat) printer.setPageSize(LocalePaperSize());
  QPrintPreviewDialog preview(&printer, this);
  preview.setObjectName(QStringLiteral("FormPrintPreview"));
  preview.setWindowTitle(Sheet::tr("Print the character sheet"));
  // The preview may ask for painting many times; each time it draws the same sheet, which outlives
  // it because exec() returns first.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [&sheet](QPrinter* p) { PrintSheet(sheet, *p); });
  preview.exec();
}

void TFormMain::MenuItemExportSheetClick() {
  if (!MenuItemExportSheet->isEnabled()) return;
  QString path;
  // A path from ExportSheetDialog is used as it stands, with no suffix added.
  if (ExportSheetDialog) {
    path = ExportSheetDialog();
  } else {
    QStringList filters;
    for (const ExportType& t : kExportTypes) filters << Sheet::tr(t.filter);
    const QFileInfo open(QFile::decodeName(QByteArray::fromStdString(file_.SaveFileName())));
    // Suggests the savefile's folder and name with only the last ending replaced: "hero.1.sav"
    // becomes "hero.1.pdf".
    QFileDialog dialog(
        this, Sheet::tr("Export the character sheet"),
        open.absoluteDir().filePath(open.completeBaseName() + QStringLiteral(".pdf")));
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    path = dialog.selectedFiles().first();
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    // "hero" with the PNG filter becomes "hero.png"; a path whose ending is already a known kind
    // keeps it, whatever the filter.
    if (SheetFileKindOf(path) == SheetFileKind::None && chosen >= 0)
      path += QLatin1Char('.') + QLatin1String(kExportTypes[static_cast<size_t>(chosen)].suffix);
  }
  if (path.isEmpty()) return;
  // An empty text means there is nothing to report; otherwise it is the reason shown to the
  // player.
  const QString why = WriteSheetFile(MakeSheet(file_), path, LocalePaperSize());
  if (!why.isEmpty()) dialogs_.Error(why.toStdString(), ErrorButton::Ok);
}

}  // namespace karvel::ui
