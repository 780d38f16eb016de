// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SheetCommand.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "savefile/Dialogs.h"
#include "savefile/FileAccess.h"
#include "savefile/SaveFile.h"
#include "savefile/Sheet.h"
#include "savefile/SystemFiles.h"
#include "ui/QtDialogs.h"
#include "ui/SheetPrint.h"

namespace karvel::app {
namespace {

// Loads a savefile and writes its character sheet with no window, sending messages to standard
// error. StandardErrorDialogs takes the place of the message boxes SaveFile is given, and its
// texts, like a failed write of the sheet, end in Complain.
void Complain(const QString& text) {
  std::fprintf(stderr, "karvel16: %s\n", PrintableArgument(text).toLocal8Bit().constData());
}

// The boxes of a load without a window: each text on standard error.
class StandardErrorDialogs final : public Dialogs {
 public:
  void Warning(const std::string& text) override { Say(text); }
  void Error(const std::string& text, ErrorButton) override { Say(text); }
  // Nobody is there to answer, so the question is printed and Cancel returned, whatever answers or
  // default were offered.
  Answer Ask(const std::string& text, const std::vector<Answer>&, Answer) override {
    Say(text);
    return Answer::Cancel;
  }
  void Information(const std::string& text) override { Say(text); }

 private:
  static void Say(const std::string& text) {
    // Split first, because PrintableArgument would turn a newline into \x0a. Each line gets its
    // own prefix and blank ones are skipped.
    for (const QString& line : ui::BoxText(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      Complain(line);
  }
};

}  // namespace

int WriteSheetFromCommandLine(const std::string& file, const QString& out) {
  const std::unique_ptr<FileAccess> files = SystemFileAccess();
  // Declared before `save`, as `files` is, so both are destroyed after it.
  StandardErrorDialogs boxes;
  SaveFile save(*files, boxes);
  // A save that was stopped half-way is only reported: this reads, never writes.
  save.interruptedSave = SaveFile::InterruptedSave::Report;
  if (!save.OpenAndCheck(file, OpenMode::ReadOnly)) return 1;
  if (!save.ReadEverything()) {
    save.CloseFile();
    return 1;
  }
  const CharacterSheet sheet = MakeSheet(save);
  // The sheet is already made, so the savefile need not stay open while OUT is written.
  save.CloseFile();
  if (const QString why = ui::WriteSheetFile(sheet, out, ui::LocalePaperSize()); !why.isEmpty()) {
    Complain(why);
    return 1;
  }
  return 0;
}

}  // namespace karvel::app
