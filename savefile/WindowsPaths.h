// SPDX-License-Identifier: GPL-3.0-or-later
// Paths as Windows takes them: the program keeps them in UTF-8 and hands
// the system UTF-16. The checks are plain functions, built and tested on
// every system; SystemPath and FullPath call Windows.
#pragma once

#include <string>
#include <string_view>

namespace karvel::windows {

// UTF-8 as UTF-16; false for bytes that are no UTF-8.
bool ToUtf16(std::string_view utf8, std::u16string& out);
// Whether `c` ends a folder's name: both / and \ do.
inline bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}
// Whether the last name of `path` is one Windows gives a device (CON, PRN,
// AUX, NUL, COM1 to COM9, LPT1 to LPT9, CONIN$, CONOUT$, in any letter case
// and with any extension: "aux.svg" is the device AUX), or the path leads
// into the device space (\\.\).
bool NamesDevice(std::string_view path);
// Why `path` cannot name a file of Windows, or nullptr when it can.
const char* Unusable(std::string_view path);

#ifdef _WIN32
// The path for the wide calls: nullptr, with `wide` set, or the reason it
// cannot be one. A path too long for the old limit (MAX_PATH) is made
// absolute and given the \\?\ prefix, which lifts it.
const char* SystemPath(std::string_view path, std::wstring& wide);
// The absolute form of a path SystemPath gave.
std::wstring FullPath(const std::wstring& wide);
// UTF-16 of the system as UTF-8.
std::string Narrow(std::wstring_view wide);
#endif

}  // namespace karvel::windows
