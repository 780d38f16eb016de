// SPDX-License-Identifier: GPL-3.0-or-later
// The checks of paths for Windows are plain functions: they run on every
// system, so a Linux build already catches a device name let through.
#include <gtest/gtest.h>

#include <string>

#include "savefile/WindowsPaths.h"

namespace karvel::windows {
namespace {

TEST(WindowsPaths, DeviceNamesAreKnownInEveryCaseAndWithAnyExtension) {
  struct Case {
    const char* path;
    bool device;
  };
  // Only the last part of a path counts, so "aux/hero.svg" is no device, yet a drive prefix as in
  // "C:nul" hides nothing. An extension, or a space before it, leaves the name reserved. The bytes
  // C2 B9 are a superscript one, which Windows takes as a port digit.
  const Case cases[] = {
      {"aux.svg", true},          {"AUX", true},
      {"c:/saves/Con.txt", true}, {"saves\\nul", true},
      {"lpt1.svg", true},         {"com9", true},
      {"conin$", true},           {"CONOUT$.log", true},
      {"nul .svg", true},         {"C:nul", true},
      {"COM\xC2\xB9.svg", true},  {"\\\\.\\pipe\\game", true},
      {"//./COM1", true},         {"com0", false},
      {"com10.svg", false},       {"auxiliary.svg", false},
      {"aux/hero.svg", false},    {"hero.svg", false},
      {"console.svg", false},     {"\\\\?\\C:\\saves\\hero.svg", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NamesDevice(c.path), c.device) << c.path;
}

TEST(WindowsPaths, Utf8BecomesUtf16AndWhatIsNoUtf8IsRefused) {
  std::u16string out;
  ASSERT_TRUE(ToUtf16("\xCE\x97\xCF\x81\xCF\x89\xCE\xB1\xCF\x82.svg", out));  // "Ηρωας.svg"
  EXPECT_EQ(out, u"\u0397\u03C1\u03C9\u03B1\u03C2.svg");
  // U+1F600 lies above U+FFFF and needs a surrogate pair: less 0x10000 it is 0xF600, whose top ten
  // bits give D83D and low ten DE00.
  ASSERT_TRUE(ToUtf16("\xF0\x9F\x98\x80", out));
  EXPECT_EQ(out, (std::u16string{0xD83D, 0xDE00}));
  // The pair from the call before is still in out, so this also shows that old content is
  // replaced, not appended to.
  ASSERT_TRUE(ToUtf16("", out));
  EXPECT_TRUE(out.empty());
  // In order: a Latin-1 byte, two overlong slashes, the surrogate U+D800, a cut-off sequence,
  // U+110000 past the last code point, a lone continuation byte and a five-byte form.
  for (const char* bad : {"h\xE9ro.svg", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xE2\x82",
                          "\xF4\x90\x80\x80", "\x80", "\xF8\x88\x80\x80\x80"}) {
    EXPECT_FALSE(ToUtf16(bad, out)) << bad;
  }
}

TEST(WindowsPaths, AnUnusablePathSaysWhy) {
  // Null means the path can be used; otherwise the result is the reason as text.
  EXPECT_EQ(Unusable("C:\\saves\\hero.svg"), nullptr);
  EXPECT_STREQ(Unusable(""), "No such file or directory");
  EXPECT_STREQ(Unusable("h\xE9ro.svg"), "The name is not valid UTF-8");
  EXPECT_STREQ(Unusable("saves/aux.svg"), "The name is that of a device of Windows, not of a file");
  // The explicit length keeps the bytes after the NUL; without it the string would be just "a".
  EXPECT_STREQ(Unusable(std::string("a\0b", 3)), "The name holds a NUL byte");
}

}  // namespace
}  // namespace karvel::windows
