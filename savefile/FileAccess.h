// SPDX-License-Identifier: GPL-3.0-or-later
// The file seam: everything the savefile core does with the operating
// system's files goes through this interface, so tests can make any single
// call fail. Paths are byte strings: passed to a POSIX system as they are,
// read as UTF-8 on Windows. savefile/SystemFiles.h has the system's own.
#pragma once

#include <cstdint>
#include <string>

namespace karvel {

enum class OpenMode { ReadWrite, ReadOnly };

// What names a file on its disk, whatever path leads to it.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What an open file is, as far as trusting it goes.
struct FileStatus {
  FileIdentity identity;
  int64_t size = 0;
  int64_t modifiedNs = 0;  // the last change of its bytes, in ns since 1970
  uint32_t links = 1;      // names it has
  bool regular = true;
  bool ownedByUser = true;      // its owner is the user the program runs as
  bool othersMayWrite = false;  // its group or all others may write it
};

// The reason Lock gives when another program held the lock all the time.
inline constexpr const char* kLockedByOther = "The file is locked by another program";

class FileAccess {
 public:
  virtual ~FileAccess() = default;
  // Returns a handle (>= 0) or -1. Only a regular file opens.
  virtual int32_t Open(const std::string& path, OpenMode mode) = 0;
  // Positions the file absolutely; returns the new position or -1.
  virtual int64_t Seek(int32_t handle, int64_t offset) = 0;
  // Reads or writes up to n bytes; returns the count, or -1 on failure.
  virtual int32_t Read(int32_t handle, uint8_t* buffer, int32_t n) = 0;
  virtual int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) = 0;
  // Makes what was written reach the disk; false when that fails.
  virtual bool Flush(int32_t handle) = 0;
  // False when the system reports an error (a delayed write error may show here).
  virtual bool Close(int32_t handle) = 0;

  // The identity and the current size of an open file; false on failure.
  virtual bool Identify(int32_t handle, FileIdentity& identity, int64_t& size) = 0;
  // The identity of the file a path names now; false when it names none.
  virtual bool IdentifyPath(const std::string& path, FileIdentity& identity) = 0;
  // Everything Status tells of an open file; false on failure.
  virtual bool Status(int32_t handle, FileStatus& status) = 0;
  // Opens what `path` names for reading, whatever it is, without following
  // a symbolic link there and without waiting on a pipe: Status then tells
  // whether it can be trusted. Returns a handle, kNoFile when the path names
  // nothing, kSymbolicLink for a link, or -1 on another failure.
  static constexpr int32_t kNoFile = -2;
  static constexpr int32_t kSymbolicLink = -3;
  virtual int32_t OpenNoFollow(const std::string& path) = 0;
  // Where the bytes of the open file first give way to a hole (a range
  // never written), at or after offset 0: the end of the data a file cut
  // short and written past its end holds. -1 when the system cannot tell.
  virtual int64_t FirstHole(int32_t handle) = 0;
  // An exclusive advisory lock on the open file. Waits up to `waitMs`
  // milliseconds for another holder (forever when negative); false when the
  // lock could not be had.
  virtual bool Lock(int32_t handle, int waitMs) = 0;
  virtual void Unlock(int32_t handle) = 0;
  // Creates the file `path`, which must not exist yet (a symbolic link
  // there is not followed), readable and writable by its owner only.
  // Returns a handle opened for reading and writing, or -1.
  virtual int32_t CreateNew(const std::string& path) = 0;
  // Cuts the open file to `size` bytes.
  virtual bool Truncate(int32_t handle, int64_t size) = 0;
  // Gives `target` the permissions of `source` (and, where the program may,
  // its owner and group).
  virtual bool MatchOwnership(int32_t source, int32_t target) = 0;
  // Makes the names in the folder of `path` (a rename, a new file, a removal
  // there) reach the disk.
  virtual bool FlushFolder(const std::string& path) = 0;
  // Renames `from` to `to`, replacing `to`.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& path) = 0;

  // The system's reason for the last call that failed, e.g. "No such file
  // or directory"; empty when it gave none.
  virtual std::string LastError() const = 0;
};

}  // namespace karvel
