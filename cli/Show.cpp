#include "cli/Show.h"

#include <ostream>

#include "cli/Keys.h"
#include "cli/Text.h"
#include "savefile/Blocks.h"
#include "savefile/Codes.h"
#include "savefile/EquipmentItem.h"
#include "savefile/Fields.h"
#include "savefile/Lists.h"
#include "savefile/SkillTables.h"

namespace karvel::cli {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const Shown& v) {
  if (const auto* n = std::get_if<int64_t>(&v)) return *n;
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  return std::get<std::string>(v);
}

std::string ToText(const Shown& v) {
  if (const auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  return std::get<std::string>(v);
}

Json BlocksJson(const SaveFile& save) {
  Json blocks = Json::object();
  for (const BlockLayout& layout : BlockLayouts()) {
    const Block& block = save.BlockOf(layout.id);
    if (!block.Loaded) {
      blocks[std::string(layout.key)] = nullptr;
      continue;
    }
    Json values = Json::object();
    for (const FieldDef& f : Fields()) {
      if (f.block == layout.id) values[std::string(f.name)] = ToJson(ShownFieldValue(f, block));
    }
    blocks[std::string(layout.key)] = values;
  }
  return blocks;
}

// An item of a list by its number, or the number when the list has no such item.
Shown Listed(std::span<const std::string_view> items, int32_t n) {
  if (n >= 0 && static_cast<size_t>(n) < items.size()) {
    return std::string(items[static_cast<size_t>(n)]);
  }
  return int64_t{n};
}

// A code as its table's text, or the number when the table has no such code.
Shown Coded(const CodeTable& table, int32_t code) {
  const int position = CodePosition(table, code);
  if (position < 0) return int64_t{code};
  return std::string(table[static_cast<size_t>(position)].text);
}

// A code as `set` takes it back: the text, or "#" and the code text where the
// text is not unique or the table has no such code.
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

// The value of one FIELD of an item; nothing where the item's kind does not read it.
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

// The shown value of every skill, by skill number: 0 for a skill the
// character lacks, whatever its slot still holds. The file holds the table
// packed; it is spread in a copy, as the window spreads it for showing.
std::vector<int> SkillValues(const SaveFile& save) {
  std::vector<uint8_t> spread = save.SkillsTable;
  SpreadSkillsTable(spread);
  std::vector<int> values;
  for (int k = 0; k < SkillCount; ++k) values.push_back(SkillValueOf(spread, k));
  return values;
}

Json SkillsJson(const SaveFile& save) {
  if (!save.SkillsLoaded) return nullptr;
  const std::vector<int> shown = SkillValues(save);
  Json values = Json::object();
  for (int k = 0; k < SkillCount; ++k)
    values[SkillKeys()[static_cast<size_t>(k)]] = shown[static_cast<size_t>(k)];
  return Json{{"offset", save.SkillsTableOffset}, {"values", values}};
}

Json WeaponSkillsJson(const SaveFile& save) {
  if (!save.WeaponSkillsLoaded) return nullptr;
  Json values = Json::object();
  for (int w = 0; w < WeaponSkillCount; ++w) {
    values[WeaponSkillKeys()[static_cast<size_t>(w)]] = {
        {"level", WeaponSkillLevel(save.WeaponSkillsTable, w)},
        {"progress", WeaponSkillProgress(save.WeaponSkillsTable, w)}};
  }
  return Json{{"offset", save.WeaponSkillsTableOffset}, {"values", values}};
}

Json SpellsJson(const SaveFile& save) {
  if (!save.SpellsLoaded) return nullptr;
  Json values = Json::object();
  for (size_t i = 0; i < SpellKeys().size(); ++i) {
    const int code = SpellCode(i);
    values[SpellKeys()[i]] = {{"code", code},
                              {"knowledge", SpellKnowledge(save.SpellsTable, code)},
                              {"effectivity", SpellEffectivity(save.SpellsTable, code)}};
  }
  return Json{{"offset", save.SpellsTableOffset}, {"values", values}};
}

void PrintTables(const SaveFile& save, std::ostream& out) {
  if (save.SkillsLoaded) {
    const std::vector<int> shown = SkillValues(save);
    for (int k = 0; k < SkillCount; ++k) {
      out << "skills." << SkillKeys()[static_cast<size_t>(k)] << '='
          << shown[static_cast<size_t>(k)] << '\n';
    }
  } else {
    out << "# skills: not loaded\n";
  }
  if (save.WeaponSkillsLoaded) {
    for (int w = 0; w < WeaponSkillCount; ++w) {
      out << "weapon_skills." << WeaponSkillKeys()[static_cast<size_t>(w)] << '='
          << WeaponSkillLevel(save.WeaponSkillsTable, w) << '\n';
    }
  } else {
    out << "# weapon_skills: not loaded\n";
  }
  if (save.SpellsLoaded) {
    for (size_t i = 0; i < SpellKeys().size(); ++i) {
      const int code = SpellCode(i);
      out << "spells." << SpellKeys()[i] << ".knowledge=" << SpellKnowledge(save.SpellsTable, code)
          << '\n';
      out << "spells." << SpellKeys()[i]
          << ".effectivity=" << SpellEffectivity(save.SpellsTable, code) << '\n';
    }
  } else {
    out << "# spells: not loaded\n";
  }
}

Json EquipmentJson(const SaveFile& save) {
  if (!save.EquipmentLoaded) return nullptr;
  Json items = Json::array();
  for (int32_t i = 0; i < save.ItemCount; ++i) {
    const auto record = ItemRecord(save.EquipmentTable, static_cast<size_t>(i));
    if (!record) break;
    const int32_t code = GetItemInt(*record, ItemField::ObjectCode);
    const std::string_view object = CodeDisplayText(ObjectTable(), code);
    Json item = Json::object();
    item["number"] = i + 1;
    for (const ItemKeyField& f : ItemKeyFields()) {
      const auto v = ItemValueOf(*record, f);
      if (f.value == ItemValue::Object) {
        item["object"] = object.empty() ? Json(nullptr) : Json(std::string(object));
        item["object_code"] = code;
        item["kind"] = std::string(ItemKindName(ItemKindOf(object)));
        item["speed_item"] = IsSpeedItem(object);
        continue;
      }
      item[std::string(f.name)] = v ? ToJson(*v) : Json(nullptr);
    }
    items.push_back(item);
  }
  Json j = Json::object();
  j["offset"] = save.EquipmentTableOffset;
  j["items"] = items;
  return j;
}

void PrintEquipment(const SaveFile& save, std::ostream& out) {
  if (!save.EquipmentLoaded) {
    out << "# equipment: not loaded\n";
    return;
  }
  for (int32_t i = 0; i < save.ItemCount; ++i) {
    const auto record = ItemRecord(save.EquipmentTable, static_cast<size_t>(i));
    if (!record) break;
    const int32_t code = GetItemInt(*record, ItemField::ObjectCode);
    const std::string_view object = CodeDisplayText(ObjectTable(), code);
    const std::string key = "equipment." + std::to_string(i + 1) + ".";
    out << "# equipment." << i + 1 << ": " << ItemKindName(ItemKindOf(object))
        << (IsSpeedItem(object) ? ", speed item" : "") << '\n';
    for (const ItemKeyField& f : ItemKeyFields()) {
      if (!ItemShowsField(code, f)) continue;
      // Storing the object resets the item, values that no line shows
      // included, so its line is not one to be given back as it is; nor is
      // a name that a line cannot carry.
      const char* comment = "";
      std::string text;
      if (f.value == ItemValue::Object) {
        comment = "# ";
        text = CodeArgument(ObjectTable(), code);
      } else if (f.value == ItemValue::Name) {
        const std::string name = ReadItemName(*record);
        if (HoldsControlCharacters(name)) comment = "# ";
        text = PrintableLatin1(name);
      } else if (f.value == ItemValue::Type) {
        const bool book = ItemKindOf(object) == ItemKind::Spellbook;
        text = CodeArgument(book ? SpellbookTable() : MonsterTable(), GetItemInt(*record, f.field));
      } else {
        text = ToText(*ItemValueOf(*record, f));
      }
      out << comment << key << f.name << '=' << text << '\n';
    }
  }
}

}  // namespace

Json CharacterJson(const SaveFile& save, const std::vector<std::string>& messages) {
  Json j = Json::object();
  j["file"] = save.SaveFileName;
  j["name"] = Latin1ToUtf8(save.CharacterName());
  j["turn_count"] = save.TurnCountRead ? Json(save.TurnCount) : Json(nullptr);
  j["blocks"] = BlocksJson(save);
  j["skills"] = SkillsJson(save);
  j["weapon_skills"] = WeaponSkillsJson(save);
  j["spells"] = SpellsJson(save);
  j["equipment"] = EquipmentJson(save);
  j["messages"] = messages;
  return j;
}

void PrintCharacter(const SaveFile& save, std::ostream& out) {
  out << "# file: " << save.SaveFileName << '\n';
  out << "# name: " << PrintableLatin1(save.CharacterName()) << '\n';
  if (save.TurnCountRead) {
    out << "# turn_count: " << save.TurnCount << '\n';
  } else {
    out << "# turn_count: not readable\n";
  }
  for (const BlockLayout& layout : BlockLayouts()) {
    const Block& block = save.BlockOf(layout.id);
    if (!block.Loaded) {
      out << "# " << layout.key << ": not loaded\n";
      continue;
    }
    for (const FieldDef& f : Fields()) {
      if (f.block != layout.id) continue;
      out << f.group << '.' << f.name << '=' << ToText(ShownFieldValue(f, block)) << '\n';
    }
  }
  PrintTables(save, out);
  PrintEquipment(save, out);
}

}  // namespace karvel::cli
