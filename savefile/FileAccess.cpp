#include "savefile/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace karvel {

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
  if (fd < 0) return -1;
  struct stat st;
  const int status = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0 ||
      ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int64_t PosixFileAccess::Seek(int32_t handle, int64_t offset) {
  const off_t r = ::lseek(handle, static_cast<off_t>(offset), SEEK_SET);
  return r < 0 ? -1 : static_cast<int64_t>(r);
}

int32_t PosixFileAccess::Read(int32_t handle, uint8_t* buffer, int32_t n) {
  // A read may legitimately return fewer bytes than asked for before the end
  // of the file; keep reading until the count is reached or the file ends.
  int32_t total = 0;
  while (total < n) {
    const ssize_t r = ::read(handle, buffer + total, static_cast<size_t>(n - total));
    if (r < 0) {
      if (errno == EINTR) continue;
      return total > 0 ? total : -1;
    }
    if (r == 0) break;
    total += static_cast<int32_t>(r);
  }
  return total;
}

int32_t PosixFileAccess::Write(int32_t handle, const uint8_t* buffer, int32_t n) {
  int32_t total = 0;
  while (total < n) {
    const ssize_t r = ::write(handle, buffer + total, static_cast<size_t>(n - total));
    if (r < 0) {
      if (errno == EINTR) continue;
      return total > 0 ? total : -1;
    }
    if (r == 0) break;
    total += static_cast<int32_t>(r);
  }
  return total;
}

bool PosixFileAccess::Flush(int32_t handle) { return ::fsync(handle) == 0; }

void PosixFileAccess::Close(int32_t handle) {
  ::close(handle);
}

MemoryFileAccess::Failure MemoryFileAccess::NextCall() {
  ++calls_;
  return calls_ == failAt_ ? failHow_ : Failure::None;
}

int32_t MemoryFileAccess::Open(const std::string& path, OpenMode mode) {
  if (files.find(path) == files.end()) return -1;
  const bool readOnly =
      std::find(readOnlyPaths.begin(), readOnlyPaths.end(), path) != readOnlyPaths.end();
  if (mode == OpenMode::ReadWrite && readOnly) return -1;
  const int32_t h = nextHandle_++;
  open_[h] = OpenFile{path, 0, mode == OpenMode::ReadWrite};
  return h;
}

int64_t MemoryFileAccess::Seek(int32_t handle, int64_t offset) {
  const Failure f = NextCall();
  auto it = open_.find(handle);
  if (it == open_.end() || offset < 0) return -1;
  if (f == Failure::Error) return -1;
  // A missed seek lands one byte early, or one byte late where there is no
  // byte before it; the position never becomes negative.
  if (f == Failure::Short) offset = offset > 0 ? offset - 1 : offset + 1;
  it->second.position = offset;
  return it->second.position;
}

int32_t MemoryFileAccess::Read(int32_t handle, uint8_t* buffer, int32_t n) {
  const Failure f = NextCall();
  auto it = open_.find(handle);
  if (it == open_.end() || n < 0) return -1;
  if (f == Failure::Error) return -1;
  const auto& data = files[it->second.path];
  const int64_t pos = it->second.position;
  if (pos < 0) return -1;
  int64_t avail =
      pos >= static_cast<int64_t>(data.size()) ? 0 : static_cast<int64_t>(data.size()) - pos;
  int32_t count = static_cast<int32_t>(std::min<int64_t>(avail, n));
  if (f == Failure::Short) count /= 2;
  if (count > 0) std::memcpy(buffer, data.data() + pos, static_cast<size_t>(count));
  it->second.position += count;
  return count;
}

int32_t MemoryFileAccess::Write(int32_t handle, const uint8_t* buffer, int32_t n) {
  const Failure f = NextCall();
  auto it = open_.find(handle);
  if (it == open_.end() || n < 0 || !it->second.writable) return -1;
  if (f == Failure::Error) return -1;
  auto& data = files[it->second.path];
  const int32_t count = f == Failure::Short ? n / 2 : n;
  const int64_t pos = it->second.position;
  if (pos < 0) return -1;
  if (pos + count > static_cast<int64_t>(data.size()))
    data.resize(static_cast<size_t>(pos + count));
  if (count > 0) std::memcpy(data.data() + pos, buffer, static_cast<size_t>(count));
  it->second.position += count;
  return count;
}

void MemoryFileAccess::Close(int32_t handle) {
  open_.erase(handle);
}

}  // namespace karvel
