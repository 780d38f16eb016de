// SaveFile: location and reading of the four variable-offset tables (a save
// writes them through WritePlan).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "savefile/Bytes.h"
#include "savefile/Messages.h"
#include "savefile/SaveFile.h"
#include "savefile/TableSearch.h"

namespace karvel {
namespace {

namespace ts = tablesearch;

// Offsets are signed 32-bit: a chunk is read only while every position in it
// still has one.
constexpr int64_t kNoChunkFrom =
    static_cast<int64_t>(std::numeric_limits<int32_t>::max()) - ts::ChunkSize + 1;

// The chunked search shared by the three locators. Chunks start at `first`
// and every ChunkStep bytes further, up to (not including) `end`; `read`
// seeks and reads one chunk and gives the byte count (0 on failure), `test`
// gives the position of a match inside the chunk or -1. The search ends at
// the first match or the first chunk that yields no bytes. Returns the start
// of the chunk that matched (and the position in it), or -1.
template <class Read, class Test>
int64_t SearchChunks(Read&& read, int64_t first, int64_t end, Test&& test, int32_t& position) {
  const std::unique_ptr<uint8_t[]> buffer(new uint8_t[ts::ChunkSize]);
  end = std::min(end, kNoChunkFrom);
  for (int64_t start = first; start < end; start += ts::ChunkStep) {
    const int32_t n = read(start, buffer.get(), ts::ChunkSize);
    if (n <= 0) break;
    const int32_t p = test(buffer.get(), n);
    if (p >= 0) {
      position = p;
      return start;
    }
  }
  return -1;
}

void Release(Table& table) {
  std::vector<uint8_t>().swap(table.bytes);
  table.Loaded = false;
}

}  // namespace

void SaveFile::LoadVariableTables() {
  ReleaseTables();
  for (Table& table : Tables) table.offset = -1;
  ItemCount = 0;
  TurnCount = 0;
  TurnCountRead = false;
  const int32_t h = SaveFileHandle;

  if (LocateSkillsTable(h)) ReadTable(h, TableId::Skills);
  if (LocateWeaponSkillsTable(h)) ReadTable(h, TableId::WeaponSkills);
  if (BlockOf(BlockId::Background).Loaded && LocateSpellsTable()) ReadTable(h, TableId::Spells);
  if (TableOf(TableId::Skills).Loaded && LocateEquipmentTable(h)) {
    ItemCount = CountEquipmentItems(h);
    if (ItemCount >= 1) ReadTable(h, TableId::Equipment);
  }
}

bool SaveFile::LocateSkillsTable(int32_t handle) {
  int32_t p = -1;
  const int64_t start = SearchChunks(ChunkReader(handle), ts::SkillsFirstChunk, kNoChunkFrom,
                                     ts::FindSkillsSignature, p);
  if (start < 0) {
    TableOf(TableId::Skills).offset = -1;
    dialogs_.Warning(messages::SkillsNotFound());
    return false;
  }
  TableOf(TableId::Skills).offset = static_cast<int32_t>(start + p - ts::SkillsSignatureAt);
  return true;
}

bool SaveFile::LocateWeaponSkillsTable(int32_t handle) {
  int32_t p = -1;
  const int64_t start = SearchChunks(
      ChunkReader(handle), ts::WeaponSkillsFirstChunk, kNoChunkFrom,
      [](const uint8_t* chunk, int32_t n) { return ts::FindProgressionRow(chunk, n).position; }, p);
  if (start < 0) {
    TableOf(TableId::WeaponSkills).offset = -1;
    dialogs_.Warning(messages::WeaponSkillsNotFound());
    return false;
  }
  TableOf(TableId::WeaponSkills).offset = static_cast<int32_t>(start + p - ts::RowAt);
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
  TurnCountRead = ReadAt(handle, TurnCountOffset, bytes, 4) == 4;
  TurnCount = TurnCountRead ? GetInt32(bytes) : 0;
  return TurnCountRead;
}

bool SaveFile::LocateEquipmentTable(int32_t handle) {
  TableOf(TableId::Equipment).offset = -1;
  if (!ReadTurnCount(handle) || TurnCount < 3) {
    dialogs_.Warning(messages::TooFewTurns());
    return false;
  }
  uint8_t turns[4];
  PutInt32(turns, TurnCount);
  // A match is accepted only in a chunk that starts before the skills table,
  // and any match ends the search: chunks from there on cannot change the
  // answer, so they are not read.
  int32_t p = -1;
  const int64_t start = SearchChunks(
      ChunkReader(handle), ts::EquipmentFirstChunk, TableOf(TableId::Skills).offset,
      [&](const uint8_t* chunk, int32_t n) { return ts::FindTurnCountRun(chunk, n, turns); }, p);
  if (start < 0) {
    dialogs_.Warning(messages::EquipmentNotFound());
    return false;
  }
  TableOf(TableId::Equipment).offset = static_cast<int32_t>(start + p - ts::TurnCountCopyAt);
  return true;
}

int32_t SaveFile::CountEquipmentItems(int32_t handle) {
  if (TableOf(TableId::Equipment).offset < 0) return 0;
  uint8_t turns[4];
  PutInt32(turns, TurnCount);
  const std::unique_ptr<uint8_t[]> block(new uint8_t[ts::ChunkSize]);
  const int32_t n =
      ReadAt(handle, int64_t{TableOf(TableId::Equipment).offset} + ts::TurnCountCopyAt, block.get(),
             ts::ChunkSize);
  // Byte 152 r of the block is the turn count copy of record r.
  int32_t r = 0;
  const auto inBlock = [&] { return EquipmentItemSize * r + 4 <= n; };
  while (r <= MaxItemCount && inBlock() &&
         SameBytes(turns, block.get() + EquipmentItemSize * r, 4)) {
    ++r;
  }
  if (r <= MaxItemCount && inBlock() && r >= 1) return r;
  dialogs_.Warning(messages::EquipmentTooBig());
  return 0;
}

int32_t SaveFile::TableSize(TableId id) const {
  const TableLayout& layout = LayoutOf(id);
  return layout.perRecord ? ItemCount * layout.size : layout.size;
}

int32_t SaveFile::TableWrittenSize(TableId id) const {
  const TableLayout& layout = LayoutOf(id);
  return layout.perRecord ? ItemCount * layout.writtenSize : layout.writtenSize;
}

bool SaveFile::ReadTable(int32_t handle, TableId id) {
  Table& table = TableOf(id);
  const int32_t size = TableSize(id);
  const bool records = !LayoutOf(id).perRecord || (ItemCount >= 1 && ItemCount <= MaxItemCount);
  table.Loaded = false;
  if (table.offset >= 0 && size > 0 && records) {
    table.bytes.assign(static_cast<size_t>(size), 0);
    table.Loaded = ReadAt(handle, table.offset, table.bytes.data(), size) == size;
  }
  if (!table.Loaded) Release(table);
  return table.Loaded;
}

void SaveFile::ReleaseTables() {
  for (Table& table : Tables) Release(table);
}

}  // namespace karvel
