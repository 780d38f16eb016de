// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of the fixed-offset fields: one row per value the editor
// shows, with its block, element, kind and range. The window takes its
// ranges from here (and maps each row to its control in ui/FieldControls)
// and the command line its keys, so a range is written once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "savefile/Blocks.h"

namespace karvel {

enum class FieldKind {
  Number,          // int32 element, edited within [min, max]
  List,            // int32 element holding an item index of `items`
  BirthdayMonth,   // element / 30, an item of the month list
  BirthdayDay,     // element % 30 + 1, 1 to 30
  FlagNonZero,     // set for any non-zero value; written as 1 or 0
  FlagExactlyOne,  // set only for the value 1; written as 1 or 0
  Bit,             // bit `element` of a 32-bit set
};

inline constexpr int32_t Int32Max = 2147483647;

struct FieldDef {
  std::string_view group;  // command-line group, e.g. "stats"
  std::string_view name;   // command-line field, e.g. "level"
  BlockId block;
  int element;  // element index (bit number for Bit)
  FieldKind kind;
  int32_t min = 0;
  int32_t max = 0;
  std::span<const std::string_view> items = {};
};

std::span<const FieldDef> Fields();
const FieldDef* FindField(std::string_view group, std::string_view name);

// The item a List field's element selects: its low 16 bits, when that is
// an item of a list of `count` items; otherwise none (-1).
int ListItemOf(int32_t element, size_t count);

// The birthday is one element counting days of a 360-day year: 30 days to a
// month, months from 0. The division truncates, so a negative element has a
// month part below 0 and a day part below 1.
inline constexpr int32_t DaysPerMonth = 30;
struct BirthdayParts {
  int32_t month;  // 0-based; may lie outside the month list
  int32_t day;    // 1 to 30 for any element of 0 or more
};
BirthdayParts SplitBirthday(int32_t birthday);
int32_t JoinBirthday(int32_t month, int32_t day);

// The attributes block holds the nine values, then the nine maximums, in the
// order of the attribute list.
inline constexpr int AttributeCount = 9;
// The row of an attribute's value (with `max`, of its maximum); null for an
// attribute outside 0 to 8.
const FieldDef* AttributeField(int attribute, bool max);
// The row of a stage of the history (0 to 3, in the order of the stage
// list); null for another number.
const FieldDef* HistoryStageField(int stage);

// Number of bits the editor keeps in each bit set.
inline constexpr int IntrinsicBits = 25;
inline constexpr int CorruptionBits = 18;

}  // namespace karvel
