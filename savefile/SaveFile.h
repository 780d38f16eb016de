// The state of the one open savefile and the operations on it. The program
// creates one SaveFile and hands it to its front end; there are no globals.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/Blocks.h"
#include "savefile/Dialogs.h"
#include "savefile/FileAccess.h"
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

class SaveFile {
 public:
  SaveFile(FileAccess& files, Dialogs& dialogs);

  // ---- state of the open file ----
  int32_t SaveFileHandle = -1;
  std::string SaveFileName;
  std::array<char, CharacterNameSize + 1> NameBuffer{};  // always NUL-terminated

  // The ten fixed-offset blocks (ElapsedTimeBlock ... ExplorationModeBlock),
  // indexed by BlockId.
  std::array<Block, BlockCount> Blocks;
  // The four variable-offset tables, indexed by TableId: SkillsTable with
  // SkillsTableOffset and SkillsLoaded, and likewise WeaponSkillsTable,
  // SpellsTable and EquipmentTable.
  std::array<Table, TableCount> Tables;
  int32_t ItemCount = 0;
  int32_t TurnCount = 0;
  bool TurnCountRead = false;  // the last ReadTurnCount got its 4 bytes

  // Failures of the last WriteAllBlocks, in write order.
  std::vector<WriteFailure> WriteFailures;

  Block& BlockOf(BlockId id) { return Blocks[static_cast<size_t>(id)]; }
  const Block& BlockOf(BlockId id) const { return Blocks[static_cast<size_t>(id)]; }
  Table& TableOf(TableId id) { return Tables[static_cast<size_t>(id)]; }
  const Table& TableOf(TableId id) const { return Tables[static_cast<size_t>(id)]; }

  // ---- fixed-offset data ----
  // Opens for reading and writing (or read-only, for the command line's show).
  // Shows the open message and returns -1 on failure. Does not store the handle.
  int32_t OpenSaveFile(const std::string& name, OpenMode mode = OpenMode::ReadWrite);
  bool CheckSaveFileHeader(int32_t handle);
  static bool SameBytes(const uint8_t* expected, const uint8_t* actual, int n);
  void ReadCharacterName(int32_t handle, std::array<char, CharacterNameSize + 1>& buffer);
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
  static int32_t BoolToLong(bool value) { return value ? 1 : 0; }

  // The name as shown: the buffer up to its first NUL (single-byte text).
  std::string CharacterName() const;

  // Open + header check as one step: on success the handle and the name are
  // stored; on failure the file is closed again and nothing is open.
  bool OpenAndCheck(const std::string& name, OpenMode mode = OpenMode::ReadWrite);
  // Reads the name and the ten blocks in reading order, setting their flags.
  void ReadFixedOffsetData();
  // The blocks alone, in reading order, each setting its loaded flag.
  void ReadAllBlocks();
  // Shows the partial-load warning when the skills, weapon-skills or
  // equipment table did not load; returns whether it was shown.
  bool WarnIfPartlyLoaded();
  // Whole load as the window and the command line do it (without status texts).
  void ReadEverything();
  // Releases the tables, closes the handle, forgets the name.
  void CloseFile();

  // ---- variable-offset tables (SaveFileTables.cpp) ----
  // Runs the skills and weapon-skills searches over one read of the file,
  // then the spells and equipment steps.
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
  // Seeks and writes one piece; true only when the seek landed and every
  // byte went out, else the piece is added to WriteFailures.
  bool WritePieceAt(int32_t handle, const WritePiece& piece);

  FileAccess& files_;
  Dialogs& dialogs_;
};

}  // namespace karvel
