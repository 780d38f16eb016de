// SPDX-License-Identifier: GPL-3.0-or-later
// The files of Windows, through the Win32 calls (never the C runtime's
// open/read/stat, which translate line ends and know no file identity).
// What differs from the POSIX files is said in SystemFiles.h.
#ifdef _WIN32  // built on Windows only (savefile/CMakeLists.txt)
#include <windows.h>
// (after windows.h)
#include <aclapi.h>
#include <winioctl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cwctype>
#include <string_view>
#include <thread>

#include "savefile/SystemFiles.h"
#include "savefile/WindowsPaths.h"

// (The headers declare it only for a version number they cannot reach.)
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
#ifndef FILE_RENAME_FLAG_REPLACE_IF_EXISTS
#define FILE_RENAME_FLAG_REPLACE_IF_EXISTS 0x00000001
#endif
#ifndef FILE_RENAME_FLAG_POSIX_SEMANTICS
#define FILE_RENAME_FLAG_POSIX_SEMANTICS 0x00000002
#endif

namespace karvel {

namespace {

// The byte the lock takes: 2^62, far past the end of any savefile, so that
// the mandatory lock of Windows keeps no reader or writer of the file out.
constexpr DWORD kLockOffsetHigh = 1u << 30;

// What a rename waits for a target that another program holds open.
constexpr int kRenameTries = 20;
constexpr auto kRenamePause = std::chrono::milliseconds(50);

constexpr int64_t kUnixEpochIn100ns = 116444736000000000;

int64_t Combine(DWORD high, DWORD low) {
  return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
}

// Volume and file id. The 128-bit id of FILE_ID_INFO is kept whole where
// its upper half is 0 (NTFS and FAT: the 64-bit file reference); a ReFS id
// is folded into 64 bits.
bool IdentityOf(HANDLE h, FileIdentity& identity) {
  FILE_ID_INFO id{};
  if (::GetFileInformationByHandleEx(h, FileIdInfo, &id, sizeof id)) {
    uint64_t low = 0, high = 0;
    static_assert(sizeof id.FileId.Identifier == 16);
    std::copy_n(id.FileId.Identifier, 8, reinterpret_cast<BYTE*>(&low));
    std::copy_n(id.FileId.Identifier + 8, 8, reinterpret_cast<BYTE*>(&high));
    identity = {id.VolumeSerialNumber, low ^ (high * 0x9E3779B97F4A7C15ull)};
    return true;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) return false;
  identity = {info.dwVolumeSerialNumber,
              static_cast<uint64_t>(Combine(info.nFileIndexHigh, info.nFileIndexLow))};
  return true;
}

// Whether the file's owner is the user this program runs as.
bool OwnedByUser(HANDLE h) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS)
    return false;
  bool mine = false;
  HANDLE token = nullptr;
  if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
      mine = ::EqualSid(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, owner) != 0;
    }
    // A file made by a program running as administrator belongs to the
    // Administrators group: it is the user's own when the user is in it.
    if (!mine) {
      SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
      PSID admins = nullptr;
      if (::AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS,
                                     0, 0, 0, 0, 0, 0, &admins)) {
        BOOL member = FALSE;
        mine =
            ::EqualSid(admins, owner) && ::CheckTokenMembership(nullptr, admins, &member) && member;
        ::FreeSid(admins);
      }
    }
    ::CloseHandle(token);
  }
  ::LocalFree(descriptor);
  return mine;
}

}  // namespace

std::string WindowsErrorText(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return "No such file or directory";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return "File exists";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return "Permission denied";
    case ERROR_SHARING_VIOLATION:
      return "another program has the file open without letting others write";
    case ERROR_LOCK_VIOLATION:
      return kLockedByOther;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    case ERROR_DIRECTORY:
      return "Is a directory";
    case ERROR_FILENAME_EXCED_RANGE:
      return "File name too long";
    case ERROR_CANT_RESOLVE_FILENAME:
      return "Too many levels of symbolic links";
    case ERROR_NO_UNICODE_TRANSLATION:
      return "The name is not valid UTF-8";
    default:
      break;
  }
  wchar_t* text = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text),
      0, nullptr);
  std::wstring wide = n > 0 && text ? std::wstring(text, n) : std::wstring();
  if (text) ::LocalFree(text);
  while (!wide.empty() && (std::iswspace(wide.back()) || wide.back() == L'.')) wide.pop_back();
  return wide.empty() ? "Windows error " + std::to_string(code) : windows::Narrow(wide);
}

template <typename T>
T WindowsFileAccess::Failed(T result, const char* reason) {
  lastError_ = reason ? std::string(reason) : WindowsErrorText(::GetLastError());
  return result;
}

WindowsFileAccess::~WindowsFileAccess() {
  for (const Entry& e : open_) {
    if (e.handle) ::CloseHandle(e.handle);
  }
}

WindowsFileAccess::Entry* WindowsFileAccess::Find(int32_t handle) {
  if (handle < 0 || static_cast<size_t>(handle) >= open_.size() || !open_[handle].handle) {
    ::SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return &open_[static_cast<size_t>(handle)];
}

int32_t WindowsFileAccess::Keep(void* handle, bool writable) {
  auto free = std::find_if(open_.begin(), open_.end(), [](const Entry& e) { return !e.handle; });
  if (free == open_.end()) free = open_.insert(open_.end(), Entry{});
  *free = {handle, 0, writable};
  return static_cast<int32_t>(free - open_.begin());
}

namespace {

// What every open shares: the game may read, write, rename over and delete
// the file while we hold it, as it may on a POSIX system.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsFile(HANDLE h, BY_HANDLE_FILE_INFORMATION& info) {
  return ::GetFileType(h) == FILE_TYPE_DISK && ::GetFileInformationByHandle(h, &info) &&
         (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

}  // namespace

int32_t WindowsFileAccess::Open(const std::string& path, OpenMode mode) {
  std::wstring wide;
  if (const char* why = windows::SystemPath(path, wide)) return Failed(-1, why);
  const bool write = mode == OpenMode::ReadWrite;
  HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ | (write ? GENERIC_WRITE : 0), kShareAll,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return Failed(-1, "Is a directory");
    if (error == ERROR_SHARING_VIOLATION && !write)
      return Failed(-1, "another program has the file open without letting others read");
    ::SetLastError(error);
    return Failed(-1);
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!IsFile(h, info)) {
    ::CloseHandle(h);
    return Failed(-1, "Not a regular file");
  }
  return Keep(h, write);
}

int64_t WindowsFileAccess::Seek(int32_t handle, int64_t offset) {
  Entry* e = Find(handle);
  LARGE_INTEGER to{}, now{};
  to.QuadPart = offset;
  if (!e || offset < 0 || !::SetFilePointerEx(e->handle, to, &now, FILE_BEGIN))
    return Failed(int64_t{-1}, offset < 0 ? "Invalid argument" : nullptr);
  return now.QuadPart;
}

int32_t WindowsFileAccess::Read(int32_t handle, uint8_t* buffer, int32_t n) {
  Entry* e = Find(handle);
  if (!e) return Failed(-1);
  int32_t total = 0;
  while (total < n) {
    DWORD got = 0;
    if (!::ReadFile(e->handle, buffer + total, static_cast<DWORD>(n - total), &got, nullptr)) {
      return Failed(-1);
    }
    if (got == 0) break;
    total += static_cast<int32_t>(got);
  }
  return total;
}

int32_t WindowsFileAccess::Write(int32_t handle, const uint8_t* buffer, int32_t n) {
  Entry* e = Find(handle);
  if (!e) return Failed(-1);
  if (!e->writable) return Failed(-1, "Bad file descriptor");
  int32_t total = 0;
  while (total < n) {
    DWORD put = 0;
    if (!::WriteFile(e->handle, buffer + total, static_cast<DWORD>(n - total), &put, nullptr)) {
      return total > 0 ? Failed(total) : Failed(-1);
    }
    if (put == 0) return Failed(total, "The write stopped short");
    total += static_cast<int32_t>(put);
  }
  return total;
}

bool WindowsFileAccess::Flush(int32_t handle) {
  Entry* e = Find(handle);
  // A handle that only reads has nothing to flush (and Windows refuses it).
  return (e && (!e->writable || ::FlushFileBuffers(e->handle))) || Failed(false);
}

bool WindowsFileAccess::Close(int32_t handle) {
  Entry* e = Find(handle);
  if (!e) return Failed(false);
  const HANDLE h = e->handle;
  *e = Entry{};
  return ::CloseHandle(h) || Failed(false);
}

bool WindowsFileAccess::Identify(int32_t handle, FileIdentity& identity, int64_t& size) {
  Entry* e = Find(handle);
  LARGE_INTEGER length{};
  if (!e || !IdentityOf(e->handle, identity) || !::GetFileSizeEx(e->handle, &length))
    return Failed(false);
  size = length.QuadPart;
  return true;
}

bool WindowsFileAccess::IdentifyPath(const std::string& path, FileIdentity& identity) {
  std::wstring wide;
  if (const char* why = windows::SystemPath(path, wide)) return Failed(false, why);
  HANDLE h = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Failed(false);
  const bool ok = IdentityOf(h, identity);
  if (!ok) Failed(false);
  ::CloseHandle(h);
  return ok;
}

bool WindowsFileAccess::Status(int32_t handle, FileStatus& status) {
  Entry* e = Find(handle);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!e || !::GetFileInformationByHandle(e->handle, &info) ||
      !IdentityOf(e->handle, status.identity))
    return Failed(false);
  status.size = Combine(info.nFileSizeHigh, info.nFileSizeLow);
  const int64_t written =
      Combine(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
  status.modifiedNs = (written - kUnixEpochIn100ns) * 100;
  status.links = info.nNumberOfLinks;
  status.regular =
      ::GetFileType(e->handle) == FILE_TYPE_DISK &&
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
  status.ownedByUser = OwnedByUser(e->handle);
  status.othersMayWrite = false;
  return true;
}

int32_t WindowsFileAccess::OpenNoFollow(const std::string& path) {
  std::wstring wide;
  if (const char* why = windows::SystemPath(path, wide)) return Failed(-1, why);
  HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    Failed(0);
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kNoFile : -1;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileInformationByHandle(h, &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    // A symbolic link, a junction or a mount point: not what it seems to be.
    ::CloseHandle(h);
    Failed(0, "Too many levels of symbolic links");
    return kSymbolicLink;
  }
  return Keep(h, false);
}

int64_t WindowsFileAccess::FirstHole(int32_t handle) {
  Entry* e = Find(handle);
  LARGE_INTEGER size{};
  if (!e || !::GetFileSizeEx(e->handle, &size)) return Failed(int64_t{-1});
  // Only a sparse file has ranges that were never written; the first range
  // of data the system reports ends where the first hole begins.
  FILE_ALLOCATED_RANGE_BUFFER query{}, range{};
  query.Length.QuadPart = size.QuadPart;
  DWORD got = 0;
  if (!::DeviceIoControl(e->handle, FSCTL_QUERY_ALLOCATED_RANGES, &query, sizeof query, &range,
                         sizeof range, &got, nullptr) &&
      ::GetLastError() != ERROR_MORE_DATA)
    return Failed(int64_t{-1});
  if (got < sizeof range) return 0;  // no data at all: a hole from the start
  if (range.FileOffset.QuadPart > 0) return 0;
  return std::min(size.QuadPart, range.Length.QuadPart);
}

bool WindowsFileAccess::Lock(int32_t handle, int waitMs) {
  Entry* e = Find(handle);
  if (!e) return Failed(false);
  if (e->locks > 0) {
    ++e->locks;
    return true;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (waitMs < 0 ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    if (::LockFileEx(e->handle, flags, 0, 1, 0, &at)) break;
    const DWORD error = ::GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return Failed(false);
    if (std::chrono::steady_clock::now() >= until) return Failed(false, kLockedByOther);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  e->locks = 1;
  return true;
}

void WindowsFileAccess::Unlock(int32_t handle) {
  Entry* e = Find(handle);
  if (!e || e->locks == 0 || --e->locks > 0) return;
  OVERLAPPED at{};
  at.OffsetHigh = kLockOffsetHigh;
  ::UnlockFileEx(e->handle, 0, 1, 0, &at);
}

int32_t WindowsFileAccess::CreateNew(const std::string& path) {
  std::wstring wide;
  if (const char* why = windows::SystemPath(path, wide)) return Failed(-1, why);
  // CREATE_NEW fails on any name that is there, a link included.
  HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Failed(-1);
  return Keep(h, true);
}

bool WindowsFileAccess::Truncate(int32_t handle, int64_t size) {
  Entry* e = Find(handle);
  if (!e) return Failed(false);
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = size;
  return ::SetFileInformationByHandle(e->handle, FileEndOfFileInfo, &end, sizeof end) ||
         Failed(false);
}

bool WindowsFileAccess::MatchOwnership(int32_t source, int32_t target) {
  // The new file has the permissions its folder gives, as the savefile beside it has.
  return (Find(source) && Find(target)) || Failed(false);
}

bool WindowsFileAccess::FlushFolder(const std::string&) {
  return true;
}

namespace {

// The rename of Windows 10 1809 on: the name is replaced at once even while
// the old file is open, as on POSIX. False (with the error set) where the
// system or the file system does not have it.
bool PosixRename(const std::wstring& from, const std::wstring& to) {
  HANDLE h = ::CreateFileW(from.c_str(), DELETE | SYNCHRONIZE, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const size_t bytes = to.size() * sizeof(wchar_t);
  std::vector<uint8_t> buffer(sizeof(FILE_RENAME_INFO) + bytes);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  // The flags share their place with ReplaceIfExists, which older headers
  // declare alone (room for a DWORD either way: the handle after it is aligned).
  const DWORD flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  std::memcpy(buffer.data(), &flags, sizeof flags);
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(bytes);
  std::copy(to.begin(), to.end(), info->FileName);
  const bool ok = ::SetFileInformationByHandle(h, kFileRenameInfoEx, info,
                                               static_cast<DWORD>(buffer.size())) != 0;
  const DWORD error = ::GetLastError();
  ::CloseHandle(h);
  ::SetLastError(error);
  return ok;
}

}  // namespace

bool WindowsFileAccess::Rename(const std::string& from, const std::string& to) {
  std::wstring wideFrom, wideTo;
  if (const char* why = windows::SystemPath(from, wideFrom)) return Failed(false, why);
  if (const char* why = windows::SystemPath(to, wideTo)) return Failed(false, why);
  // The POSIX rename needs the full name of the target.
  if (PosixRename(wideFrom, windows::FullPath(wideTo))) return true;
  const DWORD posixError = ::GetLastError();
  if (posixError == ERROR_FILE_NOT_FOUND || posixError == ERROR_PATH_NOT_FOUND)
    return Failed(false);
  for (int attempt = 1;; ++attempt) {
    if (::MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    const DWORD error = ::GetLastError();
    // Another program (a virus scanner, a preview) may hold the target for a moment.
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
        attempt == kRenameTries)
      return Failed(false);
    std::this_thread::sleep_for(kRenamePause);
  }
}

bool WindowsFileAccess::Remove(const std::string& path) {
  std::wstring wide;
  if (const char* why = windows::SystemPath(path, wide)) return Failed(false, why);
  return ::DeleteFileW(wide.c_str()) || Failed(false);
}

std::unique_ptr<FileAccess> SystemFileAccess() {
  return std::make_unique<WindowsFileAccess>();
}

}  // namespace karvel

#endif
