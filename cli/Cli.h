// karvel16-cli: the command-line front end on the savefile core.
#pragma once

#include <iosfwd>

namespace karvel::cli {

// Runs the command line; returns the exit status.
int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace karvel::cli
