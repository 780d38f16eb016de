// SPDX-License-Identifier: GPL-3.0-or-later
// The `show` command's two forms: KEY=VALUE lines for people and scripts,
// and one JSON object.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "savefile/SaveFile.h"

namespace karvel::cli {

// `messages` are the box texts the load showed, in order, as the terminal
// shows them.
nlohmann::ordered_json CharacterJson(const SaveFile& save,
                                     const std::vector<std::string>& messages);

// Every value that `set` can change, one KEY=VALUE line each, so that a line
// can be given back to `set` as it is; what is no key is a "#" comment. An
// item's object comes first, then the fields its kind has: the lines rebuild
// the item in another file. `fileLine`: begin with "# file: PATH".
void PrintCharacter(const SaveFile& save, bool fileLine, std::ostream& out);

// For `show --textconv`: after the lines, one line per loaded part for the
// bytes of `file` (the whole file) that no value shows, as a SHA-256 ("# skills
// table, other bytes: HEX"), and one for the bytes outside every loaded part.
void PrintOtherBytesDigests(const SaveFile& save, std::span<const uint8_t> file, std::ostream& out);

}  // namespace karvel::cli
