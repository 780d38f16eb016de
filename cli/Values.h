// SPDX-License-Identifier: GPL-3.0-or-later
// The settable values of a loaded file, key by key, in the order of `keys`,
// as the command line writes them: what `show` prints, `diff` compares and
// `set --dry-run` reports.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/Codes.h"
#include "savefile/FieldAccess.h"
#include "savefile/SaveFile.h"

namespace karvel::cli {

struct Value {
  // As a KEY=VALUE line of `show` carries it: a name in quotes where it needs
  // them (see NeedsQuotes), control characters as \xHH.
  std::string text;
  // As `diff` writes it: the same, a name always in quotes.
  std::string quoted;
  // As `show --json` has it: an integer, a boolean, a name, or for a list
  // value or a code the text (null when the number names no entry) ...
  nlohmann::ordered_json json;
  // ... and the stored number (null for other values).
  nlohmann::ordered_json code;
  bool operator==(const Value& o) const {
    return text == o.text && json == o.json && code == o.code;
  }
};

// The text of a value as a KEY=VALUE line of `show` has it (Value::text).
std::string LineText(const FieldRef& ref, const FieldValue& v);
// A value the core read, written for the command line.
Value ValueText(const FieldRef& ref, const FieldValue& v);
// A skill the character has with no value stored (255): "none" in a line,
// null in JSON. Given back it changes nothing; 0 removes the entry.
inline constexpr std::string_view kNoValue = "none";
Value NoSkillValueText();
// Empty when the file did not load the value's block or table, has no such
// item, or the item's kind has no such field.
std::optional<Value> ValueOf(const SaveFile& save, const FieldRef& ref);

struct KeyedValue {
  std::string key;
  std::optional<Value> value;
};
// A block, a table, the equipment table or one item ("equipment.3").
struct ValueGroup {
  std::string name;
  bool loaded = false;
  std::vector<KeyedValue> values;
};
// The groups of ValueGroups in their order, each given to `group` (its name
// and whether it is loaded) before its values' references go to `value`.
using GroupVisitor = std::function<void(const std::string& name, bool loaded)>;
using RefVisitor = std::function<void(const FieldRef& ref)>;
void VisitGroups(const SaveFile& save, int32_t items, const GroupVisitor& group,
                 const RefVisitor& value);
// Every group of the file in `keys` order, with items 1 to `items` (those
// beyond the file's own count are not loaded).
std::vector<ValueGroup> ValueGroups(const SaveFile& save, int32_t items);

// A code as `set` takes it back: the text, or "#" and the code text where the
// text is not unique or the table has no such code.
std::string CodeArgument(const CodeTable& table, int32_t code);

}  // namespace karvel::cli
