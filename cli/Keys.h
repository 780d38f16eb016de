// The keys of the command line (GROUP.FIELD): which value each one names,
// how its value is read from the memory images and how a new value is
// checked and stored there.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "savefile/EquipmentItem.h"
#include "savefile/Fields.h"
#include "savefile/SaveFile.h"

namespace karvel::cli {

enum class KeyKind { Field, Skill, WeaponSkill, SpellKnowledge, SpellEffectivity, Item };

// What an equipment FIELD holds.
enum class ItemValue {
  Object,
  Name,
  Flag,
  BlessingState,
  Number,
  Type,
  Attribute,
  ModifierOrReadTimes
};

struct ItemKeyField {
  std::string_view name;  // e.g. "pv_modifier"
  ItemField field;
  ItemValue value;
  int32_t min = 0;
  int32_t max = 0;
};
// In the order of the keys.
std::span<const ItemKeyField> ItemKeyFields();

// Whether the equipment page shows this field for an item of this object code.
bool ItemShowsField(int32_t objectCode, const ItemKeyField& f);

struct Key {
  KeyKind kind = KeyKind::Field;
  const FieldDef* field = nullptr;          // Field
  int index = 0;                            // skill number, weapon-skill entry or spell code
  int64_t item = 0;                         // Item: the item number, counted from 1
  const ItemKeyField* itemField = nullptr;  // Item
};

// Empty for a text that names no key.
std::optional<Key> ParseKey(std::string_view text);

// Checks `value` against the loaded data and stores it into the memory image
// of the open file. Skills keys expect the skills table spread. On refusal
// nothing is stored and `why` tells the user the reason.
bool ApplyValue(SaveFile& save, const Key& key, std::string_view value, std::string& why);

// A value as the window reads it: a number, a flag, or a text (UTF-8).
using Shown = std::variant<int64_t, bool, std::string>;
Shown ShownFieldValue(const FieldDef& field, const Block& block);

// One line of `keys`.
struct KeyDescription {
  std::string key;
  std::string type;
  std::string values;
};
std::vector<KeyDescription> DescribeKeys();

// Key names of the table entries, by skill number, weapon-skill entry and
// position in the spells list.
const std::vector<std::string>& SkillKeys();
const std::vector<std::string>& WeaponSkillKeys();
const std::vector<std::string>& SpellKeys();
// The spell code of the spell at a position of the spells list.
int SpellCode(size_t position);

}  // namespace karvel::cli
