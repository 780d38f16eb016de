#include "cli/Text.h"

#include <charconv>
#include <cstdint>

#include "savefile/Codes.h"

namespace karvel::cli {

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

}  // namespace

std::string PrintableLatin1(std::string_view latin1) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : latin1) {
    const auto b = static_cast<unsigned char>(c);
    if (IsControl(b)) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += Latin1ToUtf8(std::string_view(&c, 1));
    }
  }
  return out;
}

bool HoldsControlCharacters(std::string_view latin1) {
  for (const char c : latin1) {
    if (IsControl(static_cast<unsigned char>(c))) return true;
  }
  return false;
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
    out += static_cast<char>(((b & 0x03) << 6) | (next & 0x3F));
    ++i;
  }
  return out;
}

std::string KeyName(std::string_view text) {
  std::string key;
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
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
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
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

}  // namespace karvel::cli
