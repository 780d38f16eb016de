// SPDX-License-Identifier: GPL-3.0-or-later
// karvel16-cli: the command-line front end on the savefile core.
#pragma once

#include <iosfwd>

#include "savefile/FileAccess.h"

namespace karvel::cli {

// Runs the command line on the files of the operating system; returns the exit status.
int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The same on any files (tests hand in files held in memory); `in` is what
// `set --from -` reads.
int Run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
        FileAccess& files);
int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, FileAccess& files);

// Exit statuses.
inline constexpr int ExitDone = 0;
inline constexpr int ExitCannotOpen = 1;  // cannot open, or not a savefile
inline constexpr int ExitBadUsage = 2;    // bad command line, key or value; nothing written
inline constexpr int ExitWriteFailed = 3;
inline constexpr int ExitOutputFailed = 4;  // standard output could not be written

// `diff`, as diff(1) does it.
inline constexpr int DiffSame = 0;
inline constexpr int DiffDiffers = 1;
inline constexpr int DiffTrouble = 2;

}  // namespace karvel::cli
