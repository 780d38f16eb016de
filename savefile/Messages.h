// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the savefile core shows, in one place.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/SaveFile.h"

namespace karvel::messages {

// Every message by an identifier, with its English pattern: %1, %2, ...
// stand for the names, numbers and reasons filled in. A window that
// translates sets a translator, which is asked for the pattern by its
// identifier; without one the messages are in English.
enum class MessageId {
  CouldNotOpen,
  NotASaveFile,
  PartlyLoaded,
  TableNotLocated,
  SkillsTableName,
  WeaponSkillsTableName,
  SpellsTableName,
  TooFewTurns,
  EquipmentNotFound,
  EquipmentTooBig,
  WritingFailed,
  WritingFailedBecause,
  PieceNotWritten,
  PieceNotWrittenBecause,
  // The blocks and tables of the file, and the steps of a save that are none.
  ElapsedTimeBlock,
  BackgroundBlock,
  HistoryBlock,
  StatsBlock,
  AttributesBlock,
  IntrinsicsBlock,
  NonIntrinsicsBlock,
  CorruptionEffectsBlock,
  AchievementsBlock,
  ExplorationModeBlock,
  SkillsTable,
  WeaponSkillsTable,
  SpellsTable,
  EquipmentTable,
  TheFile,
  TheFileSize,
  TheFileData,
  PiecePastEnd,
  PieceElsewhereInBackup,
  // Why a piece was not written.
  ReadBackFailed,
  ReadBackDiffers,
  LiesPastEnd,
  IsTheOpenFile,
  SaveFailed,
  SaveFailedMore,
  SaveFailedWritten,
  ListMore,
  SaveFailedEnd,
  ReadFailed,
  SaveQuestion,
  ChangedOnDisk,
  ReplacedOnDisk,
  DeletedFromDisk,
  ShortenedDuringSave,
  DeletedDuringSave,
  ReplacedDuringSave,
  OwnBackup,
  JournalFailed,
  InterruptedSave,
  InterruptedSaveFinished,
  InterruptedSaveNotSettled,
  ReadOnlyEdits,
  CheckFailed,
  LockFailed,
  BackupFailed,
  OpenedReadOnly,
  NoFreeSkillSlot,
  UnfinishedSaveShown,
  RecordNotUsed,
  RecordNotRegular,
  RecordManyNames,
  RecordOtherUser,
  RecordOthersMayWrite,
  RecordOtherSystem,
  RecordTooLarge,
  RecordUnreadable,
  WrittenSinceSave,
  WrittenSinceShown,
  InterruptedSavePutBack,
  InterruptedSaveMoving,
  SavePutBack,
  SaveRecordKept,
};

struct MessagePattern {
  MessageId id;
  const char* english;
};
// All of them, in the order of MessageId.
std::span<const MessagePattern> Patterns();
const char* English(MessageId id);

// Gives the pattern of a message in the language shown; returns the English
// one when it has none.
using MessageTranslator = std::string (*)(MessageId id, const char* english);
// nullptr: English again.
void SetMessageTranslator(MessageTranslator translator);

// The pattern with %1, %2, ... replaced by the arguments, byte for byte.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);
// The message in the language shown, filled in.
std::string Text(MessageId id, std::initializer_list<std::string_view> args = {});

std::string CouldNotOpen(const std::string& name);
std::string NotASaveFile(const std::string& name);
std::string PartlyLoaded();
std::string SkillsNotFound();
std::string WeaponSkillsNotFound();
std::string SpellsNotFound();
std::string TooFewTurns();
std::string EquipmentNotFound();
std::string EquipmentTooBig();
// A block or table in words: "StatsBlock" -> "the stats block"; a step of
// the save that is no piece of the file ("the file's size") in the language
// shown. Any other name is given back as it is.
std::string PieceWords(std::string_view what);
// Why a piece cannot be written or taken from a backup.
std::string PiecePastEnd(std::string_view what);
std::string PieceElsewhereInBackup(std::string_view what);
// Why a piece of a save was not written, after "was not written:".
std::string ReadBackFailed(const std::string& reason);
std::string ReadBackDiffers();
std::string LiesPastEnd();
// Why a Save As did not write.
std::string IsTheOpenFile();
// "The stats block was not written: No space left on device."
std::string DescribeFailure(const WriteFailure& failure);
// What did not reach the file and what did, a few lines of each at most.
std::string SaveFailed(const std::string& name, const std::vector<WriteFailure>& failures,
                       const std::vector<std::string>& written = {});
std::string ReadFailed(const std::string& name, const std::string& reason);
std::string SaveQuestion(const std::string& name);
// Why a save wrote nothing.
std::string ChangedOnDisk(const std::string& name);
std::string ReplacedOnDisk(const std::string& name);
std::string DeletedFromDisk(const std::string& name);
std::string CheckFailed(const std::string& name, const std::string& reason);
std::string LockFailed(const std::string& name, const std::string& reason);
std::string BackupFailed(const std::string& backupName, const std::string& reason);
std::string OpenedReadOnly(const std::string& name);
std::string ChangedDuringSave(const std::string& name, SaveProblem problem);
std::string OwnBackup(const std::string& name, const std::string& backupName);
std::string JournalFailed(const std::string& journalName, const std::string& reason);
// The record of a save that did not finish, found at the next open.
std::string InterruptedSave(const std::string& name);
std::string InterruptedSaveFinished(const std::string& name);
std::string InterruptedSaveNotSettled(const std::string& name, const std::string& reason);
std::string InterruptedSavePutBack(const std::string& name);
// The file changed each time it was looked at again after the question.
std::string InterruptedSaveMoving();
// The same record, found by a program that only reads the file.
std::string UnfinishedSaveShown(const std::string& name, const std::string& journalName);
// A record that is not applied, and why not (one of the reasons below).
std::string RecordNotUsed(const std::string& journalName, const std::string& name,
                          const std::string& reason);
std::string RecordNotRegular();
std::string RecordManyNames();
std::string RecordOtherUser();
std::string RecordOthersMayWrite();
std::string RecordOtherSystem();
std::string RecordTooLarge();
std::string RecordUnreadable(const std::string& journalName, const std::string& name,
                             const std::string& reason);
// The file was written after the save stopped: kept, and the record dropped
// (or, by a program that only reads, left).
std::string WrittenSinceSave(const std::string& name, const std::string& journalName);
std::string WrittenSinceShown(const std::string& name, const std::string& journalName);
// The end of a failed save's message: the pieces written were put back,
// or the record stays for the next settle.
std::string SavePutBack();
std::string SaveRecordKept(const std::string& journalName);
// Closing a file open for viewing only that holds edits.
std::string ReadOnlyEdits(const std::string& name);
// A skill refused because every slot of the skills table holds an entry to
// keep.
std::string NoFreeSkillSlot();

}  // namespace karvel::messages
