// SPDX-License-Identifier: GPL-3.0-or-later
// The four variable-offset tables described as data: their sizes and what
// of them goes back to the file.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace karvel {

inline constexpr int32_t SkillsTableSize = 840;
inline constexpr int32_t WeaponSkillsTableSize = 1440;
inline constexpr int32_t SpellsTableSize = 768;
inline constexpr int32_t SpellsTableWrittenSize = 756;
inline constexpr int32_t EquipmentItemSize = 152;
inline constexpr int32_t MaxItemCount = 430;

enum class TableId : int { Skills, WeaponSkills, Spells, Equipment };
inline constexpr int TableCount = 4;

struct TableLayout {
  TableId id;
  std::string_view name;  // e.g. "SkillsTable"
  // Bytes read into memory and bytes written back from its start. For the
  // equipment table both count per record and are multiplied by ItemCount.
  int32_t size;
  int32_t writtenSize;
  bool perRecord;
};

// In loading order (which is also the order of the TableId values and the
// order in which a save writes them). Only the part of the spells table
// before the skills table goes back: its last 12 bytes are the skills
// table's first, written with the skills table.
inline constexpr std::array<TableLayout, TableCount> TableLayouts = {{
    {TableId::Skills, "SkillsTable", SkillsTableSize, SkillsTableSize, false},
    {TableId::WeaponSkills, "WeaponSkillsTable", WeaponSkillsTableSize, WeaponSkillsTableSize,
     false},
    {TableId::Spells, "SpellsTable", SpellsTableSize, SpellsTableWrittenSize, false},
    {TableId::Equipment, "EquipmentTable", EquipmentItemSize, EquipmentItemSize, true},
}};

constexpr const TableLayout& LayoutOf(TableId id) {
  return TableLayouts[static_cast<size_t>(id)];
}

}  // namespace karvel
