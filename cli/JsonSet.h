// SPDX-License-Identifier: GPL-3.0-or-later
// `set --json`: a `show --json` document read back as the KEY=VALUE lines
// that give a loaded file the document's values. The lines then take the
// path of every other pair, with its checks.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "savefile/SaveFile.h"

namespace karvel::cli {

struct DocumentLine {
  std::string text;   // KEY=VALUE
  std::string where;  // "NAME: /json/pointer" of the member it comes from
};

struct DocumentLines {
  std::vector<DocumentLine> lines;
  // The highest item number the document holds; 0 when it holds no items.
  int64_t items = 0;
};

// Reads a document for `set --json`, refusing (false, with `why` and the
// JSON pointer of the place where it stands) what no `show --json` prints: a
// member given twice in one object, a NUL character in a text or a member
// name, nesting deeper than the format has, more values than a document
// holds. The memory it takes stays within a bound whatever it is given.
bool ParseDocument(const std::string& bytes, nlohmann::ordered_json& document, std::string& pointer,
                   std::string& why);

// Every value of the document that differs from what `save` holds, in `keys`
// order; an item whose object differs gives every field it has, after its
// object. Members that `set` cannot write (the name, the turn count, offsets,
// a weapon skill's progress, a spell's code) are passed over, and so are the
// fields an item's kind lacks in a document of another file; a document of
// this file (its "file" the path `save` was opened by) that changes one of
// them gives its line, which the pair refuses. False, with each reason on `err` (`name` prefixed),
// when the document is not one `show --json` could have printed: another format, an unknown member,
// a member of the wrong JSON type, or a list value whose text and code name different entries.
bool LinesFromDocument(const nlohmann::ordered_json& document, const std::string& name,
                       const SaveFile& save, DocumentLines& result, std::ostream& err);

}  // namespace karvel::cli
