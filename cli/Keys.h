// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the command line (GROUP.FIELD): the field each one names and
// how a VALUE given as text becomes the typed value the core stores. What a
// field takes and how it is stored is the core's (savefile/FieldAccess.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/EditHistory.h"
#include "savefile/FieldAccess.h"
#include "savefile/SaveFile.h"

namespace karvel::cli {

// Empty for a text that names no key.
std::optional<FieldRef> ParseKey(std::string_view text);
// The key that names a field, e.g. "stats.level", "equipment.3.name".
std::string KeyText(const FieldRef& ref);
// KeyText written at the end of `out`.
void AppendKeyText(std::string& out, const FieldRef& ref);

// The typed value a VALUE names for this field, or the reason it names none.
// A list's or code table's text as `show` prints it names the value the file
// holds, also where the window could not choose it.
std::optional<FieldValue> ParseValue(const SaveFile& save, const FieldRef& ref,
                                     std::string_view text, std::string& why);

// Checks `text` against the loaded data and stores it into the memory image
// through `edits`, as `set` stores: a value the file holds already changes
// nothing. On refusal nothing is stored and `why` tells the user the reason.
// `changed`, when given, receives every shown value the store changed.
bool ApplyValue(SaveFile& save, EditHistory& edits, const FieldRef& ref, std::string_view text,
                std::string& why, std::vector<Edit>* changed = nullptr);

// One line of `keys`.
struct KeyDescription {
  std::string key;  // equipment keys with N for the item number
  std::string type;
  std::string values;  // as the text form says it: the range or list, then the note
  std::optional<int64_t> min, max;
  std::vector<std::string_view> items;  // a list's texts, by index
  std::string note;
  // Where `show --json` has the value: a JSON pointer, with I for the index
  // of item N (N - 1) in equipment keys.
  std::string pointer;
};
std::vector<KeyDescription> DescribeKeys();

// Key names of the table entries, by skill number, weapon-skill entry and
// position in the spells list.
const std::vector<std::string>& SkillKeys();
const std::vector<std::string>& WeaponSkillKeys();
const std::vector<std::string>& SpellKeys();

}  // namespace karvel::cli
