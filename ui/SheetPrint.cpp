// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SheetPrint.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

#include "savefile/SheetFormat.h"
#include "ui/Artwork.h"

namespace karvel::ui {
namespace {

constexpr int kPicturePixels = 128;  // drawn large: paper has far more dots than a screen
// Layout units, not pixels: SheetImage wraps the text at 800 and draws at twice that, so a sheet
// laid out 800 by 1000 becomes an image of 1600 by 2000 pixels.
constexpr int kPngWidth = 800;       // the PNG's layout width, drawn at twice that
constexpr qreal kPngScale = 2.0;
constexpr qreal kPngMargin = 24.0;

// Ties a key of the picture map given to SheetHtml to the picture shown for it. `id` counts for a
// Page entry; PictureOf ignores it for an Icon, so the one in the "sheet" row merely fills the
// field.
struct SectionPicture {
  const char* key;
  enum { Icon, Page } kind;
  PagePictureId id;
};
// The pictures the pages show, beside the sections that show the same.
constexpr SectionPicture kPictures[] = {
    {"sheet", SectionPicture::Icon, PagePictureId::AttributesStats},
    {"attributes", SectionPicture::Page, PagePictureId::AttributesStats},
    {"corruption_effects", SectionPicture::Page, PagePictureId::CorruptionEffects},
    {"history", SectionPicture::Page, PagePictureId::HistoryScroll},
    {"achievements", SectionPicture::Page, PagePictureId::Achievements},
};

QImage PictureOf(const SectionPicture& p) {
  return p.kind == SectionPicture::Icon ? ProgramIconImage(kPicturePixels)
                                        : PagePictureImage(p.id, kPicturePixels);
}

// One name has two uses in SheetDocument: the URL an image is registered under and the source put
// in the HTML. They must be equal, or the document would not find its picture.
QString Resource(const char* key) {
  return QStringLiteral("karvel-sheet:") + QLatin1String(key);
}

QString Html(const CharacterSheet& sheet, const SheetPictures& pictures) {
  return QString::fromStdString(SheetHtml(sheet, pictures));
}

// The HTML file: every picture inside it, as a data: URL of a PNG.
QString SelfContainedHtml(const CharacterSheet& sheet) {
  SheetPictures pictures;
  for (const SectionPicture& p : kPictures) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    PictureOf(p).save(&buffer, "PNG");
    // The PNG bytes go into the text itself as base64, so the saved page needs no picture files
    // beside it.
    pictures[p.key] = "data:image/png;base64," + png.toBase64().toStdString();
  }
  return Html(sheet, pictures);
}

QString CannotWrite(const QString& path, const QString& why) {
  return QStringLiteral("The sheet could not be written to %1: %2").arg(path, why);
}

// QSaveFile collects the bytes in a temporary file, and commit() puts it in place of `path`. When
// a step fails, a file already there keeps its old contents. An empty result means success, so
// every failure has to return a text.
QString WriteBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return CannotWrite(path, file.errorString());
  // A short write skips commit(), and the temporary file is then dropped with `file`.
  if (file.write(bytes) != bytes.size() || !file.commit())
    return CannotWrite(path, file.errorString());
  return {};
}

QImage SheetImage(const CharacterSheet& sheet) {
  const auto document = SheetDocument(sheet);
  // Margin and width must be set before the size is read, because the height follows from how the
  // text wraps within them.
  document->setDocumentMargin(kPngMargin);
  document->setTextWidth(kPngWidth);
  const QSizeF size = document->size();
  QImage image(qRound(size.width() * kPngScale), qRound(size.height() * kPngScale),
               QImage::Format_RGB32);
  // A new QImage holds undefined pixels, and the document does not paint the whole area itself.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Scaling the painter, not a finished image, has the letters drawn at the full resolution
  // instead of being enlarged.
  painter.scale(kPngScale, kPngScale);
  document->drawContents(&painter);
  painter.end();
  return image;
}

}  // namespace

SheetFileKind SheetFileKindOf(const QString& path) {
  // suffix() is what follows the last dot: "hero.old.PDF" gives "pdf", while "hero" gives an empty
  // suffix and so None.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("pdf")) return SheetFileKind::Pdf;
  if (suffix == QLatin1String("png")) return SheetFileKind::Png;
  if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return SheetFileKind::Html;
  return SheetFileKind::None;
}

QPageSize LocalePaperSize() {
  // Just the US system selects Letter; the UK's imperial system is a separate value in Qt and gets
  // A4.
  return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                              : QPageSize::A4);
}

std::unique_ptr<QTextDocument> SheetDocument(const CharacterSheet& sheet) {
  auto document = std::make_unique<QTextDocument>();
  SheetPictures pictures;
  for (const SectionPicture& p : kPictures) {
    // The pictures are registered before setHtml, so they are at hand in memory when the HTML that
    // refers to them is laid out.
    document->addResource(QTextDocument::ImageResource, QUrl(Resource(p.key)), PictureOf(p));
    pictures[p.key] = Resource(p.key).toStdString();
  }
  QFont font = document->defaultFont();
  font.setPointSizeF(9.0);
  document->setDefaultFont(font);
  document->setHtml(Html(sheet, pictures));
  return document;
}

void PrintSheet(const CharacterSheet& sheet, QPagedPaintDevice& device) {
  // The temporary document lives until the end of this statement, which covers the whole of
  // print().
  SheetDocument(sheet)->print(&device);
}

QString WriteSheetFile(const CharacterSheet& sheet, const QString& path, const QPageSize& paper) {
  switch (SheetFileKindOf(path)) {
    case SheetFileKind::Html:
      return WriteBytes(path, SelfContainedHtml(sheet).toUtf8());
    case SheetFileKind::Png: {
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      if (!SheetImage(sheet).save(&buffer, "PNG"))
        return CannotWrite(path, QStringLiteral("the picture could not be made"));
      return WriteBytes(path, png);
    }
    case SheetFileKind::Pdf: {
      // The PDF is built in memory first, like the PNG, so WriteBytes gets it complete and
      // replaces the file in one go.
      QByteArray pdf;
      QBuffer buffer(&pdf);
      buffer.open(QIODevice::WriteOnly);
      {
        // The writer finishes the PDF when it is destroyed. This inner block ends its life before
        // `pdf` is saved; without it the file would lack its end.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Karvel-16"));
        writer.setTitle(QString::fromStdString(sheet.name));
        writer.setResolution(300);
        // Paper and margins must be settled before PrintSheet starts painting, as the first page
        // takes them from the writer.
        writer.setPageSize(paper);
        // The document keeps its own margin of 2 cm on the page.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        PrintSheet(sheet, writer);
      }
      return WriteBytes(path, pdf);
    }
    // An unknown suffix ends in the message below before any file is opened.
    case SheetFileKind::None:
      break;
  }
  return CannotWrite(path, QStringLiteral("the name must end in .pdf, .png or .html"));
}

}  // namespace karvel::ui
