// SPDX-License-Identifier: GPL-3.0-or-later
// The files of the operating system the program was built for: POSIX calls
// (PosixFileAccess.cpp) or the Win32 ones (WindowsFileAccess.cpp); CMake
// builds the one that fits. Front ends take SystemFileAccess(); a test that
// needs the real files as a member names SystemFiles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "savefile/FileAccess.h"

namespace karvel {

#ifndef _WIN32

// Files through POSIX calls; handles are the system's descriptors.
class PosixFileAccess final : public FileAccess {
 public:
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
  int64_t FirstHole(int32_t handle) override;
  bool Lock(int32_t handle, int waitMs) override;
  void Unlock(int32_t handle) override;
  int32_t CreateNew(const std::string& path) override;
  bool Truncate(int32_t handle, int64_t size) override;
  bool MatchOwnership(int32_t source, int32_t target) override;
  bool FlushFolder(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  std::string LastError() const override { return lastError_; }

 private:
  // Keeps the reason of errno (or `reason`, when given) and returns `result`.
  template <typename T>
  T Failed(T result, const char* reason = nullptr);
  std::string lastError_;
};
using SystemFiles = PosixFileAccess;

#else

// Files through the Win32 calls, paths in UTF-8. What differs from POSIX:
// - a file is opened sharing reading, writing and deletion, so the game may
//   keep it open, write it and save by renaming over it while we hold it;
// - the lock is one byte at 2^62, far past any savefile's end: Windows locks
//   are mandatory, and that byte is one nobody reads or writes. It counts
//   how often it was taken on a handle (a save inside a `set` locks again);
// - a rename replaces with POSIX semantics where the system has them, else
//   through MoveFileExW, retried for a short while when another program (a
//   virus scanner, a preview) holds the target;
// - names of devices (CON, NUL, AUX, COM1 ...) are refused, paths too long
//   for the old limit are passed as \\?\ paths;
// - a folder is not flushed (FlushFolder does nothing): Windows gives no
//   handle for it to a program without administrator rights, and NTFS
//   keeps its names in its own journal; the rename is written through;
// - permissions and owner are those the folder gives (MatchOwnership does
//   nothing), and FileStatus::othersMayWrite is never set.
class WindowsFileAccess final : public FileAccess {
 public:
  WindowsFileAccess() = default;
  ~WindowsFileAccess() override;
  WindowsFileAccess(const WindowsFileAccess&) = delete;
  WindowsFileAccess& operator=(const WindowsFileAccess&) = delete;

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
  int64_t FirstHole(int32_t handle) override;
  bool Lock(int32_t handle, int waitMs) override;
  void Unlock(int32_t handle) override;
  int32_t CreateNew(const std::string& path) override;
  bool Truncate(int32_t handle, int64_t size) override;
  bool MatchOwnership(int32_t source, int32_t target) override;
  bool FlushFolder(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  std::string LastError() const override { return lastError_; }

 private:
  struct Entry {
    void* handle = nullptr;  // the system's HANDLE
    int locks = 0;           // how often Lock was called without Unlock
    bool writable = false;
  };
  Entry* Find(int32_t handle);
  int32_t Keep(void* handle, bool writable);
  // Keeps the reason of the system's last error (or `reason`) and returns `result`.
  template <typename T>
  T Failed(T result, const char* reason = nullptr);
  std::vector<Entry> open_;  // by handle number
  std::string lastError_;
};
using SystemFiles = WindowsFileAccess;

// The reason Windows gives for error `code`, in the words the POSIX build
// uses where there is one ("No such file or directory").
std::string WindowsErrorText(unsigned long code);

#endif

// The files of the system, for a front end.
std::unique_ptr<FileAccess> SystemFileAccess();

}  // namespace karvel
