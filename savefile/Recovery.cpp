// SPDX-License-Identifier: GPL-3.0-or-later
// The record of a save that did not finish: looked at without writing,
// trusted only when it is ours and of this file, and settled only under the
// file's lock, from a look taken under it, through the handle that was
// checked when the file was opened.
#include <algorithm>
#include <memory>

#include "savefile/Journal.h"
#include "savefile/Messages.h"
#include "savefile/SaveFile.h"

namespace karvel {

namespace {

// A record is never larger than this, whatever the file.
constexpr int64_t kMaxRecordBytes = int64_t{1} << 28;
// A record holds each piece twice with a few numbers: it is never larger
// than twice its file and this much.
constexpr int64_t kRecordOverhead = 1 << 20;
// A save writes its pieces within moments of its record; a file written
// later than this after the record was written by someone else since.
constexpr int64_t kSaveTakesNs = int64_t{5} * 1000 * 1000 * 1000;
// How often a question is asked again because the file moved meanwhile.
constexpr int kAskRounds = 3;

// Closes a handle however the look ends.
class HandleHold {
 public:
  HandleHold(FileAccess& files, int32_t handle) : files_(files), handle_(handle) {}
  ~HandleHold() {
    if (handle_ >= 0) files_.Close(handle_);
  }
  HandleHold(const HandleHold&) = delete;
  HandleHold& operator=(const HandleHold&) = delete;

 private:
  FileAccess& files_;
  int32_t handle_;
};

}  // namespace

bool SaveFile::OursToRemove(const std::string& path) {
  const int32_t h = files_.OpenNoFollow(path);
  if (h < 0) return false;
  FileStatus status;
  const bool ours =
      files_.Status(h, status) && status.regular && status.links == 1 && status.ownedByUser;
  files_.Close(h);
  return ours;
}

RecordLook SaveFile::LookAtRecord() {
  RecordLook look;
  if (!IsOpen()) return look;
  const std::string name = JournalName(name_);
  const int32_t in = files_.OpenNoFollow(name);
  if (in < 0) {
    // A link there is no record of ours; anything else that cannot be
    // opened is left as it is, with the reason.
    if (in == FileAccess::kSymbolicLink) {
      look.state = RecordState::NotOurs;
      look.why = messages::RecordNotRegular();
    } else if (in != FileAccess::kNoFile) {
      look.state = RecordState::Unreadable;
      look.why = files_.LastError();
    }
    return look;
  }
  const HandleHold hold(files_, in);
  FileStatus record;
  FileStatus file;
  if (!files_.Status(in, record) || !files_.Status(handle_, file)) {
    look.state = RecordState::Unreadable;
    look.why = files_.LastError();
    return look;
  }
  look.identity = record.identity;
  look.state = RecordState::NotOurs;
  if (!record.regular) {
    look.why = messages::RecordNotRegular();
  } else if (record.links != 1) {
    look.why = messages::RecordManyNames();
  } else if (!record.ownedByUser) {
    look.why = messages::RecordOtherUser();
  } else if (record.othersMayWrite) {
    look.why = messages::RecordOthersMayWrite();
  } else if (record.size > std::min(kMaxRecordBytes, 2 * file.size + kRecordOverhead)) {
    look.why = messages::RecordTooLarge();
  }
  if (!look.why.empty()) return look;

  // Read whole through the handle that was checked.
  look.bytes.resize(static_cast<size_t>(record.size));
  const auto n = static_cast<int32_t>(record.size);
  uint8_t extra = 0;
  if (files_.Seek(in, 0) != 0 || files_.Read(in, look.bytes.data(), n) != n ||
      files_.Read(in, &extra, 1) != 0) {
    look.state = RecordState::Unreadable;
    look.why =
        files_.LastError().empty() ? "the record changed while it was read" : files_.LastError();
    return look;
  }
  const std::optional<Journal> journal = DecodeJournal(look.bytes);
  // A record cut short was being written when the save stopped: the file
  // was not touched yet.
  if (!journal) {
    look.state = RecordState::CutShort;
    return look;
  }
  look.journal = *journal;
  if (journal->system != kSystemIdentity) {
    look.state = RecordState::NotOurs;
    look.why = messages::RecordOtherSystem();
    return look;
  }
  if (!identityKnown_ || journal->identity != identity_ || journal->identity != file.identity) {
    look.state = RecordState::OtherFile;
    return look;
  }
  for (const JournalPiece& piece : journal->pieces) {
    std::vector<uint8_t> held(piece.before.size(), 0);
    const auto size = static_cast<int32_t>(held.size());
    const int64_t available =
        std::max<int64_t>(0, std::min<int64_t>(file.size - piece.offset, size));
    const int32_t got =
        available > 0 ? ReadAt(handle_, piece.offset, held.data(), static_cast<int32_t>(available))
                      : 0;
    if (available > 0 && got != available) {
      look.state = RecordState::Unreadable;
      look.why = files_.LastError();
      return look;
    }
    held.resize(static_cast<size_t>(got));
    look.now.push_back(std::move(held));
  }
  switch (StateOf(*journal, look.now)) {
    case JournalState::AllBefore:
    case JournalState::AllAfter:
      look.state = RecordState::Whole;
      break;
    case JournalState::Torn:
      look.state = RecordState::Torn;
      break;
    case JournalState::WrittenSince:
      look.state = RecordState::WrittenSince;
      break;
  }
  // A file of another size, or written well after the record, is another
  // program's save since.
  if (look.state == RecordState::Torn &&
      ((journal->fileSize >= 0 && journal->fileSize != file.size) ||
       file.modifiedNs > record.modifiedNs + kSaveTakesNs))
    look.state = RecordState::WrittenSince;
  return look;
}

void SaveFile::ReportRecord(const RecordLook& look) {
  const std::string journal = JournalName(name_);
  switch (look.state) {
    case RecordState::Torn:
      dialogs_.Warning(messages::UnfinishedSaveShown(name_, journal));
      break;
    case RecordState::WrittenSince:
      dialogs_.Warning(messages::WrittenSinceShown(name_, journal));
      break;
    case RecordState::NotOurs:
      dialogs_.Warning(messages::RecordNotUsed(journal, name_, look.why));
      break;
    case RecordState::Unreadable:
      dialogs_.Warning(messages::RecordUnreadable(journal, name_, look.why));
      break;
    case RecordState::None:
    case RecordState::CutShort:
    case RecordState::OtherFile:
    case RecordState::Whole:
      break;
  }
}

void SaveFile::RemoveRecord(const std::string& name, const FileIdentity& identity) {
  const int32_t h = files_.OpenNoFollow(name);
  if (h < 0) return;
  FileStatus status;
  const bool same = files_.Status(h, status) && status.identity == identity;
  files_.Close(h);
  // Gone from the folder once the file is whole; should the removal not
  // reach the disk, the next look finds a whole file and removes it again.
  if (same) files_.Remove(name);
}

std::string SaveFile::WritePieces(const Journal& journal, bool after,
                                  const std::vector<std::vector<uint8_t>>& now) {
  for (size_t i = 0; i < journal.pieces.size(); ++i) {
    const JournalPiece& piece = journal.pieces[i];
    const std::vector<uint8_t>& wanted = after ? piece.after : piece.before;
    if (now[i] == wanted) continue;
    const auto n = static_cast<int32_t>(wanted.size());
    if (files_.Seek(handle_, piece.offset) != piece.offset ||
        files_.Write(handle_, wanted.data(), n) != n)
      return files_.LastError();
  }
  if (!files_.Flush(handle_)) return files_.LastError();
  for (const JournalPiece& piece : journal.pieces) {
    const std::vector<uint8_t>& wanted = after ? piece.after : piece.before;
    std::vector<uint8_t> back(wanted.size(), 0);
    const auto n = static_cast<int32_t>(back.size());
    if (ReadAt(handle_, piece.offset, back.data(), n) != n) return files_.LastError();
    if (back != wanted) return messages::ReadBackDiffers();
  }
  return {};
}

SettleOutcome SaveFile::SettleRecord(Settle how, int lockWaitMs, bool locked, bool forced) {
  const std::string journalName = JournalName(name_);
  if (!IsOpen()) return SettleOutcome::Nothing;
  RecordLook look = LookAtRecord();
  const auto fail = [&](const std::string& reason) {
    dialogs_.Warning(messages::InterruptedSaveNotSettled(name_, reason));
    return SettleOutcome::Failed;
  };
  for (int round = 0;; ++round) {
    if (look.state == RecordState::None) return SettleOutcome::Nothing;
    if (look.state == RecordState::NotOurs || look.state == RecordState::Unreadable) {
      ReportRecord(look);
      return SettleOutcome::LeftAlone;
    }
    bool after = how != Settle::PutBack;
    bool asked = false;
    if (how == Settle::Ask && look.state == RecordState::Torn) {
      asked = true;
      const Answer a =
          dialogs_.Ask(messages::InterruptedSave(name_),
                       {Answer::FinishSave, Answer::PutBack, Answer::Cancel}, Answer::FinishSave);
      if (a != Answer::FinishSave && a != Answer::PutBack) return SettleOutcome::Cancelled;
      after = a == Answer::FinishSave;
    }
    if (readOnly_) return fail(messages::OpenedReadOnly(name_));
    // Lock, then look again: only what is seen under the lock is acted on.
    if (!locked && !files_.Lock(handle_, lockWaitMs)) return fail(files_.LastError());
    struct Unlock {
      FileAccess& files;
      int32_t handle;
      bool active;
      ~Unlock() {
        if (active) files.Unlock(handle);
      }
    } unlock{files_, handle_, !locked};
    // A look taken under a lock held all along, with no question between,
    // is fresh already.
    if (asked || !locked) {
      RecordLook fresh = LookAtRecord();
      if (!(fresh == look)) {
        look = std::move(fresh);
        if (round + 1 < kAskRounds) continue;
        return fail(messages::InterruptedSaveMoving());
      }
    }
    switch (look.state) {
      case RecordState::None:
      case RecordState::NotOurs:
      case RecordState::Unreadable:
        return SettleOutcome::Nothing;  // (seen above)
      case RecordState::CutShort:
        RemoveRecord(journalName, look.identity);
        return SettleOutcome::Nothing;
      case RecordState::OtherFile:
      case RecordState::WrittenSince:
        if (forced) {
          dialogs_.Warning(messages::WrittenSinceShown(name_, journalName));
          return SettleOutcome::Refused;
        }
        RemoveRecord(journalName, look.identity);
        dialogs_.Warning(messages::WrittenSinceSave(name_, journalName));
        return SettleOutcome::Dropped;
      case RecordState::Whole:
        if (!forced) {
          RemoveRecord(journalName, look.identity);
          return SettleOutcome::Nothing;
        }
        break;
      case RecordState::Torn:
        break;
    }
    if (const std::string problem = WritePieces(look.journal, after, look.now); !problem.empty())
      return fail(problem);
    RemoveRecord(journalName, look.identity);
    if (how != Settle::Ask)
      dialogs_.Warning(after ? messages::InterruptedSaveFinished(name_)
                             : messages::InterruptedSavePutBack(name_));
    return SettleOutcome::Settled;
  }
}

}  // namespace karvel
