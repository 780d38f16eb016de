// SPDX-License-Identifier: GPL-3.0-or-later
// A savefile of our own making, for trying the editor without the game: a
// dwarven fighter with every block, all four tables and a few items of
// different kinds. It loads completely.
#pragma once

#include <cstdint>
#include <vector>

#include "savefile/TableSizes.h"

namespace karvel {

std::vector<uint8_t> MakeDemoSave();

// Where the demo puts its tables and what it carries.
namespace demo {
inline constexpr int32_t FileSize = 98304;
inline constexpr int32_t TurnCount = 48213;
inline constexpr int32_t EquipmentTableOffset = 40000;
inline constexpr int32_t ItemCount = 8;
inline constexpr int32_t SkillsTableOffset = 48000;
inline constexpr int32_t SpellsTableOffset = SkillsTableOffset - SpellsTableWrittenSize;
inline constexpr int32_t WeaponSkillsTableOffset = 96000;
}  // namespace demo

}  // namespace karvel
