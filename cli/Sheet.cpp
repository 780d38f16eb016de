// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Sheet.h"

#include <ostream>
#include <string>

#include "savefile/Sheet.h"
#include "savefile/SheetFormat.h"

namespace karvel::cli {

// Builds the character sheet from the loaded file, renders it as one string and writes that in a
// single call; any format but "markdown" and "html" gives plain text.
void PrintSheet(const SaveFile& save, std::string_view format, std::ostream& out) {
  const CharacterSheet sheet = MakeSheet(save);
  const std::string text = format == "markdown" ? SheetMarkdown(sheet)
                           : format == "html"   ? SheetHtml(sheet)
                                                : SheetPlainText(sheet);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace karvel::cli
