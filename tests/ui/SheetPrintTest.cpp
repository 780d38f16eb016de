// SPDX-License-Identifier: GPL-3.0-or-later
// File > Print... and File > Export Sheet...: the character sheet of what the
// window shows, exported to PDF, PNG and HTML, its text never markup.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "WindowHarness.h"
#include "fixtures/TableBuilder.h"
#include "savefile/DemoSave.h"
#include "savefile/FieldAccess.h"
#include "ui/SheetPrint.h"

namespace karvel::ui {
namespace {

// Runs a command line tool to its end and hands back its standard output, leaving standard error
// for the failure message. The checks are EXPECT because gtest's ASSERT macros cannot be used in a
// function that returns a value, so after a failure the caller still gets whatever text there was,
// perhaps none.
QString Output(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": "
                             << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString ReadText(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return QString::fromUtf8(f.readAll());
}

TEST(SheetPrint, TheFileMenuPrintsAndExportsOnlyWithAFileOpen) {
  TestWindow none(nullptr, {});
  for (const char* name : {"MenuItemPrint", "MenuItemExportSheet"})
    EXPECT_FALSE(none.form->findChild<QAction*>(QLatin1String(name))->isEnabled()) << name;
  TestWindow w(MakeDemoSave());
  auto* print = w.form->findChild<QAction*>(QStringLiteral("MenuItemPrint"));
  auto* exportSheet = w.form->findChild<QAction*>(QStringLiteral("MenuItemExportSheet"));
  ASSERT_NE(print, nullptr);
  ASSERT_NE(exportSheet, nullptr);
  EXPECT_EQ(print->text(), QStringLiteral("&Print..."));
  EXPECT_EQ(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
  EXPECT_EQ(exportSheet->text(), QStringLiteral("E&xport Sheet..."));
  EXPECT_TRUE(print->isEnabled());
  EXPECT_TRUE(exportSheet->isEnabled());
}

// Exports the three kinds through the menu first, then inspects each file. The machine needs
// pdftotext, pdfimages, pdfinfo and xmllint on its path, or the test fails.
TEST(SheetPrint, ExportsWhatTheWindowShowsToEachKindOfFile) {
  TestWindow w(MakeDemoSave());
  // The level changes only in the loaded data, after the window opened, so the 42 looked for below
  // has to come from there.
  ASSERT_TRUE(
      Write(w.file, FieldRef::Of(*FindField("stats", "level")), int64_t{42}, WritePolicy::Keep)
          .accepted);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The capitals in hero.PNG check that the ending is matched without regard to case.
  for (const char* name : {"hero.pdf", "hero.PNG", "hero.html"}) {
    const QString path = dir.filePath(QLatin1String(name));
    // Stands in for the file dialog, so the trigger below runs without a user. The path is
    // captured by value.
    w.form->ExportSheetDialog = [path] { return path; };
    w.form->findChild<QAction*>(QStringLiteral("MenuItemExportSheet"))->trigger();
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(w.dialogs.boxes.empty()) << w.dialogs.boxes.front().text;
    EXPECT_TRUE(QFile::exists(path)) << name;
  }
  // The PDF: the character on its first page, with a picture; one or two pages.
  const QString pdf = dir.filePath(QStringLiteral("hero.pdf"));
  const QString page1 = Output(QStringLiteral("pdftotext"),
                               {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                QStringLiteral("1"), pdf, QStringLiteral("-")});
  for (const char* word : {"Hedda", "Dwarf", "Fighter", "Level", "42", "Smithing", "Alertness"})
    EXPECT_TRUE(page1.contains(QLatin1String(word))) << word << " in " << page1.toStdString();
  // The list has one row per image with its type in a column. The spaces around the word keep
  // other types, such as smask, from counting.
  const QString images = Output(QStringLiteral("pdfimages"),
                                {QStringLiteral("-list"), QStringLiteral("-f"), QStringLiteral("1"),
                                 QStringLiteral("-l"), QStringLiteral("1"), pdf});
  EXPECT_GE(images.count(QStringLiteral(" image ")), 1) << images.toStdString();
  const QString info = Output(QStringLiteral("pdfinfo"), {pdf});
  // The newline must follow the digit directly, so 1 and 2 match but 10 or 21 does not.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +[12]\\n"))))
      << info.toStdString();

  const QImage png(dir.filePath(QStringLiteral("hero.PNG")));
  EXPECT_FALSE(png.isNull());
  EXPECT_GT(png.height(), png.width());

  const QString html = ReadText(dir.filePath(QStringLiteral("hero.html")));
  EXPECT_TRUE(html.contains(QStringLiteral("<tr><th>Level</th><td>42</td></tr>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"data:image/png;base64,")));
  // The page has to be well-formed XML as well. The printed result is dropped, since the exit code
  // checked in Output is the test.
  Output(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                     dir.filePath(QStringLiteral("hero.html"))});
}

TEST(SheetPrint, ANameMadeOfMarkupIsPrintedAsItsCharacters) {
  // The length 10 counts three characters for the tag, five for the entity, the quote and the
  // escape byte.
  auto bytes = fixtures::CompleteSave(true).Name(std::string("<b>&amp;\"\x1B", 10)).Data();
  TestWindow w(bytes);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("name.pdf"));
  EXPECT_EQ(WriteSheetFile(MakeSheet(w.file), pdf, LocalePaperSize()), QString());
  const QString text = Output(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  // Read as markup, the tag would vanish and the entity shrink to a single ampersand. The control
  // byte appears as the four characters \x1B.
  EXPECT_TRUE(text.contains(QStringLiteral("<b>&amp;\"\\x1B"))) << text.toStdString();
}

TEST(SheetPrint, AFailedExportIsReportedNamingTheFile) {
  TestWindow w(MakeDemoSave());
  QTemporaryDir dir;
  // These folders are never created, so the file cannot be opened for writing.
  const QString path = dir.filePath(QStringLiteral("no/such/folder/hero.pdf"));
  w.form->ExportSheetDialog = [path] { return path; };
  w.form->findChild<QAction*>(QStringLiteral("MenuItemExportSheet"))->trigger();
  ASSERT_EQ(w.dialogs.boxes.size(), 1u);
  EXPECT_EQ(w.dialogs.boxes[0].kind, RecordingDialogs::Kind::Error);
  // Only the start is compared, up to the colon, which leaves the wording of the reason open.
  EXPECT_TRUE(w.dialogs.boxes[0].text.starts_with("The sheet could not be written to " +
                                                  path.toStdString() + ": "))
      << w.dialogs.boxes[0].text;
  // An ending outside the three kinds is refused with a message returned to the caller, where
  // success returns an empty string.
  EXPECT_EQ(WriteSheetFile(MakeSheet(w.file), dir.filePath(QStringLiteral("hero.doc")),
                           LocalePaperSize()),
            QStringLiteral("The sheet could not be written to %1: the name must end in .pdf, "
                           ".png or .html")
                .arg(dir.filePath(QStringLiteral("hero.doc"))));
}

}  // namespace
}  // namespace karvel::ui
