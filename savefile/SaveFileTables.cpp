// SPDX-License-Identifier: GPL-3.0-or-later
// SaveFile: location and reading of the four variable-offset tables (a save
// writes them through WritePlan).
#include <algorithm>
#include <cstdint>
#include <memory>

#include "savefile/Bytes.h"
#include "savefile/Messages.h"
#include "savefile/SaveFile.h"
#include "savefile/TableSearchScan.h"

namespace karvel {
namespace {

namespace ts = tablesearch;

void Release(Table& table) {
  std::vector<uint8_t>().swap(table.bytes);
  table.Loaded = false;
}

}  // namespace

void SaveFile::LoadVariableTables() {
  ReleaseTables();
  for (Table& table : tables_) table.offset = -1;
  itemCount_ = 0;
  turnCount_ = 0;
  turnCountRead_ = false;
  const int32_t h = handle_;

  // One read of the file for every search. The turn count lies at a fixed
  // offset, so the equipment search can run beside the others before the
  // skills table is known; its answer is used only if the equipment step
  // runs and reads the same turn count.
  uint8_t turns[4] = {0, 0, 0, 0};
  const bool equipmentToo = ReadAt(h, TurnCountOffset, turns, 4) == 4 && GetInt32(turns) >= 3;
  // A file larger than what was read ahead is read by the search itself.
  if (!headIsWholeFile_) DropHead();
  ts::ScanRequest request{ts::SkillsSearch | ts::RowsSearch};
  if (equipmentToo) {
    request.searches |= ts::TurnsSearch;
    request.turns = turns;
    request.turnsBeforeSkills = true;
  }
  const ts::ScanAnswers found = ts::Scan(FileReader(h), request);
  if (PlaceSkillsTable(found.skills)) ReadTable(h, TableId::Skills);
  if (PlaceWeaponSkillsTable(found.rows)) ReadTable(h, TableId::WeaponSkills);
  if (BlockOf(BlockId::Background).Loaded && LocateSpellsTable()) ReadTable(h, TableId::Spells);
  if (TableOf(TableId::Skills).Loaded &&
      LocateEquipmentTable(h, equipmentToo ? turns : nullptr, found.turns)) {
    itemCount_ = CountEquipmentItems(h);
    if (itemCount_ >= 1) ReadTable(h, TableId::Equipment);
  }
  // The load is complete: what a save would write is now known as loaded.
  RememberLoaded(true);
}

ts::ReadFn SaveFile::FileReader(int32_t handle) {
  return [this, handle](int64_t at, uint8_t* to, int32_t n) -> int32_t {
    const int32_t got = ReadAt(handle, at, to, n);
    return got == 0 && !readError_.empty() ? -1 : got;
  };
}

bool SaveFile::LocateSkillsTable(int32_t handle) {
  return PlaceSkillsTable(ts::Scan(FileReader(handle), {ts::SkillsSearch}).skills);
}

bool SaveFile::PlaceSkillsTable(const ts::Found& found) {
  Table& skills = TableOf(TableId::Skills);
  if (!found.found()) {
    skills.offset = -1;
    dialogs_.Warning(messages::SkillsNotFound());
    return false;
  }
  skills.offset = static_cast<int32_t>(found.chunk + found.position - ts::SkillsSignatureAt);
  return true;
}

bool SaveFile::LocateWeaponSkillsTable(int32_t handle) {
  return PlaceWeaponSkillsTable(ts::Scan(FileReader(handle), {ts::RowsSearch}).rows);
}

bool SaveFile::PlaceWeaponSkillsTable(const ts::Found& found) {
  Table& weaponSkills = TableOf(TableId::WeaponSkills);
  if (!found.found()) {
    weaponSkills.offset = -1;
    dialogs_.Warning(messages::WeaponSkillsNotFound());
    return false;
  }
  weaponSkills.offset = static_cast<int32_t>(found.chunk + found.position - ts::RowAt);
  return true;
}

bool SaveFile::LocateSpellsTable() {
  if (TableOf(TableId::Skills).offset == -1) {
    TableOf(TableId::Spells).offset = -1;
    dialogs_.Warning(messages::SpellsNotFound());
    return false;
  }
  TableOf(TableId::Spells).offset = TableOf(TableId::Skills).offset - SpellsTableWrittenSize;
  return true;
}

bool SaveFile::ReadTurnCount(int32_t handle) {
  uint8_t bytes[4] = {0, 0, 0, 0};
  turnCountRead_ = ReadAt(handle, TurnCountOffset, bytes, 4) == 4;
  turnCount_ = turnCountRead_ ? GetInt32(bytes) : 0;
  return turnCountRead_;
}

bool SaveFile::LocateEquipmentTable(int32_t handle) {
  return LocateEquipmentTable(handle, nullptr, {});
}

bool SaveFile::LocateEquipmentTable(int32_t handle, const uint8_t* searched,
                                    const ts::Found& found) {
  TableOf(TableId::Equipment).offset = -1;
  if (!ReadTurnCount(handle) || turnCount_ < 3) {
    dialogs_.Warning(messages::TooFewTurns());
    return false;
  }
  uint8_t turns[4];
  PutInt32(turns, turnCount_);
  // A match is accepted only in a chunk that starts before the skills table,
  // and any match ends the search: chunks from there on cannot change the
  // answer, so they are not read.
  const int32_t skillsAt = TableOf(TableId::Skills).offset;
  const ts::Found match =
      searched != nullptr && std::equal(turns, turns + 4, searched)
          ? found
          : ts::Scan(FileReader(handle), {ts::TurnsSearch, turns, skillsAt}).turns;
  if (!match.found() || match.chunk >= skillsAt) {
    dialogs_.Warning(messages::EquipmentNotFound());
    return false;
  }
  TableOf(TableId::Equipment).offset =
      static_cast<int32_t>(match.chunk + match.position - ts::TurnCountCopyAt);
  return true;
}

int32_t SaveFile::CountEquipmentItems(int32_t handle) {
  if (TableOf(TableId::Equipment).offset < 0) return 0;
  uint8_t turns[4];
  PutInt32(turns, turnCount_);
  const std::unique_ptr<uint8_t[]> block(new uint8_t[ts::ChunkSize]);
  const int32_t n =
      ReadAt(handle, int64_t{TableOf(TableId::Equipment).offset} + ts::TurnCountCopyAt, block.get(),
             ts::ChunkSize);
  // Byte 152 r of the block is the turn count copy of record r.
  int32_t r = 0;
  const auto inBlock = [&] { return EquipmentItemSize * r + 4 <= n; };
  while (r <= MaxItemCount && inBlock() &&
         std::equal(turns, turns + 4, block.get() + EquipmentItemSize * r)) {
    ++r;
  }
  if (r <= MaxItemCount && inBlock() && r >= 1) return r;
  dialogs_.Warning(messages::EquipmentTooBig());
  return 0;
}

int32_t SaveFile::TableSize(TableId id) const {
  const TableLayout& layout = LayoutOf(id);
  return layout.perRecord ? itemCount_ * layout.size : layout.size;
}

int32_t SaveFile::TableWrittenSize(TableId id) const {
  const TableLayout& layout = LayoutOf(id);
  return layout.perRecord ? itemCount_ * layout.writtenSize : layout.writtenSize;
}

bool SaveFile::ReadTable(int32_t handle, TableId id) {
  Table& table = TableOf(id);
  const int32_t size = TableSize(id);
  const bool records = !LayoutOf(id).perRecord || (itemCount_ >= 1 && itemCount_ <= MaxItemCount);
  table.Loaded = false;
  if (table.offset >= 0 && size > 0 && records) {
    table.bytes.assign(static_cast<size_t>(size), 0);
    table.Loaded = ReadAt(handle, table.offset, table.bytes.data(), size) == size;
  }
  if (!table.Loaded) Release(table);
  return table.Loaded;
}

void SaveFile::ReleaseTables() {
  for (Table& table : tables_) Release(table);
}

}  // namespace karvel
