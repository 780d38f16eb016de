// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SystemCalls.h"

#include <cerrno>
#include <cstdlib>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// (after windows.h)
#include <shellapi.h>

#include "savefile/WindowsPaths.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace karvel::cli {

#ifndef _WIN32

int OpenToRead(const std::string& path) {
  int fd;
  do {
    // The open is repeated when a signal interrupts it, which can happen while a named pipe waits
    // for its writer. O_CLOEXEC keeps the descriptor out of programs started later, and O_NOCTTY
    // keeps a terminal path from becoming the controlling terminal.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

ssize_t ReadSome(int fd, char* buffer, size_t n) {
  ssize_t r;
  do {
    // A pipe may hand over fewer than `n` bytes before its end, so a short count is no sign of the
    // end; only 0 is.
    r = ::read(fd, buffer, n);
  } while (r < 0 && errno == EINTR);
  return r;
}

void CloseDescriptor(int fd) {
  ::close(fd);
}

bool NotRegular(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link counts as what it points to. A path that cannot be examined
  // gives false.
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::string TemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // A TMPDIR that is set but empty counts as unset.
  return tmp && *tmp ? std::string(tmp) : std::string("/tmp");
}

unsigned long ProcessId() {
  return static_cast<unsigned long>(::getpid());
}

std::vector<std::string> Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void PrepareStandardStreams() {}

#else

int OpenToRead(const std::string& path) {
  std::wstring wide;
  // SystemPath returns true on failure; errno is set by hand so that this failure keeps the same
  // -1 and errno contract as a failed open.
  if (windows::SystemPath(path, wide)) {
    errno = ENOENT;
    return -1;
  }
  return ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

ssize_t ReadSome(int fd, char* buffer, size_t n) {
  // _read takes an unsigned count and returns an int, so one call asks for at most 1 GiB; a larger
  // `n` simply gives a short read.
  const unsigned chunk = n > (1u << 30) ? 1u << 30 : static_cast<unsigned>(n);
  return ::_read(fd, buffer, chunk);
}

void CloseDescriptor(int fd) {
  ::_close(fd);
}

bool NotRegular(const std::string&) {
  return false;
}

std::string TemporaryFolder() {
  wchar_t buffer[MAX_PATH + 2] = {};
  const DWORD n = ::GetTempPathW(MAX_PATH + 1, buffer);
  // GetTempPathW gives 0 on failure and the size it needs when the buffer is too small; both
  // become an empty folder, returned as ".". The trimming stops at three characters so that "C:\"
  // stays a root.
  std::wstring folder(buffer, n <= MAX_PATH + 1 ? n : 0);
  while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  return folder.empty() ? std::string(".") : windows::Narrow(folder);
}

unsigned long ProcessId() {
  return ::GetCurrentProcessId();
}

std::vector<std::string> Arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(windows::Narrow(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

namespace {

// The console's code page before ours, given back at the end: the console
// outlives the program.
UINT consoleCodePage = 0;

void GiveBackCodePage() {
  if (consoleCodePage != 0) ::SetConsoleOutputCP(consoleCodePage);
}

}  // namespace

void PrepareStandardStreams() {
  ::_setmode(0, _O_BINARY);
  ::_setmode(1, _O_BINARY);
  ::_setmode(2, _O_BINARY);
  consoleCodePage = ::GetConsoleOutputCP();
  // The exit handler is registered only when the code page was really changed, and the old one is
  // read before that.
  if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
    std::atexit(GiveBackCodePage);
}

#endif

}  // namespace karvel::cli
