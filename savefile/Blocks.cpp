// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/Blocks.h"

namespace karvel {
namespace {

// Maps each block of the savefile to the pieces it is made of, each a file offset and a size in
// bytes. A block's image holds its pieces back to back in the order listed, so that order fixes
// where a field lies in the image. The sizes are summed at compile time and checked against fixed
// totals, and lookups index the finished table by block id.
constexpr Piece kElapsedTime[] = {{34020, 20}};
constexpr Piece kBackground[] = {
    {20, 4},    {24, 4},    {28, 4},    {33404, 4}, {33408, 4}, {33420, 4},
    {33424, 4}, {33428, 4}, {33432, 4}, {33436, 4}, {33876, 4}, {34016, 4},
};
constexpr Piece kHistory[] = {{14876, 16}};
constexpr Piece kStats[] = {
    {14732, 4}, {14736, 4}, {14740, 4}, {14800, 4}, {14804, 4}, {14816, 4}, {14852, 4},
    {33304, 4}, {33360, 4}, {33364, 4}, {33380, 4}, {33456, 4}, {33868, 4}, {34080, 4},
};
constexpr Piece kAttributes[] = {{14892, 72}};
constexpr Piece kIntrinsics[] = {{33384, 4}};
// In the image the piece from 33396 starts at byte 44 and the one from 34088 at byte 48, 52 bytes
// in all.
constexpr Piece kNonIntrinsics[] = {{15072, 44}, {33396, 4}, {34088, 4}};
constexpr Piece kCorruptionEffects[] = {{33872, 4}};
constexpr Piece kAchievements[] = {
    {33444, 4}, {33564, 4}, {33600, 4}, {33736, 4}, {33808, 4}, {33848, 4}, {33852, 4}, {34124, 4},
};
// These are not in file order: image bytes 0 to 3 come from 14808 and 4 to 7 from 14728. Sorting
// them would swap the two values.
constexpr Piece kExplorationMode[] = {{14808, 4}, {14728, 4}};

template <std::size_t N>
constexpr int32_t SizeOf(const Piece (&pieces)[N]) {
  int32_t s = 0;
  for (const auto& p : pieces) s += p.size;
  return s;
}

// Rows must stand in the order of the BlockId values, since LayoutOf uses the id as the index.
constexpr std::array<BlockLayout, BlockCount> kLayouts = {{
    {BlockId::ElapsedTime, "ElapsedTimeBlock", "elapsed_time", kElapsedTime, SizeOf(kElapsedTime)},
    {BlockId::Background, "BackgroundBlock", "background", kBackground, SizeOf(kBackground)},
    {BlockId::History, "HistoryBlock", "history", kHistory, SizeOf(kHistory)},
    {BlockId::Stats, "StatsBlock", "stats", kStats, SizeOf(kStats)},
    {BlockId::Attributes, "AttributesBlock", "attributes", kAttributes, SizeOf(kAttributes)},
    {BlockId::Intrinsics, "IntrinsicsBlock", "intrinsics", kIntrinsics, SizeOf(kIntrinsics)},
    {BlockId::NonIntrinsics, "NonIntrinsicsBlock", "non_intrinsics", kNonIntrinsics,
     SizeOf(kNonIntrinsics)},
    {BlockId::CorruptionEffects, "CorruptionEffectsBlock", "corruption_effects", kCorruptionEffects,
     SizeOf(kCorruptionEffects)},
    {BlockId::Achievements, "AchievementsBlock", "achievements", kAchievements,
     SizeOf(kAchievements)},
    {BlockId::ExplorationMode, "ExplorationModeBlock", "exploration", kExplorationMode,
     SizeOf(kExplorationMode)},
}};

// A piece added, dropped or resized stops the build here until the expected total is changed too.
static_assert(SizeOf(kElapsedTime) == 20 && SizeOf(kBackground) == 48 && SizeOf(kHistory) == 16 &&
              SizeOf(kStats) == 56 && SizeOf(kAttributes) == 72 && SizeOf(kIntrinsics) == 4 &&
              SizeOf(kNonIntrinsics) == 52 && SizeOf(kCorruptionEffects) == 4 &&
              SizeOf(kAchievements) == 32 && SizeOf(kExplorationMode) == 8);

}  // namespace

const std::array<BlockLayout, BlockCount>& BlockLayouts() {
  return kLayouts;
}

const BlockLayout& LayoutOf(BlockId id) {
  // There is no range check, so the id must be one that has a row.
  return kLayouts[static_cast<int>(id)];
}

}  // namespace karvel
