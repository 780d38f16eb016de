// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Input.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>

#include "cli/SystemCalls.h"
#include "cli/Text.h"

namespace karvel::cli {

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

int32_t ReadableFiles::OpenNoFollow(const std::string& path) {
  for (const auto& [given, copy] : copies_) {
    if (path == given + ".jnl") return kNoFile;
  }
  return files_.OpenNoFollow(path);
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
  const std::string path = TemporaryFolder() + "/karvel16-cli-input-" +
                           std::to_string(ProcessId()) + "-" + std::to_string(++counter);
  const int32_t handle = files_.CreateNew(path);
  if (handle < 0) {
    error = " (no temporary copy " + PrintableText(path) + ": " + files_.LastError() + ")";
    return {};
  }
  std::vector<char> chunk(1 << 16);
  bool good = true;
  while (good && from) {
    from.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto n = static_cast<int32_t>(from.gcount());
    if (n > 0) good = files_.Write(handle, reinterpret_cast<const uint8_t*>(chunk.data()), n) == n;
  }
  if (from.bad()) {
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
