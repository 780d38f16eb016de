// SPDX-License-Identifier: GPL-3.0-or-later
// Saving without writing over what was not loaded: the file's identity and
// loaded bytes kept at load; the lock, the backup and the check at the last
// moment before a save writes only the pieces that changed; the record of
// those pieces beside the file while they are written; the checks after.
#include <algorithm>
#include <memory>

#include "savefile/Journal.h"
#include "savefile/Messages.h"
#include "savefile/SaveFile.h"

namespace karvel {

namespace {

// Whole files are copied in pieces of this size.
constexpr int32_t kCopyChunk = 1 << 16;

// Releases the lock however the save ends.
class LockHold {
 public:
  LockHold(FileAccess& files, int32_t handle) : files_(files), handle_(handle) {}
  ~LockHold() { files_.Unlock(handle_); }
  LockHold(const LockHold&) = delete;
  LockHold& operator=(const LockHold&) = delete;

 private:
  FileAccess& files_;
  int32_t handle_;
};

bool Overlap(const WritePiece& a, const WritePiece& b) {
  return std::max(a.offset, b.offset) < std::min(a.offset + a.size, b.offset + b.size);
}

// What each piece reads back as once the pieces marked in `written` went
// out in order: its own bytes, except where a later written piece overlaps
// it (only a malformed file places pieces so), which wins there.
std::vector<std::vector<uint8_t>> OnDiskAfter(const std::vector<WritePiece>& plan,
                                              const std::vector<bool>& written) {
  std::vector<std::vector<uint8_t>> expected(plan.size());
  for (size_t i = 0; i < plan.size(); ++i) {
    const WritePiece& piece = plan[i];
    if (!written[i]) continue;
    expected[i].assign(piece.bytes, piece.bytes + piece.size);
    for (size_t j = i + 1; j < plan.size(); ++j) {
      const WritePiece& later = plan[j];
      if (!written[j] || !Overlap(piece, later)) continue;
      const int64_t from = std::max(piece.offset, later.offset);
      const int64_t to = std::min(piece.offset + piece.size, later.offset + later.size);
      std::copy(later.bytes + (from - later.offset), later.bytes + (to - later.offset),
                expected[i].begin() + (from - piece.offset));
    }
  }
  return expected;
}

std::vector<bool> Marked(size_t count, const std::vector<size_t>& pieces) {
  std::vector<bool> marks(count, false);
  for (const size_t i : pieces) marks[i] = true;
  return marks;
}

// A file written whole and renamed into place is first made under this name
// beside it: the target's name with its last character changed, so that a
// name that fits its folder fits as a temporary too.
std::string TemporaryName(const std::string& target) {
  std::string name = target;
  name.back() = name.back() == '~' ? '#' : '~';
  return name;
}

}  // namespace

void SaveFile::RememberLoaded(bool newLoad) {
  const std::vector<WritePiece> plan = WritePlan();
  std::vector<bool> whole;
  for (const WritePiece& piece : plan) whole.push_back(piece.bytes != nullptr);
  std::vector<std::vector<uint8_t>> bytes = OnDiskAfter(plan, whole);
  loaded_.clear();
  for (size_t i = 0; i < plan.size(); ++i) {
    if (whole[i]) loaded_.push_back({plan[i].offset, std::move(bytes[i])});
  }
  if (newLoad) backupMade_ = false;
}

const std::vector<uint8_t>* SaveFile::LoadedBytes(const WritePiece& piece) const {
  for (const LoadedPiece& loaded : loaded_) {
    if (loaded.offset == piece.offset && loaded.bytes.size() == static_cast<size_t>(piece.size))
      return &loaded.bytes;
  }
  return nullptr;
}

std::vector<size_t> SaveFile::ChangedPieces(const std::vector<WritePiece>& plan) const {
  std::vector<bool> chosen(plan.size(), false);
  for (size_t i = 0; i < plan.size(); ++i) {
    const WritePiece& piece = plan[i];
    const std::vector<uint8_t>* loaded = LoadedBytes(piece);
    // A piece that cannot go back, or of which nothing is known, is tried
    // and reported by the write.
    chosen[i] = chosen[i] || piece.bytes == nullptr || loaded == nullptr ||
                !std::equal(loaded->begin(), loaded->end(), piece.bytes);
    // A later piece over the same bytes goes out after it, as it always has.
    if (!chosen[i]) continue;
    for (size_t j = i + 1; j < plan.size(); ++j) {
      if (plan[j].bytes && piece.bytes && Overlap(piece, plan[j])) chosen[j] = true;
    }
  }
  std::vector<size_t> pieces;
  for (size_t i = 0; i < plan.size(); ++i) {
    if (chosen[i]) pieces.push_back(i);
  }
  return pieces;
}

bool SaveFile::PathStillOpen() {
  FileIdentity now;
  return identityKnown_ && files_.IdentifyPath(name_, now) && now == identity_;
}

DiskState SaveFile::CheckDisk() {
  diskError_.clear();
  if (!identityKnown_) {
    diskError_ = "The file's identity could not be read when it was opened";
    return DiskState::Unchecked;
  }
  FileIdentity now;
  if (!files_.IdentifyPath(name_, now)) {
    return DiskState::Deleted;
  }
  if (now != identity_) return DiskState::Replaced;
  int64_t size = 0;
  if (!files_.Identify(handle_, now, size)) {
    diskError_ = files_.LastError();
    return DiskState::Unchecked;
  }
  std::vector<uint8_t> onDisk;
  for (const LoadedPiece& piece : loaded_) {
    const auto n = static_cast<int32_t>(piece.bytes.size());
    if (piece.offset + n > size) return DiskState::Changed;
    onDisk.assign(piece.bytes.size(), 0);
    if (ReadAt(handle_, piece.offset, onDisk.data(), n) != n) {
      diskError_ = files_.LastError();
      return DiskState::Unchecked;
    }
    if (onDisk != piece.bytes) return DiskState::Changed;
  }
  return DiskState::AsLoaded;
}

void SaveFile::ReadBack(const std::vector<WritePiece>& plan, const std::vector<bool>& attempted,
                        const std::vector<bool>& written) {
  const std::vector<std::vector<uint8_t>> expected = OnDiskAfter(plan, written);
  // What this save wrote is the file's now, also where it failed half-way:
  // the next save checks against that, not against the bytes before.
  const auto keep = [this](const WritePiece& piece, std::vector<uint8_t> bytes) {
    for (LoadedPiece& loaded : loaded_) {
      if (loaded.offset == piece.offset && loaded.bytes.size() == bytes.size())
        loaded.bytes = bytes;
    }
  };
  for (size_t i = 0; i < plan.size(); ++i) {
    const WritePiece& piece = plan[i];
    bool touched = attempted[i];
    for (size_t j = 0; j < plan.size() && !touched; ++j)
      touched = attempted[j] && plan[j].bytes && piece.bytes && Overlap(piece, plan[j]);
    if (!touched || piece.bytes == nullptr) continue;
    std::vector<uint8_t> back(static_cast<size_t>(piece.size), 0);
    const int32_t got = ReadAt(handle_, piece.offset, back.data(), piece.size);
    if (got == piece.size) keep(piece, back);
    if (!written[i]) continue;
    if (got != piece.size) {
      writeFailures_.push_back(
          {std::string(piece.what), piece.offset, messages::ReadBackFailed(files_.LastError())});
    } else if (back != expected[i]) {
      writeFailures_.push_back(
          {std::string(piece.what), piece.offset, messages::ReadBackDiffers()});
    }
  }
}

bool SaveFile::CopyFileTo(int32_t out, const std::vector<WritePiece>* plan,
                          const std::vector<size_t>* pieces) {
  const std::unique_ptr<uint8_t[]> chunk(new uint8_t[kCopyChunk]);
  if (files_.Seek(handle_, 0) != 0) return false;
  int64_t size = 0;
  for (;;) {
    const int32_t n = files_.Read(handle_, chunk.get(), kCopyChunk);
    if (n < 0) return false;
    if (n == 0) break;
    if (files_.Write(out, chunk.get(), n) != n) return false;
    size += n;
  }
  if (!plan) return true;
  const std::vector<std::vector<uint8_t>> bytes = OnDiskAfter(*plan, Marked(plan->size(), *pieces));
  for (const size_t i : *pieces) {
    const WritePiece& piece = (*plan)[i];
    if (!piece.bytes || piece.offset + piece.size > size) {
      backupError_ = messages::PiecePastEnd(piece.what);
      return false;
    }
    if (files_.Seek(out, piece.offset) != piece.offset ||
        files_.Write(out, bytes[i].data(), piece.size) != piece.size)
      return false;
  }
  return true;
}

bool SaveFile::WriteWhole(const std::string& target, const std::vector<WritePiece>* plan,
                          const std::vector<size_t>* pieces, std::string& reason, bool asSource) {
  reason.clear();
  const std::string temporary = TemporaryName(target);
  // One left by a save that was stopped half-way; a file of that name that
  // is not ours stays, and the copy fails.
  if (OursToRemove(temporary)) files_.Remove(temporary);
  const int32_t out = files_.CreateNew(temporary);
  if (out < 0) {
    reason = files_.LastError();
    return false;
  }
  // The copy reaches the disk before it takes its name: a crash leaves the
  // old file of that name or the new one, never a part of one.
  backupError_.clear();
  bool ok = CopyFileTo(out, plan, pieces) && (!asSource || files_.MatchOwnership(handle_, out)) &&
            files_.Flush(out);
  if (!ok) reason = backupError_.empty() ? files_.LastError() : backupError_;
  if (!files_.Close(out) && ok) {
    reason = files_.LastError();
    ok = false;
  }
  if (ok && !files_.Rename(temporary, target)) {
    reason = files_.LastError();
    ok = false;
  }
  if (!ok) {
    files_.Remove(temporary);
    return false;
  }
  if (!files_.FlushFolder(target)) {
    reason = files_.LastError();
    return false;
  }
  return true;
}

bool SaveFile::MakeBackup() {
  std::string reason;
  const bool ok = WriteWhole(BackupName(), nullptr, nullptr, reason);
  backupError_ = reason;
  if (ok) backupMade_ = true;
  return ok;
}

bool SaveFile::TakeImagesOf(const SaveFile& other, std::string& why) {
  for (size_t t = 0; t < tables_.size(); ++t) {
    const Table& mine = tables_[t];
    const Table& theirs = other.tables_[t];
    if (!mine.Loaded || !theirs.Loaded) continue;
    if (mine.offset != theirs.offset || mine.bytes.size() != theirs.bytes.size()) {
      why = messages::PieceElsewhereInBackup(LayoutOf(static_cast<TableId>(t)).name);
      return false;
    }
  }
  for (size_t b = 0; b < blocks_.size(); ++b) {
    if (blocks_[b].Loaded && other.blocks_[b].Loaded) blocks_[b].image = other.blocks_[b].image;
  }
  for (size_t t = 0; t < tables_.size(); ++t) {
    if (tables_[t].Loaded && other.tables_[t].Loaded) tables_[t].bytes = other.tables_[t].bytes;
  }
  return true;
}

bool SaveFile::OwnBackup() {
  FileIdentity backup;
  return identityKnown_ && files_.IdentifyPath(BackupName(), backup) && backup == identity_;
}

bool SaveFile::SaveAs(const std::string& target, std::string& reason, bool ask) {
  FileIdentity there;
  if (target.empty() ||
      (identityKnown_ && files_.IdentifyPath(target, there) && there == identity_)) {
    reason = messages::IsTheOpenFile();
  } else {
    const std::vector<WritePiece> plan = WritePlan();
    const std::vector<size_t> pieces = ChangedPieces(plan);
    // A new file of the player's: not a copy of a read-only file's mode.
    if (WriteWhole(target, &plan, &pieces, reason, false)) return true;
  }
  if (ask)
    dialogs_.Error(messages::SaveFailed(target, {{"the file", -1, reason}}), ErrorButton::Ok);
  return false;
}

bool SaveFile::WriteJournal(const std::vector<WritePiece>& plan, const std::vector<size_t>& pieces,
                            const std::vector<std::vector<uint8_t>>& before, int64_t fileSize,
                            std::string& reason) {
  Journal journal;
  journal.identity = identity_;
  journal.fileSize = fileSize;
  const std::vector<std::vector<uint8_t>> after = OnDiskAfter(plan, Marked(plan.size(), pieces));
  for (size_t k = 0; k < pieces.size(); ++k) {
    const size_t i = pieces[k];
    if (!plan[i].bytes || before[k].size() != after[i].size()) continue;
    journal.pieces.push_back({plan[i].offset, before[k], after[i]});
  }
  const std::vector<uint8_t> bytes = EncodeJournal(journal);
  // A record left there was settled under this lock before the save began,
  // or it is not ours: then it stays, and so does the file.
  const std::string name = JournalName(name_);
  const int32_t out = files_.CreateNew(name);
  if (out < 0) {
    reason = files_.LastError();
    return false;
  }
  int64_t empty = 0;
  bool ok = files_.Identify(out, ownRecord_, empty);
  for (size_t at = 0; ok && at < bytes.size(); at += kCopyChunk) {
    const auto n = static_cast<int32_t>(std::min<size_t>(kCopyChunk, bytes.size() - at));
    ok = files_.Write(out, bytes.data() + at, n) == n;
  }
  ok = ok && files_.Flush(out);
  if (!ok) reason = files_.LastError();
  if (!files_.Close(out) && ok) {
    reason = files_.LastError();
    ok = false;
  }
  if (ok && !files_.FlushFolder(name)) {
    reason = files_.LastError();
    ok = false;
  }
  if (!ok) files_.Remove(name);
  return ok;
}

bool SaveFile::PutBackPieces(const std::vector<WritePiece>& plan, const std::vector<size_t>& pieces,
                             const std::vector<std::vector<uint8_t>>& before,
                             const std::vector<bool>& attempted) {
  writeLimit_ = -1;
  bool ok = true;
  for (size_t k = 0; k < pieces.size(); ++k) {
    const size_t i = pieces[k];
    if (!attempted[i] || before[k].size() != static_cast<size_t>(plan[i].size)) continue;
    const auto n = static_cast<int32_t>(before[k].size());
    ok = ok && files_.Seek(handle_, plan[i].offset) == plan[i].offset &&
         files_.Write(handle_, before[k].data(), n) == n;
  }
  ok = ok && files_.Flush(handle_);
  for (size_t k = 0; ok && k < pieces.size(); ++k) {
    const size_t i = pieces[k];
    if (!attempted[i] || before[k].size() != static_cast<size_t>(plan[i].size)) continue;
    std::vector<uint8_t> back(before[k].size(), 0);
    const auto n = static_cast<int32_t>(back.size());
    ok = ReadAt(handle_, plan[i].offset, back.data(), n) == n && back == before[k];
  }
  if (!ok) return false;
  // The file holds again what it held before the save.
  for (size_t k = 0; k < pieces.size(); ++k) {
    for (LoadedPiece& loaded : loaded_) {
      if (loaded.offset == plan[pieces[k]].offset && loaded.bytes.size() == before[k].size())
        loaded.bytes = before[k];
    }
  }
  return true;
}

bool SaveFile::Reopen(const std::string& name, OpenMode mode) {
  const std::string oldName = name_;
  const int32_t old = handle_;
  const bool wasReadOnly = readOnly_;
  const FileIdentity oldIdentity = identity_;
  const bool oldKnown = identityKnown_;
  if (OpenAndCheck(name, mode, true)) {
    files_.Close(old);
    return true;
  }
  name_ = oldName;
  handle_ = old;
  readOnly_ = wasReadOnly;
  identity_ = oldIdentity;
  identityKnown_ = oldKnown;
  return false;
}

SaveReport SaveFile::Save(const SaveOptions& options) {
  SaveReport report;
  if (readOnly_) {
    report.outcome = SaveOutcome::Failed;
    report.problem = SaveProblem::ReadOnly;
    if (options.ask) dialogs_.Error(messages::OpenedReadOnly(name_), ErrorButton::Ok);
    return report;
  }
  if (options.lockHeld) return SaveLocked(options);
  if (!files_.Lock(handle_, options.lockWaitMs)) {
    report.outcome = SaveOutcome::Failed;
    report.problem = SaveProblem::Locked;
    report.reason = files_.LastError();
    if (options.ask) dialogs_.Error(messages::LockFailed(name_, report.reason), ErrorButton::Ok);
    return report;
  }
  const LockHold hold(files_, handle_);
  return SaveLocked(options);
}

SaveReport SaveFile::SaveLocked(const SaveOptions& options) {
  SaveReport report;
  writeFailures_.clear();
  const auto stop = [&](SaveOutcome outcome, SaveProblem problem, const std::string& text) {
    report.outcome = outcome;
    report.problem = problem;
    if (options.ask && !text.empty()) dialogs_.Error(text, ErrorButton::Ok);
    return report;
  };
  // A save of this file that another program (or this one) did not finish
  // is settled first, under this lock.
  const SettleOutcome settled =
      options.lockHeld ? SettleOutcome::Nothing
                       : SettleRecord(options.ask ? Settle::Ask : Settle::Finish, 0, true);
  if (settled == SettleOutcome::Cancelled) {
    report.outcome = SaveOutcome::Cancelled;
    return report;
  }
  if (settled == SettleOutcome::Failed) {
    report.outcome = SaveOutcome::Failed;
    report.problem = SaveProblem::JournalFailed;
    return report;
  }
  const std::vector<WritePiece> plan = WritePlan();
  const std::vector<size_t> pieces = ChangedPieces(plan);
  if (pieces.empty()) return report;

  // Where the path leads: only into the file that was loaded.
  const auto whereNow = [&]() -> SaveProblem {
    FileIdentity now;
    if (!identityKnown_) {
      report.reason = "The file's identity could not be read when it was opened";
      return SaveProblem::Unchecked;
    }
    if (!files_.IdentifyPath(name_, now)) return SaveProblem::Deleted;
    return now == identity_ ? SaveProblem::None : SaveProblem::Replaced;
  };
  const auto notThere = [&](SaveProblem problem) {
    if (problem == SaveProblem::Unchecked)
      return stop(SaveOutcome::Failed, problem, messages::CheckFailed(name_, report.reason));
    report.problem = problem;
    report.outcome = SaveOutcome::Cancelled;
    if (!options.ask) return report;
    const bool exists = problem == SaveProblem::Replaced;
    std::vector<Answer> buttons;
    if (exists) buttons.push_back(Answer::Reload);
    buttons.push_back(Answer::SaveAs);
    buttons.push_back(Answer::Cancel);
    const Answer a =
        dialogs_.Ask(exists ? messages::ReplacedOnDisk(name_) : messages::DeletedFromDisk(name_),
                     buttons, Answer::Cancel);
    if (a == Answer::Reload) report.outcome = SaveOutcome::ReloadWanted;
    if (a == Answer::SaveAs) report.outcome = SaveOutcome::SaveAsWanted;
    return report;
  };
  // The copy of the file as it is now, before anything is written.
  const auto backUp = [&]() -> bool {
    if (OwnBackup()) {
      stop(SaveOutcome::Failed, SaveProblem::OwnBackup, messages::OwnBackup(name_, BackupName()));
      return false;
    }
    if (MakeBackup()) return true;
    report.reason = backupError_;
    if (options.ask && dialogs_.Ask(messages::BackupFailed(BackupName(), backupError_),
                                    {Answer::SaveWithoutBackup, Answer::Cancel},
                                    Answer::Cancel) == Answer::SaveWithoutBackup)
      return true;
    report.outcome = options.ask ? SaveOutcome::Cancelled : SaveOutcome::Failed;
    report.problem = SaveProblem::BackupFailed;
    return false;
  };

  if (const SaveProblem where = whereNow(); where != SaveProblem::None) return notThere(where);
  // A backup counts once the save it was made for has begun to write: one
  // made for a save that then wrote nothing is made again next time, from
  // the file as it is then.
  struct BackupFor {
    bool& made;
    bool writing = false;
    ~BackupFor() {
      if (!writing) made = false;
    }
  } backupFor{backupMade_, backupMade_};
  const bool backupDue = options.backup && (!backupMade_ || options.freshBackup);
  if (backupDue && !backUp()) return report;

  // What each piece to be written must hold: what was loaded, or, once the
  // player chose to overwrite another program's change, what it holds then.
  std::vector<std::vector<uint8_t>> expected(pieces.size());
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (const std::vector<uint8_t>* loaded = LoadedBytes(plan[pieces[k]])) expected[k] = *loaded;
  }
  int64_t size = 0;
  std::vector<std::vector<uint8_t>> before(pieces.size());
  // Reads what the pieces hold now; `changed` when that is not `expected`.
  const auto readBefore = [&](bool& changed) -> bool {
    FileIdentity id;
    if (!files_.Identify(handle_, id, size)) return false;
    changed = false;
    for (size_t k = 0; k < pieces.size(); ++k) {
      const WritePiece& piece = plan[pieces[k]];
      if (!piece.bytes) continue;
      if (piece.offset + piece.size > size) {
        changed = true;
        before[k].clear();
        continue;
      }
      before[k].assign(static_cast<size_t>(piece.size), 0);
      if (ReadAt(handle_, piece.offset, before[k].data(), piece.size) != piece.size) return false;
      if (before[k] != expected[k]) changed = true;
    }
    return true;
  };
  const auto uncheckable = [&] {
    report.reason = files_.LastError();
    return stop(SaveOutcome::Failed, SaveProblem::Unchecked,
                messages::CheckFailed(name_, report.reason));
  };
  // The record of what is about to change: a save stopped half-way is
  // finished (or put back) at the next settle. One piece needs none.
  const std::string journal = JournalName(name_);
  const bool journaled = pieces.size() > 1;
  const auto dropRecord = [&] {
    if (journaled) RemoveRecord(journal, ownRecord_);
  };
  // The last moment comes after the record reached the disk, right before
  // the first write: a change made by another program before then is seen.
  for (int round = 0;; ++round) {
    // (Looked at just now when no backup came between.)
    if (const SaveProblem where = round == 0 && !backupDue ? SaveProblem::None : whereNow();
        where != SaveProblem::None)
      return notThere(where);
    bool changed = false;
    if (!readBefore(changed)) return uncheckable();
    if (changed) {
      report.problem = SaveProblem::Changed;
      report.outcome = SaveOutcome::Cancelled;
      if (!options.ask || round > 3) return report;
      const Answer a =
          dialogs_.Ask(messages::ChangedOnDisk(name_),
                       {Answer::Overwrite, Answer::Reload, Answer::Cancel}, Answer::Cancel);
      if (a == Answer::Reload) report.outcome = SaveOutcome::ReloadWanted;
      if (a != Answer::Overwrite) return report;
      report = {};
      // The other program's version is kept before it is written over.
      if (!backUp()) return report;
      if (!readBefore(changed)) return uncheckable();
      expected = before;
    }
    if (!journaled) break;
    if (!WriteJournal(plan, pieces, before, size, report.reason))
      return stop(SaveOutcome::Failed, SaveProblem::JournalFailed,
                  messages::JournalFailed(journal, report.reason));
    if (!readBefore(changed)) {
      dropRecord();
      return uncheckable();
    }
    if (!changed) break;
    // Written meanwhile: the record is of bytes no longer there.
    dropRecord();
  }

  backupFor.writing = true;
  const int32_t h = handle_;
  const int64_t checkedSize = size;
  std::vector<bool> attempted(plan.size(), false);
  std::vector<bool> written(plan.size(), false);
  // No write may make the file longer: what lies past its end now is not
  // the file that was loaded. The size was just read; after each write it
  // is read again.
  int64_t sizeNow = checkedSize;
  for (const size_t i : pieces) {
    const WritePiece& piece = plan[i];
    writeLimit_ = std::min(sizeNow, checkedSize);
    attempted[i] = piece.bytes != nullptr;
    written[i] = WritePieceAt(h, piece);
    FileIdentity id;
    int64_t now = 0;
    const bool known = files_.Identify(h, id, now);
    sizeNow = known ? now : 0;
    if (written[i] && known && now < checkedSize && now <= piece.offset + piece.size) {
      // The file was cut short between the look at its size and the write,
      // and this write made it grow again: it goes back to where the other
      // program's data ends.
      const int64_t hole = files_.FirstHole(h);
      files_.Truncate(h, hole >= 0 ? std::min(hole, piece.offset) : piece.offset);
      written[i] = false;
      writeFailures_.push_back({std::string(piece.what), piece.offset, messages::LiesPastEnd()});
    }
  }
  writeLimit_ = -1;
  if (!files_.Flush(h)) {
    writeFailures_.push_back({"the file's data to the disk", -1, files_.LastError()});
  }
  ReadBack(plan, attempted, written);

  // And after: the path still names this file, and it is no shorter.
  const SaveProblem where = whereNow();
  FileIdentity id;
  int64_t after = 0;
  if (where == SaveProblem::Deleted) {
    report.problem = SaveProblem::DeletedDuring;
  } else if (where == SaveProblem::Replaced) {
    report.problem = SaveProblem::ReplacedDuring;
  } else if (files_.Identify(h, id, after) && after < checkedSize) {
    report.problem = SaveProblem::ShortenedDuring;
  }

  for (size_t i = 0; i < plan.size(); ++i) {
    if (!written[i]) continue;
    const std::string what(plan[i].what);
    const bool failed = std::any_of(writeFailures_.begin(), writeFailures_.end(),
                                    [&](const WriteFailure& f) { return f.what == what; });
    if (!failed &&
        std::find(report.written.begin(), report.written.end(), what) == report.written.end())
      report.written.push_back(what);
  }
  report.failures = writeFailures_;
  if (report.problem == SaveProblem::None && writeFailures_.empty()) {
    dropRecord();
    return report;
  }
  if (report.problem == SaveProblem::None) {
    report.problem = SaveProblem::WriteFailed;
    // The way back: what was written goes back as it was. Only a file that
    // is whole again loses its record; else the record stays (or, for one
    // piece, is made now) for the next settle.
    if (PutBackPieces(plan, pieces, before, attempted)) {
      report.putBack = true;
      report.written.clear();
      dropRecord();
    } else {
      std::string ignored;
      report.recordKept = journaled || WriteJournal(plan, pieces, before, checkedSize, ignored);
    }
  } else {
    // Another program replaced, deleted or shortened the file meanwhile:
    // the file is theirs now, and the record no longer applies.
    dropRecord();
  }
  report.outcome = SaveOutcome::Failed;
  if (options.ask) {
    std::string text = report.problem == SaveProblem::WriteFailed
                           ? messages::SaveFailed(name_, writeFailures_, report.written)
                           : messages::ChangedDuringSave(name_, report.problem);
    if (report.putBack) text += "\r\n\r\n" + messages::SavePutBack();
    if (report.recordKept) text += "\r\n\r\n" + messages::SaveRecordKept(journal);
    dialogs_.Error(text, ErrorButton::Ok);
  }
  return report;
}

}  // namespace karvel
