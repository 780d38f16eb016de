// SPDX-License-Identifier: GPL-3.0-or-later
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/SystemCalls.h"

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // A file-size limit makes a write fail (EFBIG), reported like any other,
  // rather than ending the program half-way through a save.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  karvel::cli::PrepareStandardStreams();
  const std::vector<std::string> arguments = karvel::cli::Arguments(argc, argv);
  std::vector<const char*> words;
  for (const std::string& a : arguments) words.push_back(a.c_str());
  return karvel::cli::Run(static_cast<int>(words.size()), words.data(), std::cout, std::cerr);
}
