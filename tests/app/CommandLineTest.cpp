// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's command line, read as the program reads it.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "savefile/Settings.h"

namespace karvel::app {
namespace {

using Action = CommandLine::Action;

// Feeds argument lists to the command line reader and checks the action, file, sheet and text that
// come back. Read puts a program path in front, as argv has it, so the cases list only what the
// user types. Refusals are compared as whole texts, put together from a first line of their own,
// the shared usage line and a hint. The last test instead checks the argument list that
// WithoutQtOptions leaves.
CommandLine Read(QStringList arguments) {
  arguments.prepend(QStringLiteral("/usr/local/bin/karvel16"));
  return ReadCommandLine(arguments);
}

// Both the help and the refusals carry this line, so a new option in the usage must be added here
// once.
const QString kUsage =
    QStringLiteral("Usage: karvel16 [--help] [--version] [--sheet OUT] [--] [FILE]\n");

TEST(CommandLine, NamesTheFileToOpen) {
  struct Case {
    QStringList arguments;
    QString file;
  };
  // No argument at all still means Run, with an empty file. After the first "--" everything is a
  // name, even "--help" or a second "--"; a lone "-" is a name as well.
  const Case cases[] = {
      {{}, QString()},
      {{QStringLiteral("hero.svg")}, QStringLiteral("hero.svg")},
      {{QStringLiteral("/tmp/a b/hero.svg")}, QStringLiteral("/tmp/a b/hero.svg")},
      {{QStringLiteral("--"), QStringLiteral("-hero.svg")}, QStringLiteral("-hero.svg")},
      {{QStringLiteral("--"), QStringLiteral("--help")}, QStringLiteral("--help")},
      {{QStringLiteral("--"), QStringLiteral("--")}, QStringLiteral("--")},
      {{QStringLiteral("-")}, QStringLiteral("-")},
      {{QStringLiteral("h\u00e9ros.svg")}, QStringLiteral("h\u00e9ros.svg")},
  };
  for (const Case& c : cases) {
    const CommandLine line = Read(c.arguments);
    EXPECT_EQ(line.action, Action::Run) << c.arguments.join(u' ').toStdString();
    EXPECT_EQ(line.file, c.file) << c.arguments.join(u' ').toStdString();
  }
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse) {
  // Built from the program's own constant, so a new version number needs no change here.
  const QString version =
      QStringLiteral("karvel16 %1\n").arg(QLatin1String(settings::ProgramVersion));
  struct Case {
    QStringList arguments;
    Action action;
  };
  // Help wins even over an unknown option before it: "--bogus -h" is no error.
  const Case cases[] = {
      {{QStringLiteral("--help")}, Action::Help},
      {{QStringLiteral("-h")}, Action::Help},
      {{QStringLiteral("hero.svg"), QStringLiteral("--help")}, Action::Help},
      {{QStringLiteral("--bogus"), QStringLiteral("-h")}, Action::Help},
      {{QStringLiteral("--version")}, Action::Version},
      {{QStringLiteral("-v"), QStringLiteral("hero.svg")}, Action::Version},
  };
  for (const Case& c : cases) {
    const CommandLine line = Read(c.arguments);
    EXPECT_EQ(line.action, c.action) << c.arguments.join(u' ').toStdString();
    // A file given beside the option is dropped, as in "-v hero.svg".
    EXPECT_TRUE(line.file.isEmpty());
    if (c.action == Action::Version) {
      EXPECT_EQ(line.text, version);
    }
  }
  const QString help = Read({QStringLiteral("--help")}).text;
  EXPECT_TRUE(help.startsWith(kUsage)) << help.toStdString();
  for (const char* option : {"-h, --help", "-v, --version", "FILE"}) {
    EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
  }
}

TEST(CommandLine, RefusesWhatItDoesNotKnowWithTheUsage) {
  const QString hint = QStringLiteral("Try 'karvel16 --help' for more information.\n");
  struct Case {
    QStringList arguments;
    QString first;
  };
  // Arguments are repeated with control characters written out, the escape as \x1b and the line
  // feed as \x0a, so they cannot act on the terminal. Of two files, the message names the second.
  const Case cases[] = {
      {{QStringLiteral("--bogus")}, QStringLiteral("karvel16: unknown option '--bogus'\n")},
      {{QStringLiteral("-x"), QStringLiteral("hero.svg")},
       QStringLiteral("karvel16: unknown option '-x'\n")},
      {{QStringLiteral("--\x1b[2J")}, QStringLiteral("karvel16: unknown option '--\\x1b[2J'\n")},
      {{QStringLiteral("a.svg"), QStringLiteral("b\nc.svg")},
       QStringLiteral("karvel16: one FILE at most (also given: 'b\\x0ac.svg')\n")},
  };
  for (const Case& c : cases) {
    const CommandLine line = Read(c.arguments);
    EXPECT_EQ(line.action, Action::BadUsage);
    EXPECT_EQ(line.text, c.first + kUsage + hint);
    EXPECT_TRUE(line.file.isEmpty());
  }
}

TEST(CommandLine, SheetNamesAFileOfAKnownKindAndTheSavefile) {
  struct Case {
    QStringList arguments;
    QString sheet;
  };
  // OUT may follow as the next argument or after "=", and the option may stand before or after
  // FILE. The ending is matched without regard to case, but the name comes back as typed:
  // "Hero.PNG" stays so.
  const Case cases[] = {
      {{QStringLiteral("--sheet"), QStringLiteral("hero.pdf"), QStringLiteral("hero.svg")},
       QStringLiteral("hero.pdf")},
      {{QStringLiteral("--sheet=Hero.PNG"), QStringLiteral("hero.svg")},
       QStringLiteral("Hero.PNG")},
      {{QStringLiteral("hero.svg"), QStringLiteral("--sheet"), QStringLiteral("a b/c.html")},
       QStringLiteral("a b/c.html")},
  };
  for (const Case& c : cases) {
    const CommandLine line = Read(c.arguments);
    EXPECT_EQ(line.action, Action::Sheet) << c.arguments.join(u' ').toStdString();
    EXPECT_EQ(line.sheet, c.sheet);
    EXPECT_EQ(line.file, QStringLiteral("hero.svg"));
  }
  const QString hint = QStringLiteral("Try 'karvel16 --help' for more information.\n");
  struct Refused {
    QStringList arguments;
    QString first;
  };
  // "pdf" is refused because it has no dot and so no ending. In the last case hero.pdf is used up
  // as OUT, which leaves no FILE.
  const Refused refused[] = {
      {{QStringLiteral("--sheet"), QStringLiteral("hero.doc"), QStringLiteral("hero.svg")},
       QStringLiteral("karvel16: --sheet: OUT must end in .pdf, .png or .html ('hero.doc')\n")},
      {{QStringLiteral("--sheet"), QStringLiteral("pdf"), QStringLiteral("hero.svg")},
       QStringLiteral("karvel16: --sheet: OUT must end in .pdf, .png or .html ('pdf')\n")},
      {{QStringLiteral("--sheet"), QStringLiteral("hero.pdf")},
       QStringLiteral("karvel16: --sheet needs the FILE to read\n")},
  };
  for (const Refused& r : refused) {
    const CommandLine line = Read(r.arguments);
    EXPECT_EQ(line.action, Action::BadUsage);
    EXPECT_EQ(line.text, r.first + kUsage + hint);
    EXPECT_TRUE(line.file.isEmpty());
  }
  // With no value after it, only the refusal is checked, not its wording.
  EXPECT_EQ(Read({QStringLiteral("--sheet")}).action, Action::BadUsage);
}

// What QApplication would take out of the line is taken out before it exists,
// Qt's way: with its value, "--" read as "-", and nothing after "--".
TEST(CommandLine, QtOptionsAreTakenOutBeforeTheApplicationExists) {
  struct Case {
    QStringList arguments;
    QStringList kept;
  };
  const QString program = QStringLiteral("karvel16");
  const QString file = QStringLiteral("hero.svg");
  // "-platform offscreen" goes with its value, "-reverse" has none, and "-style=fusion" carries
  // its own, so the argument after it is judged by itself. "-stylefusion" is no Qt option and
  // stays, as does "--bogus", for the reader to refuse.
  const Case cases[] = {
      {{QStringLiteral("-platform"), QStringLiteral("offscreen"), file}, {file}},
      {{QStringLiteral("--style"), QStringLiteral("fusion"), QStringLiteral("-reverse"), file},
       {file}},
      {{QStringLiteral("-style=fusion"), QStringLiteral("-qwindowgeometry"),
        QStringLiteral("800x600"), file},
       {file}},
      {{QStringLiteral("--bogus"), QStringLiteral("-platform"), QStringLiteral("xcb")},
       {QStringLiteral("--bogus")}},
      {{QStringLiteral("--"), QStringLiteral("-style"), QStringLiteral("fusion")},
       {QStringLiteral("--"), QStringLiteral("-style"), QStringLiteral("fusion")}},
      {{QStringLiteral("-stylefusion"), file}, {QStringLiteral("-stylefusion"), file}},
  };
  for (const Case& c : cases) {
    // The program name leads both lists, as it must be kept and never taken for an option.
    EXPECT_EQ(WithoutQtOptions(QStringList{program} + c.arguments), QStringList{program} + c.kept)
        << c.arguments.join(u' ').toStdString();
  }
}

}  // namespace
}  // namespace karvel::app
