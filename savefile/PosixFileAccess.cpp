// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef _WIN32  // built on POSIX systems only (savefile/CMakeLists.txt)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "savefile/SystemFiles.h"

namespace karvel {

template <typename T>
T PosixFileAccess::Failed(T result, const char* reason) {
  lastError_ = reason ? reason : std::strerror(errno);
  return result;
}

int32_t PosixFileAccess::Open(const std::string& path, OpenMode mode) {
  // Only a regular file can be a savefile. O_NONBLOCK keeps the open from
  // waiting on a pipe without a writer; it is cleared again once the file is
  // known to be regular.
  const int flags =
      (mode == OpenMode::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd;
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Failed(-1);
  struct stat st;
  const int status = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    Failed(0);
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Failed(-1, S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "Not a regular file");
  }
  return fd;
}

int64_t PosixFileAccess::Seek(int32_t handle, int64_t offset) {
  const off_t r = ::lseek(handle, static_cast<off_t>(offset), SEEK_SET);
  return r < 0 ? Failed(int64_t{-1}) : static_cast<int64_t>(r);
}

namespace {

// Moves n bytes with read or write, again and again while the system moves
// fewer (a short count before the end is allowed for both). Returns the
// count; on an error, -1 when nothing moved or when `errorWins` (a read
// that fails half-way is a failed read, not a file that ends there).
template <typename Call, typename Byte>
int32_t Transfer(Call&& call, int32_t handle, Byte* buffer, int32_t n, bool errorWins) {
  int32_t total = 0;
  while (total < n) {
    const ssize_t r = call(handle, buffer + total, static_cast<size_t>(n - total));
    if (r < 0) {
      if (errno == EINTR) continue;
      return total > 0 && !errorWins ? total : -1;
    }
    if (r == 0) break;
    total += static_cast<int32_t>(r);
  }
  return total;
}

}  // namespace

int32_t PosixFileAccess::Read(int32_t handle, uint8_t* buffer, int32_t n) {
  const int32_t r = Transfer(::read, handle, buffer, n, true);
  return r < 0 ? Failed(r) : r;
}

int32_t PosixFileAccess::Write(int32_t handle, const uint8_t* buffer, int32_t n) {
  errno = 0;
  const int32_t r = Transfer(::write, handle, buffer, n, false);
  if (r < 0) return Failed(r);
  if (r < n) Failed(0, errno != 0 ? std::strerror(errno) : "The write stopped short");
  return r;
}

bool PosixFileAccess::Flush(int32_t handle) {
  return ::fsync(handle) == 0 || Failed(false);
}

bool PosixFileAccess::Close(int32_t handle) {
  // Linux closes the descriptor even when close reports an error, so it is
  // never retried.
  return ::close(handle) == 0 || Failed(false);
}

bool PosixFileAccess::Identify(int32_t handle, FileIdentity& identity, int64_t& size) {
  struct stat st;
  if (::fstat(handle, &st) != 0) return Failed(false);
  identity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  size = static_cast<int64_t>(st.st_size);
  return true;
}

bool PosixFileAccess::IdentifyPath(const std::string& path, FileIdentity& identity) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return Failed(false);
  identity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  return true;
}

bool PosixFileAccess::Status(int32_t handle, FileStatus& status) {
  struct stat st;
  if (::fstat(handle, &st) != 0) return Failed(false);
  status.identity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  status.size = static_cast<int64_t>(st.st_size);
  status.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  status.links = static_cast<uint32_t>(st.st_nlink);
  status.regular = S_ISREG(st.st_mode);
  status.ownedByUser = st.st_uid == ::geteuid();
  status.othersMayWrite = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  return true;
}

int32_t PosixFileAccess::OpenNoFollow(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) return fd;
  const int error = errno;
  Failed(0);
  return error == ENOENT ? kNoFile : error == ELOOP ? kSymbolicLink : -1;
}

int64_t PosixFileAccess::FirstHole(int32_t handle) {
  const off_t r = ::lseek(handle, 0, SEEK_HOLE);
  return r < 0 ? Failed(int64_t{-1}) : static_cast<int64_t>(r);
}

bool PosixFileAccess::Lock(int32_t handle, int waitMs) {
  // flock belongs to the open file, not to the process: closing another
  // descriptor of the same file (a backup reads it) does not drop it.
  if (waitMs < 0) {
    while (::flock(handle, LOCK_EX) != 0) {
      if (errno != EINTR) return Failed(false);
    }
    return true;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return Failed(false);
    if (std::chrono::steady_clock::now() >= until) {
      return Failed(false, kLockedByOther);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void PosixFileAccess::Unlock(int32_t handle) {
  ::flock(handle, LOCK_UN);
}

int32_t PosixFileAccess::CreateNew(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                S_IRUSR | S_IWUSR);
  } while (fd < 0 && errno == EINTR);
  return fd < 0 ? Failed(-1) : fd;
}

bool PosixFileAccess::Truncate(int32_t handle, int64_t size) {
  return ::ftruncate(handle, static_cast<off_t>(size)) == 0 || Failed(false);
}

bool PosixFileAccess::MatchOwnership(int32_t source, int32_t target) {
  struct stat st;
  if (::fstat(source, &st) != 0) return Failed(false);
  // Only root may give a file away; anyone else keeps their own ownership,
  // which is what the file would have had if they had made it.
  if (::geteuid() == 0 && ::fchown(target, st.st_uid, st.st_gid) != 0) return Failed(false);
  return ::fchmod(target, st.st_mode & 07777) == 0 || Failed(false);
}

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool PosixFileAccess::FlushFolder(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failed(false);
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  if (!ok) Failed(false);
  ::close(fd);
  return ok;
}

bool PosixFileAccess::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 || Failed(false);
}

bool PosixFileAccess::Remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || Failed(false);
}

std::unique_ptr<FileAccess> SystemFileAccess() {
  return std::make_unique<PosixFileAccess>();
}

}  // namespace karvel

#endif
