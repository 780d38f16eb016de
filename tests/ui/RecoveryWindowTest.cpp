// SPDX-License-Identifier: GPL-3.0-or-later
// The window opening a file whose last save did not finish: asked and
// settled when the file can be written, only reported when it is open for
// viewing.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QString>
#include <string>
#include <vector>

#include "fixtures/TableBuilder.h"
#include "savefile/Bytes.h"
#include "savefile/Journal.h"
#include "savefile/Messages.h"
#include "savefile/SaveFile.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"
#include "ui/FormMain.h"

namespace karvel::ui {
namespace {

using Bytes = std::vector<uint8_t>;
using Kind = RecordingDialogs::Kind;

// Plants a half-written save in files held in memory, opens a window on it and checks what the
// user is asked, what the sheet shows and what remains on disk. PlantTornSave leaves the file and
// its record side by side; the TFormMain constructor then opens the path, so the files and the
// prepared answer must be in place before the form is made.
const std::string kSave = "/saves/hero.svg";

// A file of which a save of the level (to 9) and the first attribute (to
// 25) wrote only the level, and the record of that save.
void PlantTornSave(MemoryFileAccess& files, const Bytes& original) {
  const int32_t level = fixtures::SaveBuilder::ElementOffset(BlockId::Stats, 5);
  const int32_t strength = fixtures::SaveBuilder::ElementOffset(BlockId::Attributes, 0);
  const auto four = [](int32_t v) {
    Bytes b(4);
    PutInt32(b.data(), v);
    return b;
  };
  // Takes the old bytes from the original, not from the planted file, so the later change of the
  // level cannot get into the record.
  const auto at = [&](int32_t offset) {
    return Bytes(original.begin() + offset, original.begin() + offset + 4);
  };
  files.files[kSave] = original;
  Journal j;
  // The identity is looked up by path, so the file must already be planted. A failed ASSERT leaves
  // just this helper, not the calling test.
  ASSERT_TRUE(files.IdentifyPath(kSave, j.identity));
  j.fileSize = static_cast<int64_t>(original.size());
  // Each piece holds an offset, the four bytes before the save and the four after it.
  j.pieces = {{level, at(level), four(9)}, {strength, at(strength), four(25)}};
  files.files[kSave + ".jnl"] = EncodeJournal(j);
  // Now the file is torn: the level is new, while the attribute still has its old value.
  PutInt32(files.files[kSave].data() + level, 9);
}

// Builds the pages before looking for the field. A missing field gives an empty text, which fails
// the comparison with a number.
QString Shown(TFormMain& form, const char* name) {
  form.BuildAllPages();
  const auto* edit = form.findChild<QAbstractSpinBox*>(QString::fromLatin1(name));
  return edit ? edit->text() : QString();
}

TEST(RecoveryInWindow, AnUnfinishedSaveIsAskedAboutAndSettledBeforeTheSheetIsShown) {
  const Bytes original = fixtures::CompleteSave(true).Data();
  for (const Answer answer : {Answer::FinishSave, Answer::PutBack}) {
    MemoryFileAccess files;
    PlantTornSave(files, original);
    RecordingDialogs dialogs;
    dialogs.answers = {answer};
    SaveFile file(files, dialogs);
    TFormMain form(file, dialogs, {QString::fromStdString(kSave)});
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, Kind::Question);
    EXPECT_EQ(dialogs.boxes[0].text, messages::InterruptedSave(kSave));
    // Either answer settles the matter, so the record must be gone.
    EXPECT_EQ(files.files.count(kSave + ".jnl"), 0u);
    if (answer == Answer::FinishSave) {
      EXPECT_EQ(Shown(form, "SpinEditLevel"), QStringLiteral("9"));
    } else {
      // Putting back must restore the whole file, the level already written included.
      EXPECT_EQ(files.files[kSave], original);
    }
  }
}

TEST(RecoveryInWindow, AFileOpenForViewingIsShownAsItIsAndNothingIsWritten) {
  MemoryFileAccess files;
  PlantTornSave(files, fixtures::CompleteSave(true).Data());
  files.readOnlyPaths.push_back(kSave);
  // Copies the whole set of files, the record too, so that a changed byte, a removed record or a
  // new file would be noticed.
  const auto before = files.files;
  RecordingDialogs dialogs;
  dialogs.answers = {Answer::FinishSave};
  SaveFile file(files, dialogs);
  TFormMain form(file, dialogs, {QString::fromStdString(kSave)});
  EXPECT_TRUE(file.ReadOnly());
  // The one box is a report; the prepared answer must not lead to a finished save.
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{messages::UnfinishedSaveShown(kSave, kSave + ".jnl")});
  EXPECT_EQ(files.files, before);
  // The sheet shows the 9 of the half-written file, not the old level from the record.
  EXPECT_EQ(Shown(form, "SpinEditLevel"), QStringLiteral("9"));
}

}  // namespace
}  // namespace karvel::ui
