// SPDX-License-Identifier: GPL-3.0-or-later
// Files held in memory, for tests, fuzzing and benchmarks. One call (seek,
// read, write, creating a file or renaming one, counted from 1 across all of
// them) can be made to fail; the other calls fail through their own flags.
// The machine can be made to crash at a chosen call: what was not flushed
// is forgotten (all of it, or the part a test chooses), and every call from
// then on fails, as the program is gone.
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

  // What Status tells of a path besides its bytes; a symbolic link is not
  // opened by OpenNoFollow.
  struct Attributes {
    uint32_t links = 1;
    bool ownedByUser = true;
    bool othersMayWrite = false;
    bool regular = true;
    bool symlink = false;
  };
  std::map<std::string, Attributes> attributes;
  // The clock that stamps every write (ns); tests move it on.
  int64_t clockNs = 1'000'000'000'000;
  void SetModified(const std::string& path, int64_t ns);

  // What survives a crash besides what was flushed: writes are made
  // durable by Flush of their file, new names, renames and removals by
  // FlushFolder.
  enum class CrashKeeps {
    Nothing,             // only what was flushed
    Everything,          // as a kill of the program: the system wrote it all
    NamesOnly,           // the folder's changes, none of the unflushed writes
    WritesOnly,          // the unflushed writes, none of the folder's changes
    FirstWriteAndNames,  // the folder's changes and the first unflushed write
    AllButFirstWrite,    // all of it but the first unflushed write
  };
  // From now on, what was flushed is counted; at call `callNumber` (every
  // call counts, from the next one on as 1) the machine stops: the files
  // become what survives, and that call and every later one fail.
  void CrashAt(int64_t callNumber, CrashKeeps keeps);
  bool Crashed() const { return crashed_; }
  // The machine starts again with what survived; nothing is armed.
  void Reboot() {
    armed_ = false;
    crashed_ = false;
    pending_.clear();
  }
  // Calls since CrashAt (or since the start).
  int64_t CrashCalls() const { return crashCalls_; }

  int32_t Open(const std::string& path, OpenMode mode) override;
  int64_t Seek(int32_t handle, int64_t offset) override;
  int32_t Read(int32_t handle, uint8_t* buffer, int32_t n) override;
  int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) override;
  bool Flush(int32_t handle) override;
  bool Close(int32_t handle) override;
  bool Identify(int32_t handle, FileIdentity& identity, int64_t& size) override;
  bool IdentifyPath(const std::string& path, FileIdentity& identity) override;
  bool Status(int32_t handle, FileStatus& status) override;
  int32_t OpenNoFollow(const std::string& path) override;
  int64_t FirstHole(int32_t) override { return -1; }
  bool Lock(int32_t handle, int waitMs) override;
  void Unlock(int32_t handle) override;
  int32_t CreateNew(const std::string& path) override;
  bool Truncate(int32_t handle, int64_t size) override;
  bool MatchOwnership(int32_t source, int32_t target) override;
  bool FlushFolder(const std::string& path) override;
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
  // Counts a call for the crash; false once the machine has crashed.
  bool Alive();
  void Stamp(const std::string& path);
  // The unflushed changes, kept while a crash is armed.
  struct Pending {
    enum Kind { Written, Cut, Made, Moved, Removed } kind;
    uint64_t inode = 0;
    std::string path, to;
    int64_t offset = 0;
    std::vector<uint8_t> bytes;
    bool IsName() const { return kind == Made || kind == Moved || kind == Removed; }
  };
  void Note(Pending change);
  void Apply(const Pending& change);
  void MakeDurable(bool (*which)(const Pending&), uint64_t inode);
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
  std::map<uint64_t, int64_t> modified_;  // by inode

  bool armed_ = false;
  bool crashed_ = false;
  int64_t crashAt_ = 0;
  int64_t crashCalls_ = 0;
  CrashKeeps keeps_ = CrashKeeps::Nothing;
  std::vector<Pending> pending_;
  std::map<std::string, uint64_t> durableNames_;
  std::map<uint64_t, std::vector<uint8_t>> durableData_;
};

}  // namespace karvel
