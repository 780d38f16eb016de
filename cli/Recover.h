// SPDX-License-Identifier: GPL-3.0-or-later
// `recover`: what the record of an unfinished save beside a file holds, and
// settling it either way on request.
#pragma once

#include <iosfwd>
#include <string>

#include "savefile/FileAccess.h"

namespace karvel::cli {

enum class RecoverAction { Report, Finish, Undo };

int Recover(FileAccess& files, const std::string& path, RecoverAction action, std::ostream& out,
            std::ostream& err);

}  // namespace karvel::cli
