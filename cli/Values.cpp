// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Values.h"

#include <string_view>

#include "cli/Keys.h"
#include "cli/Text.h"
#include "savefile/Blocks.h"

namespace karvel::cli {
namespace {

// The group a reference's value belongs to.
std::string GroupOf(const FieldRef& ref) {
  switch (ref.kind) {
    case RefKind::Field:
      return std::string(LayoutOf(ref.field->block).key);
    case RefKind::Skill:
      return "skills";
    case RefKind::WeaponSkill:
      return "weapon_skills";
    case RefKind::SpellKnowledge:
    case RefKind::SpellEffectivity:
      return "spells";
    case RefKind::Item:
      break;
  }
  return "equipment." + std::to_string(ref.item);
}

bool GroupLoaded(const SaveFile& save, const FieldRef& ref) {
  switch (ref.kind) {
    case RefKind::Field:
      return save.BlockOf(ref.field->block).Loaded;
    case RefKind::Skill:
      return save.TableOf(TableId::Skills).Loaded;
    case RefKind::WeaponSkill:
      return save.TableOf(TableId::WeaponSkills).Loaded;
    case RefKind::SpellKnowledge:
    case RefKind::SpellEffectivity:
      return save.TableOf(TableId::Spells).Loaded;
    case RefKind::Item:
      break;
  }
  return save.TableOf(TableId::Equipment).Loaded && ref.item <= save.ItemCount();
}

}  // namespace

namespace {

// Whether the entry's text names it alone (letter case ignored): a look at
// the texts of its length, for the few codes a command writes.
bool TextIsUnique(const CodeTable& table, size_t position) {
  const std::string_view text = table[position].text;
  for (size_t i = 0; i < table.size(); ++i) {
    if (i != position && SameTextIgnoringCase(table[i].text, text)) return false;
  }
  return true;
}

}  // namespace

std::string CodeArgument(const CodeTable& table, int32_t code) {
  const int position = CodePosition(table, code);
  if (position >= 0 && TextIsUnique(table, static_cast<size_t>(position)))
    return std::string(table[static_cast<size_t>(position)].text);
  return "#" + CodeText(code, table.digits);
}

Value ValueText(const FieldRef& ref, const FieldValue& v) {
  if (const auto* n = std::get_if<int64_t>(&v))
    return {std::to_string(*n), std::to_string(*n), *n, nullptr};
  if (const auto* b = std::get_if<bool>(&v)) {
    const std::string text = *b ? "true" : "false";
    return {text, text, *b, nullptr};
  }
  if (const auto* item = std::get_if<ListItem>(&v)) {
    const auto items = ListOf(ref);
    const bool named = item->index >= 0;
    const std::string text =
        named ? std::string(items[static_cast<size_t>(item->index)]) : std::to_string(item->stored);
    return {text, text, named ? nlohmann::ordered_json(text) : nullptr, item->stored};
  }
  if (const auto* code = std::get_if<Code>(&v)) {
    const std::string text = CodeArgument(*code->table, code->value);
    const std::string_view shown = CodeDisplayText(*code->table, code->value);
    return {text, text,
            shown.empty() ? nlohmann::ordered_json(nullptr)
                          : nlohmann::ordered_json(std::string(shown)),
            code->value};
  }
  const std::string& name = std::get<std::string>(v);
  return {NeedsQuotes(name) ? QuotedLatin1(name) : PrintableLatin1(name), QuotedLatin1(name),
          EscapedUtf8(name), nullptr};
}

std::optional<Value> ValueOf(const SaveFile& save, const FieldRef& ref) {
  const auto v = Read(save, ref);
  if (!v) return std::nullopt;
  return ValueText(ref, *v);
}

std::vector<ValueGroup> ValueGroups(const SaveFile& save, int32_t items) {
  std::vector<ValueGroup> groups;
  for (const FieldRef& ref : AllFieldRefs(items)) {
    const std::string group = GroupOf(ref);
    if (groups.empty() || groups.back().name != group) {
      if (ref.kind == RefKind::Item && ref.item == 1)
        groups.push_back({"equipment", save.TableOf(TableId::Equipment).Loaded, {}});
      groups.push_back({group, GroupLoaded(save, ref), {}});
    }
    groups.back().values.push_back({KeyText(ref), ValueOf(save, ref)});
  }
  if (items < 1) groups.push_back({"equipment", save.TableOf(TableId::Equipment).Loaded, {}});
  return groups;
}

}  // namespace karvel::cli
