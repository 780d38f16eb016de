// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "savefile/Settings.h"

namespace karvel::app {
namespace {

// Turns a list of arguments into one CommandLine saying what the program is to do, with any help,
// version or error text ready to print. ReadCommandLine tests its cases in a fixed order and
// returns at the first that settles the matter: help, version, a failed parse, too many files,
// then the sheet request. ArgumentsOf and WithoutQtOptions prepare a list that can be read before
// a QApplication exists. Nothing is printed here, and user words quoted in an error go through
// PrintableArgument first.
constexpr auto kProgram = "karvel16";

}  // namespace

QString PrintableArgument(const QString& text) {
  QString out;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // Covers the control codes below 0x20, DEL (0x7F) and the range 0x80 to 0x9F, which some
    // terminals also obey. A newline, 0x0A, becomes the four characters \x0a; the zero fill keeps
    // the number at two digits.
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
      out += QStringLiteral("\\x%1").arg(static_cast<unsigned>(u), 2, 16, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

QString Usage() {
  return QStringLiteral("Usage: %1 [--help] [--version] [--sheet OUT] [--] [FILE]\n")
      .arg(QLatin1String(kProgram));
}

QString BadUsage(const QString& why) {
  // Both values go in with one arg call, so a "%1" inside `why`, which may quote the user's words,
  // is not taken for a placeholder.
  return QStringLiteral("%1: %2\n").arg(QLatin1String(kProgram), why) + Usage() +
         QStringLiteral("Try '%1 --help' for more information.\n").arg(QLatin1String(kProgram));
}

}  // namespace

// The parser lives only for this call, so a second reading starts afresh. When no case below
// applies, the action keeps its default, Run.
CommandLine ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Karvel-16, an editor for the character in an Orvane 0.9.9 savefile.\n"
                     "Qt's standard options, such as -style STYLE, are taken as well."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Print this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Print the program's version and exit."));
  // The value name OUT is what makes the option take a value; without it the next word would count
  // as FILE.
  const QCommandLineOption sheet(
      QStringLiteral("sheet"),
      QStringLiteral("Write FILE's character sheet to OUT (.pdf, .png or .html) and exit, "
                     "without a window."),
      QStringLiteral("OUT"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(sheet);
  // This serves the help text only: the parser accepts any number of files, so the count is
  // checked further down.
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QStringLiteral("The savefile to open (after --, a name may start with -)."),
      QStringLiteral("[--] [FILE]"));

  CommandLine line;
  // Unlike process(), parse() neither prints nor exits. Options it knows stay set after a failure,
  // so `--bogus --help` still gives help.
  const bool parsed = parser.parse(arguments);
  // As other programs do, --help and --version win over everything else.
  if (parser.isSet(help)) {
    line.action = CommandLine::Action::Help;
    QString text = parser.helpText();
    // The usage line names the program as it is installed, whatever path ran it.
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    // Drops the parser's own first line. Were there no newline, `end` would be -1 and the whole
    // text would stay.
    line.text = Usage() + text.mid(end + 1);
    return line;
  }
  if (parser.isSet(version)) {
    line.action = CommandLine::Action::Version;
    line.text = QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram),
                                              QLatin1String(settings::ProgramVersion));
    return line;
  }
  if (!parsed) {
    line.action = CommandLine::Action::BadUsage;
    const QStringList unknown = parser.unknownOptionNames();
    // A parse can fail with no unknown option, as when --sheet lacks its value; then the parser's
    // own words are used. Letters after a single dash are read one by one, so `-foo` is reported
    // as '-f'.
    line.text = BadUsage(unknown.isEmpty()
                             ? PrintableArgument(parser.errorText())
                             : QStringLiteral("unknown option '%1%2'")
                                   .arg(QLatin1String(unknown.first().size() == 1 ? "-" : "--"),
                                        PrintableArgument(unknown.first())));
    return line;
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    line.action = CommandLine::Action::BadUsage;
    line.text = BadUsage(
        QStringLiteral("one FILE at most (also given: '%1')").arg(PrintableArgument(files.at(1))));
    return line;
  }
  if (!files.isEmpty()) line.file = files.first();
  if (parser.isSet(sheet)) {
    line.sheet = parser.value(sheet);
    // With no dot in it, section() returns the whole of OUT, so a file named just "pdf" would pass
    // as having that suffix; the contains() test rules it out. "Hero.PDF" gives "pdf".
    const QString suffix = line.sheet.section(QLatin1Char('.'), -1).toLower();
    const bool known = line.sheet.contains(QLatin1Char('.')) &&
                       (suffix == QLatin1String("pdf") || suffix == QLatin1String("png") ||
                        suffix == QLatin1String("html") || suffix == QLatin1String("htm"));
    // Assume failure first: only the last branch turns this into Sheet and puts the file back, so
    // a rejected request never carries a file to open.
    line.action = CommandLine::Action::BadUsage;
    line.file.clear();
    if (!known) {
      line.text = BadUsage(QStringLiteral("--sheet: OUT must end in .pdf, .png or .html ('%1')")
                               .arg(PrintableArgument(line.sheet)));
    } else if (files.isEmpty()) {
      line.text = BadUsage(QStringLiteral("--sheet needs the FILE to read"));
    } else {
      line.action = CommandLine::Action::Sheet;
      line.file = files.first();
    }
  }
  return line;
}

// Copies the words that are not Qt's in one pass: `karvel16 -style fusion --sheet a.pdf hero`
// becomes `karvel16 --sheet a.pdf hero`.
QStringList WithoutQtOptions(const QStringList& arguments) {
  // Qt's options that take the next word as their value (or, for some, a
  // value after "="), and those that take none.
  static const QStringList withValue = {
      QStringLiteral("platform"),
      QStringLiteral("platformpluginpath"),
      QStringLiteral("platformtheme"),
      QStringLiteral("plugin"),
      QStringLiteral("qwindowgeometry"),
      QStringLiteral("qwindowicon"),
      QStringLiteral("qwindowtitle"),
      QStringLiteral("session"),
      QStringLiteral("style"),
      QStringLiteral("stylesheet"),
      QStringLiteral("display"),
      QStringLiteral("geometry"),
      QStringLiteral("name"),
      QStringLiteral("title"),
      QStringLiteral("icon"),
      QStringLiteral("qmljsdebugger"),
  };
  static const QStringList flags = {
      QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("testability"),
      QStringLiteral("nograb"),  QStringLiteral("dograb"),      QStringLiteral("sync"),
  };
  // The program's name is kept untested; mid() gives an empty list for an empty line.
  QStringList kept = arguments.mid(0, 1);
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& word = arguments.at(i);
    if (word == QLatin1String("--")) {
      // The "--" is kept too, so that ReadCommandLine still takes the words after it as file
      // names.
      kept += arguments.mid(i);
      break;
    }
    // Qt reads "--style" as "-style".
    const QString option = word.startsWith(QLatin1String("--")) ? word.mid(2)
                           : word.startsWith(QLatin1Char('-'))  ? word.mid(1)
                                                                : QString();
    // `option` is empty for a plain word and for a lone "-"; both fail the two tests below and are
    // kept.
    const qsizetype equals = option.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? option : option.left(equals);
    if (!name.isEmpty() && withValue.contains(name)) {
      // `-style=fusion` is one word and `-style fusion` two. If the value is missing, the extra
      // step just ends the loop.
      if (equals < 0) ++i;  // the value is the next word
      continue;
    }
    // Compared whole, "=" included, so `-reverse=1` is not dropped here.
    if (!option.isEmpty() && flags.contains(option)) continue;
    kept += word;
  }
  return kept;
}

QStringList ArgumentsOf(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace karvel::app
