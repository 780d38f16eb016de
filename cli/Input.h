// SPDX-License-Identifier: GPL-3.0-or-later
// Files the command line only reads. A savefile is read with seeks, so "-"
// (standard input) and files that are not regular files (a pipe, a
// /dev/fd/N of a shell's <(...)) are first copied, chunk by chunk, into a
// temporary file beside the system's others, which is read in their place
// and removed at the end. The path stays the one given, in every message.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "savefile/FileAccess.h"

namespace karvel::cli {

// How much of a file that is not a regular file is read: far more than any
// savefile holds.
inline constexpr int64_t kMaxInputBytes = int64_t{32} << 20;

class ReadableFiles final : public FileAccess {
 public:
  ReadableFiles(FileAccess& files, std::istream& in) : files_(files), in_(in) {}
  ~ReadableFiles() override;
  ReadableFiles(const ReadableFiles&) = delete;
  ReadableFiles& operator=(const ReadableFiles&) = delete;

  // Makes `path` readable: false, with `error` saying why, when its bytes
  // could not be copied.
  bool Prepare(const std::string& path, std::string& error);

  int32_t Open(const std::string& path, OpenMode mode) override;
  int64_t Seek(int32_t h, int64_t offset) override { return files_.Seek(h, offset); }
  int32_t Read(int32_t h, uint8_t* b, int32_t n) override { return files_.Read(h, b, n); }
  int32_t Write(int32_t h, const uint8_t* b, int32_t n) override { return files_.Write(h, b, n); }
  bool Flush(int32_t h) override { return files_.Flush(h); }
  bool Close(int32_t h) override { return files_.Close(h); }
  bool Identify(int32_t h, FileIdentity& id, int64_t& size) override {
    return files_.Identify(h, id, size);
  }
  bool IdentifyPath(const std::string& path, FileIdentity& id) override {
    return files_.IdentifyPath(Actual(path), id);
  }
  bool Lock(int32_t h, int waitMs) override { return files_.Lock(h, waitMs); }
  void Unlock(int32_t h) override { files_.Unlock(h); }
  int32_t CreateNew(const std::string& path) override { return files_.CreateNew(path); }
  bool Truncate(int32_t h, int64_t size) override { return files_.Truncate(h, size); }
  bool MatchOwnership(int32_t s, int32_t t) override { return files_.MatchOwnership(s, t); }
  bool FlushFolder(const std::string& path) override { return files_.FlushFolder(path); }
  bool ListFolder(const std::string& path, std::vector<std::string>& names) override {
    return files_.ListFolder(path, names);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return files_.Rename(from, to);
  }
  bool Remove(const std::string& path) override { return files_.Remove(path); }
  std::string LastError() const override { return files_.LastError(); }

 private:
  std::string Actual(const std::string& path) const;
  // Copies `from` into a new temporary file; its path, or empty.
  std::string Copy(std::istream& from, std::string& error);

  FileAccess& files_;
  std::istream& in_;
  std::map<std::string, std::string> copies_;  // path given -> temporary copy
};

}  // namespace karvel::cli
