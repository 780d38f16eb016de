// The `show` command's two forms: KEY=VALUE lines for people and scripts,
// and one JSON object.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "savefile/SaveFile.h"

namespace karvel::cli {

// `messages` are the box texts the load showed, in order.
nlohmann::ordered_json CharacterJson(const SaveFile& save,
                                     const std::vector<std::string>& messages);

// Every value that `set` can change, one KEY=VALUE line each, so that a line
// can be given back to `set` as it is; what is no key is a "#" comment, and
// so are the lines that would change the file if given back (an item's
// object, whose storing resets the item, and a name holding control
// characters, which are shown as \xHH).
void PrintCharacter(const SaveFile& save, std::ostream& out);

}  // namespace karvel::cli
