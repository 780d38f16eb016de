// SPDX-License-Identifier: GPL-3.0-or-later
// Karvel-16: the editor's start.
#include <QApplication>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SheetCommand.h"
#include "savefile/FileAccess.h"
#include "savefile/SaveFile.h"
#include "savefile/SystemFiles.h"
#include "ui/FormMain.h"
#include "ui/QtDialogs.h"
#include "ui/Translate.h"

namespace {

constexpr int ExitBadUsage = 2;

// Prints `line`'s text and gives the exit status, or -1 when the window is to run.
int Answer(const karvel::app::CommandLine& line) {
  using Action = karvel::app::CommandLine::Action;
  if (line.action == Action::Run || line.action == Action::Sheet) return -1;
  std::FILE* stream = line.action == Action::BadUsage ? stderr : stdout;
  const bool written = std::fputs(qPrintable(line.text), stream) >= 0 && std::fflush(stream) == 0;
  if (line.action == Action::BadUsage) return ExitBadUsage;
  return written ? 0 : 1;
}

// The bytes of the argument that names `file`: Qt's text of a name that is no
// valid text in the locale's encoding (Latin-1 names from an old disk) has
// lost bytes, the system's own words have not.
[[maybe_unused]] std::optional<std::string> RawPath(const std::vector<std::string>& raw,
                                                    const QString& file) {
  for (auto it = raw.rbegin(); it + 1 < raw.rend(); ++it) {
    if (QFile::decodeName(QByteArray::fromStdString(*it)) == file) return *it;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // A file-size limit makes a write fail (EFBIG), reported like any other,
  // rather than ending the program half-way through a save.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  // --help, --version and usage errors need no display: the line, without
  // Qt's own options, is answered before the application connects to one.
  if (const auto early = karvel::app::ReadCommandLine(
          karvel::app::WithoutQtOptions(karvel::app::ArgumentsOf(argc, argv)));
      early.action != karvel::app::CommandLine::Action::Run) {
    if (early.action != karvel::app::CommandLine::Action::Sheet) return Answer(early);
    // The sheet is drawn without a window: off screen when there is no display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
  }

  // Qt takes its own options (-style, -reverse ...) out of the line, but does
  // not stop at "--": it sees only the words before it, so that a file
  // named like one of them stays a file name.
  const std::vector<std::string> raw(argv, argv + argc);
  int qtArgc = 1;
  while (qtArgc < argc && std::strcmp(argv[qtArgc], "--") != 0) ++qtArgc;
  const QStringList fromDashes = karvel::app::ArgumentsOf(argc, argv).mid(qtArgc);
  QApplication app(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("Karvel-16"));
  // Desktops match the window to its menu entry (and its icon) by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.karvel16"));
  // In the desktop's language, before any window or box is made.
  karvel::ui::InstallTranslations();

  // Now without the options QApplication took for itself.
  QStringList arguments = QApplication::arguments();
  arguments += fromDashes;
  const karvel::app::CommandLine line = karvel::app::ReadCommandLine(arguments);
  if (const int status = Answer(line); status >= 0) return status;
  if (line.action == karvel::app::CommandLine::Action::Sheet) {
    const auto path = RawPath(raw, line.file);
    return karvel::app::WriteSheetFromCommandLine(
        path ? *path : QFile::encodeName(line.file).toStdString(), line.sheet);
  }

  const std::unique_ptr<karvel::FileAccess> files = karvel::SystemFileAccess();
  karvel::ui::QtDialogs dialogs;
  karvel::SaveFile saveFile(*files, dialogs);

  QStringList named;
  if (!line.file.isEmpty()) named << line.file;
#ifdef _WIN32
  // Windows hands Qt the wide command line; the file layer takes its UTF-8.
  const std::optional<std::string> path =
      line.file.isEmpty() ? std::nullopt : std::optional(line.file.toStdString());
#else
  const std::optional<std::string> path =
      line.file.isEmpty() ? std::nullopt : RawPath(raw, line.file);
#endif
  karvel::ui::TFormMain form(saveFile, dialogs, named, path);
  dialogs.SetParent(&form);
  form.show();
  return app.exec();
}
