// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/Sheet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "savefile/Codes.h"
#include "savefile/EquipmentItem.h"
#include "savefile/FieldAccess.h"
#include "savefile/Fields.h"
#include "savefile/HistoryTexts.h"
#include "savefile/Lists.h"
#include "savefile/SheetLabels.h"
#include "savefile/SkillTables.h"

namespace karvel {
namespace {

// The lookup result is dereferenced without a test, so group and name must be a pair that
// FindField knows.
FieldRef Key(std::string_view group, std::string_view name) {
  return FieldRef::Of(*FindField(group, name));
}

// Keeps the stored number visible when no words exist for it: 7 becomes "unknown (7)".
std::string Unknown(int64_t stored) {
  return "unknown (" + std::to_string(stored) + ")";
}

// A value as the page shows it, in words.
std::string ValueText(const FieldRef& ref, const FieldValue& v) {
  if (const auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "yes" : "no";
  if (const auto* item = std::get_if<ListItem>(&v)) {
    // A negative index marks a stored value with no entry in the list. It has to be caught before
    // the cast below, which would turn it into a huge index.
    if (item->index < 0) return Unknown(item->stored);
    // The list is chosen by ref, so ref must be the field that v was read from.
    return std::string(ListOf(ref)[static_cast<size_t>(item->index)]);
  }
  if (const auto* code = std::get_if<Code>(&v)) {
    const std::string_view text = CodeDisplayText(*code->table, code->value);
    // An empty display text means the table has no words for this code, so the code itself is
    // shown after a "#".
    if (text.empty()) return "unknown (#" + CodeText(code->value, 3) + ")";
    return std::string(text);
  }
  if (const auto* text = std::get_if<std::string>(&v)) return SheetText(*text);
  return {};
}

// A field that cannot be read yields the not-loaded text, so the page never shows it as a zero or
// a blank. ItemText below makes the other choice.
std::string Shown(const SaveFile& save, const FieldRef& ref) {
  const auto v = Read(save, ref);
  return v ? ValueText(ref, *v) : std::string(SheetNotLoaded);
}

// A number, a flag as 0 or 1, a list item or code as stored; 0 when not read.
int64_t AsNumber(const std::optional<FieldValue>& v) {
  if (!v) return 0;
  if (const auto* n = std::get_if<int64_t>(&*v)) return *n;
  if (const auto* b = std::get_if<bool>(&*v)) return *b ? 1 : 0;
  // The stored value is used, not the index, so an item outside its list still gives its own
  // number.
  if (const auto* item = std::get_if<ListItem>(&*v)) return item->stored;
  if (const auto* code = std::get_if<Code>(&*v)) return code->value;
  return 0;
}

// An unread field and a real 0 look the same here. Callers that must tell them apart test Read or
// the section note first.
int64_t Number(const SaveFile& save, const FieldRef& ref) {
  return AsNumber(Read(save, ref));
}

SheetSection Section(std::string key, std::string title, SheetLayout layout,
                     std::vector<std::string> columns = {}) {
  SheetSection s;
  s.key = std::move(key);
  s.title = std::move(title);
  s.layout = layout;
  s.columns = std::move(columns);
  return s;
}

// std::to_string supplies the minus but no plus: 3 gives "+3", -2 gives "-2" and 0 gives "0".
std::string Signed(int64_t n) {
  return (n > 0 ? "+" : "") + std::to_string(n);
}

// "12 / 20": a value and its maximum, both of one block.
std::string OfMax(const SaveFile& save, std::string_view group, std::string_view value,
                  std::string_view max) {
  // Testing the value alone is enough because the maximum loads with it. Without the test an
  // unloaded block would show the not-loaded text twice, around the slash.
  if (!Read(save, Key(group, value))) return std::string(SheetNotLoaded);
  return Shown(save, Key(group, value)) + " / " + Shown(save, Key(group, max));
}

// Pads 0 to 9 only: 7 gives "07", while 12 and negative numbers are left as they are.
std::string TwoDigits(int64_t n) {
  return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
}

std::string ElapsedTime(const SaveFile& save) {
  const auto part = [&](std::string_view name) { return Number(save, Key("elapsed_time", name)); };
  // The years field stands for the whole group. The parts are read through Number, so without this
  // test an unloaded group would appear as a time of all zeros. With 1, 12, 5, 7 and 9 the result
  // is "1 year, 12 days, 05:07:09".
  if (!Read(save, Key("elapsed_time", "years"))) return std::string(SheetNotLoaded);
  const int64_t years = part("years"), days = part("days");
  return std::to_string(years) + (years == 1 ? " year, " : " years, ") + std::to_string(days) +
         (days == 1 ? " day, " : " days, ") + TwoDigits(part("hours")) + ':' +
         TwoDigits(part("minutes")) + ':' + TwoDigits(part("seconds"));
}

// The rows draw on several field groups, so this section has no single probe and no note. Each
// value that did not load says so in its own row.
SheetSection Character(const SaveFile& save) {
  SheetSection s = Section("character", "Character", SheetLayout::Pairs);
  const auto row = [&](std::string label, std::string value) {
    s.rows.push_back({std::move(label), std::move(value)});
  };
  row("Name", SheetText(save.CharacterName()));
  row("Race", Shown(save, Key("background", "race")));
  row("Class", Shown(save, Key("background", "class")));
  row("Sex", Shown(save, Key("background", "sex")));
  std::string age = Shown(save, Key("background", "age"));
  // An unread value counts as 0 here, so nothing is appended after a not-loaded age.
  if (const int64_t unnatural = Number(save, Key("background", "unnatural_age")); unnatural != 0)
    age += " (unnatural age " + std::to_string(unnatural) + ")";
  row("Age", age);
  row("Level", Shown(save, Key("stats", "level")));
  row("Experience", Shown(save, Key("stats", "experience")));
  row("HP", OfMax(save, "stats", "hp", "max_hp"));
  row("PP", OfMax(save, "stats", "pp", "max_pp"));
  row("Elapsed time", ElapsedTime(save));
  return s;
}

// A section whose part of the file is `probe`'s: its note says why it is
// empty when that part did not load.
SheetSection Part(const SaveFile& save, const FieldRef& probe, std::string key, std::string title,
                  SheetLayout layout, std::vector<std::string> columns = {}) {
  SheetSection s = Section(std::move(key), std::move(title), layout, std::move(columns));
  // An empty note means the part can be read. The builders below return at once on any other note,
  // which lets them use Number afterwards without mistaking unread fields for zeros.
  s.note = Unavailable(save, probe);
  return s;
}

// Call this after the rows are filled. A note that is already set is kept, so "none" means the
// part loaded and had nothing to list.
void NoneWhenEmpty(SheetSection& s) {
  if (s.rows.empty() && s.note.empty()) s.note = "none";
}

SheetSection Attributes(const SaveFile& save) {
  // Attribute 0 is the probe for the whole table. The second argument of AttributeField selects
  // the current value (false) or the maximum (true).
  SheetSection s = Part(save, FieldRef::Of(*AttributeField(0, false)), "attributes", "Attributes",
                        SheetLayout::Table, {"Attribute", "Value", "Maximum"});
  if (!s.note.empty()) return s;
  for (int a = 0; a < AttributeCount; ++a) {
    s.rows.push_back({std::string(lists::Attributes()[static_cast<size_t>(a)]),
                      Shown(save, FieldRef::Of(*AttributeField(a, false))),
                      Shown(save, FieldRef::Of(*AttributeField(a, true)))});
  }
  return s;
}

SheetSection Skills(const SaveFile& save) {
  SheetSection s =
      Part(save, FieldRef::Skill(0), "skills", "Skills", SheetLayout::Table, {"Skill", "Value"});
  if (!s.note.empty()) return s;
  const std::vector<int> values = SkillValues(save);
  for (size_t k = 0; k < values.size(); ++k) {
    // Skills at 0 are left out of the table. The index k still counts them, which keeps each value
    // paired with its name.
    if (values[k] == 0) continue;
    s.rows.push_back({std::string(lists::SkillNames()[k]), std::to_string(values[k])});
  }
  NoneWhenEmpty(s);
  return s;
}

SheetSection WeaponSkills(const SaveFile& save) {
  SheetSection s = Part(save, FieldRef::WeaponSkill(0), "weapon_skills", "Weapon skills",
                        SheetLayout::Table, {"Weapon skill", "Level"});
  if (!s.note.empty()) return s;
  for (int w = 0; w < WeaponSkillCount; ++w) {
    const int64_t level = Number(save, FieldRef::WeaponSkill(w));
    if (level == 0) continue;
    s.rows.push_back(
        {std::string(lists::WeaponSkillNames()[static_cast<size_t>(w)]), std::to_string(level)});
  }
  NoneWhenEmpty(s);
  return s;
}

SheetSection Spells(const SaveFile& save) {
  SheetSection s = Part(save, FieldRef::Knowledge(SpellCodeAt(0)), "spells", "Spells",
                        SheetLayout::Table, {"Spell", "Knowledge", "Effectivity"});
  if (!s.note.empty()) return s;
  for (size_t i = 0; i < lists::Spells().size(); ++i) {
    // The position i finds the name, but the save's fields are addressed by spell code, so the two
    // must not be swapped.
    const int code = SpellCodeAt(i);
    const int64_t knowledge = Number(save, FieldRef::Knowledge(code));
    // Knowledge alone decides whether a spell is listed; one with knowledge 0 is skipped whatever
    // its effectivity.
    if (knowledge == 0) continue;
    s.rows.push_back({std::string(lists::Spells()[i].name), std::to_string(knowledge),
                      std::to_string(Number(save, FieldRef::Effectivity(code)))});
  }
  NoneWhenEmpty(s);
  return s;
}

// ---- equipment ----

const ItemFieldDef& ItemDef(std::string_view name) {
  // As with Key, the name must exist in the item field table, since the result is dereferenced
  // untested.
  return *FindItemField(name);
}

std::optional<FieldValue> ItemRead(const SaveFile& save, int32_t n, std::string_view name) {
  return Read(save, FieldRef::Item(n, ItemDef(name)));
}

int64_t ItemNumber(const SaveFile& save, int32_t n, std::string_view name) {
  return AsNumber(ItemRead(save, n, name));
}

// Gives an empty string for an unread field, which Append and ItemObject then drop instead of
// printing a not-loaded text inside a list.
std::string ItemText(const SaveFile& save, int32_t n, std::string_view name) {
  const FieldRef ref = FieldRef::Item(n, ItemDef(name));
  const auto v = Read(save, ref);
  return v ? ValueText(ref, *v) : std::string();
}

// Skipping empty parts here keeps stray separators out, so callers may pass a text without testing
// it.
void Append(std::string& list, std::string_view part) {
  if (part.empty()) return;
  if (!list.empty()) list += ", ";
  list += part;
}

// The object, with how many the record stands for and its spell or monster.
std::string ItemObject(const SaveFile& save, int32_t n) {
  std::string object = ItemText(save, n, "object");
  if (const std::string type = ItemText(save, n, "type"); !type.empty())
    object += " (" + type + ")";
  // Only a count of exactly 1 goes unmentioned. The prefix is added after the type, so 5 gives "5
  // x object (type)".
  if (const int64_t instances = ItemNumber(save, n, "instances"); instances != 1)
    object = std::to_string(instances) + " x " + object;
  return object;
}

// The blessing and every flag that is on.
std::string ItemState(const SaveFile& save, int32_t n) {
  std::string state = ItemText(save, n, "blessing_state");
  struct Flag {
    std::string_view field, words;
  };
  static constexpr Flag kFlags[] = {
      {"blessing_state_known", "blessing known"},
      {"identified", "identified"},
      {"cooked", "cooked"},
      {"rusty", "rusty"},
      {"broken", "broken"},
      {"unpaid", "unpaid"},
      {"poisoned", "poisoned"},
  };
  for (const Flag& f : kFlags)
    if (ItemNumber(save, n, f.field) != 0) Append(state, f.words);
  return state;
}

// The modifiers that are not 0, as the page's fields name them.
std::string ItemModifiers(const SaveFile& save, int32_t n, int32_t objectCode) {
  std::string mods;
  struct Modifier {
    std::string_view field, words;
  };
  static constexpr Modifier kModifiers[] = {
      {"pv_modifier", "PV"},
      {"dv_modifier", "DV"},
      {"melee_hit_bonus", "melee hit"},
      {"melee_damage_bonus", "melee damage"},
      {"missile_hit_bonus", "missile hit"},
      {"missile_damage_bonus", "missile damage"},
  };
  for (const Modifier& m : kModifiers) {
    if (const int64_t v = ItemNumber(save, n, m.field); v != 0)
      Append(mods, std::string(m.words) + ' ' + Signed(v));
  }
  // One stored field serves several meanings, and the object's code decides which applies. The
  // tests below run in order: read times first, then speed, then a plain modifier.
  const ShownItemFields shown = ItemFieldsShown(objectCode);
  const int64_t modifier = ItemNumber(save, n, "modifier_or_read_times");
  if (shown.readTimes) {
    Append(mods, "can be read " + std::to_string(modifier) + (modifier == 1 ? " time" : " times"));
  } else if (shown.speed) {
    Append(mods, "speed " + Signed(modifier));
  } else if (shown.modifier && modifier != 0) {
    // Only the plain modifier is dropped at 0. Read times and speed are printed even then, as "can
    // be read 0 times" and "speed 0".
    Append(mods, ItemText(save, n, "attribute") + ' ' + Signed(modifier));
  }
  // The charge is independent of the chain above and can follow any of its results; a charge of 0
  // is printed too.
  if (shown.charge) Append(mods, "charge " + std::to_string(ItemNumber(save, n, "charge")));
  return mods;
}

SheetSection Equipment(const SaveFile& save) {
  SheetSection s = Part(save, FieldRef::Item(1, ItemDef("object")), "equipment", "Equipment",
                        SheetLayout::Table, {"#", "Object", "Name", "State", "Modifiers"});
  // Having no items is not a load failure, so that note is cleared and NoneWhenEmpty can put
  // "none" in its place. This depends on the wording Unavailable returns: if its text changes,
  // this prefix must change with it.
  if (s.note.starts_with("no item")) s.note.clear();
  if (!s.note.empty()) return s;
  // Item numbers start at 1, as in the probe above, and the last one equals ItemCount.
  for (int32_t n = 1; n <= save.ItemCount(); ++n) {
    const auto object = ItemRead(save, n, "object");
    if (!object) break;
    // std::get throws if the value holds another type, so the object field must be one that Read
    // returns as a Code.
    const int32_t code = std::get<Code>(*object).value;
    s.rows.push_back({std::to_string(n), ItemObject(save, n), ItemText(save, n, "name"),
                      ItemState(save, n), ItemModifiers(save, n, code)});
  }
  NoneWhenEmpty(s);
  return s;
}

// ---- the history and the flags ----

SheetSection History(const SaveFile& save) {
  SheetSection s =
      Part(save, FieldRef::Of(*HistoryStageField(0)), "history", "History", SheetLayout::Pairs);
  if (!s.note.empty()) return s;
  for (int stage = 0; stage < HistoryStageCount; ++stage) {
    // The stored value is an index into the texts of its own stage. Anything outside that range,
    // such as -1, is shown as "unknown (-1)" instead of being used as an index.
    const int64_t v = Number(save, FieldRef::Of(*HistoryStageField(stage)));
    const auto texts = HistoryTexts(stage);
    s.rows.push_back({std::string(lists::HistoryStages()[static_cast<size_t>(stage)]),
                      v >= 0 && v < static_cast<int64_t>(texts.size())
                          ? std::string(texts[static_cast<size_t>(v)])
                          : Unknown(v)});
  }
  return s;
}

// The captions of the flags of `group` that are on.
SheetSection Flags(const SaveFile& save, std::string_view group, std::string title) {
  SheetSection s = Section(std::string(group), std::move(title), SheetLayout::List);
  for (const FieldDef& f : Fields()) {
    if (f.group != group) continue;
    // The group's fields serve as the probe, so no field name is needed here. The check repeats
    // until the first row exists, and a note ends the section.
    if (s.rows.empty() && s.note.empty()) s.note = Unavailable(save, FieldRef::Of(f));
    if (!s.note.empty()) return s;
    const auto v = Read(save, FieldRef::Of(f));
    if (AsNumber(v) != 0) s.rows.push_back({std::string(SheetCaption(f))});
  }
  NoneWhenEmpty(s);
  return s;
}

}  // namespace

// Turns Latin-1 bytes into UTF-8. Control bytes become visible escapes, so they cannot disturb the
// page: 0x1B is written as the four characters \x1B.
std::string SheetText(std::string_view latin1) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(latin1.size());
  for (const char c : latin1) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the
    // comparisons and shifts below.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || (b >= 0x80 && b <= 0x9F)) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else if (b < 0x80) {
      out += c;
    } else {
      // Only 0xA0 to 0xFF reach this branch, and each takes two UTF-8 bytes. For 0xE9 the lead is
      // 0xC0 | 3 = 0xC3 and the second is 0x80 | 0x29 = 0xA9.
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

// The order of the calls is the order of the sections in the sheet. A section is added even when
// its part of the save did not load, so the reader sees why it is empty.
CharacterSheet MakeSheet(const SaveFile& save) {
  CharacterSheet sheet;
  sheet.name = SheetText(save.CharacterName());
  sheet.sections.push_back(Character(save));
  sheet.sections.push_back(Attributes(save));
  sheet.sections.push_back(Skills(save));
  sheet.sections.push_back(WeaponSkills(save));
  sheet.sections.push_back(Spells(save));
  sheet.sections.push_back(Equipment(save));
  sheet.sections.push_back(History(save));
  sheet.sections.push_back(Flags(save, "intrinsics", "Intrinsics"));
  sheet.sections.push_back(Flags(save, "corruption_effects", "Corruption effects"));
  sheet.sections.push_back(Flags(save, "achievements", "Achievements"));
  return sheet;
}

}  // namespace karvel
