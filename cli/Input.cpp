// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>

#include "cli/Text.h"

namespace karvel::cli {
namespace {

// Whether the path names something that can be read but not as a savefile
// is read: neither a regular file nor a folder.
bool NotRegular(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::string TemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? std::string(tmp) : std::string("/tmp");
}

}  // namespace

ReadableFiles::~ReadableFiles() {
  for (const auto& [path, copy] : copies_) files_.Remove(copy);
}

std::string ReadableFiles::Actual(const std::string& path) const {
  const auto it = copies_.find(path);
  return it == copies_.end() ? path : it->second;
}

int32_t ReadableFiles::Open(const std::string& path, OpenMode mode) {
  return files_.Open(Actual(path), mode);
}

bool ReadableFiles::Prepare(const std::string& path, std::string& error) {
  if (copies_.count(path) != 0) return true;
  std::string copy;
  if (path == "-") {
    copy = Copy(in_, error);
    if (copy.empty()) error = "I couldn't read standard input" + error;
  } else if (NotRegular(path)) {
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      error = "I couldn't open the file " + PrintableText(path) + ": " + std::strerror(errno);
      return false;
    }
    copy = Copy(file, error);
    if (copy.empty()) error = "I couldn't read the file " + PrintableText(path) + error;
  } else {
    return true;
  }
  if (copy.empty()) return false;
  copies_[path] = copy;
  return true;
}

std::string ReadableFiles::Copy(std::istream& from, std::string& error) {
  static int counter = 0;
  const std::string path = TemporaryFolder() + "/karvel16-cli-input-" + std::to_string(::getpid()) +
                           "-" + std::to_string(++counter);
  const int32_t handle = files_.CreateNew(path);
  if (handle < 0) {
    error = " (no temporary copy " + PrintableText(path) + ": " + files_.LastError() + ")";
    return {};
  }
  std::vector<char> chunk(1 << 16);
  bool good = true;
  bool tooLong = false;
  int64_t total = 0;
  while (good && from) {
    from.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto n = static_cast<int32_t>(from.gcount());
    total += n;
    // A device that never ends (/dev/zero) or a stream far longer than any
    // savefile: reading stops.
    tooLong = total > kMaxInputBytes;
    if (tooLong) break;
    if (n > 0) good = files_.Write(handle, reinterpret_cast<const uint8_t*>(chunk.data()), n) == n;
  }
  if (tooLong) {
    error = ": it holds more than " + std::to_string(kMaxInputBytes >> 20) +
            " MiB, more than any savefile";
    good = false;
  } else if (from.bad()) {
    error = "";
    good = false;
  } else if (!good) {
    error = " (the temporary copy " + PrintableText(path) + ": " + files_.LastError() + ")";
  }
  good = files_.Close(handle) && good;
  if (!good) {
    files_.Remove(path);
    return {};
  }
  return path;
}

}  // namespace karvel::cli
