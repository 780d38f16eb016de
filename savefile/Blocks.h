// SPDX-License-Identifier: GPL-3.0-or-later
// The ten fixed-offset blocks of a savefile, described as data: each block is
// an ordered list of pieces (file offset, byte count). The memory image of a
// block holds its pieces back to back, so element k of an int32 block lies at
// image bytes 4k..4k+3 whichever piece it came from.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace karvel {

struct Piece {
  int32_t offset;
  int32_t size;
};

enum class BlockId : int {
  ElapsedTime,
  Background,
  History,
  Stats,
  Attributes,
  Intrinsics,
  NonIntrinsics,
  CorruptionEffects,
  Achievements,
  ExplorationMode,
};
inline constexpr int BlockCount = 10;

struct BlockLayout {
  BlockId id;
  std::string_view name;  // e.g. "ElapsedTimeBlock"
  std::string_view key;   // command-line group, e.g. "elapsed_time"
  std::span<const Piece> pieces;
  int32_t size;  // sum of the piece sizes
};

// In reading order (which is also the order of the BlockId values).
const std::array<BlockLayout, BlockCount>& BlockLayouts();
const BlockLayout& LayoutOf(BlockId id);

// Fixed fields outside the blocks.
inline constexpr int32_t SaveFileHeaderOffset = 0;
inline constexpr uint8_t SaveFileHeader[3] = {0x00, 0x09, 0x09};
inline constexpr int32_t CharacterNameOffset = 4;
inline constexpr int32_t CharacterNameSize = 12;
inline constexpr int32_t TurnCountOffset = 14820;

}  // namespace karvel
