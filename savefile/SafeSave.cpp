// Saving without writing over what was not loaded: the file's identity and
// loaded bytes kept at load, the check and the lock before every write, the
// read-back after it, and the backup copy.
#include <algorithm>
#include <memory>

#include "savefile/Messages.h"
#include "savefile/SaveFile.h"

namespace karvel {

namespace {

// The backup copies the file in pieces of this size.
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
      const int64_t from = std::max(piece.offset, later.offset);
      const int64_t to = std::min(piece.offset + piece.size, later.offset + later.size);
      if (!written[j] || from >= to) continue;
      std::copy(later.bytes + (from - later.offset), later.bytes + (to - later.offset),
                expected[i].begin() + (from - piece.offset));
    }
  }
  return expected;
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

bool SaveFile::PathStillOpen() {
  FileIdentity now;
  return identityKnown_ && files_.IdentifyPath(SaveFileName, now) && now == identity_;
}

DiskState SaveFile::CheckDisk() {
  DiskError.clear();
  if (!identityKnown_) {
    DiskError = "The file's identity could not be read when it was opened";
    return DiskState::Unchecked;
  }
  FileIdentity now;
  if (!files_.IdentifyPath(SaveFileName, now)) {
    return DiskState::Deleted;
  }
  if (now != identity_) return DiskState::Replaced;
  int64_t size = 0;
  if (!files_.Identify(SaveFileHandle, now, size)) {
    DiskError = files_.LastError();
    return DiskState::Unchecked;
  }
  std::vector<uint8_t> onDisk;
  for (const LoadedPiece& piece : loaded_) {
    const auto n = static_cast<int32_t>(piece.bytes.size());
    if (piece.offset + n > size) return DiskState::Changed;
    onDisk.assign(piece.bytes.size(), 0);
    if (ReadAt(SaveFileHandle, piece.offset, onDisk.data(), n) != n) {
      DiskError = files_.LastError();
      return DiskState::Unchecked;
    }
    if (onDisk != piece.bytes) return DiskState::Changed;
  }
  return DiskState::AsLoaded;
}

void SaveFile::ReadBack(const std::vector<WritePiece>& plan, const std::vector<bool>& written) {
  const std::vector<std::vector<uint8_t>> expected = OnDiskAfter(plan, written);
  std::vector<uint8_t> back;
  for (size_t i = 0; i < plan.size(); ++i) {
    const WritePiece& piece = plan[i];
    if (!written[i]) continue;
    back.assign(static_cast<size_t>(piece.size), 0);
    const int32_t got = ReadAt(SaveFileHandle, piece.offset, back.data(), piece.size);
    if (got != piece.size) {
      WriteFailures.push_back(
          {std::string(piece.what), piece.offset, "reading it back failed: " + files_.LastError()});
    } else if (back != expected[i]) {
      WriteFailures.push_back(
          {std::string(piece.what), piece.offset, "the bytes read back differ from those written"});
    }
  }
}

bool SaveFile::MakeBackup() {
  BackupError.clear();
  const std::string target = BackupName();
  std::string temporary;
  const int32_t out = files_.CreateUnique(target, temporary);
  if (out < 0) {
    BackupError = files_.LastError();
    return false;
  }
  // Copy the file as it is on disk, then make the copy reach the disk before
  // it takes the backup's name: a crash leaves the old backup or the new one.
  const std::unique_ptr<uint8_t[]> chunk(new uint8_t[kCopyChunk]);
  bool ok = files_.Seek(SaveFileHandle, 0) == 0;
  while (ok) {
    const int32_t n = files_.Read(SaveFileHandle, chunk.get(), kCopyChunk);
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    ok = files_.Write(out, chunk.get(), n) == n;
  }
  ok = ok && files_.Flush(out);
  if (!ok) BackupError = files_.LastError();
  if (!files_.Close(out) && ok) {
    BackupError = files_.LastError();
    ok = false;
  }
  if (ok && !files_.Rename(temporary, target)) {
    BackupError = files_.LastError();
    ok = false;
  }
  if (!ok) files_.Remove(temporary);
  if (ok) backupMade_ = true;
  return ok;
}

bool SaveFile::Reopen() {
  const std::string name = SaveFileName;
  const int32_t old = SaveFileHandle;
  const bool wasReadOnly = ReadOnly;
  const FileIdentity oldIdentity = identity_;
  const bool oldKnown = identityKnown_;
  if (OpenAndCheck(name, wasReadOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite, true)) {
    files_.Close(old);
    return true;
  }
  SaveFileName = name;
  SaveFileHandle = old;
  ReadOnly = wasReadOnly;
  identity_ = oldIdentity;
  identityKnown_ = oldKnown;
  return false;
}

SaveOutcome SaveFile::SaveChecked(bool backup, int lockWaitMs) {
  if (ReadOnly) {
    dialogs_.Error(messages::OpenedReadOnly(SaveFileName), ErrorButton::Ok);
    return SaveOutcome::Failed;
  }
  if (!files_.Lock(SaveFileHandle, lockWaitMs)) {
    dialogs_.Error(messages::LockFailed(SaveFileName, files_.LastError()), ErrorButton::Ok);
    return SaveOutcome::Failed;
  }
  const LockHold hold(files_, SaveFileHandle);
  const DiskState state = CheckDisk();
  switch (state) {
    case DiskState::AsLoaded:
      break;
    case DiskState::Changed: {
      const Answer a = dialogs_.Ask(messages::ChangedOnDisk(SaveFileName),
                                    {Answer::Overwrite, Answer::Reload, Answer::Cancel},
                                    Answer::Cancel);
      if (a == Answer::Reload) return SaveOutcome::ReloadWanted;
      if (a != Answer::Overwrite) return SaveOutcome::Cancelled;
      break;
    }
    case DiskState::Replaced:
    case DiskState::Deleted: {
      // Reload is offered only while the path names a file.
      const bool exists = state == DiskState::Replaced;
      std::vector<Answer> buttons;
      if (exists) buttons.push_back(Answer::Reload);
      buttons.push_back(Answer::Cancel);
      const Answer a = dialogs_.Ask(
          exists ? messages::ReplacedOnDisk(SaveFileName) : messages::DeletedFromDisk(SaveFileName),
          buttons, Answer::Cancel);
      return a == Answer::Reload ? SaveOutcome::ReloadWanted : SaveOutcome::Cancelled;
    }
    case DiskState::Unchecked:
      dialogs_.Error(messages::CheckFailed(SaveFileName, DiskError), ErrorButton::Ok);
      return SaveOutcome::Failed;
  }
  if (backup && !backupMade_ && !MakeBackup()) {
    const Answer a =
        dialogs_.Ask(messages::BackupFailed(BackupName(), BackupError),
                     {Answer::SaveWithoutBackup, Answer::Cancel}, Answer::Cancel);
    if (a != Answer::SaveWithoutBackup) return SaveOutcome::Cancelled;
  }
  if (!WriteAllBlocks()) return SaveOutcome::Failed;
  RememberLoaded(false);
  return SaveOutcome::Saved;
}

}  // namespace karvel
