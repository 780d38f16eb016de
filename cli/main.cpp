// SPDX-License-Identifier: GPL-3.0-or-later
#include <csignal>
#include <iostream>

#include "cli/Cli.h"

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // A file-size limit makes a write fail (EFBIG), reported like any other,
  // rather than ending the program half-way through a save.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  return karvel::cli::Run(argc, argv, std::cout, std::cerr);
}
