// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "cli/Cli.h"

// Run's result becomes the exit status of the process.
int main(int argc, char** argv) {
  return karvel::cli::Run(argc, argv, std::cout, std::cerr);
}
