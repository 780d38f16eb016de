// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Recover.h"

#include <ostream>

#include "cli/Cli.h"
#include "cli/CliDialogs.h"
#include "savefile/Journal.h"
#include "savefile/SaveFile.h"

namespace karvel::cli {
namespace {

// How long `recover` waits for another program's lock.
constexpr int kLockWaitMs = 5000;

// The length is compared first, because the loop indexes `before` by positions in `now`. It
// indexes `after` the same way, so a piece's two sides must be equally long.
const char* PieceWords(const JournalPiece& piece, const std::vector<uint8_t>& now) {
  if (now.size() != piece.before.size()) return "cut off (the file ends before it)";
  if (now == piece.after) return "new";
  if (now == piece.before) return "old";
  // Reached only when the bytes are neither wholly new nor wholly old. With before 1 2 and after 3
  // 4, the bytes 3 2 are a mix of both, while 3 9 holds a byte that neither side has.
  for (size_t k = 0; k < now.size(); ++k) {
    if (now[k] != piece.before[k] && now[k] != piece.after[k]) return "other bytes";
  }
  return "part new, part old";
}

// There is no default case, so a compiler can warn when a state is added without words for it.
const char* StateWords(RecordState state) {
  switch (state) {
    case RecordState::None:
      return "none";
    case RecordState::NotOurs:
      return "not used (not a record of yours)";
    case RecordState::Unreadable:
      return "unreadable";
    case RecordState::CutShort:
      return "cut short (the save had not begun to write the file)";
    case RecordState::OtherFile:
      return "of another file (the file was replaced since)";
    case RecordState::Whole:
      return "whole (the file holds all the old or all the new bytes)";
    case RecordState::Torn:
      return "unfinished (some parts hold the new bytes and some the old)";
    case RecordState::WrittenSince:
      return "no longer applies (another program wrote the file since)";
  }
  return "";
}

void Describe(const RecordLook& look, const std::string& name, std::ostream& out) {
  const std::string journal = PrintableText(JournalName(name));
  if (look.state == RecordState::None) {
    out << "no unfinished save of " << PrintableText(name) << " (there is no " << journal << ")\n";
    return;
  }
  out << journal << ": " << StateWords(look.state) << '\n';
  // Both lengths bound the loop, since a piece can be described only if its present bytes were
  // read too.
  for (size_t i = 0; i < look.journal.pieces.size() && i < look.now.size(); ++i) {
    const JournalPiece& piece = look.journal.pieces[i];
    out << "  offset " << piece.offset << ", " << piece.before.size()
        << " bytes: " << PieceWords(piece, look.now[i]) << '\n';
  }
  // Only these two states get the hint.
  if (look.state == RecordState::Torn || look.state == RecordState::Whole)
    out << "settle it: " << kProgram << " recover --finish " << PrintableText(name)
        << " (write the new bytes), or --undo (put the old ones back)\n";
}

}  // namespace

int Recover(FileAccess& files, const std::string& path, RecoverAction action, std::ostream& out,
            std::ostream& err) {
  CliDialogs boxes(err, path);
  SaveFile save(files, boxes);
  // Has to be set before OpenAndCheck, as the record is dealt with further down, by LookAtRecord
  // or SettleRecord according to the action.
  save.interruptedSave = SaveFile::InterruptedSave::Later;
  const bool report = action == RecoverAction::Report;
  if (!save.OpenAndCheck(path, report ? OpenMode::ReadOnly : OpenMode::ReadWrite))
    return ExitCannotOpen;
  if (report) {
    const RecordLook look = save.LookAtRecord();
    // The reason goes to `err` through the dialogs, while the state itself goes to `out` with the
    // rest of the report.
    if (look.state == RecordState::NotOurs || look.state == RecordState::Unreadable)
      boxes.Warning(look.state == RecordState::NotOurs
                        ? "The record " + JournalName(path) + " is not used: " + look.why
                        : "I couldn't read the record " + JournalName(path) + ": " + look.why);
    Describe(look, path, out);
    save.CloseFile();
    return ExitDone;
  }
  const SettleOutcome outcome = save.SettleRecord(
      action == RecoverAction::Finish ? Settle::Finish : Settle::PutBack, kLockWaitMs, false, true);
  // Closed before the outcome is looked at, so that each return below leaves no open file.
  save.CloseFile();
  switch (outcome) {
    // Having nothing to settle counts as success, with the same exit code as a settled record.
    case SettleOutcome::Nothing:
      out << "no unfinished save of " << PrintableText(path) << '\n';
      return ExitDone;
    case SettleOutcome::Settled:
    case SettleOutcome::Dropped:
      return ExitDone;
    // These leave the switch for the shared message and the write-failure code.
    case SettleOutcome::LeftAlone:
    case SettleOutcome::Refused:
    case SettleOutcome::Cancelled:
    case SettleOutcome::Failed:
      break;
  }
  Complain(err) << "the file " << PrintableText(path) << " was not changed\n";
  return ExitWriteFailed;
}

}  // namespace karvel::cli
