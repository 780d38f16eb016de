// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/Codes.h"

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>
#include <vector>

namespace karvel {

namespace {

// Turns item codes into numbers, hexadecimal text and display text, and sorts objects into kinds
// by the words in their text. Searches by text go through SameTextIgnoringCase; searches by number
// go through CodePosition, which builds a Positions index on a table's first use and keeps it for
// later calls from any thread. ItemKindOf lower-cases the text once and tests word groups in a
// fixed order, and ItemLayoutOf then maps the kind to a layout.
char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

bool Contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

bool ContainsAny(std::string_view text, std::span<const std::string_view> words) {
  for (std::string_view word : words)
    if (Contains(text, word)) return true;
  return false;
}

template <typename List>
int FindCodeIn(const List& codes, std::string_view text) {
  int position = 0;
  for (const auto& code : codes) {
    if (SameTextIgnoringCase(code, text)) return position;
    ++position;
  }
  return -1;
}

// These words are searched for in lower-cased text, so an entry with a capital letter would never
// match.
constexpr std::string_view kMonsterWords[] = {"corpse", "figurine", "statue"};
constexpr std::string_view kArmourWords[] = {
    "cap",       "crown",  "diadem",   "hat",  "helm",   "hood",     "apron",  "armor",
    "clothes",   "fur",    "mail",     "robe", "shirt",  "wrapping", "cloak",  "bracers",
    "gauntlets", "gloves", "knuckles", "belt", "girdle", "boots",    "sandals"};
constexpr std::string_view kAmuletWords[] = {"amulet",   "ankh",    "medal",
                                             "necklace", "pendant", "scarf"};
constexpr std::string_view kWeaponWords[] = {
    "axe",          "claymore",  "club",    "cudgel",   "dagger",       "flail",  "gladius",
    "glaive",       "halberd",   "hammer",  "hatchet",  "holy avenger", "knife",  "morning star",
    "quarterstaff", "scalpel",   "sceptre", "scimitar", "scourge",      "scythe", "sickle",
    "spear",        "staff",     "sword",   "trident",  "whip",         "bow",    "sling",
    "arrow",        "boomerang", "bullet",  "javelin",  "quarrel",      "rock",   "scurgar"};

// Indexed by the ItemKind value, so the order must follow the enum. A name left out at the end
// still compiles and reads as an empty text.
constexpr std::array<std::string_view, ItemKindCount> kKindNames = {
    "Spellbook", "MonsterItem", "Wand", "Armour", "Amulet",
    "Shield",    "Weapon",      "Ring", "Orb",    "Plain"};

}  // namespace

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 255;
}

int32_t HexToInt(std::string_view text) {
  // Unsigned arithmetic: the weights 16^k are exact, and a text longer than
  // the tables' codes wraps instead of overflowing.
  uint32_t sum = 0;
  uint32_t weight = 1;
  // Runs from the last character, whose weight is 1. "18D" gives 13 + 8 * 16 + 1 * 256 = 397. A
  // lower-case digit counts 255, so "1a" gives 255 + 16 = 271, not 26.
  for (size_t i = text.size(); i-- > 0;) {
    sum += static_cast<uint32_t>(HexDigitValue(text[i])) * weight;
    weight *= 16;
  }
  return static_cast<int32_t>(sum);
}

std::string CodeText(int32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  uint32_t rest = static_cast<uint32_t>(value);
  std::string reversed;
  // Digits come out lowest first: 397 gives D, 8, 1, reversed at the end. The body runs before the
  // test so that 0 still yields one digit; with a width of 3 it becomes "000".
  do {
    reversed.push_back(kDigits[rest % 16]);
    rest /= 16;
  } while (rest != 0);
  while (static_cast<int>(reversed.size()) < digits) reversed.push_back('0');
  return std::string(reversed.rbegin(), reversed.rend());
}

int FindCode(const CodeTable& table, std::string_view text) {
  int position = 0;
  for (const CodeEntry& entry : table) {
    if (SameTextIgnoringCase(entry.code, text)) return position;
    ++position;
  }
  return -1;
}

int FindCode(std::span<const std::string_view> codes, std::string_view text) {
  return FindCodeIn(codes, text);
}

int FindCode(std::span<const std::string> codes, std::string_view text) {
  return FindCodeIn(codes, text);
}

namespace {

// The first position of every code value of a table: by value for the
// values of hexadecimal code texts, in a list for any other.
struct Positions {
  // Bounds byValue to 65536 elements, so one large or malformed code text can't make the vector
  // huge.
  static constexpr int32_t kByValue = 1 << 16;
  std::vector<int> byValue;
  std::vector<std::pair<int32_t, int>> others;

  explicit Positions(const CodeTable& table) {
    for (size_t i = 0; i < table.size(); ++i) {
      const int32_t v = HexToInt(table[i].code);
      const int position = static_cast<int>(i);
      if (v >= 0 && v < kByValue) {
        // Grows only as far as the largest value met; -1 marks values that no entry has.
        if (byValue.size() <= static_cast<size_t>(v))
          byValue.resize(static_cast<size_t>(v) + 1, -1);
        // A later duplicate doesn't replace the first position, which agrees with the first match
        // FindCode returns.
        if (byValue[static_cast<size_t>(v)] < 0) byValue[static_cast<size_t>(v)] = position;
      } else if (Find(v) < 0) {
        others.emplace_back(v, position);
      }
    }
  }
  int Find(int32_t v) const {
    // A value below kByValue but past the end of byValue falls through to the list, which holds no
    // such value, and so gives -1.
    if (v >= 0 && static_cast<size_t>(v) < byValue.size()) return byValue[static_cast<size_t>(v)];
    for (const auto& [value, position] : others) {
      if (value == v) return position;
    }
    return -1;
  }
};

}  // namespace

int CodePosition(const CodeTable& table, int32_t value) {
  // Worked out once per table (the program has a handful of them).
  static std::mutex guard;
  // A deque, because emplace_back leaves references to existing elements valid; in a vector,
  // growth could move an index that another thread is still reading.
  static std::deque<std::pair<const CodeEntry*, Positions>> known;  // kept in place
  const Positions* positions = nullptr;
  {
    const std::lock_guard<std::mutex> lock(guard);
    // Tables are told apart by the address of their entries alone, so the entries must stay at
    // that address, unchanged, for the rest of the program.
    for (const auto& [entries, p] : known) {
      if (entries == table.entries.data()) positions = &p;
    }
    if (positions == nullptr) positions = &known.emplace_back(table.entries.data(), table).second;
  }
  // Runs outside the lock: an index is complete when added and isn't changed afterwards.
  const int found = positions->Find(value);
  if (found < 0) return -1;
  // Looked up as text: a value that needs more digits than the table's is none.
  return SameTextIgnoringCase(table[static_cast<size_t>(found)].code, CodeText(value, table.digits))
             ? found
             : -1;
}

std::string_view CodeDisplayText(const CodeTable& table, int32_t value) {
  const int position = CodePosition(table, value);
  return position < 0 ? std::string_view() : table[static_cast<size_t>(position)].text;
}

int32_t CodeValueAt(const CodeTable& table, size_t position) {
  return HexToInt(table[position].code);
}

std::string QuotedPart(std::string_view text) {
  const size_t quote = text.find('"');
  if (quote == std::string_view::npos) return {};
  const size_t first = quote + 1;
  // The size is at least 1 here because a quote was found, so the subtraction can't wrap. When the
  // only quote is the last character, first exceeds end and the result is empty.
  const size_t end = text.size() - 1;  // the closing quote is left out
  return first < end ? std::string(text.substr(first, end - first)) : std::string();
}

std::string_view ItemKindName(ItemKind kind) {
  // A negative kind becomes a very large index, so the one comparison below covers both ends of
  // the range.
  const auto index = static_cast<size_t>(kind);
  return index < kKindNames.size() ? kKindNames[index] : std::string_view();
}

ItemKind ItemKindOf(std::string_view objectText) {
  // The first matching group wins, so the order of the tests decides texts with words from several
  // groups: "ring mail" is Armour through "mail" and never reaches the test for "ring".
  const std::string text = LowerAscii(objectText);
  if (Contains(text, "spellbook")) return ItemKind::Spellbook;
  if (ContainsAny(text, kMonsterWords)) return ItemKind::MonsterItem;
  if (Contains(text, "wand")) return ItemKind::Wand;
  if (ContainsAny(text, kArmourWords)) return ItemKind::Armour;
  // "torc" also occurs in "torch", which must not become an amulet through it.
  if (ContainsAny(text, kAmuletWords) || (Contains(text, "torc") && !Contains(text, "torch")))
    return ItemKind::Amulet;
  if (Contains(text, "shield")) return ItemKind::Shield;
  // "stomacemptia" contains "mace", so it is excluded by name; the text can still match a later
  // group.
  if (ContainsAny(text, kWeaponWords) ||
      (Contains(text, "mace") && !Contains(text, "stomacemptia")))
    return ItemKind::Weapon;
  if (Contains(text, "ring")) return ItemKind::Ring;
  if (Contains(text, "orb")) return ItemKind::Orb;
  return ItemKind::Plain;
}

bool IsSpeedItem(std::string_view objectText) {
  return Contains(LowerAscii(objectText), "speed");
}

ItemLayout ItemLayoutOf(ItemKind kind) {
  switch (kind) {
    case ItemKind::Spellbook:
      return ItemLayout::SpellbookLayout;
    case ItemKind::MonsterItem:
      return ItemLayout::MonsterLayout;
    case ItemKind::Wand:
      return ItemLayout::WandLayout;
    case ItemKind::Armour:
    case ItemKind::Amulet:
    case ItemKind::Shield:
    case ItemKind::Weapon:
      return ItemLayout::WearableLayout;
    case ItemKind::Ring:
    case ItemKind::Orb:
      return ItemLayout::RingLayout;
    // Plain, and a value outside the enum, leave the switch for the final return.
    case ItemKind::Plain:
      break;
  }
  return ItemLayout::PlainLayout;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Only A to Z are folded, whatever the locale, so bytes above 127 must match exactly.
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace karvel
