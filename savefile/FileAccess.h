// The file seam: everything the savefile core does with the operating
// system's files goes through this interface, so tests can make any single
// call fail.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace karvel {

enum class OpenMode { ReadWrite, ReadOnly };

class FileAccess {
 public:
  virtual ~FileAccess() = default;
  // Returns a handle (>= 0) or -1.
  virtual int32_t Open(const std::string& path, OpenMode mode) = 0;
  // Positions the file absolutely; returns the new position or -1.
  virtual int64_t Seek(int32_t handle, int64_t offset) = 0;
  // Reads or writes up to n bytes; returns the count, or -1 on failure.
  virtual int32_t Read(int32_t handle, uint8_t* buffer, int32_t n) = 0;
  virtual int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) = 0;
  // Makes what was written reach the disk; false when that fails.
  virtual bool Flush(int32_t handle) = 0;
  virtual void Close(int32_t handle) = 0;
};

// Files of the operating system, through POSIX calls.
class PosixFileAccess final : public FileAccess {
 public:
  int32_t Open(const std::string& path, OpenMode mode) override;
  int64_t Seek(int32_t handle, int64_t offset) override;
  int32_t Read(int32_t handle, uint8_t* buffer, int32_t n) override;
  int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) override;
  bool Flush(int32_t handle) override;
  void Close(int32_t handle) override;
};

// Files held in memory, for tests, fuzzing and benchmarks. One call (seek,
// read or write, counted from 1 across all of them) can be made to fail.
class MemoryFileAccess final : public FileAccess {
 public:
  enum class Failure {
    None,
    Error,  // the call returns -1
    Short,  // a seek lands one byte early; a read or write moves half the bytes
  };

  // Files are created by the test; Open only finds them.
  std::map<std::string, std::vector<uint8_t>> files;
  std::vector<std::string> readOnlyPaths;  // Open(ReadWrite) fails for these

  void FailCall(int64_t callNumber, Failure how) {
    failAt_ = callNumber;
    failHow_ = how;
  }
  int64_t CallCount() const { return calls_; }
  bool FailureHappened() const { return failAt_ > 0 && calls_ >= failAt_; }
  int OpenHandles() const { return static_cast<int>(open_.size()); }
  // Flushes are not counted as calls; this makes every flush fail.
  bool failFlush = false;

  int32_t Open(const std::string& path, OpenMode mode) override;
  int64_t Seek(int32_t handle, int64_t offset) override;
  int32_t Read(int32_t handle, uint8_t* buffer, int32_t n) override;
  int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) override;
  bool Flush(int32_t handle) override { return !failFlush && open_.count(handle) == 1; }
  void Close(int32_t handle) override;

 private:
  struct OpenFile {
    std::string path;
    int64_t position = 0;
    bool writable = false;
  };
  Failure NextCall();

  std::map<int32_t, OpenFile> open_;
  int32_t nextHandle_ = 3;
  int64_t calls_ = 0;
  int64_t failAt_ = 0;
  Failure failHow_ = Failure::None;
};

}  // namespace karvel
