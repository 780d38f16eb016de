// SPDX-License-Identifier: GPL-3.0-or-later
// Passes every file call on to another FileAccess: the base of test doubles
// that watch or change a few calls and leave the rest alone.
#pragma once

#include "savefile/FileAccess.h"

namespace karvel {

// Hands each call straight to the wrapped FileAccess and returns its result unchanged, so a
// derived class overrides just the calls it wants to count, alter or refuse. Arguments go through
// as they came, including handles and the caller's buffers, and results written through reference
// parameters are filled in by the inner object. LastError is forwarded too: an override that fails
// a call by itself leaves the inner object's last reason in place unless it overrides LastError as
// well.
class ForwardingFileAccess : public FileAccess {
 public:
  // The inner object is held by reference and not owned, so it must outlive this one.
  explicit ForwardingFileAccess(FileAccess& inner) : inner_(inner) {}

  int32_t Open(const std::string& path, OpenMode mode) override { return inner_.Open(path, mode); }
  int64_t Seek(int32_t handle, int64_t offset) override { return inner_.Seek(handle, offset); }
  int32_t Read(int32_t handle, uint8_t* buffer, int32_t n) override {
    return inner_.Read(handle, buffer, n);
  }
  int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) override {
    return inner_.Write(handle, buffer, n);
  }
  bool Flush(int32_t handle) override { return inner_.Flush(handle); }
  bool Close(int32_t handle) override { return inner_.Close(handle); }
  bool Identify(int32_t handle, FileIdentity& identity, int64_t& size) override {
    return inner_.Identify(handle, identity, size);
  }
  bool IdentifyPath(const std::string& path, FileIdentity& identity) override {
    return inner_.IdentifyPath(path, identity);
  }
  bool Status(int32_t handle, FileStatus& status) override { return inner_.Status(handle, status); }
  int32_t OpenNoFollow(const std::string& path) override { return inner_.OpenNoFollow(path); }
  int64_t FirstHole(int32_t handle) override { return inner_.FirstHole(handle); }
  bool Lock(int32_t handle, int waitMs) override { return inner_.Lock(handle, waitMs); }
  void Unlock(int32_t handle) override { inner_.Unlock(handle); }
  int32_t CreateNew(const std::string& path) override { return inner_.CreateNew(path); }
  bool Truncate(int32_t handle, int64_t size) override { return inner_.Truncate(handle, size); }
  bool MatchOwnership(int32_t source, int32_t target) override {
    return inner_.MatchOwnership(source, target);
  }
  bool FlushFolder(const std::string& path) override { return inner_.FlushFolder(path); }
  bool Rename(const std::string& from, const std::string& to) override {
    return inner_.Rename(from, to);
  }
  bool Remove(const std::string& path) override { return inner_.Remove(path); }
  std::string LastError() const override { return inner_.LastError(); }

 protected:
  // Open to derived classes, so that an override can do its own work and still reach the real
  // call, before or after it.
  FileAccess& inner_;
};

}  // namespace karvel
