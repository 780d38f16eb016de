// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "savefile/Codes.h"
#include "savefile/Sheet.h"

namespace karvel::cli {

// Bytes from 0x80 up become two: the top two bits go into the lead byte, the low six into the
// next. 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (const char c : latin1) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

namespace {

bool IsControl(unsigned char b) {
  return b < 0x20 || (b >= 0x7F && b <= 0x9F);
}

void AppendHex(std::string& out, unsigned char b) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[b >> 4];
  out += kHex[b & 0xF];
}

}  // namespace

std::string PrintableLatin1(std::string_view latin1) {
  // The core's rule, which the sheet follows too.
  return SheetText(latin1);
}

bool HoldsControlCharacters(std::string_view latin1) {
  for (const char c : latin1) {
    if (IsControl(static_cast<unsigned char>(c))) return true;
  }
  return false;
}

// Works byte by byte because EscapedUtf8 leaves a double quote alone; it has to be escaped here,
// or Unescape would refuse the text as broken.
std::string QuotedLatin1(std::string_view latin1) {
  std::string out = "\"";
  for (const char c : latin1)
    out += c == '"' ? std::string("\\\"") : EscapedUtf8(std::string_view(&c, 1));
  return out + '"';
}

bool NeedsQuotes(std::string_view latin1) {
  // Must come before front() and back(), which need at least one character. An empty text is
  // written as nothing after the "=", and TextValueToLatin1 reads that back as empty.
  if (latin1.empty()) return false;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  // A backslash alone asks for no quotes, since TextValueToLatin1 undoes escapes only inside
  // quotes and takes it literally elsewhere.
  return latin1.front() == '"' || blank(latin1.front()) || blank(latin1.back()) ||
         HoldsControlCharacters(latin1);
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

namespace {

// Undoes the escapes of EscapedUtf8 (and, inside quotes, \" for a quote).
std::optional<std::string> Unescape(std::string_view text, bool quoted) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // The outer quotes are already removed, so a quote with no backslash before it means broken
    // quoting.
    if (quoted && text[i] == '"') return std::nullopt;
    if (text[i] != '\\') {
      // A run of plain characters up to the next escape.
      const size_t end = std::min(text.find_first_of(quoted ? "\\\"" : "\\", i), text.size());
      // The run is converted as a whole so that two-byte characters stay together. Cutting at a
      // backslash or quote cannot split one, because the later bytes of a UTF-8 sequence are all
      // 0x80 or above.
      const auto latin1 = Utf8ToLatin1(text.substr(i, end - i));
      if (!latin1) return std::nullopt;
      out += *latin1;
      // The loop's own ++i then lands on `end`. The run holds at least the character at `i`, so
      // this always moves forward.
      i = end - 1;
      continue;
    }
    // A backslash with nothing after it is refused. This also catches a value such as "abc\" whose
    // last quote was itself escaped.
    if (i + 1 >= text.size()) return std::nullopt;
    const char e = text[++i];
    if (e == '\\' || (quoted && e == '"')) {
      out += e;
    } else if (e == 'x' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      // For \x1B, `i` stands on the x and the digits give 1 * 16 + 11 = 27. Adding 2 leaves `i` on
      // the last digit, and the loop steps past it.
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> TextValueToLatin1(std::string_view value) {
  // The size test keeps a lone quote character from counting as both the opening and the closing
  // one; size() - 2 below would wrap around for it.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return Utf8ToLatin1(value);
  return Unescape(value.substr(1, value.size() - 2), true);
}

std::string EscapedUtf8(std::string_view latin1) {
  std::string out;
  for (const char c : latin1) {
    // Only the extra backslash is added here, the character itself follows from PrintableLatin1.
    // The doubling keeps a control byte, written \x1B, distinct from the four literal characters
    // \x1B, written \\x1B.
    if (c == '\\') out += '\\';
    out += PrintableLatin1(std::string_view(&c, 1));
  }
  return out;
}

std::optional<std::string> UnescapeToLatin1(std::string_view utf8) {
  return Unescape(utf8, false);
}

namespace {

// Length of the valid UTF-8 sequence at the start of `s` (shortest form, no
// surrogates, at most U+10FFFF), or 0.
size_t Utf8SequenceLength(std::string_view s, uint32_t& code) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  size_t n = 0;
  // 0xC0 and 0xC1 could only begin overlong forms, and a lead byte above 0xF4 only codes past
  // U+10FFFF. The caller must pass at least one byte.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    code = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    code = b0 & 0x0Fu;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    code = b0 & 0x07u;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b & 0x3Fu);
  }
  // Indexed by the sequence length: the smallest code that needs that many bytes. E0 9F BF decodes
  // to 0x7FF, below 0x800, and is refused as overlong.
  const uint32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < lowest[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string PrintableText(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      if (IsControl(b)) {
        AppendHex(out, b);
      } else {
        out += bytes[i];
      }
      ++i;
      continue;
    }
    uint32_t code = 0;
    const size_t n = Utf8SequenceLength(bytes.substr(i), code);
    // An invalid lead costs one byte, and decoding starts again at the next, so valid text after
    // it survives. A C1 control is valid UTF-8 but is still escaped, byte by byte: C2 9B becomes
    // \xC2\x9B.
    if (n == 0 || (code >= 0x80 && code <= 0x9F)) {
      for (size_t k = 0; k < std::max<size_t>(n, 1); ++k) {
        AppendHex(out, static_cast<unsigned char>(bytes[i + k]));
      }
      i += std::max<size_t>(n, 1);
      continue;
    }
    out += bytes.substr(i, n);
    i += n;
  }
  return out;
}

std::optional<std::string> Utf8ToLatin1(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      continue;
    }
    // Latin-1 beyond ASCII is exactly the two-byte sequences C2 and C3.
    if ((b != 0xC2 && b != 0xC3) || i + 1 >= utf8.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(utf8[i + 1]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // The reverse of Latin1ToUtf8: for C3 A9, (3 << 6) | 0x29 = 0xE9.
    out += static_cast<char>(((b & 0x03) << 6) | (next & 0x3F));
    ++i;
  }
  return out;
}

std::string KeyName(std::string_view text) {
  std::string key;
  // Separators only set this flag; the underscore is written when the next word character arrives.
  // Runs of separators therefore give one underscore, and leading or trailing ones give none.
  bool gap = false;
  auto word = [&](std::string_view w) {
    if (gap && !key.empty()) key += '_';
    gap = false;
    key += w;
  };
  for (const char c : text) {
    if (c >= 'a' && c <= 'z') {
      word(std::string_view(&c, 1));
    } else if (c >= 'A' && c <= 'Z') {
      const char lower = static_cast<char>(c - 'A' + 'a');
      word(std::string_view(&lower, 1));
    } else if (c >= '0' && c <= '9') {
      word(std::string_view(&c, 1));
    } else if (c == '&') {
      // A gap on both sides makes "and" a word of its own even without spaces: "a&b" becomes
      // "a_and_b".
      gap = true;
      word("and");
      gap = true;
    } else {
      gap = true;
    }
  }
  return key;
}

std::optional<int64_t> ParseInteger(std::string_view text) {
  // from_chars accepts a minus but no plus, so the plus is removed by hand. "+-5" must then be
  // refused explicitly, or it would be read as -5.
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Tested before the overflow case: from_chars consumes all the digits even when the number is
  // too large, so 99999999999999999999 passes on to be clamped while the same digits followed by
  // "x" are refused.
  if (end != text.data() + text.size()) return std::nullopt;
  // A number too large for 64 bits is still a number: it is out of every range.
  if (ec == std::errc::result_out_of_range) {
    return text.front() == '-' ? INT64_MIN : INT64_MAX;
  }
  if (ec != std::errc()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBoolean(std::string_view text) {
  for (const char* t : {"true", "1", "yes", "on"}) {
    if (SameTextIgnoringCase(text, t)) return true;
  }
  for (const char* f : {"false", "0", "no", "off"}) {
    if (SameTextIgnoringCase(text, f)) return false;
  }
  return std::nullopt;
}

std::string TerminalLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone CR stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

}  // namespace karvel::cli
