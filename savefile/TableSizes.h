// Sizes of the variable-offset tables and of their records.
#pragma once

#include <cstdint>

namespace karvel {

inline constexpr int32_t SkillsTableSize = 840;
inline constexpr int32_t WeaponSkillsTableSize = 1440;
inline constexpr int32_t SpellsTableSize = 768;
inline constexpr int32_t SpellsTableWrittenSize = 756;
inline constexpr int32_t EquipmentItemSize = 152;
inline constexpr int32_t MaxItemCount = 430;

}  // namespace karvel
