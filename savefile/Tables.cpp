// Location, reading and writing of the four variable-offset tables.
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

void Release(std::vector<uint8_t>& table) {
  std::vector<uint8_t>().swap(table);
}

}  // namespace

void SaveFile::LoadVariableTables() {
  ReleaseTables();
  SkillsTableOffset = WeaponSkillsTableOffset = SpellsTableOffset = EquipmentTableOffset = -1;
  ItemCount = 0;
  TurnCount = 0;
  TurnCountRead = false;
  const int32_t h = SaveFileHandle;

  if (LocateSkillsTable(h)) {
    SkillsLoaded = ReadSkillsTable(h, SkillsTable);
    if (!SkillsLoaded) Release(SkillsTable);
  }
  if (LocateWeaponSkillsTable(h)) {
    WeaponSkillsLoaded = ReadWeaponSkillsTable(h, WeaponSkillsTable);
    if (!WeaponSkillsLoaded) Release(WeaponSkillsTable);
  }
  if (BackgroundBlock.Loaded && LocateSpellsTable()) {
    SpellsLoaded = ReadSpellsTable(h, SpellsTable);
    if (!SpellsLoaded) Release(SpellsTable);
  }
  if (SkillsLoaded && LocateEquipmentTable(h)) {
    ItemCount = CountEquipmentItems(h);
    if (ItemCount >= 1) {
      EquipmentLoaded = ReadEquipmentTable(h, EquipmentTable);
      if (!EquipmentLoaded) Release(EquipmentTable);
    }
  }
  // The load is complete: what a save would write is now known as loaded.
  RememberLoaded(true);
}

bool SaveFile::LocateSkillsTable(int32_t handle) {
  int32_t p = -1;
  const int64_t start =
      SearchChunks([&](int64_t at, uint8_t* to, int32_t n) { return ReadAt(handle, at, to, n); },
                   ts::SkillsFirstChunk, kNoChunkFrom, ts::FindSkillsSignature, p);
  if (start < 0) {
    SkillsTableOffset = -1;
    dialogs_.Warning(messages::SkillsNotFound());
    return false;
  }
  SkillsTableOffset = static_cast<int32_t>(start + p - ts::SkillsSignatureAt);
  return true;
}

bool SaveFile::LocateWeaponSkillsTable(int32_t handle) {
  int32_t p = -1;
  const int64_t start = SearchChunks(
      [&](int64_t at, uint8_t* to, int32_t n) { return ReadAt(handle, at, to, n); },
      ts::WeaponSkillsFirstChunk, kNoChunkFrom,
      [](const uint8_t* chunk, int32_t n) { return ts::FindProgressionRow(chunk, n).position; }, p);
  if (start < 0) {
    WeaponSkillsTableOffset = -1;
    dialogs_.Warning(messages::WeaponSkillsNotFound());
    return false;
  }
  WeaponSkillsTableOffset = static_cast<int32_t>(start + p - ts::RowAt);
  return true;
}

bool SaveFile::LocateSpellsTable() {
  if (SkillsTableOffset == -1) {
    SpellsTableOffset = -1;
    dialogs_.Warning(messages::SpellsNotFound());
    return false;
  }
  SpellsTableOffset = SkillsTableOffset - SpellsTableWrittenSize;
  return true;
}

bool SaveFile::ReadTurnCount(int32_t handle) {
  uint8_t bytes[4] = {0, 0, 0, 0};
  TurnCountRead = ReadAt(handle, TurnCountOffset, bytes, 4) == 4;
  TurnCount = TurnCountRead ? GetInt32(bytes) : 0;
  return TurnCountRead;
}

bool SaveFile::LocateEquipmentTable(int32_t handle) {
  EquipmentTableOffset = -1;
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
      [&](int64_t at, uint8_t* to, int32_t n) { return ReadAt(handle, at, to, n); },
      ts::EquipmentFirstChunk, SkillsTableOffset,
      [&](const uint8_t* chunk, int32_t n) { return ts::FindTurnCountRun(chunk, n, turns); }, p);
  if (start < 0) {
    dialogs_.Warning(messages::EquipmentNotFound());
    return false;
  }
  EquipmentTableOffset = static_cast<int32_t>(start + p - ts::TurnCountCopyAt);
  return true;
}

int32_t SaveFile::CountEquipmentItems(int32_t handle) {
  if (EquipmentTableOffset < 0) return 0;
  uint8_t turns[4];
  PutInt32(turns, TurnCount);
  const std::unique_ptr<uint8_t[]> block(new uint8_t[ts::ChunkSize]);
  const int32_t n = ReadAt(handle, int64_t{EquipmentTableOffset} + ts::TurnCountCopyAt, block.get(),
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

namespace {

// Reads `size` bytes of a located table into `buffer`; true only when the
// seek landed and every byte arrived.
template <class ReadAtFn>
bool ReadTable(ReadAtFn&& readAt, int32_t offset, int32_t size, std::vector<uint8_t>& buffer) {
  if (offset < 0 || size <= 0) return false;
  buffer.assign(static_cast<size_t>(size), 0);
  return readAt(offset, buffer.data(), size) == size;
}

}  // namespace

bool SaveFile::ReadSkillsTable(int32_t handle, std::vector<uint8_t>& buffer) {
  return ReadTable([&](int64_t at, uint8_t* to, int32_t n) { return ReadAt(handle, at, to, n); },
                   SkillsTableOffset, SkillsTableSize, buffer);
}

bool SaveFile::ReadWeaponSkillsTable(int32_t handle, std::vector<uint8_t>& buffer) {
  return ReadTable([&](int64_t at, uint8_t* to, int32_t n) { return ReadAt(handle, at, to, n); },
                   WeaponSkillsTableOffset, WeaponSkillsTableSize, buffer);
}

bool SaveFile::ReadSpellsTable(int32_t handle, std::vector<uint8_t>& buffer) {
  return ReadTable([&](int64_t at, uint8_t* to, int32_t n) { return ReadAt(handle, at, to, n); },
                   SpellsTableOffset, SpellsTableSize, buffer);
}

bool SaveFile::ReadEquipmentTable(int32_t handle, std::vector<uint8_t>& buffer) {
  if (ItemCount < 1 || ItemCount > MaxItemCount) return false;
  return ReadTable([&](int64_t at, uint8_t* to, int32_t n) { return ReadAt(handle, at, to, n); },
                   EquipmentTableOffset, ItemCount * EquipmentItemSize, buffer);
}

// Each writer writes only where its table was read from and only as many
// bytes as were read; a table whose buffer is shorter than that (it can
// only be if a caller shrank it) is not written and counts as a failure.
bool SaveFile::WriteSkillsTable(int32_t handle, const std::vector<uint8_t>& buffer) {
  if (SkillsTableOffset < 0 || buffer.size() < static_cast<size_t>(SkillsTableSize)) {
    WriteFailures.push_back({"SkillsTable", SkillsTableOffset});
    return false;
  }
  return WriteAt(handle, SkillsTableOffset, buffer.data(), SkillsTableSize, "SkillsTable");
}

bool SaveFile::WriteWeaponSkillsTable(int32_t handle, const std::vector<uint8_t>& buffer) {
  if (WeaponSkillsTableOffset < 0 || buffer.size() < static_cast<size_t>(WeaponSkillsTableSize)) {
    WriteFailures.push_back({"WeaponSkillsTable", WeaponSkillsTableOffset});
    return false;
  }
  return WriteAt(handle, WeaponSkillsTableOffset, buffer.data(), WeaponSkillsTableSize,
                 "WeaponSkillsTable");
}

bool SaveFile::WriteSpellsTable(int32_t handle, const std::vector<uint8_t>& buffer) {
  // Only the part before the skills table: its last 12 bytes are the skills
  // table's, which WriteSkillsTable writes.
  if (SpellsTableOffset < 0 || buffer.size() < static_cast<size_t>(SpellsTableWrittenSize)) {
    WriteFailures.push_back({"SpellsTable", SpellsTableOffset});
    return false;
  }
  return WriteAt(handle, SpellsTableOffset, buffer.data(), SpellsTableWrittenSize, "SpellsTable");
}

bool SaveFile::WriteEquipmentTable(int32_t handle, const std::vector<uint8_t>& buffer) {
  const int64_t size = int64_t{ItemCount} * EquipmentItemSize;
  if (EquipmentTableOffset < 0 || ItemCount < 1 || ItemCount > MaxItemCount ||
      buffer.size() < static_cast<size_t>(size)) {
    WriteFailures.push_back({"EquipmentTable", EquipmentTableOffset});
    return false;
  }
  return WriteAt(handle, EquipmentTableOffset, buffer.data(), static_cast<int32_t>(size),
                 "EquipmentTable");
}

void SaveFile::ReleaseTables() {
  Release(SkillsTable);
  Release(WeaponSkillsTable);
  Release(SpellsTable);
  Release(EquipmentTable);
  SkillsLoaded = WeaponSkillsLoaded = SpellsLoaded = EquipmentLoaded = false;
}

}  // namespace karvel
