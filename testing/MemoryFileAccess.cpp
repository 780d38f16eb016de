// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/MemoryFileAccess.h"

#include <algorithm>
#include <cstring>

namespace karvel {

namespace {
// Serves the file calls from three maps: path to bytes, path to inode number, and handle to a
// record of path, identity, position and flags. Bytes are looked up by path at each read or write,
// while the identity is fixed when the handle is made, so the two can drift apart after a replace.
// Calls that go through NextCall share one counter that picks the call to fail; truncating,
// matching ownership and flushing a folder count there too.
constexpr const char* kInjected = "Input/output error";
}

// Counts first and compares after: FailCall(3, Error) on a new object lets two calls through and
// fails the third. While failAt_ is 0 nothing matches. Callers run this before their own checks,
// so a call with a bad handle uses up a number too.
MemoryFileAccess::Failure MemoryFileAccess::NextCall() {
  ++calls_;
  return calls_ == failAt_ ? failHow_ : Failure::None;
}

// A file the test put straight into `files` gets its number at the first request and keeps it for
// later ones. The first member is 1 for every path, so the inode alone tells files apart.
FileIdentity MemoryFileAccess::IdentityOf(const std::string& path) {
  auto it = inodes_.find(path);
  if (it == inodes_.end()) it = inodes_.emplace(path, nextInode_++).first;
  return {1, it->second};
}

void MemoryFileAccess::Replace(const std::string& path, std::vector<uint8_t> bytes) {
  files[path] = std::move(bytes);
  // Handles already open keep the old identity, so comparing Identify with IdentifyPath shows that
  // the path now holds another file.
  inodes_[path] = nextInode_++;
}

std::vector<std::string> MemoryFileAccess::Created() const {
  std::vector<std::string> paths;
  for (const std::string& path : created_) {
    // created_ is not pruned on rename or removal, so the check against `files` drops the paths
    // that are gone.
    if (files.count(path) == 1) paths.push_back(path);
  }
  return paths;
}

int32_t MemoryFileAccess::Open(const std::string& path, OpenMode mode) {
  if (files.find(path) == files.end()) {
    Fail("No such file or directory");
    return -1;
  }
  const bool readOnly =
      std::find(readOnlyPaths.begin(), readOnlyPaths.end(), path) != readOnlyPaths.end();
  if (mode == OpenMode::ReadWrite && readOnly) {
    Fail("Permission denied");
    return -1;
  }
  const int32_t h = nextHandle_++;
  open_[h] = OpenFile{path, IdentityOf(path), 0, mode == OpenMode::ReadWrite};
  return h;
}

int64_t MemoryFileAccess::Seek(int32_t handle, int64_t offset) {
  const Failure f = NextCall();
  auto it = open_.find(handle);
  if (it == open_.end() || offset < 0) return -1;
  if (f == Failure::Error) return Fail(kInjected), -1;
  // A missed seek lands one byte early, or one byte late where there is no
  // byte before it; the position never becomes negative.
  if (f == Failure::Short) offset = offset > 0 ? offset - 1 : offset + 1;
  // There is no upper limit: a read from beyond the end gives 0 bytes, and a write there fills the
  // gap with zeros.
  it->second.position = offset;
  return it->second.position;
}

int32_t MemoryFileAccess::Read(int32_t handle, uint8_t* buffer, int32_t n) {
  const Failure f = NextCall();
  auto it = open_.find(handle);
  if (it == open_.end() || n < 0) return -1;
  if (f == Failure::Error) return Fail(kInjected), -1;
  const auto& data = files[it->second.path];
  const int64_t pos = it->second.position;
  if (pos < 0) return -1;
  int64_t avail =
      pos >= static_cast<int64_t>(data.size()) ? 0 : static_cast<int64_t>(data.size()) - pos;
  // With 10 bytes, position 8 and n = 4, avail is 2 and so is count; a Short failure halves that
  // to 1.
  int32_t count = static_cast<int32_t>(std::min<int64_t>(avail, n));
  if (f == Failure::Short) count /= 2;
  // An empty vector may give a null data pointer, which memcpy must not get even for a length of
  // 0.
  if (count > 0) std::memcpy(buffer, data.data() + pos, static_cast<size_t>(count));
  it->second.position += count;
  return count;
}

int32_t MemoryFileAccess::Write(int32_t handle, const uint8_t* buffer, int32_t n) {
  const Failure f = NextCall();
  auto it = open_.find(handle);
  if (it == open_.end() || n < 0 || !it->second.writable) return Fail("Bad file descriptor"), -1;
  if (f == Failure::Error) return Fail("No space left on device"), -1;
  auto& data = files[it->second.path];
  const int32_t count = f == Failure::Short ? n / 2 : n;
  // A short write returns a count, not -1, but still leaves a reason for LastError.
  if (f == Failure::Short) Fail("No space left on device");
  const int64_t pos = it->second.position;
  if (pos < 0) return -1;
  // The file grows but is not cut: 4 bytes at position 12 of a 10-byte file make it 16 long, with
  // bytes 10 and 11 zero.
  if (pos + count > static_cast<int64_t>(data.size()))
    data.resize(static_cast<size_t>(pos + count));
  if (count > 0) std::memcpy(data.data() + pos, buffer, static_cast<size_t>(count));
  it->second.position += count;
  return count;
}

bool MemoryFileAccess::Flush(int32_t handle) {
  if (failFlush) return Fail(kInjected);
  return open_.count(handle) == 1;
}

bool MemoryFileAccess::Close(int32_t handle) {
  // The handle is dropped before failClose is looked at, so a close reported as failed no longer
  // counts in OpenHandles.
  const bool known = open_.erase(handle) == 1;
  if (failClose) return Fail(kInjected);
  return known;
}

bool MemoryFileAccess::Identify(int32_t handle, FileIdentity& identity, int64_t& size) {
  auto it = open_.find(handle);
  if (it == open_.end() || failIdentify) return Fail(kInjected);
  identity = it->second.identity;
  const auto file = files.find(it->second.path);
  // The size is that of the path's present bytes, even when the identity above is from before a
  // replace.
  size = file == files.end() ? 0 : static_cast<int64_t>(file->second.size());
  return true;
}

bool MemoryFileAccess::IdentifyPath(const std::string& path, FileIdentity& identity) {
  if (failIdentify) return Fail(kInjected);
  if (files.find(path) == files.end()) return Fail("No such file or directory");
  identity = IdentityOf(path);
  return true;
}

bool MemoryFileAccess::Lock(int32_t handle, int) {
  auto it = open_.find(handle);
  // The wait time is ignored and other handles are not consulted: two handles on one path can both
  // be locked.
  if (it == open_.end() || failLock) return Fail("The file is locked by another program");
  it->second.locked = true;
  return true;
}

void MemoryFileAccess::Unlock(int32_t handle) {
  auto it = open_.find(handle);
  if (it != open_.end()) it->second.locked = false;
}

bool MemoryFileAccess::Locked(int32_t handle) const {
  auto it = open_.find(handle);
  return it != open_.end() && it->second.locked;
}

int32_t MemoryFileAccess::CreateNew(const std::string& path) {
  // Short counts as a failure here, since a file cannot be half created.
  if (NextCall() != Failure::None) {
    Fail("Permission denied");
    return -1;
  }
  if (files.count(path) == 1) {
    Fail("File exists");
    return -1;
  }
  files[path].clear();
  // Takes a new number outright, because a path erased directly from `files` may have left its old
  // one in inodes_.
  inodes_[path] = nextInode_++;
  created_.push_back(path);
  const int32_t h = nextHandle_++;
  open_[h] = OpenFile{path, IdentityOf(path), 0, true};
  return h;
}

bool MemoryFileAccess::Truncate(int32_t handle, int64_t size) {
  if (NextCall() != Failure::None) return Fail(kInjected);
  auto it = open_.find(handle);
  if (it == open_.end() || !it->second.writable || size < 0) return Fail("Bad file descriptor");
  files[it->second.path].resize(static_cast<size_t>(size));
  return true;
}

bool MemoryFileAccess::MatchOwnership(int32_t source, int32_t target) {
  if (NextCall() != Failure::None) return Fail("Operation not permitted");
  return open_.count(source) == 1 && open_.count(target) == 1;
}

bool MemoryFileAccess::FlushFolder(const std::string&) {
  if (NextCall() != Failure::None) return Fail(kInjected);
  return true;
}

bool MemoryFileAccess::ListFolder(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  // "saves/hero.svg" gives "saves/". Without a slash, rfind gives npos, npos + 1 wraps to 0, and
  // the folder is empty, which matches the names that have no slash.
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  for (const auto& [name, bytes] : files) {
    if (name.size() > folder.size() && name.compare(0, folder.size(), folder) == 0 &&
        name.find('/', folder.size()) == std::string::npos)
      names.push_back(name.substr(folder.size()));
  }
  return true;
}

bool MemoryFileAccess::Rename(const std::string& from, const std::string& to) {
  if (NextCall() != Failure::None) return Fail(kInjected);
  auto it = files.find(from);
  if (it == files.end()) return Fail("No such file or directory");
  files[to] = std::move(it->second);
  files.erase(from);
  // The number moves with the file, so the target takes the source's identity. It must be read
  // before the source's entry is erased.
  inodes_[to] = IdentityOf(from).inode;
  inodes_.erase(from);
  return true;
}

bool MemoryFileAccess::Remove(const std::string& path) {
  if (files.erase(path) == 0) return Fail("No such file or directory");
  inodes_.erase(path);
  return true;
}

}  // namespace karvel
