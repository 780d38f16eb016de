// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Keys.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Text.h"
#include "cli/Values.h"
#include "savefile/Codes.h"
#include "savefile/Lists.h"
#include "savefile/SkillTables.h"

namespace karvel::cli {
namespace {

// Turns the text of a KEY=VALUE pair into a typed reference and value for the core, and a
// reference back into its key text. ParseKey splits the key at its dots and looks the parts up in
// the field definitions and in name lists built once on first use. ParseValue then picks a reader
// by the kind of text the field takes, and ApplyValue puts the availability check before it and
// the store through EditHistory after it. Name lists keep the order of the core's tables, so a
// position in one is also an index into the other. DescribeKeys walks the same definitions and
// lists.
std::string Range(int64_t min, int64_t max) {
  return std::to_string(min) + " to " + std::to_string(max);
}

// The list must hold at least one text, since size() - 1 is unsigned and would wrap on an empty
// one; ValuesText checks this first. Three texts a, b and c give "a, b, c (or 0 to 2)".
std::string ListValues(std::span<const std::string_view> items) {
  std::string s;
  for (const auto& item : items) {
    if (!s.empty()) s += ", ";
    s += item;
  }
  return s + " (or 0 to " + std::to_string(items.size() - 1) + ")";
}

// Keeps the order of `texts`, with one key for each, because ParseKey uses the position that Find
// returns as the skill number.
std::vector<std::string> KeysOf(std::span<const std::string_view> texts) {
  std::vector<std::string> keys;
  for (const auto& t : texts) keys.push_back(KeyName(t));
  return keys;
}

// The match is exact, letter case included. The first of two equal keys wins, and -1 means none.
int Find(const std::vector<std::string>& keys, std::string_view name) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// An entry of a code table by its text (letter case ignored; refused when the
// text names two entries) or by "#" and its code text.
bool ReadCode(std::string_view value, const CodeTable& table, const char* what, int32_t& code,
              std::string& why) {
  if (!value.empty() && value.front() == '#') {
    // Any width: leading zeros may be left out or added.
    const std::string_view digits = value.substr(1);
    // For digits that are all zeros, or for none, the search gives npos; the minimum turns that
    // into the length, so the count of significant digits becomes 0 instead of wrapping.
    const size_t significant = std::min(digits.find_first_not_of('0'), digits.size());
    // Eight hex digits are what 32 bits hold, and only those after the leading zeros count:
    // "#0000000012" has two and passes. A lone "#" is refused here, before HexToInt sees an empty
    // text.
    const bool hex = !digits.empty() && digits.size() - significant <= 8 &&
                     digits.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
    std::string upper(digits);
    // This also runs over text that is not hex, so the cast matters: toupper is undefined for a
    // negative char, which a byte above 0x7F can be.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const int position = hex ? CodePosition(table, HexToInt(upper)) : -1;
    if (position < 0) {
      why = "no " + std::string(what) + " has the code " + std::string(value.substr(1));
      return false;
    }
    code = CodeValueAt(table, static_cast<size_t>(position));
    return true;
  }
  std::string codes;
  int found = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    if (!SameTextIgnoringCase(value, table[i].text)) continue;
    // The first match sets `code` and later ones only lengthen the list for the message. With
    // entries 004 and 00A of the same text, `codes` becomes "#004 or #00A" and the call fails
    // although `code` was written, so callers must go by the returned flag.
    if (found++ == 0) code = CodeValueAt(table, i);
    codes += codes.empty() ? "#" : " or #";
    codes += table[i].code;
  }
  if (found == 1) return true;
  why = found == 0 ? "not a known " + std::string(what) + " (or give # and its code)"
                   : "ambiguous: name the " + std::string(what) + " by its code, " + codes;
  return false;
}

// What kind of text a field's VALUE is.
enum class Text { Integer, Boolean, ListItem, Code, Name };

// Decides which reader ParseValue uses. The flag and bit fields fall to Boolean, an item's plain
// numbers and its modifier or read times to Integer, and so do skills, weapon skills and spells.
// `field` is followed only for a Field reference and `itemField` only for an Item one.
Text TextOf(const FieldRef& ref) {
  switch (ref.kind) {
    case RefKind::Field:
      switch (ref.field->kind) {
        case FieldKind::Number:
        case FieldKind::BirthdayDay:
          return Text::Integer;
        case FieldKind::List:
        case FieldKind::BirthdayMonth:
          return Text::ListItem;
        default:
          return Text::Boolean;
      }
    case RefKind::Item:
      switch (ref.itemField->value) {
        case ItemValue::Object:
        case ItemValue::Type:
          return Text::Code;
        case ItemValue::Name:
          return Text::Name;
        case ItemValue::Flag:
          return Text::Boolean;
        case ItemValue::BlessingState:
        case ItemValue::Attribute:
          return Text::ListItem;
        default:
          return Text::Integer;
      }
    default:
      return Text::Integer;
  }
}

// An item of a list by its text (letter case ignored) or by its 0-based
// index; a number outside the list names no item (the core refuses it
// unless the file holds it).
std::optional<FieldValue> ReadListItem(std::string_view value,
                                       std::span<const std::string_view> items, std::string& why) {
  // Texts are compared before the value is tried as a number, so an entry whose text is itself a
  // number is found by that text and not by index.
  for (size_t i = 0; i < items.size(); ++i) {
    if (SameTextIgnoringCase(value, items[i])) {
      return ListItem{static_cast<int32_t>(i), static_cast<int64_t>(i)};
    }
  }
  // A number outside the list is kept rather than refused: with four items, "2" gives index 2 and
  // stored 2, while "7" gives index -1 and stored 7.
  if (const auto n = ParseInteger(value)) {
    const bool listed = *n >= 0 && *n < static_cast<int64_t>(items.size());
    return ListItem{listed ? static_cast<int32_t>(*n) : -1, *n};
  }
  why = "not an item of its list (see karvel16-cli keys)";
  return std::nullopt;
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference can be held
// and indexed by skill number.
const std::vector<std::string>& SkillKeys() {
  static const std::vector<std::string> keys = KeysOf(lists::SkillNames());
  return keys;
}

const std::vector<std::string>& WeaponSkillKeys() {
  static const std::vector<std::string> keys = KeysOf(lists::WeaponSkillNames());
  return keys;
}

const std::vector<std::string>& SpellKeys() {
  // A spell entry carries more than its text, so the names are picked out here instead of through
  // KeysOf. The order stays that of the spell list, which SpellCodeAt relies on to turn a position
  // into a code.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (const auto& s : lists::Spells()) k.push_back(KeyName(s.name));
    return k;
  }();
  return keys;
}

// Only the first dot ends the group; the rest may hold more. "equipment.3.name" becomes group
// "equipment" and rest "3.name", which the equipment branch splits into item 3 and field "name".
std::optional<FieldRef> ParseKey(std::string_view text) {
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view group = text.substr(0, dot);
  const std::string_view rest = text.substr(dot + 1);
  if (const FieldDef* f = FindField(group, rest)) return FieldRef::Of(*f);
  if (group == "skills" || group == "weapon_skills") {
    const int i = Find(group == "skills" ? SkillKeys() : WeaponSkillKeys(), rest);
    if (i < 0) return std::nullopt;
    return group == "skills" ? FieldRef::Skill(i) : FieldRef::WeaponSkill(i);
  }
  if (group == "spells") {
    // The last dot is taken, so that everything before it is the spell's key, even if that key
    // holds a dot.
    const size_t dot2 = rest.rfind('.');
    if (dot2 == std::string_view::npos) return std::nullopt;
    const std::string_view what = rest.substr(dot2 + 1);
    const int i = Find(SpellKeys(), rest.substr(0, dot2));
    if (i < 0 || (what != "knowledge" && what != "effectivity")) return std::nullopt;
    // A spell reference carries the spell's code, not its position in the list; SpellPosition
    // makes the way back when the key is printed.
    const int code = SpellCodeAt(static_cast<size_t>(i));
    return what == "knowledge" ? FieldRef::Knowledge(code) : FieldRef::Effectivity(code);
  }
  if (group == "equipment") {
    const size_t dot2 = rest.find('.');
    if (dot2 == std::string_view::npos || dot2 == 0) return std::nullopt;
    const std::string_view number = rest.substr(0, dot2);
    // Digits only, so a sign or a space is refused whatever ParseInteger would take. The number is
    // not compared with the item count, as no file is at hand here; ApplyValue asks Unavailable
    // about that reference later.
    if (number.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const auto n = ParseInteger(number);
    const ItemFieldDef* f = FindItemField(rest.substr(dot2 + 1));
    if (!n || !f) return std::nullopt;
    return FieldRef::Item(*n, *f);
  }
  return std::nullopt;
}

namespace {

// The position of a spell in the spell list, found by its code (the last
// spell for a code the list has not).
size_t SpellPosition(int code) {
  static const std::vector<int> codes = [] {
    std::vector<int> c;
    for (size_t i = 0; i < SpellKeys().size(); ++i) c.push_back(SpellCodeAt(i));
    return c;
  }();
  // The bound stops the loop on the last entry, so the result can index SpellKeys without a check,
  // provided the list is not empty. With three codes and an unknown one, i goes 0, 1, 2 and stays
  // there.
  size_t i = 0;
  while (i + 1 < codes.size() && codes[i] != code) ++i;
  return i;
}

}  // namespace

// The reverse of ParseKey. It adds to what `out` already holds, which lets PrintCharacter gather
// its lines in one string. Skill and weapon-skill indexes are used unchecked and must lie within
// their lists.
void AppendKeyText(std::string& out, const FieldRef& ref) {
  switch (ref.kind) {
    case RefKind::Field:
      out.append(ref.field->group).append(1, '.').append(ref.field->name);
      return;
    case RefKind::Skill:
      out.append("skills.").append(SkillKeys()[static_cast<size_t>(ref.index)]);
      return;
    case RefKind::WeaponSkill:
      out.append("weapon_skills.").append(WeaponSkillKeys()[static_cast<size_t>(ref.index)]);
      return;
    case RefKind::SpellKnowledge:
    case RefKind::SpellEffectivity:
      out.append("spells.").append(SpellKeys()[SpellPosition(ref.index)]);
      out.append(ref.kind == RefKind::SpellKnowledge ? ".knowledge" : ".effectivity");
      return;
    case RefKind::Item:
      break;
  }
  out.append("equipment.").append(std::to_string(ref.item)).append(1, '.');
  out.append(ref.itemField->name);
}

std::string KeyText(const FieldRef& ref) {
  std::string text;
  AppendKeyText(text, ref);
  return text;
}

std::optional<FieldValue> ParseValue(const SaveFile& save, const FieldRef& ref,
                                     std::string_view text, std::string& why) {
  const Text kind = TextOf(ref);
  // This comes before the readers so that a text they would refuse still names the held value. If
  // codes 004 and 00A share a text and the file holds 00A, that text gives 00A here, where
  // ReadCode would call it ambiguous.
  if (kind == Text::ListItem || kind == Text::Code) {
    // A line of `show` given back names the value the file holds.
    if (const auto shown = Read(save, ref);
        shown && SameTextIgnoringCase(text, ValueText(ref, *shown).text))
      return shown;
  }
  switch (kind) {
    case Text::Integer:
      if (const auto n = ParseInteger(text)) return FieldValue{*n};
      why = "not an integer";
      return std::nullopt;
    case Text::Boolean:
      if (const auto b = ParseBoolean(text)) return FieldValue{*b};
      why = "not a boolean (true, false, 1, 0, yes, no, on, off)";
      return std::nullopt;
    case Text::ListItem:
      return ReadListItem(text, ListOf(ref), why);
    case Text::Code: {
      // The table is asked of the loaded file, since what an item's type means depends on the
      // object it holds now. A pair that changes the object therefore has to be applied before one
      // that gives the type.
      const CodeTable* found = CodeTableOf(save, ref);
      if (!found) {
        why = Unavailable(save, ref);
        return std::nullopt;
      }
      const CodeTable& table = *found;
      const bool object = ref.itemField->value == ItemValue::Object;
      // The spellbook table is recognised by its address, not by its contents. The word only
      // serves the message of ReadCode.
      const char* what = object ? "object" : &table == &SpellbookTable() ? "spell" : "monster";
      int32_t code = 0;
      if (!ReadCode(text, table, what, code, why)) return std::nullopt;
      // The value keeps a pointer to its table, so the table has to outlive it.
      return Code{code, &table};
    }
    case Text::Name:
      if (auto latin1 = TextValueToLatin1(text)) {
        if (latin1->find('\0') == std::string::npos) return FieldValue{std::move(*latin1)};
        why = "the name holds a NUL character (\\x00), which would end it there";
        return std::nullopt;
      }
      // The length test keeps a single quote mark from counting as both the opening and the
      // closing one.
      why = text.size() >= 2 && text.front() == '"' && text.back() == '"'
                ? "the quoted name holds a broken escape (known: \\\\, \\\" and \\xHH) or a "
                  "character outside Latin-1"
                : "the name holds a character outside Latin-1";
      return std::nullopt;
  }
  return std::nullopt;
}

// Nothing reaches the store until the field is available and the text has parsed. `changed` is
// written only after edits.Apply has run, so on an earlier refusal, or when "none" is accepted, it
// keeps what the caller had in it.
bool ApplyValue(SaveFile& save, EditHistory& edits, const FieldRef& ref, std::string_view text,
                std::string& why, std::vector<Edit>* changed) {
  why = Unavailable(save, ref);
  if (!why.empty()) return false;
  // PrintCharacter writes "none" for a skill without a value, and this lets such a line be given
  // back. It states what the file holds and stores nothing, hence the plain true.
  if (ref.kind == RefKind::Skill && SameTextIgnoringCase(text, kNoValue)) {
    if (SkillWithoutValue(save, ref.index)) return true;
    why =
        "\"none\" is taken only where the character has the skill without a value (0 "
        "removes a skill)";
    return false;
  }
  const auto value = ParseValue(save, ref, text, why);
  if (!value) return false;
  const WriteResult r = edits.Apply(save, ref, *value, WritePolicy::Keep);
  why = r.why;
  if (changed) *changed = r.edits;
  return r.accepted;
}

namespace {

// What `keys` says of a key: its range or list, then the note.
std::string ValuesText(const KeyDescription& d) {
  // Items are looked at before the range because a list has both, and its texts say more than its
  // index bounds. A range of 0 to 9 with the note "wands only" gives "0 to 9; wands only".
  std::string text;
  if (!d.items.empty()) {
    text = ListValues(d.items);
  } else if (d.min && d.max) {
    text = Range(*d.min, *d.max);
  } else if (d.type == "boolean") {
    text = "true or false";
  }
  if (!d.note.empty()) text += (text.empty() ? "" : "; ") + d.note;
  return text;
}

// The kinds of items, as the notes name them.
constexpr const char* kWearable = "wearable items (armour, amulets, shields, weapons)";

}  // namespace

std::vector<KeyDescription> DescribeKeys() {
  std::vector<KeyDescription> d;
  const auto add = [&](KeyDescription k) {
    // `values` is made from the other members, so they must be final before `add` is called; the
    // initialisers below leave it empty.
    k.values = ValuesText(k);
    d.push_back(std::move(k));
  };
  for (const FieldDef& f : Fields()) {
    const std::string key = std::string(f.group) + "." + std::string(f.name);
    const std::string pointer = "/blocks/" + std::string(f.group) + "/" + std::string(f.name);
    switch (f.kind) {
      case FieldKind::Number:
      case FieldKind::BirthdayDay:
        add({key, "integer", "", f.min, f.max, {}, "", pointer});
        break;
      case FieldKind::List:
      case FieldKind::BirthdayMonth:
        // A list's bounds are its indexes: twelve texts give 0 to 11.
        add({key,
             "list",
             "",
             0,
             static_cast<int64_t>(f.items.size()) - 1,
             {f.items.begin(), f.items.end()},
             "",
             pointer});
        break;
      case FieldKind::FlagNonZero:
      case FieldKind::FlagExactlyOne:
      case FieldKind::Bit:
        // Without bounds or items, ValuesText falls through to "true or false".
        add({key, "boolean", "", std::nullopt, std::nullopt, {}, "", pointer});
        break;
    }
  }
  for (const std::string& name : SkillKeys()) {
    add({"skills." + name,
         "integer",
         "",
         0,
         MaxSkillValue,
         {},
         "0 removes the skill",
         "/skills/values/" + name});
  }
  for (const std::string& name : WeaponSkillKeys()) {
    add({"weapon_skills." + name,
         "integer",
         "",
         0,
         MaxWeaponSkillLevel,
         {},
         "the progress is set to the level's threshold",
         "/weapon_skills/values/" + name + "/level"});
  }
  for (const std::string& name : SpellKeys()) {
    for (const char* what : {"knowledge", "effectivity"}) {
      add({"spells." + name + "." + what,
           "integer",
           "",
           0,
           MaxSpellValue,
           {},
           "",
           "/spells/values/" + name + "/" + what});
    }
  }
  const auto wearable = std::string(kWearable);
  for (const ItemFieldDef& f : ItemFieldDefs()) {
    const std::string name(f.name);
    // Starts as an integer with the definition's own bounds; the cases below change only what
    // differs.
    KeyDescription k{"equipment.N." + name,       "integer", "", f.min, f.max, {}, "",
                     "/equipment/items/I/" + name};
    switch (f.value) {
      case ItemValue::Object:
        k.type = "object";
        // Bounds left standing would make ValuesText print a number range for a field that takes
        // text.
        k.min = k.max = std::nullopt;
        k.note = "an object text, or # and its code (e.g. #004); resets the item's values";
        break;
      case ItemValue::Name:
        k.type = "text";
        k.min = k.max = std::nullopt;
        k.note = "at most 32 Latin-1 characters; " + wearable + " only";
        break;
      case ItemValue::Flag:
        k.type = "boolean";
        k.min = k.max = std::nullopt;
        break;
      case ItemValue::BlessingState:
        k.type = "list";
        // begin() and end() come from two calls, which must refer to the same storage. The items
        // are views, so the texts have to outlive the description.
        k.items.assign(lists::BlessingStates().begin(), lists::BlessingStates().end());
        k.min = 0;
        k.max = static_cast<int64_t>(k.items.size()) - 1;
        break;
      case ItemValue::Number:
        if (f.field == ItemField::Charge) k.note = "wands only";
        break;
      case ItemValue::Type:
        k.type = "spell or monster";
        k.min = k.max = std::nullopt;
        k.note =
            "a spell text for a spellbook, a monster text for a corpse, figurine or statue, or # "
            "and its code";
        break;
      case ItemValue::Attribute:
        k.type = "list";
        k.items.assign(lists::Attributes().begin(), lists::Attributes().end());
        k.min = 0;
        k.max = static_cast<int64_t>(k.items.size()) - 1;
        k.note = wearable + " and rings (rings, orbs) that are not speed items";
        break;
      case ItemValue::ModifierOrReadTimes:
        // One field has two meanings, so the bounds are the wider ones of the modifier; that a
        // spellbook starts at 0 is told only in the note.
        k.min = ItemModifierMin;
        k.max = Int32Max;
        k.note = "the modifier of " + wearable +
                 " and rings (rings, orbs); for a spellbook the times it can be read, 0 to " +
                 std::to_string(Int32Max);
        break;
    }
    add(std::move(k));
  }
  return d;
}

}  // namespace karvel::cli
