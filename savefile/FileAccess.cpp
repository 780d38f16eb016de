#include "savefile/FileAccess.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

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
// count, or -1 when the first call failed.
template <typename Call, typename Byte>
int32_t Transfer(Call&& call, int32_t handle, Byte* buffer, int32_t n) {
  int32_t total = 0;
  while (total < n) {
    const ssize_t r = call(handle, buffer + total, static_cast<size_t>(n - total));
    if (r < 0) {
      if (errno == EINTR) continue;
      return total > 0 ? total : -1;
    }
    if (r == 0) break;
    total += static_cast<int32_t>(r);
  }
  return total;
}

}  // namespace

int32_t PosixFileAccess::Read(int32_t handle, uint8_t* buffer, int32_t n) {
  const int32_t r = Transfer(::read, handle, buffer, n);
  return r < 0 ? Failed(r) : r;
}

int32_t PosixFileAccess::Write(int32_t handle, const uint8_t* buffer, int32_t n) {
  errno = 0;
  const int32_t r = Transfer(::write, handle, buffer, n);
  if (r < 0) return Failed(r);
  if (r < n) Failed(0, errno != 0 ? std::strerror(errno) : "The write stopped short");
  return r;
}

bool PosixFileAccess::Flush(int32_t handle) { return ::fsync(handle) == 0 || Failed(false); }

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
      return Failed(false, "The file is locked by another program");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void PosixFileAccess::Unlock(int32_t handle) { ::flock(handle, LOCK_UN); }

int32_t PosixFileAccess::CreateUnique(const std::string& prefix, std::string& created) {
  std::vector<char> name(prefix.begin(), prefix.end());
  for (const char c : std::string(".XXXXXX")) name.push_back(c);
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return Failed(-1);
  created.assign(name.data());
  return fd;
}

bool PosixFileAccess::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 || Failed(false);
}

bool PosixFileAccess::Remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || Failed(false);
}

}  // namespace karvel
