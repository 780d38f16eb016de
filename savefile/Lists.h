// SPDX-License-Identifier: GPL-3.0-or-later
// The value lists of the character sheet. Item n of a list is the value n
// stored in the savefile.
#pragma once

#include <span>
#include <string_view>

namespace karvel::lists {

std::span<const std::string_view> Races();             // 10
std::span<const std::string_view> Classes();           // 21
std::span<const std::string_view> Sexes();             // 2
std::span<const std::string_view> Colors();            // 21: eyes, hair, complexion
std::span<const std::string_view> Months();            // 12
std::span<const std::string_view> Attributes();        // 9: "Strength" ... "Perception"
std::span<const std::string_view> MaxAttributes();     // 9: "Max. Strength" ...
std::span<const std::string_view> HistoryStages();     // 4
std::span<const std::string_view> BlessingStates();    // 4
std::span<const std::string_view> SkillNames();        // 41, by skill number
std::span<const std::string_view> WeaponSkillNames();  // 19, by entry

// The spells page's own list: names and two-digit code texts, position for position.
struct SpellListEntry {
  std::string_view name;
  std::string_view code;
};
std::span<const SpellListEntry> Spells();  // 47

}  // namespace karvel::lists
