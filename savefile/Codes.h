// SPDX-License-Identifier: GPL-3.0-or-later
// The vocabulary of carried items: the object, monster and spellbook code
// tables, the conversion between a code and its hexadecimal text, and the
// classification of an object into an item kind by the words of its text.
//
// A code table lists display texts with their fixed-width upper-case
// hexadecimal code texts. The entries are sorted by text, so the codes are not
// in list order; every value from 0 to size() - 1 occurs exactly once. Texts
// are single-byte (the tables themselves are plain ASCII).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace karvel {

struct CodeEntry {
  std::string_view text;  // display text, e.g. "aquamarine"
  std::string_view code;  // code text, e.g. "18D"
};

struct CodeTable {
  std::span<const CodeEntry> entries;  // in list order
  int digits = 0;                      // width of every code text

  size_t size() const { return entries.size(); }
  const CodeEntry& operator[](size_t position) const { return entries[position]; }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }
};

const CodeTable& ObjectTable();     // 691 entries, codes 000 to 2B2
const CodeTable& MonsterTable();    // 416 entries, codes 000 to 19F
const CodeTable& SpellbookTable();  // 47 entries, codes 00 to 2E

// 0-9 for '0'-'9', 10-15 for 'A'-'F', 255 for every other character
// (lower-case letters included).
int HexDigitValue(char c);

// Sum of HexDigitValue(c) * 16^k over the text, k counting places from the
// right. An empty text gives 0. The sum is taken modulo 2^32 and read as a
// signed value, so "FFFFFFFF" gives -1.
int32_t HexToInt(std::string_view text);

// Upper-case hexadecimal text of `value`, with leading zeros to at least
// `digits` digits; a negative value is written as the eight digits of its
// 32-bit two's complement.
std::string CodeText(int32_t value, int digits);

// Position of the first code text equal to `text` ignoring ASCII letter case,
// or -1.
int FindCode(const CodeTable& table, std::string_view text);
int FindCode(std::span<const std::string_view> codes, std::string_view text);
int FindCode(std::span<const std::string> codes, std::string_view text);

// List position of the entry whose code is `value`, or -1. The value is
// written with the table's width and looked up as text, so a value that needs
// more digits, or a negative one, is never found.
int CodePosition(const CodeTable& table, int32_t value);

// Whether two texts are equal with ASCII letter case ignored.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// Display text of the entry whose code is `value`; empty when there is none.
std::string_view CodeDisplayText(const CodeTable& table, int32_t value);

// Code value of the entry at list position `position`.
int32_t CodeValueAt(const CodeTable& table, size_t position);

// The characters after the first double quote up to, not including, the
// text's last character; empty when the text has no double quote.
// QuotedPart("ancient claymore \"Death's Blade\"") is "Death's Blade".
std::string QuotedPart(std::string_view text);

enum class ItemKind {
  Spellbook,
  MonsterItem,
  Wand,
  Armour,
  Amulet,
  Shield,
  Weapon,
  Ring,
  Orb,
  Plain,
};
inline constexpr int ItemKindCount = 10;

// "Spellbook", "MonsterItem", ... "Plain".
std::string_view ItemKindName(ItemKind kind);

// The kind named by the words the lower-cased object text contains, the
// groups tested from Spellbook to Orb; Plain when none matches. Words match
// anywhere, also inside longer words ("hat" in "hatchet").
ItemKind ItemKindOf(std::string_view objectText);

// Whether the lower-cased object text contains "speed".
bool IsSpeedItem(std::string_view objectText);

// Which fields the equipment page shows for an item.
enum class ItemLayout {
  SpellbookLayout,
  MonsterLayout,
  WandLayout,
  WearableLayout,
  RingLayout,
  PlainLayout,
};

ItemLayout ItemLayoutOf(ItemKind kind);

}  // namespace karvel
