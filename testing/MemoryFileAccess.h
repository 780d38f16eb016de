// SPDX-License-Identifier: GPL-3.0-or-later
// Files held in memory, for tests, fuzzing and benchmarks. One call (seek,
// read, write, creating a file or renaming one, counted from 1 across all of
// them) can be made to fail; the other calls fail through their own flags.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "savefile/FileAccess.h"

namespace karvel {

class MemoryFileAccess final : public FileAccess {
 public:
  enum class Failure {
    None,
    Error,  // the call returns -1 (or false)
    Short,  // a seek lands one byte early; a read or write moves half the bytes
  };

  // Files are made by the test; Open only finds them. A handle reads and
  // writes whatever its path holds at the time.
  std::map<std::string, std::vector<uint8_t>> files;
  std::vector<std::string> readOnlyPaths;  // Open(ReadWrite) fails for these

  void FailCall(int64_t callNumber, Failure how) {
    failAt_ = callNumber;
    failHow_ = how;
  }
  int64_t CallCount() const { return calls_; }
  bool FailureHappened() const { return failAt_ > 0 && calls_ >= failAt_; }
  int OpenHandles() const { return static_cast<int>(open_.size()); }
  // Calls outside the count: each flag makes every such call fail.
  bool failFlush = false;
  bool failClose = false;
  bool failIdentify = false;
  bool failLock = false;
  // Gives the path a new identity, as a file saved by rename over it has.
  void Replace(const std::string& path, std::vector<uint8_t> bytes);
  // Paths of files made with CreateNew that are still there under the name
  // they were made with (a temporary file or a journal left behind).
  std::vector<std::string> Created() const;

  int32_t Open(const std::string& path, OpenMode mode) override;
  int64_t Seek(int32_t handle, int64_t offset) override;
  int32_t Read(int32_t handle, uint8_t* buffer, int32_t n) override;
  int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) override;
  bool Flush(int32_t handle) override;
  bool Close(int32_t handle) override;
  bool Identify(int32_t handle, FileIdentity& identity, int64_t& size) override;
  bool IdentifyPath(const std::string& path, FileIdentity& identity) override;
  bool Lock(int32_t handle, int waitMs) override;
  void Unlock(int32_t handle) override;
  int32_t CreateNew(const std::string& path) override;
  bool Truncate(int32_t handle, int64_t size) override;
  bool MatchOwnership(int32_t source, int32_t target) override;
  bool FlushFolder(const std::string& path) override;
  bool ListFolder(const std::string& path, std::vector<std::string>& names) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  std::string LastError() const override { return lastError_; }

  bool Locked(int32_t handle) const;

 private:
  struct OpenFile {
    std::string path;
    FileIdentity identity;
    int64_t position = 0;
    bool writable = false;
    bool locked = false;
  };
  Failure NextCall();
  FileIdentity IdentityOf(const std::string& path);
  bool Fail(const char* reason) {
    lastError_ = reason;
    return false;
  }

  std::map<int32_t, OpenFile> open_;
  std::map<std::string, uint64_t> inodes_;
  uint64_t nextInode_ = 100;
  int32_t nextHandle_ = 3;
  int64_t calls_ = 0;
  int64_t failAt_ = 0;
  Failure failHow_ = Failure::None;
  std::vector<std::string> created_;
  std::string lastError_;
};

}  // namespace karvel
