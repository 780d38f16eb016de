// The settable values of a loaded file, key by key, in the order of `keys`:
// what `diff` compares, what `set --dry-run` reports and what `set` checks a
// given value against.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Keys.h"
#include "savefile/Codes.h"
#include "savefile/SaveFile.h"

namespace karvel::cli {

struct Value {
  // As a KEY=VALUE line of `show` carries it (control characters as \xHH).
  std::string text;
  // One type per key: an integer, a boolean, or a string (a list value that
  // names no item is its number as a string; a name is its own text).
  nlohmann::ordered_json json;
};

// Empty when the file did not load the value's block or table, has no such
// item, or the item's kind has no such field.
std::optional<Value> ValueOf(const SaveFile& save, const Key& key);

// Whether `value`, as `set` would read it, names the value the file holds now
// (so storing it can be left out and changes nothing).
bool SameAsStored(const SaveFile& save, const Key& key, std::string_view value);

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
// Every group of the file in `keys` order, with items 1 to `items` (those
// beyond the file's own count are not loaded).
std::vector<ValueGroup> ValueGroups(const SaveFile& save, int32_t items);

// A list item by its number as text, or the number when the list has none.
Shown Listed(std::span<const std::string_view> items, int32_t n);
// A code as `set` takes it back: the text, or "#" and the code text where the
// text is not unique or the table has no such code.
std::string CodeArgument(const CodeTable& table, int32_t code);
// The value of one FIELD of an item; nothing where the item's kind does not read it.
std::optional<Shown> ItemValueOf(ConstItemBytes record, const ItemKeyField& f);
// The shown value of every skill, by skill number: 0 for a skill the
// character lacks, whatever its slot still holds.
std::vector<int> SkillValues(const SaveFile& save);

std::string ToText(const Shown& v);

}  // namespace karvel::cli
