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

  // From now on, a file read from its start to its end (as a load reads a
  // savefile of a few hundred KiB) is kept, up to kRememberedBytes, and a
  // later read of it is served from memory: `diff` reads each file once.
  void RememberWholeReads() { remember_ = true; }

  int32_t Open(const std::string& path, OpenMode mode) override;
  int64_t Seek(int32_t h, int64_t offset) override;
  int32_t Read(int32_t h, uint8_t* b, int32_t n) override;
  int32_t Write(int32_t h, const uint8_t* b, int32_t n) override { return files_.Write(h, b, n); }
  bool Flush(int32_t h) override { return files_.Flush(h); }
  bool Close(int32_t h) override {
    read_.erase(h);
    return files_.Close(h);
  }
  bool Identify(int32_t h, FileIdentity& id, int64_t& size) override {
    return files_.Identify(h, id, size);
  }
  bool IdentifyPath(const std::string& path, FileIdentity& id) override {
    return files_.IdentifyPath(Actual(path), id);
  }
  bool Status(int32_t h, FileStatus& status) override { return files_.Status(h, status); }
  // A copy of standard input or of a pipe has no record beside it.
  int32_t OpenNoFollow(const std::string& path) override;
  int64_t FirstHole(int32_t h) override { return files_.FirstHole(h); }
  bool Lock(int32_t h, int waitMs) override { return files_.Lock(h, waitMs); }
  void Unlock(int32_t h) override { files_.Unlock(h); }
  int32_t CreateNew(const std::string& path) override { return files_.CreateNew(path); }
  bool Truncate(int32_t h, int64_t size) override { return files_.Truncate(h, size); }
  bool MatchOwnership(int32_t s, int32_t t) override { return files_.MatchOwnership(s, t); }
  bool FlushFolder(const std::string& path) override { return files_.FlushFolder(path); }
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
  // What was read of each open file from its start, while the reads follow
  // each other; `whole` once a read found its end.
  struct Reading {
    int64_t at = 0;
    bool following = true;
    bool whole = false;
    std::vector<uint8_t> bytes;
  };
  bool remember_ = false;
  std::map<int32_t, Reading> read_;
};

// How much of one file ReadableFiles keeps (see RememberWholeReads).
inline constexpr size_t kRememberedBytes = size_t{1} << 20;

}  // namespace karvel::cli
