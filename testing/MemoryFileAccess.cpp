// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/MemoryFileAccess.h"

#include <algorithm>
#include <cstring>

namespace karvel {

namespace {
// Keeps a small file system in maps and plays two kinds of trouble over it: one chosen call that
// fails or falls short, and a crash at a chosen call. The FileAccess calls defined here pass Alive
// first, which counts them for the crash; some then pass NextCall, which counts them for the
// injected failure. Their changes show in files at once, and while a crash is armed Note queues
// them as well. Flush and FlushFolder move queued changes into the durable maps, from which Alive
// rebuilds files when the machine stops.
constexpr const char* kInjected = "Input/output error";
constexpr const char* kGone = "The machine stopped";
}  // namespace

// Counting comes before the comparison, so the first call is number 1 and the default failAt_ of 0
// matches none. Callers count before they check their handle, so a call on a bad handle uses up a
// number too.
MemoryFileAccess::Failure MemoryFileAccess::NextCall() {
  ++calls_;
  return calls_ == failAt_ ? failHow_ : Failure::None;
}

// Runs before the caller changes anything, so the crashing call has no effect of its own: with
// crashAt_ 3, calls 1 and 2 are done and call 3 is not. After the crash the count stands still.
bool MemoryFileAccess::Alive() {
  if (crashed_) return Fail(kGone);
  ++crashCalls_;
  if (!armed_ || crashCalls_ != crashAt_) return true;
  // What survives: the flushed state, and of the rest what the test chose.
  for (const Pending& change : pending_) {
    // Changes are applied in the order they were made. For a new file with 10 unflushed bytes,
    // NamesOnly leaves an empty file, while WritesOnly keeps the bytes under an inode that no name
    // leads to, so the file is missing.
    const bool keep = keeps_ == CrashKeeps::Everything ||
                      (keeps_ == CrashKeeps::NamesOnly && change.IsName()) ||
                      (keeps_ == CrashKeeps::WritesOnly && !change.IsName());
    if (keep) Apply(change);
  }
  if (keeps_ == CrashKeeps::FirstWriteAndNames || keeps_ == CrashKeeps::AllButFirstWrite) {
    const bool first = keeps_ == CrashKeeps::FirstWriteAndNames;
    bool firstWrite = true;
    for (const Pending& change : pending_) {
      const bool write = change.kind == Pending::Written;
      // With two unflushed writes, firstWrite is true for the first and false for the second.
      // FirstWriteAndNames (first is true) therefore keeps the first alone, AllButFirstWrite
      // (first is false) the second; names are kept in both.
      if (change.IsName() || (write && firstWrite == first)) Apply(change);
      if (write) firstWrite = false;
    }
  }
  pending_.clear();
  files.clear();
  inodes_.clear();
  for (const auto& [path, inode] : durableNames_) {
    // A name that survived without its data finds no entry here, and operator[] makes an empty
    // one: the file exists with 0 bytes.
    files[path] = durableData_[inode];
    inodes_[path] = inode;
  }
  // Handles do not outlive the crash. Their numbers are not given out again, as nextHandle_ is not
  // set back, so an old handle stays unknown after Reboot.
  open_.clear();
  crashed_ = true;
  return Fail(kGone);
}

// Takes whatever files holds now as already on disk; only later changes can be lost. With
// callNumber 0 no call matches, as the count starts at 1, so the calls of a run can be counted
// without a crash.
void MemoryFileAccess::CrashAt(int64_t callNumber, CrashKeeps keeps) {
  armed_ = true;
  crashed_ = false;
  crashAt_ = callNumber;
  crashCalls_ = 0;
  keeps_ = keeps;
  pending_.clear();
  durableNames_.clear();
  durableData_.clear();
  for (const auto& [path, bytes] : files) {
    // Files the test put straight into the map may have no inode yet; IdentityOf gives them one,
    // which the durable data needs as its key.
    const uint64_t inode = IdentityOf(path).inode;
    durableNames_[path] = inode;
    durableData_[inode] = bytes;
  }
}

void MemoryFileAccess::Note(Pending change) {
  if (armed_) pending_.push_back(std::move(change));
}

// Touches the durable maps alone; files already shows the change.
void MemoryFileAccess::Apply(const Pending& change) {
  switch (change.kind) {
    case Pending::Written: {
      std::vector<uint8_t>& data = durableData_[change.inode];
      const size_t end = static_cast<size_t>(change.offset) + change.bytes.size();
      // An earlier write may have been lost, so this one can start beyond the end: 4 bytes at
      // offset 10 in 6 durable bytes make 14, with zeros at 6 to 9.
      if (end > data.size()) data.resize(end);
      std::copy(change.bytes.begin(), change.bytes.end(),
                data.begin() + static_cast<std::ptrdiff_t>(change.offset));
      break;
    }
    case Pending::Cut:
      // For a Cut, offset holds the new size.
      durableData_[change.inode].resize(static_cast<size_t>(change.offset));
      break;
    case Pending::Made:
      durableNames_[change.path] = change.inode;
      break;
    case Pending::Moved:
      durableNames_[change.to] = change.inode;
      durableNames_.erase(change.path);
      break;
    case Pending::Removed:
      durableNames_.erase(change.path);
      break;
  }
}

// Applies the matching changes and keeps the others queued, both in their old order, since a later
// write may cover an earlier one. Inode 0 stands for every file; real inodes start at 100.
void MemoryFileAccess::MakeDurable(bool (*which)(const Pending&), uint64_t inode) {
  std::vector<Pending> rest;
  for (Pending& change : pending_) {
    if (which(change) && (inode == 0 || change.inode == inode)) {
      Apply(change);
    } else {
      rest.push_back(std::move(change));
    }
  }
  pending_ = std::move(rest);
}

// Gives out an inode on first sight of a path, even one with no file. Calls that must refuse a
// missing file look in files first.
FileIdentity MemoryFileAccess::IdentityOf(const std::string& path) {
  auto it = inodes_.find(path);
  if (it == inodes_.end()) it = inodes_.emplace(path, nextInode_++).first;
  return {1, it->second};
}

// Times are kept by inode, so they follow a file through a rename.
void MemoryFileAccess::Stamp(const std::string& path) {
  modified_[IdentityOf(path).inode] = clockNs;
}

void MemoryFileAccess::SetModified(const std::string& path, int64_t ns) {
  modified_[IdentityOf(path).inode] = ns;
}

void MemoryFileAccess::Replace(const std::string& path, std::vector<uint8_t> bytes) {
  files[path] = std::move(bytes);
  // The new inode must be in place before Stamp, which looks it up. A handle opened earlier keeps
  // its old identity but reads the new bytes, so Identify and IdentifyPath then disagree, which is
  // how a replaced file shows.
  inodes_[path] = nextInode_++;
  Stamp(path);
}

std::vector<std::string> MemoryFileAccess::Created() const {
  std::vector<std::string> paths;
  for (const std::string& path : created_) {
    if (files.count(path) == 1) paths.push_back(path);
  }
  return paths;
}

int32_t MemoryFileAccess::Open(const std::string& path, OpenMode mode) {
  if (!Alive()) return -1;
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
  // The identity is fixed at opening; the bytes are looked up by path on each call.
  open_[h] = OpenFile{path, IdentityOf(path), 0, mode == OpenMode::ReadWrite};
  return h;
}

int32_t MemoryFileAccess::OpenNoFollow(const std::string& path) {
  if (!Alive()) return -1;
  if (files.find(path) == files.end()) {
    Fail("No such file or directory");
    return kNoFile;
  }
  if (attributes[path].symlink) {
    Fail("Too many levels of symbolic links");
    return kSymbolicLink;
  }
  const int32_t h = nextHandle_++;
  open_[h] = OpenFile{path, IdentityOf(path), 0, false};
  return h;
}

int64_t MemoryFileAccess::Seek(int32_t handle, int64_t offset) {
  if (!Alive()) return -1;
  const Failure f = NextCall();
  auto it = open_.find(handle);
  if (it == open_.end() || offset < 0) return -1;
  if (f == Failure::Error) return Fail(kInjected), -1;
  // A missed seek lands one byte early, or one byte late where there is no
  // byte before it; the position never becomes negative.
  if (f == Failure::Short) offset = offset > 0 ? offset - 1 : offset + 1;
  it->second.position = offset;
  return it->second.position;
}

int32_t MemoryFileAccess::Read(int32_t handle, uint8_t* buffer, int32_t n) {
  if (!Alive()) return -1;
  const Failure f = NextCall();
  auto it = open_.find(handle);
  if (it == open_.end() || n < 0) return -1;
  if (f == Failure::Error) return Fail(kInjected), -1;
  const auto& data = files[it->second.path];
  const int64_t pos = it->second.position;
  if (pos < 0) return -1;
  // In a 10-byte file at position 8, a read of 4 has 2 bytes available and returns 2, or 1 if made
  // short. At or beyond the end it returns 0.
  int64_t avail =
      pos >= static_cast<int64_t>(data.size()) ? 0 : static_cast<int64_t>(data.size()) - pos;
  int32_t count = static_cast<int32_t>(std::min<int64_t>(avail, n));
  if (f == Failure::Short) count /= 2;
  if (count > 0) std::memcpy(buffer, data.data() + pos, static_cast<size_t>(count));
  it->second.position += count;
  return count;
}

int32_t MemoryFileAccess::Write(int32_t handle, const uint8_t* buffer, int32_t n) {
  if (!Alive()) return -1;
  const Failure f = NextCall();
  auto it = open_.find(handle);
  if (it == open_.end() || n < 0 || !it->second.writable) return Fail("Bad file descriptor"), -1;
  if (f == Failure::Error) return Fail("No space left on device"), -1;
  auto& data = files[it->second.path];
  const int32_t count = f == Failure::Short ? n / 2 : n;
  // A short write still returns its count, so the reason is recorded here for a caller that sees
  // fewer bytes than it asked for.
  if (f == Failure::Short) Fail("No space left on device");
  const int64_t pos = it->second.position;
  if (pos < 0) return -1;
  if (pos + count > static_cast<int64_t>(data.size()))
    data.resize(static_cast<size_t>(pos + count));
  if (count > 0) std::memcpy(data.data() + pos, buffer, static_cast<size_t>(count));
  it->second.position += count;
  Stamp(it->second.path);
  // Queues only the bytes that were moved, at the position before the write.
  Note({Pending::Written, it->second.identity.inode, {}, {}, pos, {buffer, buffer + count}});
  return count;
}

bool MemoryFileAccess::Flush(int32_t handle) {
  if (!Alive()) return false;
  if (failFlush) return Fail(kInjected);
  const auto it = open_.find(handle);
  if (it == open_.end()) return false;
  // Data alone becomes durable, and only this file's. A new file's name still waits for
  // FlushFolder, so a crash between the two can lose the whole file.
  MakeDurable([](const Pending& c) { return !c.IsName(); }, it->second.identity.inode);
  return true;
}

bool MemoryFileAccess::Close(int32_t handle) {
  if (!Alive()) return false;
  const bool known = open_.erase(handle) == 1;
  // The handle is already gone at this point: a close that reports failure still releases it.
  if (failClose) return Fail(kInjected);
  return known;
}

bool MemoryFileAccess::Identify(int32_t handle, FileIdentity& identity, int64_t& size) {
  if (!Alive()) return false;
  auto it = open_.find(handle);
  if (it == open_.end() || failIdentify) return Fail(kInjected);
  identity = it->second.identity;
  const auto file = files.find(it->second.path);
  size = file == files.end() ? 0 : static_cast<int64_t>(file->second.size());
  return true;
}

bool MemoryFileAccess::Status(int32_t handle, FileStatus& status) {
  if (!Alive()) return false;
  auto it = open_.find(handle);
  if (it == open_.end() || failIdentify) return Fail(kInjected);
  const std::string& path = it->second.path;
  status.identity = it->second.identity;
  const auto file = files.find(path);
  status.size = file == files.end() ? 0 : static_cast<int64_t>(file->second.size());
  const Attributes& a = attributes[path];
  status.links = a.links;
  status.regular = a.regular;
  status.ownedByUser = a.ownedByUser;
  status.othersMayWrite = a.othersMayWrite;
  const auto stamp = modified_.find(status.identity.inode);
  status.modifiedNs = stamp == modified_.end() ? 0 : stamp->second;
  return true;
}

bool MemoryFileAccess::IdentifyPath(const std::string& path, FileIdentity& identity) {
  if (!Alive()) return false;
  if (failIdentify) return Fail(kInjected);
  // Must come before IdentityOf, which would give a missing path an inode.
  if (files.find(path) == files.end()) return Fail("No such file or directory");
  identity = IdentityOf(path);
  return true;
}

bool MemoryFileAccess::Lock(int32_t handle, int) {
  if (!Alive()) return false;
  auto it = open_.find(handle);
  // The wait time is not used; the answer comes at once.
  if (it == open_.end() || failLock) return Fail(kLockedByOther);
  it->second.locked = true;
  return true;
}

void MemoryFileAccess::Unlock(int32_t handle) {
  if (!Alive()) return;
  auto it = open_.find(handle);
  if (it != open_.end()) it->second.locked = false;
}

bool MemoryFileAccess::Locked(int32_t handle) const {
  auto it = open_.find(handle);
  return it != open_.end() && it->second.locked;
}

int32_t MemoryFileAccess::CreateNew(const std::string& path) {
  if (!Alive()) return -1;
  // Either kind of injected failure refuses the call before anything is made.
  if (NextCall() != Failure::None) {
    Fail("Permission denied");
    return -1;
  }
  if (files.count(path) == 1) {
    Fail("File exists");
    return -1;
  }
  files[path].clear();
  // A name used before gets a fresh inode, so the new file is not taken for the old one.
  inodes_[path] = nextInode_++;
  attributes.erase(path);
  created_.push_back(path);
  Stamp(path);
  Note({Pending::Made, inodes_[path], path, {}, 0, {}});
  const int32_t h = nextHandle_++;
  open_[h] = OpenFile{path, IdentityOf(path), 0, true};
  return h;
}

bool MemoryFileAccess::Truncate(int32_t handle, int64_t size) {
  if (!Alive()) return false;
  if (NextCall() != Failure::None) return Fail(kInjected);
  auto it = open_.find(handle);
  if (it == open_.end() || !it->second.writable || size < 0) return Fail("Bad file descriptor");
  // A size beyond the end pads with zeros; the handle's position stays where it was.
  files[it->second.path].resize(static_cast<size_t>(size));
  Stamp(it->second.path);
  Note({Pending::Cut, it->second.identity.inode, {}, {}, size, {}});
  return true;
}

bool MemoryFileAccess::MatchOwnership(int32_t source, int32_t target) {
  if (!Alive()) return false;
  if (NextCall() != Failure::None) return Fail("Operation not permitted");
  return open_.count(source) == 1 && open_.count(target) == 1;
}

bool MemoryFileAccess::FlushFolder(const std::string&) {
  if (!Alive()) return false;
  if (NextCall() != Failure::None) return Fail(kInjected);
  // The path is not looked at: queued names of all folders become durable together.
  MakeDurable([](const Pending& c) { return c.IsName(); }, 0);
  return true;
}

bool MemoryFileAccess::Rename(const std::string& from, const std::string& to) {
  if (!Alive()) return false;
  if (NextCall() != Failure::None) return Fail(kInjected);
  auto it = files.find(from);
  if (it == files.end()) return Fail("No such file or directory");
  const uint64_t inode = IdentityOf(from).inode;
  files[to] = std::move(it->second);
  files.erase(from);
  inodes_[to] = inode;
  inodes_.erase(from);
  // Cleared first, so that a source without attributes leaves the defaults at the target and not
  // those of the file it replaced.
  attributes.erase(to);
  if (const auto a = attributes.find(from); a != attributes.end()) {
    attributes[to] = a->second;
    attributes.erase(from);
  }
  Note({Pending::Moved, inode, from, to, 0, {}});
  return true;
}

bool MemoryFileAccess::Remove(const std::string& path) {
  if (!Alive()) return false;
  if (files.erase(path) == 0) return Fail("No such file or directory");
  inodes_.erase(path);
  attributes.erase(path);
  // Inode 0 is enough, since a removal is applied by path.
  Note({Pending::Removed, 0, path, {}, 0, {}});
  return true;
}

}  // namespace karvel
