// SPDX-License-Identifier: GPL-3.0-or-later
// The descriptive texts of the four stages of the character's past (early
// childhood, childhood, youth, young adulthood), in English: the page shows
// them through Sheet::tr, the character sheet as they are. Plain data, no Qt.
#pragma once

#include <span>
#include <string_view>

namespace karvel {

inline constexpr int HistoryStageCount = 4;
inline constexpr int HistoryTextsPerStage = 10;

// The ten texts of one stage (0 to 3), in number order: element n is the text
// stored as number n. Empty for any other stage.
std::span<const std::string_view> HistoryTexts(int stage);

}  // namespace karvel
