// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Input.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>

#include "cli/SystemCalls.h"
#include "cli/Text.h"

namespace karvel::cli {

// Puts a layer over another file access that lets streams without seeking be read like regular
// files and can answer repeated reads from memory. Prepare has to come before Open for such a
// path: it records the temporary copy in copies_, and Actual then redirects the opening to it.
// Open, Seek and Read share one Reading per handle, which gathers bytes while the reads follow
// each other and, once whole, takes the file's place as their source.
ReadableFiles::~ReadableFiles() {
  for (const auto& [path, copy] : copies_) files_.Remove(copy);
}

std::string ReadableFiles::Actual(const std::string& path) const {
  const auto it = copies_.find(path);
  return it == copies_.end() ? path : it->second;
}

int32_t ReadableFiles::Open(const std::string& path, OpenMode mode) {
  const int32_t h = files_.Open(Actual(path), mode);
  // A handle without an entry in read_ goes straight through to files_. The assignment also clears
  // what an earlier file with the same handle number left.
  if (h >= 0 && remember_ && mode == OpenMode::ReadOnly) read_[h] = {};
  return h;
}

int64_t ReadableFiles::Seek(int32_t h, int64_t offset) {
  const auto it = read_.find(h);
  // A file kept whole needs no seek of its own: only reads follow.
  if (it != read_.end() && it->second.whole && offset >= 0) return it->second.at = offset;
  const int64_t at = files_.Seek(h, offset);
  if (it == read_.end()) return at;
  Reading& r = it->second;
  r.at = at;
  // Back to a place already read (the header, then the whole): what follows
  // is read again from there.
  r.following = r.following && at >= 0 && static_cast<size_t>(at) <= r.bytes.size();
  // Read appends only while `at` equals the size of the bytes, so the tail is dropped: after a
  // header read, a seek to 0 empties them.
  if (r.following) r.bytes.resize(static_cast<size_t>(at));
  return at;
}

int32_t ReadableFiles::Read(int32_t h, uint8_t* b, int32_t n) {
  const auto it = read_.find(h);
  if (it == read_.end()) return files_.Read(h, b, n);
  Reading& r = it->second;
  if (r.whole) {
    const auto size = static_cast<int64_t>(r.bytes.size());
    // With 100 bytes kept and `at` 90, a read of 64 gives 10; with `at` 120 the negative rest
    // becomes 0.
    const int64_t count = std::clamp<int64_t>(size - r.at, 0, n);
    if (count > 0) std::copy_n(r.bytes.begin() + r.at, count, b);
    r.at += count;
    return static_cast<int32_t>(count);
  }
  const int32_t got = files_.Read(h, b, n);
  // Once false, this stays false until the next Open: a failed read, a gap or too many bytes ends
  // the keeping.
  r.following = r.following && got >= 0 && r.at == static_cast<int64_t>(r.bytes.size()) &&
                r.bytes.size() + static_cast<size_t>(std::max(got, 0)) <= kRememberedBytes;
  if (got > 0) {
    if (r.following) r.bytes.insert(r.bytes.end(), b, b + got);
    r.at += got;
  }
  // A read that brings less than asked found the end (the seam reads on
  // until it does).
  r.whole = r.following && got < n;
  if (!r.following) r.bytes = {};
  return got;
}

int32_t ReadableFiles::OpenNoFollow(const std::string& path) {
  for (const auto& [given, copy] : copies_) {
    if (path == given + ".jnl") return kNoFile;
  }
  return files_.OpenNoFollow(path);
}

bool ReadableFiles::Prepare(const std::string& path, std::string& error) {
  // Standard input can be consumed only once, so a second "-" shares the first copy.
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
  bool tooLong = false;
  int64_t total = 0;
  while (good && from) {
    // The last read comes up short and fails the stream, yet gcount still counts its bytes: 100000
    // bytes arrive as 65536 and 34464.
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
  // Close stands first so that it runs even after a failure; a failed close also discards the
  // copy.
  good = files_.Close(handle) && good;
  if (!good) {
    files_.Remove(path);
    return {};
  }
  return path;
}

}  // namespace karvel::cli
