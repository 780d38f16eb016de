// What differs between two loaded savefiles, value by value in `keys`
// order, and the bytes that differ outside every block and table.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/Values.h"
#include "savefile/SaveFile.h"

namespace karvel::cli {

struct Change {
  std::string key;  // a KEY, or a group that only one side loaded
  bool group = false;
  bool loadedA = true, loadedB = true;  // group only
  std::optional<Value> a, b;            // none: the item's kind has no such field
};

// Groups of two files made with the same item count.
std::vector<Change> Changes(const std::vector<ValueGroup>& a, const std::vector<ValueGroup>& b);

// "KEY: A -> B"
void PrintChange(const Change& c, std::ostream& out);
// The two sides, as `diff --json` shows them: null for what is not loaded or
// has no such field.
nlohmann::ordered_json ChangeJson(const Change& c);

// What the edits of a `set` changed, as `diff` would show it between the
// file before and after.
std::vector<Change> EditedValues(const EditList& edits);

// Bytes that differ, within the length of the shorter file, at offsets that
// lie in no block or table that either file loaded.
int64_t BytesDifferingOutsideFields(const SaveFile& a, const std::vector<uint8_t>& bytesA,
                                    const SaveFile& b, const std::vector<uint8_t>& bytesB);

}  // namespace karvel::cli
