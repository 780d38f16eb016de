// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "cli/Keys.h"
#include "cli/Text.h"
#include "savefile/Lists.h"

namespace karvel::cli {
namespace {

// Checks the text helpers of the command line, mostly by running lists of inputs through one
// function at a time: key names made from display names, Latin-1 and UTF-8 conversion, escaping
// for output, and the parsing of integers and booleans. Parsers and the conversion to Latin-1
// report bad input as an empty optional, so refusals are tested with has_value.
TEST(KeyName, FollowsTheNamingRule) {
  // Letters become lower case, "&" becomes the word "and", and a run of other characters becomes
  // one underscore, dropped at either end. "A&B" thus gives a_and_b.
  const std::pair<const char*, const char*> cases[] = {
      {"Acid Ball / Rain of Sorrow", "acid_ball_rain_of_sorrow"},
      {"Daggers & knives", "daggers_and_knives"},
      {"Two Weapon Combat", "two_weapon_combat"},
      {"Boomerangs & scurgari", "boomerangs_and_scurgari"},
      {"  --Odd__spacing!! ", "odd_spacing"},
      {"A&B", "a_and_b"},
      {"Level 2", "level_2"},
  };
  for (const auto& [text, key] : cases) EXPECT_EQ(KeyName(text), key) << text;
}

TEST(KeyName, TableEntriesGetDistinctKeys) {
  // Two names that reduced to the same key would make the set smaller than the list.
  for (const auto* keys : {&SkillKeys(), &WeaponSkillKeys(), &SpellKeys()}) {
    const std::set<std::string> distinct(keys->begin(), keys->end());
    EXPECT_EQ(distinct.size(), keys->size());
  }
  EXPECT_EQ(SkillKeys().size(), lists::SkillNames().size());
  EXPECT_EQ(WeaponSkillKeys()[1], "daggers_and_knives");
  EXPECT_EQ(SpellKeys()[0], "acid_ball_rain_of_sorrow");
}

TEST(Latin1, ConvertsBothWays) {
  const std::string latin1 = "Bj\xF6rn \xC6\xFF!";
  // Latin-1 F6 is U+00F6, which UTF-8 splits into C3 B6.
  const std::string utf8 = "Bj\xC3\xB6rn \xC3\x86\xC3\xBF!";
  EXPECT_EQ(Latin1ToUtf8(latin1), utf8);
  EXPECT_EQ(Utf8ToLatin1(utf8), latin1);
  EXPECT_EQ(Utf8ToLatin1("plain"), "plain");
}

TEST(Latin1, RefusesWhatLatin1CannotHold) {
  for (const char* bad : {
           "\xE2\x82\xAC",  // the euro sign, U+20AC
           "\xC5\x81",      // U+0141
           "\xC3",          // cut short
           "\xC3\x28",      // not a continuation byte
           "\xF6",          // a Latin-1 byte, not UTF-8
       }) {
    EXPECT_FALSE(Utf8ToLatin1(bad).has_value()) << bad;
  }
}

TEST(PrintableText, KeepsUtf8AndEscapesEveryControlCharacterAndStrayByte) {
  // The pairs hold std::string because one input contains a NUL; its length of 7 is given so that
  // the text does not end there.
  const std::pair<std::string, std::string> cases[] = {
      {"plain/path.svg", "plain/path.svg"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"a\nb\x1B[31m\x7F", "a\\x0Ab\\x1B[31m\\x7F"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\xC2\x9B"
       "2J",
       "\\xC2\\x9B2J"},              // C1 control U+009B
      {"\xE9t\xE9", "\\xE9t\\xE9"},  // Latin-1 bytes, no UTF-8
      {"\xC0\xAF \xED\xA0\x80 \xE2\x82",
       "\\xC0\\xAF \\xED\\xA0\\x80 \\xE2\\x82"},  // overlong, surrogate, cut short
  };
  for (const auto& [text, printable] : cases) EXPECT_EQ(PrintableText(text), printable) << text;
}

TEST(ParseInteger, AcceptsOnlyASignedDecimal) {
  EXPECT_EQ(ParseInteger("0"), 0);
  EXPECT_EQ(ParseInteger("-17"), -17);
  EXPECT_EQ(ParseInteger("+17"), 17);
  // One above the 32-bit maximum, so the result has to be wider than the values in the file.
  EXPECT_EQ(ParseInteger("2147483648"), 2147483648);
  // Too large for any range, but still read as a number (so it is "out of range").
  EXPECT_EQ(ParseInteger("99999999999999999999"), INT64_MAX);
  // Overflow is clamped at either end of the 64-bit range, not refused.
  EXPECT_EQ(ParseInteger("-99999999999999999999"), INT64_MIN);
  for (const char* bad : {"", "+", "-", "+-1", "1.5", " 1", "1 ", "0x10", "12a", "--1"}) {
    EXPECT_FALSE(ParseInteger(bad).has_value()) << '"' << bad << '"';
  }
}

TEST(ParseBoolean, TakesTheEightWords) {
  // Case is ignored. An empty optional equals neither true nor false, so these comparisons also
  // prove that each word was recognised.
  for (const char* t : {"true", "1", "yes", "on", "TRUE", "On"}) EXPECT_EQ(ParseBoolean(t), true);
  for (const char* f : {"false", "0", "no", "off", "No"}) EXPECT_EQ(ParseBoolean(f), false);
  for (const char* bad : {"", "2", "y", "enabled"}) EXPECT_FALSE(ParseBoolean(bad).has_value());
}

}  // namespace
}  // namespace karvel::cli
