#include "cli/Cli.h"

#include <ostream>

namespace karvel::cli {

int Run(int, const char* const*, std::ostream&, std::ostream& err) {
  err << "karvel16-cli: not built yet\n";
  return 2;
}

}  // namespace karvel::cli
