#include "cli/Values.h"

#include "cli/Text.h"
#include "savefile/Blocks.h"
#include "savefile/EquipmentItem.h"
#include "savefile/Fields.h"
#include "savefile/Lists.h"
#include "savefile/SkillTables.h"

namespace karvel::cli {
namespace {

using Json = nlohmann::ordered_json;

// A code as its table's text, or the number when the table has no such code.
Shown Coded(const CodeTable& table, int32_t code) {
  const int position = CodePosition(table, code);
  if (position < 0) return int64_t{code};
  return std::string(table[static_cast<size_t>(position)].text);
}

// A value of a list or code table: its text, or the stored number as text.
Value Textual(const Shown& v) {
  const std::string text = ToText(v);
  return {text, text};
}

Value Typed(const Shown& v) {
  if (const auto* n = std::get_if<int64_t>(&v)) return {ToText(v), *n};
  if (const auto* b = std::get_if<bool>(&v)) return {ToText(v), *b};
  return {ToText(v), std::get<std::string>(v)};
}

std::optional<ConstItemBytes> ItemOf(const SaveFile& save, int64_t number) {
  if (!save.TableOf(TableId::Equipment).Loaded || number < 1 || number > save.ItemCount)
    return std::nullopt;
  return ItemRecord(save.TableOf(TableId::Equipment).bytes, static_cast<size_t>(number - 1));
}

std::optional<Value> ItemFieldValue(ConstItemBytes record, const ItemKeyField& f) {
  const int32_t code = GetItemInt(record, ItemField::ObjectCode);
  if (!ItemShowsField(code, f)) return std::nullopt;
  const std::string_view object = CodeDisplayText(ObjectTable(), code);
  const bool book = ItemKindOf(object) == ItemKind::Spellbook;
  switch (f.value) {
    case ItemValue::Object: {
      const std::string text = CodeArgument(ObjectTable(), code);
      return Value{text, text};
    }
    case ItemValue::Name: {
      const std::string name = ReadItemName(record);
      return Value{PrintableLatin1(name), Latin1ToUtf8(name)};
    }
    case ItemValue::Type: {
      const std::string text =
          CodeArgument(book ? SpellbookTable() : MonsterTable(), GetItemInt(record, f.field));
      return Value{text, text};
    }
    case ItemValue::BlessingState:
    case ItemValue::Attribute:
      return Textual(*ItemValueOf(record, f));
    default:
      return Typed(*ItemValueOf(record, f));
  }
}

// The list a key's value is an item of; empty for other keys.
std::span<const std::string_view> ListOf(const Key& key) {
  if (key.kind == KeyKind::Field) return key.field->items;
  if (key.kind != KeyKind::Item) return {};
  if (key.itemField->value == ItemValue::BlessingState) return lists::BlessingStates();
  if (key.itemField->value == ItemValue::Attribute) return lists::Attributes();
  return {};
}

// The code table of an item's object or type.
const CodeTable* CodeTableOf(const SaveFile& save, const Key& key) {
  if (key.kind != KeyKind::Item) return nullptr;
  if (key.itemField->value == ItemValue::Object) return &ObjectTable();
  if (key.itemField->value != ItemValue::Type) return nullptr;
  const auto record = ItemOf(save, key.item);
  const int32_t code = GetItemInt(*record, ItemField::ObjectCode);
  return ItemKindOf(CodeDisplayText(ObjectTable(), code)) == ItemKind::Spellbook ? &SpellbookTable()
                                                                                 : &MonsterTable();
}

}  // namespace

std::string ToText(const Shown& v) {
  if (const auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  return std::get<std::string>(v);
}

Shown Listed(std::span<const std::string_view> items, int32_t n) {
  if (n >= 0 && static_cast<size_t>(n) < items.size()) {
    return std::string(items[static_cast<size_t>(n)]);
  }
  return int64_t{n};
}

std::string CodeArgument(const CodeTable& table, int32_t code) {
  const int position = CodePosition(table, code);
  if (position >= 0) {
    const std::string_view text = table[static_cast<size_t>(position)].text;
    int uses = 0;
    for (const CodeEntry& e : table) uses += SameTextIgnoringCase(e.text, text) ? 1 : 0;
    if (uses == 1) return std::string(text);
  }
  return "#" + CodeText(code, table.digits);
}

std::optional<Shown> ItemValueOf(ConstItemBytes record, const ItemKeyField& f) {
  const int32_t code = GetItemInt(record, ItemField::ObjectCode);
  const std::string_view object = CodeDisplayText(ObjectTable(), code);
  const ItemKind kind = ItemKindOf(object);
  switch (f.value) {
    case ItemValue::Object:
      return Coded(ObjectTable(), code);
    case ItemValue::Name:
      return Latin1ToUtf8(ReadItemName(record));
    case ItemValue::Flag:
      return GetItemFlag(record, f.field);
    case ItemValue::BlessingState:
      return Listed(lists::BlessingStates(), GetItemInt(record, f.field));
    case ItemValue::Number:
    case ItemValue::ModifierOrReadTimes:
      return int64_t{GetItemInt(record, f.field)};
    case ItemValue::Type:
      if (kind == ItemKind::Spellbook) return Coded(SpellbookTable(), GetItemInt(record, f.field));
      if (kind == ItemKind::MonsterItem) return Coded(MonsterTable(), GetItemInt(record, f.field));
      return std::nullopt;
    case ItemValue::Attribute:
      if (ItemShowsField(code, f)) return Listed(lists::Attributes(), GetItemInt(record, f.field));
      return std::nullopt;
  }
  return std::nullopt;
}

std::vector<int> SkillValues(const SaveFile& save) {
  // The file holds the table packed; it is spread in a copy, as the window
  // spreads it for showing.
  std::vector<uint8_t> spread = save.TableOf(TableId::Skills).bytes;
  SpreadSkillsTable(spread);
  std::vector<int> values;
  for (int k = 0; k < SkillCount; ++k) values.push_back(SkillValueOf(spread, k));
  return values;
}

std::optional<Value> ValueOf(const SaveFile& save, const Key& key) {
  switch (key.kind) {
    case KeyKind::Field: {
      const FieldDef& f = *key.field;
      const Block& block = save.BlockOf(f.block);
      if (!block.Loaded) return std::nullopt;
      const Shown shown = ShownFieldValue(f, block);
      if (f.kind == FieldKind::List || f.kind == FieldKind::BirthdayMonth) return Textual(shown);
      return Typed(shown);
    }
    case KeyKind::Skill:
      if (!save.TableOf(TableId::Skills).Loaded) return std::nullopt;
      return Typed(int64_t{SkillValues(save)[static_cast<size_t>(key.index)]});
    case KeyKind::WeaponSkill:
      if (!save.TableOf(TableId::WeaponSkills).Loaded) return std::nullopt;
      return Typed(int64_t{WeaponSkillLevel(save.TableOf(TableId::WeaponSkills).bytes, key.index)});
    case KeyKind::SpellKnowledge:
      if (!save.TableOf(TableId::Spells).Loaded) return std::nullopt;
      return Typed(int64_t{SpellKnowledge(save.TableOf(TableId::Spells).bytes, key.index)});
    case KeyKind::SpellEffectivity:
      if (!save.TableOf(TableId::Spells).Loaded) return std::nullopt;
      return Typed(int64_t{SpellEffectivity(save.TableOf(TableId::Spells).bytes, key.index)});
    case KeyKind::Item: {
      const auto record = ItemOf(save, key.item);
      if (!record) return std::nullopt;
      return ItemFieldValue(*record, *key.itemField);
    }
  }
  return std::nullopt;
}

bool SameAsStored(const SaveFile& save, const Key& key, std::string_view value) {
  const auto stored = ValueOf(save, key);
  if (!stored) return false;
  const Json& j = stored->json;
  if (key.kind == KeyKind::Item && key.itemField->value == ItemValue::Name) {
    // Names are compared as stored, letter case included.
    const auto latin1 = Utf8ToLatin1(value);
    return latin1 && *latin1 == ReadItemName(*ItemOf(save, key.item));
  }
  if (j.is_boolean()) {
    const auto b = ParseBoolean(value);
    return b && *b == j.get<bool>();
  }
  if (j.is_number()) {
    const auto n = ParseInteger(value);
    return n && *n == j.get<int64_t>();
  }
  // A text of a list or code table, or a number that names none.
  if (SameTextIgnoringCase(value, stored->text)) return true;
  const auto given = ParseInteger(value);
  const auto number = ParseInteger(stored->text);
  if (given && number) return *given == *number;
  const auto items = ListOf(key);
  if (given && *given >= 0 && *given < static_cast<int64_t>(items.size())) {
    return SameTextIgnoringCase(items[static_cast<size_t>(*given)], stored->text);
  }
  const CodeTable* table = CodeTableOf(save, key);
  if (table && !value.empty() && value.front() == '#') {
    const int position = FindCode(*table, value.substr(1));
    const int32_t code = GetItemInt(*ItemOf(save, key.item), key.itemField->field);
    return position >= 0 && CodeValueAt(*table, static_cast<size_t>(position)) == code;
  }
  return false;
}

std::vector<ValueGroup> ValueGroups(const SaveFile& save, int32_t items) {
  std::vector<ValueGroup> groups;
  auto add = [&](ValueGroup& g, std::string key, const Key& k) {
    g.values.push_back({std::move(key), ValueOf(save, k)});
  };
  for (const BlockLayout& layout : BlockLayouts()) {
    ValueGroup g{std::string(layout.key), save.BlockOf(layout.id).Loaded, {}};
    for (const FieldDef& f : Fields()) {
      if (f.block != layout.id) continue;
      Key k;
      k.field = &f;
      add(g, std::string(f.group) + "." + std::string(f.name), k);
    }
    groups.push_back(std::move(g));
  }
  ValueGroup skills{"skills", save.TableOf(TableId::Skills).Loaded, {}};
  const std::vector<int> shown =
      save.TableOf(TableId::Skills).Loaded ? SkillValues(save) : std::vector<int>();
  for (size_t s = 0; s < SkillKeys().size(); ++s) {
    std::optional<Value> v;
    if (save.TableOf(TableId::Skills).Loaded) v = Typed(int64_t{shown[s]});
    skills.values.push_back({"skills." + SkillKeys()[s], v});
  }
  groups.push_back(std::move(skills));
  ValueGroup weapons{"weapon_skills", save.TableOf(TableId::WeaponSkills).Loaded, {}};
  for (size_t w = 0; w < WeaponSkillKeys().size(); ++w) {
    Key k;
    k.kind = KeyKind::WeaponSkill;
    k.index = static_cast<int>(w);
    add(weapons, "weapon_skills." + WeaponSkillKeys()[w], k);
  }
  groups.push_back(std::move(weapons));
  ValueGroup spells{"spells", save.TableOf(TableId::Spells).Loaded, {}};
  for (size_t i = 0; i < SpellKeys().size(); ++i) {
    Key k;
    k.index = SpellCode(i);
    k.kind = KeyKind::SpellKnowledge;
    add(spells, "spells." + SpellKeys()[i] + ".knowledge", k);
    k.kind = KeyKind::SpellEffectivity;
    add(spells, "spells." + SpellKeys()[i] + ".effectivity", k);
  }
  groups.push_back(std::move(spells));
  groups.push_back({"equipment", save.TableOf(TableId::Equipment).Loaded, {}});
  for (int32_t n = 1; n <= items; ++n) {
    const std::string name = "equipment." + std::to_string(n);
    ValueGroup item{name, ItemOf(save, n).has_value(), {}};
    for (const ItemKeyField& f : ItemKeyFields()) {
      Key k;
      k.kind = KeyKind::Item;
      k.item = n;
      k.itemField = &f;
      add(item, name + "." + std::string(f.name), k);
    }
    groups.push_back(std::move(item));
  }
  return groups;
}

}  // namespace karvel::cli
