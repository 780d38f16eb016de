// SPDX-License-Identifier: GPL-3.0-or-later
// What differs between two loaded savefiles: the name, the turn count and
// every value in `keys` order, and, for the bytes that no value accounts for,
// where they lie. The files are compared in chunks through the file seam.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/Values.h"
#include "savefile/FieldAccess.h"
#include "savefile/SaveFile.h"

namespace karvel::cli {

struct Change {
  std::string key;  // a KEY, "name", "turn_count", or a group that only one side loaded
  bool group = false;
  bool loadedA = true, loadedB = true;  // group only
  std::optional<Value> a, b;            // none: the item's kind has no such field
};

// The values of two files, as ValueGroups gives them for the larger item
// count of the two, with the name and the turn count in front.
std::vector<Change> Changes(const SaveFile& a, const SaveFile& b);

// "KEY: A -> B"
void PrintChange(const Change& c, std::ostream& out);

// What the edits of a `set` changed, as `diff` would show it between the
// file before and after.
std::vector<Change> EditedValues(const std::vector<Edit>& edits);

// The bytes of two files, compared one by one.
struct ByteComparison {
  bool identical = false;
  int64_t sizeA = 0, sizeB = 0;
  // The differing bytes within the shorter length that no change covers,
  // counted by where they lie, in the order of the places.
  struct Other {
    std::string key;    // as --json names the place, e.g. "spells"
    std::string words;  // as a line says it, "in the spells table outside its values"
    int64_t count = 0;
  };
  std::vector<Other> other;
};

// Reads both open files from the start in chunks (memory does not grow with
// their size). False, with `error` naming the file and the reason, when a
// read failed.
bool CompareBytes(SaveFile& a, SaveFile& b, const std::vector<Change>& changes,
                  ByteComparison& result, std::string& error);

// The lines after the changes: "# 4 bytes differ in the spells table outside
// its values", ..., "# sizes differ: X and Y".
void PrintOtherBytes(const ByteComparison& c, std::ostream& out);
// {"format": 1, "changes": ..., "loaded": ..., "other_bytes": ..., "sizes": ...}
nlohmann::ordered_json DiffJson(const std::vector<Change>& changes, const ByteComparison& c);

}  // namespace karvel::cli
