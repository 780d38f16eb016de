// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the one open savefile and the operations on it. The program
// creates one SaveFile and hands it to its front end; there are no globals.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/Blocks.h"
#include "savefile/Dialogs.h"
#include "savefile/FileAccess.h"
#include "savefile/Journal.h"
#include "savefile/TableSearchScan.h"
#include "savefile/TableSizes.h"

namespace karvel {

// The memory image of one fixed-offset block and its loaded flag.
struct Block {
  std::vector<uint8_t> image;
  bool Loaded = false;

  int32_t Element(int k) const;
  void SetElement(int k, int32_t value);
};

// The memory copy of one variable-offset table, where it lies in the file
// (-1 while not located) and its loaded flag. The bytes are non-empty exactly
// while the flag is set.
struct Table {
  std::vector<uint8_t> bytes;
  int32_t offset = -1;
  bool Loaded = false;
};

// One piece of a save that did not reach the file.
struct WriteFailure {
  std::string what;  // e.g. "StatsBlock" or "SkillsTable"
  int64_t offset;
  std::string why = {};  // when known: "the bytes read back differ", the system's reason
};

// One write of a save: `size` bytes from `bytes` at file offset `offset`.
// `bytes` is null for a loaded table that cannot go back (its offset or its
// copy does not fit what was read); the save counts it as failed.
struct WritePiece {
  std::string_view what;  // the block or table, e.g. "StatsBlock"
  int64_t offset;
  const uint8_t* bytes;
  int32_t size;
};

// What the disk holds at the open file's path, against what was loaded.
enum class DiskState {
  AsLoaded,   // the same file, every loaded piece as it was read
  Changed,    // the same file, but a loaded piece holds other bytes or is gone
  Replaced,   // the path names another file now
  Deleted,    // the path names no file now
  Unchecked,  // the check itself failed (DiskError says why)
};

enum class SaveOutcome { Saved, Cancelled, ReloadWanted, SaveAsWanted, Failed };

// Why a save wrote nothing, or not all it meant to.
enum class SaveProblem {
  None,
  ReadOnly,         // the file is open for viewing only
  Locked,           // the lock could not be had
  OwnBackup,        // the path leads to its own backup
  Changed,          // a piece to be written holds other bytes than were loaded
  Replaced,         // the path names another file
  Deleted,          // the path names no file
  Unchecked,        // the check itself failed
  BackupFailed,     // the backup could not be made
  JournalFailed,    // the record of the save could not be made
  WriteFailed,      // some pieces did not reach the file (see failures)
  ReplacedDuring,   // the file was replaced while the save wrote it
  DeletedDuring,    // ... deleted while the save wrote it
  ShortenedDuring,  // ... made shorter while the save wrote it
};

struct SaveOptions {
  bool backup = false;  // make NAME.bak before the first write after a load
  int lockWaitMs = 0;   // how long to wait for another holder of the lock
  // Ask through the dialogs seam what to do about a changed, replaced or
  // deleted file and about a failed backup, and show every failure in a
  // box. Without it nothing is asked or shown: every such case ends the
  // save (Cancelled or Failed) and the report says why.
  bool ask = true;
  // Make the backup even when one was made since the load (a restore of the
  // backup keeps the file as it was in its place).
  bool freshBackup = false;
  // The caller holds the file's lock and settled any record under it (the
  // command line, from its load on): the save neither locks nor looks again.
  bool lockHeld = false;
};

struct SaveReport {
  SaveOutcome outcome = SaveOutcome::Saved;
  SaveProblem problem = SaveProblem::None;
  std::string reason;                  // the system's reason, when there is one
  std::vector<WriteFailure> failures;  // the pieces that did not reach the file
  std::vector<std::string> written;    // the pieces that did, in write order
  // After a failed write: the pieces written were put back, so the file is
  // as it was; or that could not be done and the record of the save stays
  // beside the file for the next settle.
  bool putBack = false;
  bool recordKept = false;
};

// What is beside the file of a save that may not have finished.
enum class RecordState {
  None,          // no record
  NotOurs,       // a record that is not to be trusted (RecordLook::why)
  Unreadable,    // it could not be read (RecordLook::why)
  CutShort,      // no whole record: the save had not begun to write the file
  OtherFile,     // a record of a file that is no longer at this path
  Whole,         // the file holds all the old bytes, or all the new ones
  Torn,          // the file holds some of each
  WrittenSince,  // another program wrote the file after the save stopped
};

struct RecordLook {
  RecordState state = RecordState::None;
  std::string why;  // the reason, for NotOurs and Unreadable
  Journal journal;  // from CutShort on: the decoded record (CutShort: empty)
  // What the file holds at each piece of the record, now.
  std::vector<std::vector<uint8_t>> now;
  std::vector<uint8_t> bytes;  // the record as read
  FileIdentity identity;       // of the record file
  friend bool operator==(const RecordLook& a, const RecordLook& b) {
    return a.state == b.state && a.bytes == b.bytes && a.now == b.now && a.identity == b.identity;
  }
};

// How to settle a record: ask (the window), finish the save, or put the
// file back as it was before it.
enum class Settle { Ask, Finish, PutBack };

enum class SettleOutcome {
  Nothing,    // there was no record, or one of a whole file (removed without a word)
  Settled,    // the file is whole again and the record gone
  Dropped,    // the file was written since (or replaced): kept, the record removed
  LeftAlone,  // the record is not ours, or could not be read; a warning said so
  Refused,    // asked to settle a record that no longer applies (forced only)
  Cancelled,  // the player chose to leave it for now
  Failed,     // it could not be settled: the record stays (a warning says why)
};

class SaveFile {
 public:
  SaveFile(FileAccess& files, Dialogs& dialogs);

  // ---- state of the open file (changed only by the operations below) ----
  int32_t SaveFileHandle() const { return handle_; }  // -1 while no file is open
  const std::string& SaveFileName() const { return name_; }
  // The name's bytes, always NUL-terminated.
  const std::array<char, CharacterNameSize + 1>& NameBuffer() const { return nameBuffer_; }
  int32_t ItemCount() const { return itemCount_; }
  int32_t TurnCount() const { return turnCount_; }
  bool TurnCountRead() const { return turnCountRead_; }  // the last ReadTurnCount got its 4 bytes
  // Failures of the last WriteAllBlocks or save, in write order.
  const std::vector<WriteFailure>& WriteFailures() const { return writeFailures_; }
  // The file could be opened for reading only: it is shown, never written.
  bool ReadOnly() const { return readOnly_; }
  bool IsOpen() const { return handle_ != -1; }

  // The ten fixed-offset blocks (ElapsedTimeBlock ... ExplorationModeBlock)
  // and the four variable-offset tables (SkillsTable with SkillsTableOffset
  // and SkillsLoaded, and likewise the others). Values are changed through
  // the field-access layer; tests and the layer reach the bytes here.
  Block& BlockOf(BlockId id) { return blocks_[static_cast<size_t>(id)]; }
  const Block& BlockOf(BlockId id) const { return blocks_[static_cast<size_t>(id)]; }
  Table& TableOf(TableId id) { return tables_[static_cast<size_t>(id)]; }
  const Table& TableOf(TableId id) const { return tables_[static_cast<size_t>(id)]; }

  // ---- fixed-offset data ----
  // Opens for reading and writing (or read-only, for the command line's show).
  // Shows the open message and returns -1 on failure. Does not store the handle.
  // With `viewIfReadOnly`, a file that cannot be opened for writing is
  // opened for reading and ReadOnly is set.
  int32_t OpenSaveFile(const std::string& name, OpenMode mode = OpenMode::ReadWrite,
                       bool viewIfReadOnly = false);
  bool CheckSaveFileHeader(int32_t handle);
  void ReadCharacterName(int32_t handle, std::array<char, CharacterNameSize + 1>& buffer);
  // The same into the open file's own name buffer.
  void ReadCharacterName() { ReadCharacterName(handle_, nameBuffer_); }
  bool ReadBlock(int32_t handle, Block& block, const BlockLayout& layout);
  // Writes one block piece by piece; false when a seek missed or a write fell
  // short (the failures are added to WriteFailures).
  bool WriteBlock(int32_t handle, const Block& block, const BlockLayout& layout);
  // Every piece a save writes, in the fixed write order: each piece of every
  // loaded block and the written part of every loaded table. Writes nothing.
  std::vector<WritePiece> WritePlan() const;
  // Writes the plan. On failure shows one error box naming the file and what
  // did not reach it, and returns false.
  bool WriteAllBlocks();
  // A flag as the 32-bit element the file keeps it in: 1 or 0.
  static int32_t FlagElement(bool value) { return value ? 1 : 0; }

  // The name as shown: the buffer up to its first NUL (single-byte text).
  std::string CharacterName() const;

  // Open + header check as one step: on success the handle and the name are
  // stored; on failure the file is closed again and nothing is open.
  bool OpenAndCheck(const std::string& name, OpenMode mode = OpenMode::ReadWrite,
                    bool viewIfReadOnly = false);
  // Reads the name and the ten blocks in reading order, setting their flags.
  void ReadFixedOffsetData();
  // The blocks alone, in reading order, each setting its loaded flag.
  void ReadAllBlocks();
  // Shows the partial-load warning when the skills, weapon-skills or
  // equipment table did not load; returns whether it was shown.
  bool WarnIfPartlyLoaded();
  // The whole load, as both front ends do it: the name, the ten blocks, the
  // four tables and the turn count, then the partial-load warning. `step`
  // hears of each stage as it begins (the window shows it in the status
  // line). False, with the error shown, when a read failed.
  enum class LoadStep { FixedOffsetData, NameRead, VariableOffsetData, Done };
  bool ReadEverything(const std::function<void(LoadStep)>& step = {});
  // Releases the tables, closes the handle, forgets the name.
  void CloseFile();

  // ---- variable-offset tables (SaveFileTables.cpp) ----
  // Runs the skills, weapon-skills and equipment searches over one read of
  // the file, then the spells and equipment steps.
  void LoadVariableTables();
  // Each locator on its own (a search of its own over the file).
  bool LocateSkillsTable(int32_t handle);
  bool LocateWeaponSkillsTable(int32_t handle);
  bool LocateSpellsTable();
  bool ReadTurnCount(int32_t handle);
  bool LocateEquipmentTable(int32_t handle);
  int32_t CountEquipmentItems(int32_t handle);
  // Bytes a table holds in memory and bytes of it a save writes back.
  int32_t TableSize(TableId id) const;
  int32_t TableWrittenSize(TableId id) const;
  // Reads a located table (TableSize bytes at its offset) and sets its flag:
  // true only when the seek landed and every byte arrived; otherwise its copy
  // is released.
  bool ReadTable(int32_t handle, TableId id);
  void ReleaseTables();

  // ---- writing safely (SafeSave.cpp) ----
  // Keeps the file's identity and the bytes of every piece a save would
  // write, as they are now on disk. `newLoad` also asks for a new backup
  // before the next write.
  void RememberLoaded(bool newLoad);
  DiskState CheckDisk();
  const std::string& DiskError() const { return diskError_; }
  // The pieces of the write plan whose bytes differ from what was loaded
  // (with any later piece that overlaps one of them): what a save writes.
  std::vector<size_t> ChangedPieces(const std::vector<WritePiece>& plan) const;
  bool HasChanges() const { return !ChangedPieces(WritePlan()).empty(); }
  // After a save: every piece of the plan takes what the file holds now, so
  // that memory shows the file (the values another program saved in pieces
  // this save did not write included), and that is what counts as loaded.
  // A piece that cannot be read keeps what memory holds.
  void TakeFileAfterSave();
  // The save as both front ends do it: lock the file, make the backup when
  // one is due, check that the path still names the loaded file and that
  // every byte about to be written still holds what was loaded (asking what
  // to do when not), record the pieces beside the file, write only the
  // pieces that changed, flush, read them back, check the file once more
  // and remove the record. A save with nothing to write writes nothing.
  SaveReport Save(const SaveOptions& options);
  SaveOutcome SaveChecked(bool backup, int lockWaitMs) {
    return Save({backup, lockWaitMs, true}).outcome;
  }
  // Takes every block and table that both files loaded from `other` (a
  // load of the backup, say) into the images, to be saved as any edit. False,
  // with nothing taken, when a table of `other` lies elsewhere or holds
  // another number of items: then its bytes cannot go where this file's are.
  bool TakeImagesOf(const SaveFile& other, std::string& why);
  // Writes the character to another file: the open file's bytes as they are
  // now, with the changed pieces in place, under a temporary name that is
  // then renamed to `target`; the new file is readable and writable by its
  // owner, whatever the open file allows. The open file is not touched. Every failure is
  // shown in a box (when `ask`) and in `reason`.
  bool SaveAs(const std::string& target, std::string& reason, bool ask = true);
  // `NAME.bak` beside the file: a copy of the file as it is on disk, made
  // under a temporary name and renamed into place. BackupError says why not.
  std::string BackupName() const { return name_ + ".bak"; }
  bool MakeBackup();
  const std::string& BackupError() const { return backupError_; }
  // Opens the path anew in place of the open handle (after the file was
  // replaced); false, with the old file still open, when it does not open
  // as a savefile.
  bool Reopen() { return Reopen(name_, readOnly_ ? OpenMode::ReadOnly : OpenMode::ReadWrite); }
  // The same for another path (the file a Save As wrote).
  bool Reopen(const std::string& name, OpenMode mode);
  // Whether the path still names the file that is open.
  bool PathStillOpen();

  // What an open does with the record of a save that did not finish: ask
  // and settle it (the window; a file open for viewing only is only
  // reported), only report it (the command line's reading commands), or
  // nothing, as the caller settles it once it holds the lock (`set`).
  enum class InterruptedSave { Ask, Report, Later };
  InterruptedSave interruptedSave = InterruptedSave::Ask;

  // ---- a save that did not finish (Recovery.cpp) ----
  // `NAME.jnl` beside the file, as the open file's handle and the record
  // itself (opened without following a link, trusted only when it is a
  // regular file with one name, of the running user, written by no one
  // else, and for this file) show it now. Writes nothing.
  RecordLook LookAtRecord();
  // Settles the record as `how` says: under the file's lock (taken here,
  // waiting up to `lockWaitMs`, unless `locked`), after a fresh look, and
  // through the open handle only. Asking is done without the lock; when the
  // file or the record moved meanwhile, the question is asked again. A
  // record of a file written since is dropped and the file kept; one that
  // is not ours is never applied. `forced` (recover): a whole file is
  // settled too, and a record that no longer applies is refused and left.
  // Warnings go through the dialogs seam.
  SettleOutcome SettleRecord(Settle how, int lockWaitMs, bool locked, bool forced = false);
  // What the last open reported of a record (None when it found none).
  RecordState RecordAtOpen() const { return recordAtOpen_; }

  // A file up to this size is read whole in one call when a load begins
  // (a typical savefile is 96 KiB), and the load's reads are taken from
  // that copy; of a larger file, the bytes at fixed offsets (the first
  // 34 KiB) are. 0: every piece is read on its own.
  int64_t readAhead = 256 * 1024;

  // The system's reason for the first read of the last load that failed
  // (an I/O error, not the end of the file); empty when every read worked.
  const std::string& ReadError() const { return readError_; }
  // Shows the read error in a box; false when there was none.
  bool ReportReadError();

  FileAccess& Files() { return files_; }
  Dialogs& Boxes() { return dialogs_; }

 private:
  // Seeks to offset and reads n bytes into dest; returns the count (0 when the
  // seek missed or the read failed).
  int32_t ReadAt(int32_t handle, int64_t offset, uint8_t* dest, int32_t n);
  // Seek and read on one handle as the table searches read (-1 when the
  // seek missed or the read failed).
  tablesearch::ReadFn FileReader(int32_t handle);
  // Store where a search found its table, or show its message.
  bool PlaceSkillsTable(const tablesearch::Found& found);
  bool PlaceWeaponSkillsTable(const tablesearch::Found& found);
  // LocateEquipmentTable, taking the answer of a scan that searched for the
  // turn count `searched` when it is the one read now (else it searches).
  bool LocateEquipmentTable(int32_t handle, const uint8_t* searched,
                            const tablesearch::Found& found);
  // Seeks and writes one piece; true only when the seek landed and every
  // byte went out, else the piece is added to WriteFailures.
  bool WritePieceAt(int32_t handle, const WritePiece& piece);

  // Reads the pieces marked in `attempted` back after the flush, compares
  // the written ones and keeps what each now holds as loaded.
  void ReadBack(const std::vector<WritePiece>& plan, const std::vector<bool>& attempted,
                const std::vector<bool>& written);
  // The steps of Save (SafeSave.cpp).
  SaveReport SaveLocked(const SaveOptions& options);
  bool OwnBackup();
  // `fileSize`: the file's size at the look the record is made after.
  bool WriteJournal(const std::vector<WritePiece>& plan, const std::vector<size_t>& pieces,
                    const std::vector<std::vector<uint8_t>>& before, int64_t fileSize,
                    std::string& reason);
  bool CopyFileTo(int32_t out, const std::vector<WritePiece>* plan,
                  const std::vector<size_t>* pieces);
  // `asSource`: the copy takes the file's permissions (and owner); else it
  // is the user's own new file, readable and writable by its owner.
  bool WriteWhole(const std::string& target, const std::vector<WritePiece>* plan,
                  const std::vector<size_t>* pieces, std::string& reason, bool asSource = true);
  // Removes the record named `name` when it still is the file `identity`.
  void RemoveRecord(const std::string& name, const FileIdentity& identity);
  // Writes `wanted` (the old or the new bytes of each piece) where the
  // file holds other bytes, flushes and reads back; the system's reason,
  // empty when it all went well.
  std::string WritePieces(const Journal& journal, bool after,
                          const std::vector<std::vector<uint8_t>>& now);
  // The warning a read-only open gives of what it found.
  void ReportRecord(const RecordLook& look);
  // Puts the pieces that a failed save attempted back as they were.
  bool PutBackPieces(const std::vector<WritePiece>& plan, const std::vector<size_t>& pieces,
                     const std::vector<std::vector<uint8_t>>& before,
                     const std::vector<bool>& attempted);
  // A file that is ours to remove: a regular file with one name of ours.
  bool OursToRemove(const std::string& path);
  const std::vector<uint8_t>* LoadedBytes(const WritePiece& piece) const;

  FileAccess& files_;
  Dialogs& dialogs_;

  int32_t handle_ = -1;
  std::string name_;
  std::array<char, CharacterNameSize + 1> nameBuffer_{};
  std::array<Block, BlockCount> blocks_;
  std::array<Table, TableCount> tables_;
  int32_t itemCount_ = 0;
  int32_t turnCount_ = 0;
  bool turnCountRead_ = false;
  std::vector<WriteFailure> writeFailures_;
  bool readOnly_ = false;
  std::string diskError_;
  std::string backupError_;

  struct LoadedPiece {
    int64_t offset;
    std::vector<uint8_t> bytes;
  };
  FileIdentity identity_;
  bool identityKnown_ = false;
  std::vector<LoadedPiece> loaded_;
  bool backupMade_ = false;
  int64_t writeLimit_ = -1;  // no write may end past this; -1: no limit
  RecordState recordAtOpen_ = RecordState::None;
  FileIdentity ownRecord_;  // the record the save in progress wrote
  std::string readError_;

  // What the load read ahead (see readAhead), dropped when the load ends
  // (or, of a larger file, when the search begins). Only a read that brought every byte
  // asked for counts: otherwise the load reads piece by piece (a failed
  // read is still an error of the load).
  void ReadHead();
  void DropHead();
  std::unique_ptr<uint8_t[]> head_;
  int32_t headSize_ = 0;  // bytes of head_ that the read filled
  bool headIsWholeFile_ = false;
};

}  // namespace karvel
