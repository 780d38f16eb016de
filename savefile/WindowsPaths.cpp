// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/WindowsPaths.h"

#include <array>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#endif

namespace karvel::windows {

// On failure `out` keeps what was decoded before the bad bytes, so a caller may use it only after
// true. An empty input gives true and an empty `out`.
bool ToUtf16(std::string_view utf8, std::u16string& out) {
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80             ? 0
                      : (lead & 0xE0) == 0xC0 ? 1
                      : (lead & 0xF0) == 0xE0 ? 2
                      : (lead & 0xF8) == 0xF0 ? 3
                                              : -1;
    // A sequence cut off by the end of the text is refused here, before the loop below could read
    // past it: a lone C3 at the end needs one byte more than there is.
    if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) return false;
    // The shift leaves just the payload bits of the lead byte: mask 0x1F for one following byte,
    // 0x0F for two, 0x07 for three.
    uint32_t c = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and what lies past U+10FFFF are no UTF-8.
    static constexpr std::array<uint32_t, 4> kLeast = {0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0, which is below the 0x80 that two bytes must at least
    // reach.
    if (c < kLeast[static_cast<size_t>(extra)] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
      return false;
    if (c >= 0x10000) {
      // A surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives D83D and then DE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

namespace {

// ASCII letters only, so the result does not depend on the locale and UTF-8 bytes pass unchanged.
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool NamesDevice(std::string_view path) {
  if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] == '.' &&
      IsSeparator(path[3]))
    return true;
  // A colon ends the search as a separator does, so that "C:NUL" is seen as NUL.
  size_t start = path.size();
  while (start > 0 && !IsSeparator(path[start - 1]) && path[start - 1] != ':') --start;
  std::string_view name = path.substr(start);
  // The device is the name before any extension, spaces or colon.
  name = name.substr(0, name.find_first_of(".: "));
  std::string upper;
  for (const char c : name) upper.push_back(Upper(c));
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" ||
      upper == "CONOUT$")
    return true;
  // The exact length keeps COM10 an ordinary name, and the digit range does the same for COM0.
  if (upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")))
    return upper[3] >= '1' && upper[3] <= '9';
  // COM and LPT with a superscript digit (UTF-8 of U+00B9, U+00B2, U+00B3) are devices too.
  if (upper.size() == 5 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
      upper[3] == '\xC2')
    return upper[4] == '\xB9' || upper[4] == '\xB2' || upper[4] == '\xB3';
  return false;
}

const char* Unusable(std::string_view path) {
  if (path.empty()) return "No such file or directory";
  // The wide calls take a string that ends at its first NUL, so a longer name would silently
  // become another, shorter one.
  if (path.find('\0') != std::string_view::npos) return "The name holds a NUL byte";
  std::u16string wide;
  if (!ToUtf16(path, wide)) return "The name is not valid UTF-8";
  if (NamesDevice(path)) return "The name is that of a device of Windows, not of a file";
  return nullptr;
}

#ifdef _WIN32

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, nullptr);
  return out;
}

std::wstring FullPath(const std::wstring& wide) {
  if (wide.starts_with(L"\\\\?\\")) return wide;
  // Asked without a buffer, the call returns the size including the terminator; the second call
  // returns the length without it. A result of `n` or more means the path no longer fits, and the
  // input is returned as it was.
  const DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0) return wide;
  std::wstring full(n, L'\0');
  const DWORD got = ::GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  if (got == 0 || got >= n) return wide;
  full.resize(got);
  return full;
}

// With MAX_PATH at 260, a path of 255 units stays as it is and one of 256 gets the prefix.
const char* SystemPath(std::string_view path, std::wstring& wide) {
  if (const char* why = Unusable(path)) return why;
  std::u16string utf16;
  // The result needs no check, since Unusable has already refused invalid UTF-8.
  ToUtf16(path, utf16);
  wide.assign(utf16.begin(), utf16.end());
  // Room for the longest name made beside it (NAME.bak, NAME.jnl, NAME.ba~).
  if (wide.size() + 4 < MAX_PATH || wide.starts_with(L"\\\\?\\")) return nullptr;
  // The prefix turns off the system's own parsing, so "/", "." and ".." must be resolved before it
  // is added.
  const std::wstring full = FullPath(wide);
  if (full.starts_with(L"\\\\?\\")) {
    wide = full;
  } else if (full.starts_with(L"\\\\")) {
    // \\server\share\x becomes \\?\UNC\server\share\x: the two leading backslashes give way to the
    // prefix.
    wide = L"\\\\?\\UNC\\" + full.substr(2);
  } else {
    wide = L"\\\\?\\" + full;
  }
  return nullptr;
}

#endif

}  // namespace karvel::windows
