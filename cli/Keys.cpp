#include "cli/Keys.h"

#include <algorithm>
#include <string>

#include "cli/Text.h"
#include "savefile/Blocks.h"
#include "savefile/Codes.h"
#include "savefile/Lists.h"
#include "savefile/Messages.h"
#include "savefile/SkillTables.h"

namespace karvel::cli {
namespace {

std::string Range(int64_t min, int64_t max) {
  return std::to_string(min) + " to " + std::to_string(max);
}

std::string BlockWords(BlockId id) {
  std::string words(LayoutOf(id).key);
  for (char& c : words) {
    if (c == '_') c = ' ';
  }
  return words;
}

// An integer within [min, max], or the reason it is not one.
bool ReadNumber(std::string_view value, int64_t min, int64_t max, int64_t& out, std::string& why) {
  const auto n = ParseInteger(value);
  if (!n) {
    why = "not an integer";
    return false;
  }
  if (*n < min || *n > max) {
    why = "out of range (" + Range(min, max) + ")";
    return false;
  }
  out = *n;
  return true;
}

bool ReadFlag(std::string_view value, bool& out, std::string& why) {
  const auto b = ParseBoolean(value);
  if (!b) {
    why = "not a boolean (true, false, 1, 0, yes, no, on, off)";
    return false;
  }
  out = *b;
  return true;
}

// An item of a list by its text (letter case ignored) or by its 0-based index.
bool ReadListItem(std::string_view value, std::span<const std::string_view> items, int64_t& out,
                  std::string& why) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (SameTextIgnoringCase(value, items[i])) {
      out = static_cast<int64_t>(i);
      return true;
    }
  }
  if (ParseInteger(value)) {
    return ReadNumber(value, 0, static_cast<int64_t>(items.size()) - 1, out, why);
  }
  why = "not an item of its list (see karvel16-cli keys)";
  return false;
}

bool ApplyField(SaveFile& save, const FieldDef& f, std::string_view value, std::string& why) {
  Block& block = save.BlockOf(f.block);
  if (!block.Loaded) {
    why = "the " + BlockWords(f.block) + " block was not loaded from this file";
    return false;
  }
  int64_t n = 0;
  bool flag = false;
  switch (f.kind) {
    case FieldKind::Number:
      if (!ReadNumber(value, f.min, f.max, n, why)) return false;
      block.SetElement(f.element, static_cast<int32_t>(n));
      return true;
    case FieldKind::List:
      if (!ReadListItem(value, f.items, n, why)) return false;
      block.SetElement(f.element, static_cast<int32_t>(n));
      return true;
    case FieldKind::BirthdayMonth: {
      if (!ReadListItem(value, f.items, n, why)) return false;
      // The day the window shows: a negative value has a day part below 1,
      // which the window shows as day 1.
      const int32_t day = std::max(SplitBirthday(block.Element(f.element)).day, 1);
      block.SetElement(f.element, JoinBirthday(static_cast<int32_t>(n), day));
      return true;
    }
    case FieldKind::BirthdayDay: {
      if (!ReadNumber(value, f.min, f.max, n, why)) return false;
      // A day is only kept together with a month of the list: a stored
      // birthday whose month part is none (as the window shows it: no month
      // chosen) has no place for the day.
      const int32_t month = SplitBirthday(block.Element(f.element)).month;
      if (month < 0 || month >= static_cast<int32_t>(lists::Months().size())) {
        why = "the stored birthday month (" + std::to_string(month) +
              ") is no month of the list; set background.birthday_month first";
        return false;
      }
      block.SetElement(f.element, JoinBirthday(month, static_cast<int32_t>(n)));
      return true;
    }
    case FieldKind::FlagNonZero:
    case FieldKind::FlagExactlyOne:
      if (!ReadFlag(value, flag, why)) return false;
      block.SetElement(f.element, SaveFile::BoolToLong(flag));
      return true;
    case FieldKind::Bit: {
      if (!ReadFlag(value, flag, why)) return false;
      auto bits = static_cast<uint32_t>(block.Element(0));
      const uint32_t mask = uint32_t{1} << f.element;
      bits = flag ? bits | mask : bits & ~mask;
      block.SetElement(0, static_cast<int32_t>(bits));
      return true;
    }
  }
  return false;
}

std::string ListValues(std::span<const std::string_view> items) {
  std::string s;
  for (const auto& item : items) {
    if (!s.empty()) s += ", ";
    s += item;
  }
  return s + " (or 0 to " + std::to_string(items.size() - 1) + ")";
}

std::vector<std::string> KeysOf(std::span<const std::string_view> texts) {
  std::vector<std::string> keys;
  for (const auto& t : texts) keys.push_back(KeyName(t));
  return keys;
}

int Find(const std::vector<std::string>& keys, std::string_view name) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == name) return static_cast<int>(i);
  }
  return -1;
}

using V = ItemValue;
using F = ItemField;
constexpr ItemKeyField kItemKeyFields[] = {
    {"object", F::ObjectCode, V::Object},
    {"name", F::ItemName, V::Name},
    {"identified", F::Identified, V::Flag},
    {"blessing_state_known", F::BlessingStateKnown, V::Flag},
    {"cooked", F::Cooked, V::Flag},
    {"blessing_state", F::BlessingState, V::BlessingState},
    {"pv_modifier", F::PVModifier, V::Number, ItemModifierMin, Int32Max},
    {"dv_modifier", F::DVModifier, V::Number, ItemModifierMin, Int32Max},
    {"melee_hit_bonus", F::MeleeHitBonus, V::Number, ItemModifierMin, Int32Max},
    {"melee_damage_bonus", F::MeleeDamageBonus, V::Number, ItemModifierMin, Int32Max},
    {"missile_hit_bonus", F::MissileHitBonus, V::Number, ItemModifierMin, Int32Max},
    {"missile_damage_bonus", F::MissileDamageBonus, V::Number, ItemModifierMin, Int32Max},
    {"charge", F::Charge, V::Number, 0, Int32Max},
    {"type", F::TypeOrAttribute, V::Type},
    {"attribute", F::TypeOrAttribute, V::Attribute},
    {"modifier_or_read_times", F::ModifierOrReadTimes, V::ModifierOrReadTimes, ItemModifierMin,
     Int32Max},
    {"instances", F::Instances, V::Number, 0, Int32Max},
    {"rusty", F::Rusty, V::Flag},
    {"broken", F::Broken, V::Flag},
    {"unpaid", F::Unpaid, V::Flag},
    {"poisoned", F::Poisoned, V::Number, 0, Int32Max},
};

// An entry of a code table by its text (letter case ignored; refused when the
// text names two entries) or by "#" and its code text.
bool ReadCode(std::string_view value, const CodeTable& table, const char* what, int32_t& code,
              std::string& why) {
  if (!value.empty() && value.front() == '#') {
    const int position = FindCode(table, value.substr(1));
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
    if (found++ == 0) code = CodeValueAt(table, i);
    codes += codes.empty() ? "#" : " or #";
    codes += table[i].code;
  }
  if (found == 1) return true;
  why = found == 0 ? "not a known " + std::string(what) + " (or give # and its code)"
                   : "ambiguous: name the " + std::string(what) + " by its code, " + codes;
  return false;
}

std::string KeyWords(std::string_view name) {
  std::string words(name);
  for (char& c : words) {
    if (c == '_') c = ' ';
  }
  return words;
}

bool ApplyItem(SaveFile& save, const Key& key, std::string_view value, std::string& why) {
  if (!save.TableOf(TableId::Equipment).Loaded) {
    why = "the equipment table was not loaded from this file";
    return false;
  }
  if (key.item < 1 || key.item > save.ItemCount) {
    why = "no item " + std::to_string(key.item) + " (this file has items 1 to " +
          std::to_string(save.ItemCount) + ")";
    return false;
  }
  const auto record =
      ItemRecord(save.TableOf(TableId::Equipment).bytes, static_cast<size_t>(key.item - 1));
  if (!record) {
    why = "no item " + std::to_string(key.item);
    return false;
  }
  const ItemKeyField& f = *key.itemField;
  const int32_t objectCode = GetItemInt(*record, F::ObjectCode);
  const std::string_view object = CodeDisplayText(ObjectTable(), objectCode);
  if (!ItemShowsField(objectCode, f)) {
    why = "item " + std::to_string(key.item) + " (" +
          (object.empty() ? "object #" + CodeText(objectCode, 3) : std::string(object)) + ", " +
          std::string(ItemKindName(ItemKindOf(object))) + ") has no " + KeyWords(f.name);
    return false;
  }
  int64_t n = 0;
  bool flag = false;
  int32_t code = 0;
  switch (f.value) {
    case V::Object:
      if (!ReadCode(value, ObjectTable(), "object", code, why)) return false;
      ResetItemDefaults(*record, code);
      return true;
    case V::Name: {
      const auto latin1 = Utf8ToLatin1(value);
      if (!latin1) {
        why = "the name holds a character outside Latin-1";
        return false;
      }
      if (latin1->size() > ItemNameSize) {
        why = "longer than " + std::to_string(ItemNameSize) + " characters";
        return false;
      }
      StoreItemName(*record, *latin1);
      return true;
    }
    case V::Flag:
      if (!ReadFlag(value, flag, why)) return false;
      SetItemFlag(*record, f.field, flag);
      return true;
    case V::BlessingState:
      if (!ReadListItem(value, lists::BlessingStates(), n, why)) return false;
      SetItemInt(*record, f.field, static_cast<int32_t>(n));
      return true;
    case V::Number:
      if (!ReadNumber(value, f.min, f.max, n, why)) return false;
      SetItemInt(*record, f.field, static_cast<int32_t>(n));
      return true;
    case V::ModifierOrReadTimes: {
      const int32_t min = ItemFieldsShown(objectCode).modifierOrReadTimesMin;
      if (!ReadNumber(value, min, f.max, n, why)) return false;
      SetItemInt(*record, f.field, static_cast<int32_t>(n));
      return true;
    }
    case V::Type: {
      const bool book = ItemKindOf(object) == ItemKind::Spellbook;
      if (!ReadCode(value, book ? SpellbookTable() : MonsterTable(), book ? "spell" : "monster",
                    code, why)) {
        return false;
      }
      SetItemInt(*record, f.field, code);
      return true;
    }
    case V::Attribute:
      if (!ReadListItem(value, lists::Attributes(), n, why)) return false;
      SetItemInt(*record, f.field, static_cast<int32_t>(n));
      return true;
  }
  return false;
}
bool ApplyTableEntry(SaveFile& save, const Key& key, std::string_view value, std::string& why) {
  const bool skill = key.kind == KeyKind::Skill;
  const bool weapon = key.kind == KeyKind::WeaponSkill;
  const bool loaded = skill    ? save.TableOf(TableId::Skills).Loaded
                      : weapon ? save.TableOf(TableId::WeaponSkills).Loaded
                               : save.TableOf(TableId::Spells).Loaded;
  if (!loaded) {
    why = std::string("the ") +
          (skill    ? "skills"
           : weapon ? "weapon-skills"
                    : "spells") +
          " table was not loaded from this file";
    return false;
  }
  const int64_t max = skill ? MaxSkillValue : weapon ? MaxWeaponSkillLevel : MaxSpellValue;
  int64_t n = 0;
  if (!ReadNumber(value, 0, max, n, why)) return false;
  const int v = static_cast<int>(n);
  switch (key.kind) {
    case KeyKind::Skill:
      if (!SetSkillValue(save.TableOf(TableId::Skills).bytes, key.index, v)) {
        why = messages::NoFreeSkillSlot();
        return false;
      }
      break;
    case KeyKind::WeaponSkill:
      SetWeaponSkillLevel(save.TableOf(TableId::WeaponSkills).bytes, key.index, v);
      break;
    case KeyKind::SpellKnowledge:
      SetSpellKnowledge(save.TableOf(TableId::Spells).bytes, key.index, v);
      break;
    default:
      SetSpellEffectivity(save.TableOf(TableId::Spells).bytes, key.index, static_cast<int16_t>(v));
      break;
  }
  return true;
}

}  // namespace

int SpellCode(size_t position) {
  return HexToInt(lists::Spells()[position].code);
}

std::span<const ItemKeyField> ItemKeyFields() {
  return kItemKeyFields;
}

bool ItemShowsField(int32_t objectCode, const ItemKeyField& f) {
  const ShownItemFields shown = ItemFieldsShown(objectCode);
  switch (f.value) {
    case V::Name:
      return shown.name;
    case V::Type:
      return shown.spellbookType || shown.monsterType;
    case V::Attribute:
      return shown.attribute;
    case V::ModifierOrReadTimes:
      return shown.modifier || shown.readTimes;
    default:
      break;
  }
  if (f.field == F::Charge) return shown.charge;
  return true;
}

const std::vector<std::string>& SkillKeys() {
  static const std::vector<std::string> keys = KeysOf(lists::SkillNames());
  return keys;
}

const std::vector<std::string>& WeaponSkillKeys() {
  static const std::vector<std::string> keys = KeysOf(lists::WeaponSkillNames());
  return keys;
}

const std::vector<std::string>& SpellKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (const auto& s : lists::Spells()) k.push_back(KeyName(s.name));
    return k;
  }();
  return keys;
}

std::optional<Key> ParseKey(std::string_view text) {
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view group = text.substr(0, dot);
  const std::string_view rest = text.substr(dot + 1);
  Key key;
  if (const FieldDef* f = FindField(group, rest)) {
    key.kind = KeyKind::Field;
    key.field = f;
    return key;
  }
  if (group == "skills" || group == "weapon_skills") {
    const int i = Find(group == "skills" ? SkillKeys() : WeaponSkillKeys(), rest);
    if (i < 0) return std::nullopt;
    key.kind = group == "skills" ? KeyKind::Skill : KeyKind::WeaponSkill;
    key.index = i;
    return key;
  }
  if (group == "spells") {
    const size_t dot2 = rest.rfind('.');
    if (dot2 == std::string_view::npos) return std::nullopt;
    const std::string_view what = rest.substr(dot2 + 1);
    const int i = Find(SpellKeys(), rest.substr(0, dot2));
    if (i < 0 || (what != "knowledge" && what != "effectivity")) return std::nullopt;
    key.kind = what == "knowledge" ? KeyKind::SpellKnowledge : KeyKind::SpellEffectivity;
    key.index = SpellCode(static_cast<size_t>(i));
    return key;
  }
  if (group == "equipment") {
    const size_t dot2 = rest.find('.');
    if (dot2 == std::string_view::npos || dot2 == 0) return std::nullopt;
    const std::string_view number = rest.substr(0, dot2);
    const std::string_view field = rest.substr(dot2 + 1);
    if (number.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const auto n = ParseInteger(number);
    if (!n) return std::nullopt;
    for (const ItemKeyField& f : kItemKeyFields) {
      if (f.name != field) continue;
      key.kind = KeyKind::Item;
      key.item = *n;
      key.itemField = &f;
      return key;
    }
  }
  return std::nullopt;
}

bool ApplyValue(SaveFile& save, const Key& key, std::string_view value, std::string& why) {
  switch (key.kind) {
    case KeyKind::Field:
      return ApplyField(save, *key.field, value, why);
    case KeyKind::Item:
      return ApplyItem(save, key, value, why);
    case KeyKind::Skill:
    case KeyKind::WeaponSkill:
    case KeyKind::SpellKnowledge:
    case KeyKind::SpellEffectivity:
      return ApplyTableEntry(save, key, value, why);
  }
  return false;
}

Shown ShownFieldValue(const FieldDef& f, const Block& block) {
  const int32_t v = block.Element(f.kind == FieldKind::Bit ? 0 : f.element);
  auto listed = [&](int64_t n) -> Shown {
    if (n >= 0 && n < static_cast<int64_t>(f.items.size())) {
      return std::string(f.items[static_cast<size_t>(n)]);
    }
    return n;
  };
  switch (f.kind) {
    case FieldKind::Number:
      return int64_t{v};
    case FieldKind::List: {
      const int item = ListItemOf(v, f.items.size());
      return item >= 0 ? listed(item) : Shown{int64_t{v}};
    }
    case FieldKind::BirthdayMonth:
      return listed(SplitBirthday(v).month);
    case FieldKind::BirthdayDay:
      return int64_t{SplitBirthday(v).day};
    case FieldKind::FlagNonZero:
      return v != 0;
    case FieldKind::FlagExactlyOne:
      return v == 1;
    case FieldKind::Bit:
      return ((static_cast<uint32_t>(v) >> f.element) & 1u) != 0;
  }
  return int64_t{v};
}

std::vector<KeyDescription> DescribeKeys() {
  std::vector<KeyDescription> d;
  for (const FieldDef& f : Fields()) {
    const std::string key = std::string(f.group) + "." + std::string(f.name);
    switch (f.kind) {
      case FieldKind::Number:
      case FieldKind::BirthdayDay:
        d.push_back({key, "integer", Range(f.min, f.max)});
        break;
      case FieldKind::List:
      case FieldKind::BirthdayMonth:
        d.push_back({key, "list", ListValues(f.items)});
        break;
      case FieldKind::FlagNonZero:
      case FieldKind::FlagExactlyOne:
      case FieldKind::Bit:
        d.push_back({key, "boolean", "true or false"});
        break;
    }
  }
  for (const std::string& name : SkillKeys()) {
    d.push_back({"skills." + name, "integer", Range(0, MaxSkillValue) + "; 0 removes the skill"});
  }
  for (const std::string& name : WeaponSkillKeys()) {
    d.push_back({"weapon_skills." + name, "integer",
                 Range(0, MaxWeaponSkillLevel) + "; the progress is set to the level's threshold"});
  }
  for (const std::string& name : SpellKeys()) {
    d.push_back({"spells." + name + ".knowledge", "integer", Range(0, MaxSpellValue)});
    d.push_back({"spells." + name + ".effectivity", "integer", Range(0, MaxSpellValue)});
  }
  const std::string kModifier = Range(ItemModifierMin, Int32Max);
  for (const ItemKeyField& f : kItemKeyFields) {
    const std::string key = "equipment.N." + std::string(f.name);
    switch (f.value) {
      case V::Object:
        d.push_back({key, "object",
                     "an object text, or # and its code (e.g. #004); resets the item's values"});
        break;
      case V::Name:
        d.push_back({key, "text", "at most 32 Latin-1 characters; wearable items only"});
        break;
      case V::Flag:
        d.push_back({key, "boolean", "true or false"});
        break;
      case V::BlessingState:
        d.push_back({key, "list", ListValues(lists::BlessingStates())});
        break;
      case V::Number:
        d.push_back(
            {key, "integer", Range(f.min, f.max) + (f.field == F::Charge ? "; wands only" : "")});
        break;
      case V::Type:
        d.push_back({key, "spell or monster",
                     "a spell text for a spellbook, a monster text for a corpse, figurine or "
                     "statue, or # and its code"});
        break;
      case V::Attribute:
        d.push_back({key, "list",
                     ListValues(lists::Attributes()) + "; wearable items other than speed items"});
        break;
      case V::ModifierOrReadTimes:
        d.push_back({key, "integer",
                     kModifier + " (0 to " + std::to_string(Int32Max) +
                         ": times a spellbook can be read); wearable items and spellbooks"});
        break;
    }
  }
  return d;
}

}  // namespace karvel::cli
