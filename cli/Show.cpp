#include "cli/Show.h"

#include <ostream>

#include "cli/Keys.h"
#include "cli/Text.h"
#include "cli/Values.h"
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
      if (f.block != layout.id) continue;
      const std::string name(f.name);
      const Shown shown = ShownFieldValue(f, block);
      if (f.kind != FieldKind::List && f.kind != FieldKind::BirthdayMonth) {
        values[name] = ToJson(shown);
        continue;
      }
      // A list value: its text (none when the number names no item) and the number.
      const int32_t stored = block.Element(f.element);
      values[name] = std::holds_alternative<std::string>(shown) ? ToJson(shown) : Json(nullptr);
      values[name + "_code"] = f.kind == FieldKind::BirthdayMonth ? stored / 30 : stored;
    }
    blocks[std::string(layout.key)] = values;
  }
  return blocks;
}

Json SkillsJson(const SaveFile& save) {
  if (!save.TableOf(TableId::Skills).Loaded) return nullptr;
  const std::vector<int> shown = SkillValues(save);
  Json values = Json::object();
  for (int k = 0; k < SkillCount; ++k)
    values[SkillKeys()[static_cast<size_t>(k)]] = shown[static_cast<size_t>(k)];
  return Json{{"offset", save.TableOf(TableId::Skills).offset}, {"values", values}};
}

Json WeaponSkillsJson(const SaveFile& save) {
  if (!save.TableOf(TableId::WeaponSkills).Loaded) return nullptr;
  Json values = Json::object();
  for (int w = 0; w < WeaponSkillCount; ++w) {
    values[WeaponSkillKeys()[static_cast<size_t>(w)]] = {
        {"level", WeaponSkillLevel(save.TableOf(TableId::WeaponSkills).bytes, w)},
        {"progress", WeaponSkillProgress(save.TableOf(TableId::WeaponSkills).bytes, w)}};
  }
  return Json{{"offset", save.TableOf(TableId::WeaponSkills).offset}, {"values", values}};
}

Json SpellsJson(const SaveFile& save) {
  if (!save.TableOf(TableId::Spells).Loaded) return nullptr;
  Json values = Json::object();
  for (size_t i = 0; i < SpellKeys().size(); ++i) {
    const int code = SpellCode(i);
    values[SpellKeys()[i]] = {
        {"code", code},
        {"knowledge", SpellKnowledge(save.TableOf(TableId::Spells).bytes, code)},
        {"effectivity", SpellEffectivity(save.TableOf(TableId::Spells).bytes, code)}};
  }
  return Json{{"offset", save.TableOf(TableId::Spells).offset}, {"values", values}};
}

Json EquipmentJson(const SaveFile& save) {
  if (!save.TableOf(TableId::Equipment).Loaded) return nullptr;
  Json items = Json::array();
  for (int32_t i = 0; i < save.ItemCount; ++i) {
    const auto record = ItemRecord(save.TableOf(TableId::Equipment).bytes, static_cast<size_t>(i));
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
      const std::string name(f.name);
      const bool coded = f.value == ItemValue::BlessingState || f.value == ItemValue::Type ||
                         f.value == ItemValue::Attribute;
      if (!coded) {
        item[name] = v ? ToJson(*v) : Json(nullptr);
        continue;
      }
      // Text or none, and the stored number wherever the item's kind reads one.
      item[name] = v && std::holds_alternative<std::string>(*v) ? ToJson(*v) : Json(nullptr);
      item[name + "_code"] = v ? Json(GetItemInt(*record, f.field)) : Json(nullptr);
    }
    items.push_back(item);
  }
  Json j = Json::object();
  j["offset"] = save.TableOf(TableId::Equipment).offset;
  j["items"] = items;
  return j;
}

}  // namespace

Json CharacterJson(const SaveFile& save, const std::vector<std::string>& messages) {
  Json j = Json::object();
  j["format"] = 1;
  j["file"] = save.SaveFileName;
  j["name"] = Latin1ToUtf8(save.CharacterName());
  j["turn_count"] = save.TurnCountRead ? Json(save.TurnCount) : Json(nullptr);
  j["blocks"] = BlocksJson(save);
  j["skills"] = SkillsJson(save);
  j["weapon_skills"] = WeaponSkillsJson(save);
  j["spells"] = SpellsJson(save);
  j["equipment"] = EquipmentJson(save);
  Json texts = Json::array();
  for (const std::string& m : messages) texts.push_back(TerminalLines(m));
  j["messages"] = texts;
  return j;
}

void PrintCharacter(const SaveFile& save, std::ostream& out) {
  out << "# file: " << PrintableText(save.SaveFileName) << '\n';
  out << "# name: " << PrintableLatin1(save.CharacterName()) << '\n';
  if (save.TurnCountRead) {
    out << "# turn_count: " << save.TurnCount << '\n';
  } else {
    out << "# turn_count: not readable\n";
  }
  for (const ValueGroup& g :
       ValueGroups(save, save.TableOf(TableId::Equipment).Loaded ? save.ItemCount : 0)) {
    const bool item = g.name.starts_with("equipment.");
    if (item) {
      const int64_t number = std::stoll(g.name.substr(std::string_view("equipment.").size()));
      const auto record =
          ItemRecord(save.TableOf(TableId::Equipment).bytes, static_cast<size_t>(number - 1));
      const std::string_view object =
          CodeDisplayText(ObjectTable(), GetItemInt(*record, ItemField::ObjectCode));
      out << "# " << g.name << ": " << ItemKindName(ItemKindOf(object))
          << (IsSpeedItem(object) ? ", speed item" : "") << '\n';
      // Storing the object resets the item, values that no line shows
      // included, so its line is not one to be given back as it is; nor is
      // a name that a line cannot carry.
      for (const KeyedValue& v : g.values) {
        if (!v.value) continue;
        const bool comment =
            v.key.ends_with(".object") ||
            (v.key.ends_with(".name") && HoldsControlCharacters(ReadItemName(*record)));
        out << (comment ? "# " : "") << v.key << '=' << v.value->text << '\n';
      }
      continue;
    }
    if (!g.loaded) {
      out << "# " << g.name << ": not loaded\n";
      continue;
    }
    for (const KeyedValue& v : g.values) out << v.key << '=' << v.value->text << '\n';
  }
}

}  // namespace karvel::cli
