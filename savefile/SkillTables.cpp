// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/SkillTables.h"

#include <algorithm>
#include <cstring>

#include "savefile/Bytes.h"

namespace karvel {
namespace {

constexpr size_t kSkillsTableBytes = static_cast<size_t>(SkillSlotCount) * SkillEntrySize;
constexpr size_t kWeaponSkillsTableBytes =
    static_cast<size_t>(WeaponSkillEntryCount) * WeaponSkillEntrySize;
constexpr size_t kSpellEntriesBytes = static_cast<size_t>(SpellCount) * SpellEntrySize;

bool IsSkillsTable(std::span<const uint8_t> table) {
  return table.size() >= kSkillsTableBytes;
}

uint8_t* SlotAt(std::span<uint8_t> table, int k) {
  return table.data() + static_cast<size_t>(k) * SkillEntrySize;
}

int SkillNumberOf(std::span<const uint8_t> table, int k) {
  return table[static_cast<size_t>(k) * SkillEntrySize + SkillNumberAt];
}

void Vacate(std::span<uint8_t> table, int k) {
  std::memcpy(SlotAt(table, k), EmptySkillEntry.data(), SkillEntrySize);
}

// Byte offset of weapon-skill entry w, or -1 when w or the table is out of range.
long WeaponEntry(std::span<const uint8_t> table, int w) {
  if (w < 0 || w >= WeaponSkillCount || table.size() < kWeaponSkillsTableBytes) return -1;
  return static_cast<long>(w) * WeaponSkillEntrySize;
}

long SpellEntry(std::span<const uint8_t> table, int code) {
  if (code < 0 || code >= SpellCount || table.size() < kSpellEntriesBytes) return -1;
  return static_cast<long>(code) * SpellEntrySize;
}

}  // namespace

std::span<const uint8_t> SkillSlot(std::span<const uint8_t> table, int k) {
  if (k < 0 || k >= SkillSlotCount || !IsSkillsTable(table)) return {};
  return table.subspan(static_cast<size_t>(k) * SkillEntrySize, SkillEntrySize);
}

bool SkillPresent(std::span<const uint8_t> entry) {
  return entry.size() >= SkillEntrySize && entry[SkillPresentAt] != 0;
}

int ShownSkillValue(std::span<const uint8_t> entry) {
  if (entry.size() < SkillEntrySize) return 0;
  const uint8_t value = entry[SkillValueAt];
  return value == NoSkillValue ? 0 : value;
}

void SpreadSkillsTable(std::span<uint8_t> table) {
  if (!IsSkillsTable(table)) return;
  const std::span<const uint8_t> before = table;

  // Which present entry goes to the slot of its skill: one that is there
  // already, else the last one in the list that names the skill.
  std::array<int, SkillCount> home;
  home.fill(-1);
  for (int s = 0; s < SkillCount; ++s) {
    if (!SkillPresent(SkillSlot(before, s))) continue;
    const int number = before[static_cast<size_t>(s) * SkillEntrySize + SkillNumberAt];
    if (number < SkillCount && home[number] != number) home[number] = s;
  }

  // Destination of every present entry; -1 for slots without one.
  std::array<int, SkillCount> dest;
  dest.fill(-1);
  std::array<bool, SkillCount> taken{};
  for (int k = 0; k < SkillCount; ++k) {
    if (home[k] < 0) continue;
    dest[home[k]] = k;
    taken[k] = true;
  }
  // Entries without a slot of their own (a number above 40, or a second
  // entry for a skill) stay where they are unless that slot is needed...
  std::array<bool, SkillCount> displaced{};
  for (int s = 0; s < SkillCount; ++s) {
    if (dest[s] >= 0 || !SkillPresent(SkillSlot(before, s))) continue;
    if (taken[s]) {
      displaced[s] = true;
    } else {
      dest[s] = s;
      taken[s] = true;
    }
  }
  // ... and then go to the lowest free slot. There is always one: at most
  // 41 entries share 41 slots.
  int nextFree = 0;
  for (int s = 0; s < SkillCount; ++s) {
    if (!displaced[s]) continue;
    while (taken[nextFree]) ++nextFree;
    dest[s] = nextFree;
    taken[nextFree] = true;
  }

  std::array<uint8_t, SkillCount * SkillEntrySize> original;
  std::memcpy(original.data(), table.data(), original.size());
  for (int s = 0; s < SkillCount; ++s) {
    if (dest[s] >= 0 && dest[s] != s && !taken[s]) Vacate(table, s);
  }
  for (int s = 0; s < SkillCount; ++s) {
    if (dest[s] >= 0 && dest[s] != s) {
      std::memcpy(SlotAt(table, dest[s]), original.data() + static_cast<size_t>(s) * SkillEntrySize,
                  SkillEntrySize);
    }
  }
}

bool HasSkill(std::span<const uint8_t> table, int k) {
  const auto slot = SkillSlot(table, k);
  return k < SkillCount && SkillPresent(slot) && slot[SkillNumberAt] == k;
}

int SkillValueOf(std::span<const uint8_t> table, int k) {
  return HasSkill(table, k) ? ShownSkillValue(SkillSlot(table, k)) : 0;
}

void PackSkillsTable(std::span<uint8_t> table) {
  if (!IsSkillsTable(table)) return;
  // By skill number, each skill's own entry together with any second entry
  // of the same number, then the strangers above 40. The next spread must
  // find the skill's own entry again: it keeps an entry that lands in its
  // skill's slot, else it takes the last one of the number. So the own
  // entry goes to the skill's slot when the run covers it, else after the
  // others.
  std::array<int, SkillCount> order{};
  int count = 0;
  for (int k = 0; k < SkillCount; ++k) {
    const int start = count;
    for (int s = 0; s < SkillCount; ++s) {
      if (s != k && SkillPresent(SkillSlot(table, s)) && SkillNumberOf(table, s) == k)
        order[count++] = s;
    }
    if (!HasSkill(table, k)) continue;
    const int own = k >= start && k <= count ? k : count;
    for (int d = count; d > own; --d) order[d] = order[d - 1];
    order[own] = k;
    ++count;
  }
  for (int s = 0; s < SkillCount; ++s)
    if (SkillPresent(SkillSlot(table, s)) && SkillNumberOf(table, s) >= SkillCount)
      order[count++] = s;

  std::array<uint8_t, SkillCount * SkillEntrySize> original;
  std::memcpy(original.data(), table.data(), original.size());
  for (int d = 0; d < count; ++d) {
    const int s = order[d];
    if (s == d) continue;
    std::memcpy(SlotAt(table, d), original.data() + static_cast<size_t>(s) * SkillEntrySize,
                SkillEntrySize);
  }
  for (int s = count; s < SkillCount; ++s) {
    if (SkillPresent(std::span<const uint8_t>(original).subspan(
            static_cast<size_t>(s) * SkillEntrySize, SkillEntrySize)))
      Vacate(table, s);
  }
}

bool SetSkillValue(std::span<uint8_t> table, int k, int v) {
  if (k < 0 || k >= SkillCount || !IsSkillsTable(table)) return true;
  uint8_t* slot = SlotAt(table, k);
  const bool stranger = SkillPresent(SkillSlot(table, k)) && !HasSkill(table, k);
  if (v <= 0) {
    // A stranger in slot k stays. A second entry of skill k elsewhere goes
    // too: kept, it would be the skill again at the next load.
    if (!stranger) Vacate(table, k);
    for (int s = 0; s < SkillCount; ++s) {
      if (s != k && SkillPresent(SkillSlot(table, s)) && SkillNumberOf(table, s) == k)
        Vacate(table, s);
    }
    return true;
  }
  if (stranger) {
    // A free slot for it: no entry there, and not the slot of its own
    // number, where it would pass for that skill.
    int free = 0;
    while (free < SkillCount &&
           (SkillPresent(SkillSlot(table, free)) || free == slot[SkillNumberAt]))
      ++free;
    if (free == SkillCount) return false;
    std::memcpy(SlotAt(table, free), slot, SkillEntrySize);
    Vacate(table, k);
  }
  slot[SkillNumberAt] = static_cast<uint8_t>(k);
  slot[SkillPresentAt] = 1;
  slot[SkillValueAt] = static_cast<uint8_t>(std::min(v, MaxSkillValue));
  slot[SkillMarkAt] = 8;
  return true;
}

int32_t WeaponSkillLevel(std::span<const uint8_t> table, int w) {
  const long at = WeaponEntry(table, w);
  return at < 0 ? 0 : GetInt32(table.data() + at + WeaponSkillLevelAt);
}

int32_t WeaponSkillProgress(std::span<const uint8_t> table, int w) {
  const long at = WeaponEntry(table, w);
  return at < 0 ? 0 : GetInt32(table.data() + at + WeaponSkillProgressAt);
}

int32_t WeaponSkillThreshold(std::span<const uint8_t> table, int w, int L) {
  const long at = WeaponEntry(table, w);
  if (at < 0 || L < 0 || L > MaxWeaponSkillLevel) return 0;
  return GetInt32(table.data() + at + WeaponSkillThresholdsAt + 4 * L);
}

void SetWeaponSkillLevel(std::span<uint8_t> table, int w, int L) {
  const long at = WeaponEntry(table, w);
  if (at < 0 || L < 0 || L > MaxWeaponSkillLevel) return;
  PutInt32(table.data() + at + WeaponSkillLevelAt, L);
  PutInt32(table.data() + at + WeaponSkillProgressAt,
           GetInt32(table.data() + at + WeaponSkillThresholdsAt + 4 * L));
}

int32_t SpellKnowledge(std::span<const uint8_t> table, int code) {
  const long at = SpellEntry(table, code);
  return at < 0 ? 0 : GetInt32(table.data() + at + SpellKnowledgeAt);
}

void SetSpellKnowledge(std::span<uint8_t> table, int code, int32_t knowledge) {
  const long at = SpellEntry(table, code);
  if (at >= 0) PutInt32(table.data() + at + SpellKnowledgeAt, knowledge);
}

int16_t SpellEffectivity(std::span<const uint8_t> table, int code) {
  const long at = SpellEntry(table, code);
  return at < 0 ? int16_t{0} : GetInt16(table.data() + at + SpellEffectivityAt);
}

void SetSpellEffectivity(std::span<uint8_t> table, int code, int16_t effectivity) {
  const long at = SpellEntry(table, code);
  if (at >= 0) PutInt16(table.data() + at + SpellEffectivityAt, effectivity);
}

}  // namespace karvel
