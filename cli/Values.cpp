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
  // Items are numbered from 1 and each is a group of its own, as in "equipment.3".
  return "equipment." + std::to_string(ref.item);
}

// Whether two references' values belong to one group (see GroupOf).
bool SameGroup(const FieldRef& a, const FieldRef& b) {
  const auto spell = [](RefKind k) {
    return k == RefKind::SpellKnowledge || k == RefKind::SpellEffectivity;
  };
  // Knowledge and effectivity are two kinds in the one group "spells", so differing kinds still
  // match when both are spell kinds. This must agree with GroupOf, or VisitGroups would announce a
  // group twice or miss one.
  if (a.kind != b.kind) return spell(a.kind) && spell(b.kind);
  if (a.kind == RefKind::Field) return LayoutOf(a.field->block).key == LayoutOf(b.field->block).key;
  return a.kind != RefKind::Item || a.item == b.item;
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
  // Item numbers start at 1, so the last item equals the count. A caller may ask for more items
  // than the file has, and those count as not loaded even when the table is.
  return save.TableOf(TableId::Equipment).Loaded && ref.item <= save.ItemCount();
}

}  // namespace

namespace {

// Whether the entry's text names it alone (letter case ignored): a look at
// the texts of its length, for the few codes a command writes.
bool TextIsUnique(const CodeTable& table, size_t position) {
  const std::string_view text = table[position].text;
  for (size_t i = 0; i < table.size(); ++i) {
    const std::string_view other = table[i].text;
    if (i != position && other.size() == text.size() && SameTextIgnoringCase(other, text))
      return false;
  }
  return true;
}

}  // namespace

std::string CodeArgument(const CodeTable& table, int32_t code) {
  const int position = CodePosition(table, code);
  // The sign is tested before the cast, since a negative position means the table has no such
  // code. When two entries share a text, both are written by number, because the text could not
  // tell `set` which one is meant.
  if (position >= 0 && TextIsUnique(table, static_cast<size_t>(position)))
    return std::string(table[static_cast<size_t>(position)].text);
  return "#" + CodeText(code, table.digits);
}

std::string LineText(const FieldRef& ref, const FieldValue& v) {
  if (const auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (const auto* item = std::get_if<ListItem>(&v)) {
    // A negative index means that the stored number names no list entry, so the number itself is
    // written and nothing is lost.
    if (item->index < 0) return std::to_string(item->stored);
    return std::string(ListOf(ref)[static_cast<size_t>(item->index)]);
  }
  if (const auto* code = std::get_if<Code>(&v)) return CodeArgument(*code->table, code->value);
  // The string is the last alternative left; std::get throws for one that is not handled above, so
  // a new kind of value needs its own branch here and in ValueText.
  const std::string& name = std::get<std::string>(v);
  return NeedsQuotes(name) ? QuotedLatin1(name) : PrintableLatin1(name);
}

// The braces fill Value in its declared order: text, quoted, json, code. Apart from names, the
// line text and the `diff` text are the same.
Value ValueText(const FieldRef& ref, const FieldValue& v) {
  std::string text = LineText(ref, v);
  if (const auto* n = std::get_if<int64_t>(&v)) return {text, text, *n, nullptr};
  if (const auto* b = std::get_if<bool>(&v)) return {text, text, *b, nullptr};
  if (const auto* item = std::get_if<ListItem>(&v)) {
    const bool named = item->index >= 0;
    return {text, text, named ? nlohmann::ordered_json(text) : nullptr, item->stored};
  }
  if (const auto* code = std::get_if<Code>(&v)) {
    // The JSON text comes from CodeDisplayText, not from the line text, which may be the "#" form.
    // The number stored beside it keeps two codes with the same text unequal when values are
    // compared.
    const std::string_view shown = CodeDisplayText(*code->table, code->value);
    return {text, text,
            shown.empty() ? nlohmann::ordered_json(nullptr)
                          : nlohmann::ordered_json(std::string(shown)),
            code->value};
  }
  const std::string& name = std::get<std::string>(v);
  return {text, QuotedLatin1(name), EscapedUtf8(name), nullptr};
}

Value NoSkillValueText() {
  return {std::string(kNoValue), std::string(kNoValue), nullptr, nullptr};
}

std::optional<Value> ValueOf(const SaveFile& save, const FieldRef& ref) {
  const auto v = Read(save, ref);
  if (!v) return std::nullopt;
  // Read gives 0 here also for a skill entry that has no value, so SkillWithoutValue has to tell
  // the two apart. Only the skills table gets this check; a 0 of any other kind is written as a
  // plain 0.
  if (ref.kind == RefKind::Skill && *v == FieldValue{int64_t{0}} &&
      SkillWithoutValue(save, ref.index))
    return NoSkillValueText();
  return ValueText(ref, *v);
}

void VisitGroups(const SaveFile& save, int32_t items, const GroupVisitor& group,
                 const RefVisitor& value) {
  const std::vector<FieldRef> refs = AllFieldRefs(items);
  for (size_t i = 0; i < refs.size(); ++i) {
    const FieldRef& ref = refs[i];
    // A new group is noticed only by comparing neighbours, so AllFieldRefs must keep the
    // references of a group together. The test for the first reference comes first because it has
    // no predecessor.
    if (i == 0 || !SameGroup(refs[i - 1], ref)) {
      // The equipment table is announced just before its first item, as a group without values of
      // its own.
      if (ref.kind == RefKind::Item && ref.item == 1)
        group("equipment", save.TableOf(TableId::Equipment).Loaded);
      group(GroupOf(ref), GroupLoaded(save, ref));
    }
    value(ref);
  }
  // With no items asked for, no reference leads to the equipment table, so it is announced here,
  // last, and its loaded state is still reported.
  if (items < 1) group("equipment", save.TableOf(TableId::Equipment).Loaded);
}

std::vector<ValueGroup> ValueGroups(const SaveFile& save, int32_t items) {
  std::vector<ValueGroup> groups;
  VisitGroups(
      save, items,
      [&groups](const std::string& name, bool loaded) {
        groups.push_back({name, loaded, {}});
      },
      [&groups, &save](const FieldRef& ref) {
        // back() is valid because VisitGroups calls the group visitor before the first value of
        // each group. A value that cannot be read keeps its key with an empty optional, so the
        // list of keys does not depend on what was loaded.
        groups.back().values.push_back({KeyText(ref), ValueOf(save, ref)});
      });
  return groups;
}

}  // namespace karvel::cli
