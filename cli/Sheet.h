// SPDX-License-Identifier: GPL-3.0-or-later
// The `sheet` command: the character as a person reads it, as text (80
// columns), Markdown or HTML.
#pragma once

#include <iosfwd>
#include <string_view>

#include "savefile/SaveFile.h"

namespace karvel::cli {

// The names --format takes, the first the default.
inline constexpr std::string_view kSheetFormats[] = {"text", "markdown", "html"};

// Writes the sheet of a loaded file in `format`, one of kSheetFormats.
void PrintSheet(const SaveFile& save, std::string_view format, std::ostream& out);

}  // namespace karvel::cli
