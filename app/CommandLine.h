// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's command line: `karvel16 [--help] [--version] [--sheet OUT] [--] [FILE]`,
// read with Qt's own parser. Qt's own options (-style, -platform and the
// like) are taken out of the line by QApplication; the line is read once
// before it exists (with those options taken out here), so that help, the
// version and usage errors need no display, and once after.
#pragma once

#include <QString>
#include <QStringList>

namespace karvel::app {

struct CommandLine {
  enum class Action { Run, Help, Version, BadUsage, Sheet };
  Action action = Action::Run;
  QString file;   // the savefile to open; empty when none was named
  QString sheet;  // Sheet: the file to write the character sheet to (.pdf, .png, .html)
  QString text;   // what to print for Help, Version and BadUsage
};

// `arguments` starts with the program's name, as QCoreApplication::arguments().
CommandLine ReadCommandLine(const QStringList& arguments);

// `arguments` without the options QApplication takes for itself (Qt's
// documented options of QGuiApplication, QApplication and the X11 platform,
// with their values), up to the first "--", where Qt stops reading. Lets the
// line be read before the application exists, so that a usage error is
// answered without a display. May take out more than Qt does, never less.
QStringList WithoutQtOptions(const QStringList& arguments);

// Outside text (an argument, a path, the system's words) for a message on the
// terminal: every control character written as \xHH, so that it cannot end
// the line or move the cursor.
QString PrintableArgument(const QString& text);

// The arguments of argv as Qt reads them (each decoded from the locale's encoding).
QStringList ArgumentsOf(int argc, const char* const* argv);

}  // namespace karvel::app
