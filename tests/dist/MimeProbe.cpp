// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the type Qt's MIME database gives each file named on the command
// line, by name and content together as Qt programs' open dialogs and file
// views ask it: one line "TYPE<tab>COMMENT<tab>PARENTS" per file, the parents
// separated by commas.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QMimeDatabase database;
  QTextStream out(stdout);
  for (const QString& file : QCoreApplication::arguments().mid(1)) {
    const QMimeType type = database.mimeTypeForFile(file);
    out << type.name() << '\t' << type.comment() << '\t' << type.parentMimeTypes().join(u',')
        << '\n';
  }
  return 0;
}
