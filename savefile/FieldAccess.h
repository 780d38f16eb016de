// SPDX-License-Identifier: GPL-3.0-or-later
// One way to read and to change every value the editor shows, for both front
// ends. A FieldRef names a value: a field of the catalogue (Fields.h), a
// skill, a weapon skill, a spell's knowledge or effectivity, or a field of an
// equipment item. Read gives the value as the window shows it; Write checks a
// new value against the file's rules and stores it, or says why not.
//
// A front end only turns its input into a FieldValue: the command line parses
// text, the window takes what a control holds (a spin edit's number, a check
// box's state, a list's item index, the code beside a chosen object). For a
// window control:
//
//   FieldRef ref = FieldRef::Of(*FindField("stats", "level"));
//   WriteResult r = history.Apply(file, ref, int64_t{edit->Value()}, WritePolicy::Normalise);
//   // r.edits holds (ref, old, new) for every value that changed, r.why a refusal.
//   // A list gives ListItem{currentIndex(), currentIndex()} (-1: none chosen,
//   // the stored value stays); an object or type list gives Code{code, table}
//   // with the table of CodeTableOf; a check box its state.
//
// The window stores a value when the player typed, stepped or picked it,
// never for a field the focus only passed through; a save writes what the
// edits changed and nothing else. The front end applies every edit through
// the one record of the load's changes (EditHistory.h).
//
// Where the two front ends store differently by contract, the policy says so:
// Normalise is the window's, which stores what the player entered in a
// control (a number limited to its range, a list element by its item index,
// a flag as 0 or 1, a name cut to its field); Keep is `set`, which refuses
// what lies outside a range. Under both a value equal to the one shown
// stores nothing, and what no control shows (the unshown bits of a bit set,
// the progress of a weapon skill whose level stays) is kept as stored.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "savefile/Codes.h"
#include "savefile/EquipmentItem.h"
#include "savefile/Fields.h"
#include "savefile/SaveFile.h"

namespace karvel {

// ---- the fields of an item, as the equipment page shows them ----

enum class ItemValue {
  Object,               // the object code; another object resets the item
  Name,                 // the own name, wearables only
  Flag,                 // set for any non-zero value
  BlessingState,        // an item of the blessing states
  Number,               // within [min, max]
  Type,                 // a spell (spellbook) or a monster (corpse, figurine, statue)
  Attribute,            // an item of the attributes; wearables and rings that are no speed items
  ModifierOrReadTimes,  // a modifier, or the times a spellbook can be read (from 0)
};

struct ItemFieldDef {
  std::string_view name;  // command-line field, e.g. "pv_modifier"
  ItemField field;
  ItemValue value;
  int32_t min = 0;
  int32_t max = 0;
};
// In the order of the page (and of the command line's keys).
std::span<const ItemFieldDef> ItemFieldDefs();
const ItemFieldDef* FindItemField(std::string_view name);
// Whether the equipment page shows this field for an item of this object.
bool ItemShowsField(int32_t objectCode, const ItemFieldDef& f);

// ---- references ----

enum class RefKind { Field, Skill, WeaponSkill, SpellKnowledge, SpellEffectivity, Item };

struct FieldRef {
  RefKind kind = RefKind::Field;
  const FieldDef* field = nullptr;          // Field
  int index = 0;                            // skill number, weapon-skill entry or spell code
  int64_t item = 0;                         // Item: the item number, counted from 1
  const ItemFieldDef* itemField = nullptr;  // Item

  static FieldRef Of(const FieldDef& f) { return {RefKind::Field, &f}; }
  static FieldRef Skill(int k) { return {RefKind::Skill, nullptr, k}; }
  static FieldRef WeaponSkill(int w) { return {RefKind::WeaponSkill, nullptr, w}; }
  static FieldRef Knowledge(int code) { return {RefKind::SpellKnowledge, nullptr, code}; }
  static FieldRef Effectivity(int code) { return {RefKind::SpellEffectivity, nullptr, code}; }
  static FieldRef Item(int64_t number, const ItemFieldDef& f) {
    return {RefKind::Item, nullptr, 0, number, &f};
  }
  bool operator==(const FieldRef&) const = default;
};

// Every reference, in the order of the command line's keys: the catalogue
// block by block, the skills, weapon skills, spells (knowledge and
// effectivity, in the spells page's order), then the fields of items 1 to
// `items`.
std::vector<FieldRef> AllFieldRefs(int32_t items);
// The spell code of the spell at a position of the spells page's list.
int SpellCodeAt(size_t position);

// ---- values ----

// An item of a list: `index` the item chosen, -1 when the stored number names
// none; `stored` the number (for the birthday month: the month part).
struct ListItem {
  int32_t index = -1;
  int64_t stored = 0;
  bool operator==(const ListItem&) const = default;
};
// An entry of a code table (an object, a spell, a monster) by its code.
struct Code {
  int32_t value = 0;
  const CodeTable* table = nullptr;  // the table of the kind the item had when read
  bool operator==(const Code&) const = default;
};
// One step of a number from what is stored (the history's button pair): never
// past an end of the range, and from outside the range one step towards it.
// A step at an end stores nothing. Read never gives one.
struct Step {
  int32_t by = 0;  // +1 or -1
  bool operator==(const Step&) const = default;
};
// A number, a flag, a list item, a code, a text (an item's name, Latin-1), or
// a step of a number.
using FieldValue = std::variant<int64_t, bool, ListItem, Code, std::string, Step>;

// The list a reference's value is an item of; empty for others.
std::span<const std::string_view> ListOf(const FieldRef& ref);
// The table an item's object or type is a code of, by the item's kind; null
// for other references and items the file does not hold.
const CodeTable* CodeTableOf(const SaveFile& save, const FieldRef& ref);

// Why the value cannot be read or written in this file: its block or table
// was not loaded, there is no such item, or the item's kind does not show the
// field. Empty when it can.
std::string Unavailable(const SaveFile& save, const FieldRef& ref);

// The value as the window shows it; empty exactly when Unavailable says why.
// A skill reads as its page shows it whether the table is packed or spread.
std::optional<FieldValue> Read(const SaveFile& save, const FieldRef& ref);
// As Read, but an item's field also where the page hides it, as long as the
// record holds a value of its meaning for the item's kind: the type of a
// spellbook or a monster item, the attribute where it is shown, every
// other field always.
std::optional<FieldValue> ReadStored(const SaveFile& save, const FieldRef& ref);

// Where a value is read from: the file offsets of its bytes (a bit: the byte
// that holds it; a name: its whole field; a skill: every slot that holds an
// entry of its number). Empty exactly when Read gives nothing.
struct ByteSpan {
  int64_t offset = 0;
  int64_t size = 0;
};
std::vector<ByteSpan> FieldBytes(const SaveFile& save, const FieldRef& ref);

// Every byte of a file of `size` bytes that lies in a block or table the file
// loaded.
std::vector<bool> LoadedBytes(const SaveFile& save, size_t size);
// The shown value of every skill, by skill number (empty when not loaded).
std::vector<int> SkillValues(const SaveFile& save);
// Whether the character has skill `k` with no value stored (255): Read gives
// 0 for it, as the page shows it, yet a 0 given back removes the entry.
bool SkillWithoutValue(const SaveFile& save, int k);
// The same for every skill at once, by skill number (empty when not loaded).
std::vector<bool> SkillsWithoutValue(const SaveFile& save);

// ---- writing ----

enum class WritePolicy {
  Keep,       // `set`: out of range is refused
  Normalise,  // the window: what the player entered, limited to the range
  AsTyped,    // the window while a number is typed: as Normalise, but a number is stored as it
              // stands; its range is applied when the field is left
};

// One change: a value before and after. `old` or `now` is empty where the
// item's kind did not show the field.
struct Edit {
  FieldRef ref;
  std::optional<FieldValue> old, now;
};

struct WriteResult {
  bool accepted = false;  // false: refused, nothing stored, `why` says why
  std::string why;
  bool changed = false;     // some byte of the file's image changed
  std::vector<Edit> edits;  // every shown value that changed, the written one first
};

// Stores `value` into the memory image. A value equal to the shown one
// stores nothing. A skill is set in the spread form of the table, which is
// packed again at once: memory keeps the skills table as the file does.
WriteResult Write(SaveFile& save, const FieldRef& ref, const FieldValue& value, WritePolicy policy);

// ---- copying a character as stored ----

// Gives `to` the value of `ref` exactly as `from` stores it, also where the
// window could not enter it: a block field's whole element (the unshown bits
// of a bit set, both parts of a birthday, a number outside its range), a
// skill's entry (had or not, its stored value, none included), a weapon
// skill's level (its progress stays), a spell's knowledge or effectivity,
// an item's field as its bytes stand. An item's object that differs resets
// the item first, as choosing it does; then its other fields are copied one
// by one. The skills table is left packed (as the file keeps it) when a
// skill changes, and exactly as it was otherwise. False, with `why`, where
// either file lacks the value or `to` cannot hold it (no free skill slot);
// then nothing is stored. `changed` tells whether a byte changed.
bool CopyStored(SaveFile& to, const SaveFile& from, const FieldRef& ref, bool& changed,
                std::string& why);

// ---- differences ----

// The value of each reference, as Read gives it.
std::vector<std::optional<FieldValue>> ReadAll(const SaveFile& save,
                                               const std::vector<FieldRef>& refs);
// The references whose values differ between two readings of `refs`, in
// their order, with the value of each: what the Changes list, the save
// question, the restore preview and `set --dry-run` show.
std::vector<Edit> ValueDifferences(const std::vector<FieldRef>& refs,
                                   const std::vector<std::optional<FieldValue>>& then,
                                   const std::vector<std::optional<FieldValue>>& now);
// The same between two files (all the items either holds).
std::vector<Edit> ValueDifferences(const SaveFile& then, const SaveFile& now);

}  // namespace karvel
