// SPDX-License-Identifier: GPL-3.0-or-later
// `karvel16 --sheet OUT FILE`: the character sheet written without a window.
#pragma once

#include <QString>
#include <string>

namespace karvel::app {

// Reads FILE (its bytes as the system names it) as the window does, but only
// for reading, with the load's warnings on standard error, and writes the
// sheet to OUT as its suffix says. 0 done, 1 when FILE cannot be read or OUT
// cannot be written (said on standard error).
int WriteSheetFromCommandLine(const std::string& file, const QString& out);

}  // namespace karvel::app
