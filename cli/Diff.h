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
// The values Changes compares: the name and the turn count, then ValueGroups.
std::vector<ValueGroup> CharacterValues(const SaveFile& save, int32_t items);
// The values that differ between two readings of CharacterValues (of two
// files, or of one file before and after edits).
std::vector<Change> GroupChanges(const std::vector<ValueGroup>& a,
                                 const std::vector<ValueGroup>& b);

// "KEY: A -> B"
void PrintChange(const Change& c, std::ostream& out);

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

// Compares two files that are no savefiles (or whose values do not matter)
// by their bytes alone: `other` holds one count, "outside", of the bytes
// that differ, those past the end of the shorter file included.
bool CompareFiles(FileAccess& files, const std::string& pathA, const std::string& pathB,
                  ByteComparison& result, std::string& error);
// `diff -q`: "Files A and B differ" when they do, else nothing.
void PrintDiffers(const std::string& pathA, const std::string& pathB, const ByteComparison& c,
                  std::ostream& out);
// "# A is not an Orvane 0.9.9 savefile; N bytes differ", then the sizes.
void PrintBytesDiffer(const std::vector<std::string>& notSavefiles, const ByteComparison& c,
                      std::ostream& out);
// As DiffJson without changes, with "not_savefiles": the paths that are none.
nlohmann::ordered_json BytesDiffJson(const std::vector<std::string>& notSavefiles,
                                     const ByteComparison& c);

// The lines after the changes: "# 4 bytes differ in the spells table outside
// its values", ..., "# sizes differ: X and Y".
void PrintOtherBytes(const ByteComparison& c, std::ostream& out);
// {"format": 1, "changes": ..., "loaded": ..., "other_bytes": ..., "sizes": ...}
nlohmann::ordered_json DiffJson(const std::vector<Change>& changes, const ByteComparison& c);

}  // namespace karvel::cli
