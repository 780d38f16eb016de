// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/FieldAccess.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "savefile/Blocks.h"
#include "savefile/Lists.h"
#include "savefile/Messages.h"
#include "savefile/SkillTables.h"

namespace karvel {
namespace {

using V = ItemValue;
using F = ItemField;

// One row per item field a ref can name. TypeOrAttribute has two rows because the same bytes hold
// a code for some objects and a list item for others; ItemShowsField tells which reading applies.
// Refs point at these rows and Related compares their addresses, so a copied row would not be
// recognised as the same field. "object" stands first so that a walk in this order sets the object
// before the fields that depend on it, as CopyStored needs.
constexpr ItemFieldDef kItemFields[] = {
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

// "elapsed_time" -> "elapsed time".
std::string Words(std::string_view name) {
  std::string words(name);
  std::replace(words.begin(), words.end(), '_', ' ');
  return words;
}

// Both ends are part of the range: a list of 12 items gives "out of range (0 to 11)".
std::string OutOfRange(int64_t min, int64_t max) {
  return "out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
}

// A template so that a const file yields a pointer to a const table and a mutable file one that
// can be written through. A block field has no table and gets null, so callers that dereference
// the result deal with RefKind::Field first.
template <typename File>
auto* TableFor(File& save, RefKind kind) {
  switch (kind) {
    case RefKind::Skill:
      return &save.TableOf(TableId::Skills);
    case RefKind::WeaponSkill:
      return &save.TableOf(TableId::WeaponSkills);
    case RefKind::SpellKnowledge:
    case RefKind::SpellEffectivity:
      return &save.TableOf(TableId::Spells);
    case RefKind::Item:
      return &save.TableOf(TableId::Equipment);
    case RefKind::Field:
      break;
  }
  // The cast gives null the type of the other returns; a deduced return type needs them to agree.
  return static_cast<decltype(&save.TableOf(TableId::Skills))>(nullptr);
}

// Items are numbered from 1, records from 0: item 1 is the record at byte 0, item 3 the one at
// byte 304. Nothing comes back for an unloaded table, a number outside 1 to ItemCount, or a record
// the table does not hold whole.
std::optional<ConstItemBytes> ItemOf(const SaveFile& save, int64_t number) {
  if (!save.TableOf(TableId::Equipment).Loaded || number < 1 || number > save.ItemCount())
    return std::nullopt;
  return ItemRecord(save.TableOf(TableId::Equipment).bytes, static_cast<size_t>(number - 1));
}

// The writable form. The span points into the table's own bytes, so what is written to it is in
// the file's image at once, and it must not be kept across anything that replaces or resizes that
// vector.
std::optional<ItemBytes> ItemOf(SaveFile& save, int64_t number) {
  if (!save.TableOf(TableId::Equipment).Loaded || number < 1 || number > save.ItemCount())
    return std::nullopt;
  return ItemRecord(save.TableOf(TableId::Equipment).bytes, static_cast<size_t>(number - 1));
}

// The kind is worked out from the object's text in the object table, not from the number itself.
ItemKind KindOfItem(int32_t objectCode) {
  return ItemKindOf(CodeDisplayText(ObjectTable(), objectCode));
}

// Keeps the stored number beside the index, so that a number outside the list is still told apart
// from another one: with 3 items, 2 gives {2, 2} and 7 gives {-1, 7}.
ListItem ItemOfList(int32_t n, size_t count) {
  return {n >= 0 && static_cast<size_t>(n) < count ? n : -1, n};
}

// Turns a stored element into the value shown. For a bit, `f.element` is a bit number within the
// block's element 0; for the other kinds it is the element's own number.
FieldValue ReadField(const FieldDef& f, const Block& block) {
  const int32_t v = block.Element(f.kind == FieldKind::Bit ? 0 : f.element);
  switch (f.kind) {
    case FieldKind::Number:
      return int64_t{v};
    case FieldKind::List:
      return ListItem{ListItemOf(v, f.items.size()), v};
    case FieldKind::BirthdayMonth:
      // Month and day share one element. `stored` is here the month part alone, not the whole
      // number as it is for a plain list.
      return ItemOfList(SplitBirthday(v).month, f.items.size());
    case FieldKind::BirthdayDay:
      return int64_t{SplitBirthday(v).day};
    case FieldKind::FlagNonZero:
      // The two flag kinds differ for numbers other than 0 and 1: a stored 2 is set here and not
      // set under FlagExactlyOne.
      return v != 0;
    case FieldKind::FlagExactlyOne:
      return v == 1;
    case FieldKind::Bit:
      // With an element of 5, bits 0 and 2 read as set and bit 1 as clear.
      return ((static_cast<uint32_t>(v) >> f.element) & 1u) != 0;
  }
  return int64_t{v};
}

// Reads the record without asking whether the item shows the field; Read and ReadStored settle
// that before they come here.
FieldValue ReadItemField(ConstItemBytes record, const ItemFieldDef& f) {
  switch (f.value) {
    case V::Object:
      return Code{GetItemInt(record, f.field), &ObjectTable()};
    case V::Type:
      // The object code of the same record decides what the number means. Whatever is not a
      // spellbook gets the monster table, and CodeTableOf must make the same choice.
      return Code{GetItemInt(record, f.field),
                  KindOfItem(GetItemInt(record, F::ObjectCode)) == ItemKind::Spellbook
                      ? &SpellbookTable()
                      : &MonsterTable()};
    case V::Name:
      return ReadItemName(record);
    case V::Flag:
      return GetItemFlag(record, f.field);
    case V::BlessingState:
      return ItemOfList(GetItemInt(record, f.field), lists::BlessingStates().size());
    case V::Attribute:
      return ItemOfList(GetItemInt(record, f.field), lists::Attributes().size());
    case V::Number:
    case V::ModifierOrReadTimes:
      break;
  }
  return int64_t{GetItemInt(record, f.field)};
}

// The table is taken by value so that spreading it works on a copy: a read leaves the file's own
// table in the form it has.
int SkillValueIn(std::vector<uint8_t> table, int k) {
  // Spreading a spread table moves nothing, so a copy shows what the page
  // shows in either form.
  SpreadSkillsTable(table);
  return SkillValueOf(table, k);
}

// Whether `given` names the value shown: a list item by its index, or by the
// stored number when neither names an item.
bool SameAsShown(const FieldValue& shown, const FieldValue& given) {
  const auto* a = std::get_if<ListItem>(&shown);
  const auto* b = std::get_if<ListItem>(&given);
  // Once either side names an item the indexes decide, so {-1, 7} and {2, 7} differ although the
  // stored number agrees. When neither does, {-1, 7} equals {-1, 7} but not {-1, 9}.
  if (a && b) return a->index >= 0 || b->index >= 0 ? a->index == b->index : a->stored == b->stored;
  // Values of different types compare unequal. A Step therefore never counts as the value shown
  // and goes on to the write.
  return shown == given;
}

// The values a write can change besides its own: the other part of the
// birthday, every field of an item whose object changes.
std::vector<FieldRef> Related(const FieldRef& ref) {
  // The ref itself comes first, so its own change leads the edits that Write reports.
  std::vector<FieldRef> refs{ref};
  // Bits are left out on both sides: their `element` is a bit number and could equal an element
  // number by chance, and setting one bit leaves the others alone.
  if (ref.kind == RefKind::Field && ref.field->kind != FieldKind::Bit) {
    for (const FieldDef& f : Fields()) {
      if (&f != ref.field && f.block == ref.field->block && f.element == ref.field->element &&
          f.kind != FieldKind::Bit)
        refs.push_back(FieldRef::Of(f));
    }
  }
  if (ref.kind == RefKind::Item && ref.itemField->value == V::Object) {
    for (const ItemFieldDef& f : kItemFields)
      if (&f != ref.itemField) refs.push_back(FieldRef::Item(ref.item, f));
  }
  return refs;
}

// The bytes a write may change, to tell whether it changed any.
std::vector<uint8_t> Image(const SaveFile& save, const FieldRef& ref) {
  // A copy of the whole block or table, not just the value's bytes, since a change of object or of
  // a skill reaches further than one field. Write compares two of these, and for a refused skill
  // puts the first one back.
  if (ref.kind == RefKind::Field) return save.BlockOf(ref.field->block).image;
  return TableFor(save, ref.kind)->bytes;
}

// A number for a field of range [min, max]: refused outside it (Keep),
// brought to its nearest end (Normalise) or taken as it is (AsTyped).
bool InRange(const FieldValue& value, int64_t min, int64_t max, WritePolicy policy, int32_t& out,
             std::string& why) {
  const auto* n = std::get_if<int64_t>(&value);
  // No conversion is tried: a flag, a list item or a Step is refused here. Steps are handled by
  // WriteField before it calls this.
  if (!n) {
    why = "not a number";
    return false;
  }
  if (policy == WritePolicy::Keep && (*n < min || *n > max)) {
    why = OutOfRange(min, max);
    return false;
  }
  // The value still has to fit the 32 bits it is stored in, so the clamp below stays in force with
  // wider ends: 3000000000 becomes 2147483647, while 250 in a field of 0 to 100 stays 250.
  // Normalise would store 100 there.
  if (policy == WritePolicy::AsTyped) {
    min = INT32_MIN;
    max = INT32_MAX;
  }
  out = static_cast<int32_t>(std::clamp(*n, min, max));
  return true;
}

// A list item; false with `why` when it is none. `skip` is set where the
// window keeps the stored value: a list left without a chosen item.
bool ChosenItem(const FieldValue& value, size_t count, WritePolicy policy, int32_t& out, bool& skip,
                std::string& why) {
  const auto* item = std::get_if<ListItem>(&value);
  if (!item) {
    why = "not an item of a list";
    return false;
  }
  // An index in the list is taken under every policy. One past its end is refused under every
  // policy too: with 3 items, index 3 gives "out of range (0 to 2)".
  if (item->index >= 0 && static_cast<size_t>(item->index) < count) {
    out = item->index;
    return true;
  }
  // `out` is not set on this path although the result is true, so callers must look at `skip`
  // before they store anything. Under Keep the same negative index is refused.
  if (policy != WritePolicy::Keep && item->index < 0) {
    skip = true;
    return true;
  }
  why = OutOfRange(0, static_cast<int64_t>(count) - 1);
  return false;
}

// Takes a bool and nothing else; the number 1 is refused with "not a flag".
bool FlagOf(const FieldValue& value, bool& out, std::string& why) {
  const auto* b = std::get_if<bool>(&value);
  if (!b) {
    why = "not a flag";
    return false;
  }
  out = *b;
  return true;
}

// Each case checks the value before it touches the block, so a refusal leaves the block as it was.
// Write relies on this, as it restores nothing for block fields.
bool WriteField(SaveFile& save, const FieldDef& f, const FieldValue& value, WritePolicy policy,
                std::string& why) {
  Block& block = save.BlockOf(f.block);
  int32_t n = 0;
  bool flag = false;
  bool skip = false;
  switch (f.kind) {
    case FieldKind::Number:
      if (const auto* step = std::get_if<Step>(&value)) {
        const int32_t stored = block.Element(f.element);
        // The stored value is tested against the end the step moves towards, so a value outside
        // the range can still be stepped back: with a maximum of 10, a stored 15 stays on a step
        // of +1 and becomes 14 on -1. A step that goes nowhere is accepted all the same. The
        // policy plays no part.
        if (step->by < 0 ? stored > f.min : stored < f.max)
          block.SetElement(f.element, stored + step->by);
        return true;
      }
      if (!InRange(value, f.min, f.max, policy, n, why)) return false;
      block.SetElement(f.element, n);
      return true;
    case FieldKind::List:
      if (!ChosenItem(value, f.items.size(), policy, n, skip, why)) return false;
      // With nothing chosen the write is accepted and the stored number stays, even one that names
      // no item.
      if (!skip) block.SetElement(f.element, n);
      return true;
    case FieldKind::BirthdayMonth: {
      // The element holds month and day together, so the day has to be read back and joined with
      // the new month; storing the month alone would lose it.
      if (!ChosenItem(value, f.items.size(), policy, n, skip, why)) return false;
      // The day the window shows: a negative value has a day part below 1,
      // which the window shows as day 1.
      const int32_t day = std::max(SplitBirthday(block.Element(f.element)).day, 1);
      if (!skip) block.SetElement(f.element, JoinBirthday(n, day));
      return true;
    }
    case FieldKind::BirthdayDay: {
      if (!InRange(value, f.min, f.max, policy, n, why)) return false;
      // A day is only kept together with a month of the list: a stored
      // birthday whose month part is none (as the window shows it: no month
      // chosen) has no place for the day.
      const int32_t month = SplitBirthday(block.Element(f.element)).month;
      if (month < 0 || month >= static_cast<int32_t>(lists::Months().size())) {
        why = "the stored birthday month (" + std::to_string(month) +
              ") is no month of the list; set background.birthday_month first";
        return false;
      }
      block.SetElement(f.element, JoinBirthday(month, n));
      return true;
    }
    case FieldKind::FlagNonZero:
    case FieldKind::FlagExactlyOne:
      if (!FlagOf(value, flag, why)) return false;
      // Reached only when the flag shown really changes: a FlagNonZero element holding 2 that is
      // set to true matches what is shown, so Write returns earlier and the 2 stays.
      block.SetElement(f.element, SaveFile::FlagElement(flag));
      return true;
    case FieldKind::Bit: {
      if (!FlagOf(value, flag, why)) return false;
      auto bits = static_cast<uint32_t>(block.Element(0));
      // Unsigned, so that bit 31 can be shifted to like the others. From a stored 5, setting bit 1
      // gives 7 and clearing bit 2 gives 1.
      const uint32_t mask = uint32_t{1} << f.element;
      // The bits no box shows stay as the file has them.
      bits = flag ? bits | mask : bits & ~mask;
      block.SetElement(0, static_cast<int32_t>(bits));
      return true;
    }
  }
  return false;
}

// Writes straight into the record. As in WriteField, a value is checked before anything is stored,
// so a refused write has changed no byte.
bool WriteItem(SaveFile& save, const FieldRef& ref, const FieldValue& value, WritePolicy policy,
               std::string& why) {
  // Dereferenced without a check: Write has already asked Unavailable, which gives a reason for an
  // item that is not there.
  const ItemBytes record = *ItemOf(save, ref.item);
  const ItemFieldDef& f = *ref.itemField;
  int32_t n = 0;
  bool flag = false;
  bool skip = false;
  switch (f.value) {
    case V::Object:
    case V::Type: {
      const auto* code = std::get_if<Code>(&value);
      if (!code) {
        why = "not a code";
        return false;
      }
      // Choosing the object the item has already changes nothing.
      if (f.value == V::Type) {
        // The code is stored as given under every policy; it is not looked up in the spell or
        // monster table.
        SetItemInt(record, f.field, code->value);
      } else if (code->value != GetItemInt(record, f.field)) {
        // A new object resets the other fields of the record as well, which is why Related lists
        // them all and why an object must be set before the fields meant to go with it.
        ResetItemDefaults(record, code->value);
      }
      return true;
    }
    case V::Name: {
      const auto* name = std::get_if<std::string>(&value);
      if (!name) {
        why = "not a text";
        return false;
      }
      // The policies other than Keep let a long name through, and StoreItemName cuts it: of 33
      // characters the last is dropped.
      if (policy == WritePolicy::Keep && name->size() > ItemNameSize) {
        why = "longer than " + std::to_string(ItemNameSize) + " characters";
        return false;
      }
      StoreItemName(record, *name);
      return true;
    }
    case V::Flag:
      if (!FlagOf(value, flag, why)) return false;
      SetItemFlag(record, f.field, flag);
      return true;
    case V::BlessingState:
    case V::Attribute: {
      const size_t count =
          f.value == V::Attribute ? lists::Attributes().size() : lists::BlessingStates().size();
      if (!ChosenItem(value, count, policy, n, skip, why)) return false;
      if (!skip) SetItemInt(record, f.field, n);
      return true;
    }
    case V::Number:
      if (!InRange(value, f.min, f.max, policy, n, why)) return false;
      SetItemInt(record, f.field, n);
      return true;
    case V::ModifierOrReadTimes: {
      // The lower end depends on the object the item has now and replaces the one in the field's
      // row; the upper end still comes from the row.
      const int32_t min = ItemFieldsShown(GetItemInt(record, F::ObjectCode)).modifierOrReadTimesMin;
      if (!InRange(value, min, f.max, policy, n, why)) return false;
      SetItemInt(record, f.field, n);
      return true;
    }
  }
  return false;
}

// For a skill the table must already be in its spread form; Write spreads it before this call and
// packs it afterwards. The other tables are written as they are.
bool WriteTableEntry(SaveFile& save, const FieldRef& ref, const FieldValue& value,
                     WritePolicy policy, std::string& why) {
  std::vector<uint8_t>& table = TableFor(save, ref.kind)->bytes;
  // The upper end by kind; the lower end is 0 for all of them. Both spell values share one
  // maximum.
  const int64_t max = ref.kind == RefKind::Skill         ? MaxSkillValue
                      : ref.kind == RefKind::WeaponSkill ? MaxWeaponSkillLevel
                                                         : MaxSpellValue;
  int32_t n = 0;
  if (!InRange(value, 0, max, policy, n, why)) return false;
  switch (ref.kind) {
    case RefKind::Skill:
      // The one write here that can fail after its value has passed the range check: a skill the
      // character does not have yet needs a free slot.
      if (!SetSkillValue(table, ref.index, n)) {
        why = messages::NoFreeSkillSlot();
        return false;
      }
      return true;
    case RefKind::WeaponSkill:
      SetWeaponSkillLevel(table, ref.index, n);
      return true;
    case RefKind::SpellKnowledge:
      SetSpellKnowledge(table, ref.index, n);
      return true;
    case RefKind::SpellEffectivity:
      SetSpellEffectivity(table, ref.index, static_cast<int16_t>(n));
      return true;
    default:
      return false;
  }
}

}  // namespace

std::span<const ItemFieldDef> ItemFieldDefs() {
  return kItemFields;
}

// The match is exact, underscores included. The pointer leads into the static table, so it stays
// valid and can be compared with other refs' fields; null means no such name.
const ItemFieldDef* FindItemField(std::string_view name) {
  for (const ItemFieldDef& f : kItemFields)
    if (f.name == name) return &f;
  return nullptr;
}

// Name, type, attribute and modifier depend on the object; so does the charge below. Whatever is
// not singled out here belongs to every item.
bool ItemShowsField(int32_t objectCode, const ItemFieldDef& f) {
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
  // Charge is a plain Number like the bonuses, so it can only be told apart by its field, after
  // the switch on the value kind.
  if (f.field == F::Charge) return shown.charge;
  return true;
}

// Spell refs carry this code, which is also the entry's index in the spells table, and not the
// position in the list. The position must be below the list's size; it is not checked.
int SpellCodeAt(size_t position) {
  return HexToInt(lists::Spells()[position].code);
}

// The order every listing of changes follows: block fields, skills, weapon skills, the two values
// of each spell side by side, then the items from 1 to `items`. Refs are made whether or not the
// file can supply the value; Read answers with nothing for those it cannot. A count of 0 gives no
// item refs.
std::vector<FieldRef> AllFieldRefs(int32_t items) {
  std::vector<FieldRef> refs;
  // Going through the layouts outside and the fields inside groups the fields by block, in layout
  // order, whatever order Fields() has them in.
  for (const BlockLayout& layout : BlockLayouts()) {
    for (const FieldDef& f : Fields())
      if (f.block == layout.id) refs.push_back(FieldRef::Of(f));
  }
  for (int k = 0; k < SkillCount; ++k) refs.push_back(FieldRef::Skill(k));
  for (int w = 0; w < WeaponSkillCount; ++w) refs.push_back(FieldRef::WeaponSkill(w));
  for (size_t i = 0; i < lists::Spells().size(); ++i) {
    refs.push_back(FieldRef::Knowledge(SpellCodeAt(i)));
    refs.push_back(FieldRef::Effectivity(SpellCodeAt(i)));
  }
  for (int32_t n = 1; n <= items; ++n) {
    for (const ItemFieldDef& f : kItemFields) refs.push_back(FieldRef::Item(n, f));
  }
  return refs;
}

// Skills, weapon skills, spells and the item fields other than blessing state and attribute have
// no list and give an empty span.
std::span<const std::string_view> ListOf(const FieldRef& ref) {
  if (ref.kind == RefKind::Field) return ref.field->items;
  if (ref.kind != RefKind::Item) return {};
  if (ref.itemField->value == V::BlessingState) return lists::BlessingStates();
  if (ref.itemField->value == V::Attribute) return lists::Attributes();
  return {};
}

// The file is needed because the table for a type depends on the item's present object; after a
// change of object the answer can differ. Null stands for a ref that holds no code, or an item the
// file does not have.
const CodeTable* CodeTableOf(const SaveFile& save, const FieldRef& ref) {
  if (ref.kind != RefKind::Item) return nullptr;
  if (ref.itemField->value == V::Object) return &ObjectTable();
  if (ref.itemField->value != V::Type) return nullptr;
  const auto record = ItemOf(save, ref.item);
  if (!record) return nullptr;
  const ItemKind kind = KindOfItem(GetItemInt(*record, F::ObjectCode));
  return kind == ItemKind::Spellbook ? &SpellbookTable() : &MonsterTable();
}

namespace {

// Whether Unavailable has nothing to say, without its words.
bool Readable(const SaveFile& save, const FieldRef& ref) {
  // Must test the same conditions as Unavailable. Were this to say no where Unavailable finds no
  // cause, an item ref would fall through to its last sentence and blame the item's kind.
  switch (ref.kind) {
    case RefKind::Field:
      return save.BlockOf(ref.field->block).Loaded;
    case RefKind::Skill:
    case RefKind::WeaponSkill:
    case RefKind::SpellKnowledge:
    case RefKind::SpellEffectivity:
      return TableFor(save, ref.kind)->Loaded;
    case RefKind::Item:
      break;
  }
  if (!save.TableOf(TableId::Equipment).Loaded || ref.item < 1 || ref.item > save.ItemCount())
    return false;
  const auto record = ItemOf(save, ref.item);
  return record && ItemShowsField(GetItemInt(*record, F::ObjectCode), *ref.itemField);
}

}  // namespace

// An empty text means the value can be read, and Write takes it as leave to go on. Otherwise the
// first condition that fails gives the reason; the loaded table is asked about before the item
// number, since the count means nothing without the table.
std::string Unavailable(const SaveFile& save, const FieldRef& ref) {
  if (Readable(save, ref)) return {};
  switch (ref.kind) {
    case RefKind::Field:
      return "the " + Words(LayoutOf(ref.field->block).key) +
             " block was not loaded from this file";
    case RefKind::Skill:
    case RefKind::WeaponSkill:
    case RefKind::SpellKnowledge:
    case RefKind::SpellEffectivity: {
      const char* table = ref.kind == RefKind::Skill         ? "skills"
                          : ref.kind == RefKind::WeaponSkill ? "weapon-skills"
                                                             : "spells";
      return std::string("the ") + table + " table was not loaded from this file";
    }
    case RefKind::Item:
      break;
  }
  if (!save.TableOf(TableId::Equipment).Loaded)
    return "the equipment table was not loaded from this file";
  if (ref.item < 1 || ref.item > save.ItemCount()) {
    return "no item " + std::to_string(ref.item) + " (this file has items 1 to " +
           std::to_string(save.ItemCount()) + ")";
  }
  const auto record = ItemOf(save, ref.item);
  if (!record) return "no item " + std::to_string(ref.item);
  const int32_t objectCode = GetItemInt(*record, F::ObjectCode);
  const std::string_view object = CodeDisplayText(ObjectTable(), objectCode);
  // An object without a text of its own is named by its code, as "object #" and the number. The
  // field's name is spoken as words: "has no modifier or read times".
  return "item " + std::to_string(ref.item) + " (" +
         (object.empty() ? "object #" + CodeText(objectCode, 3) : std::string(object)) + ", " +
         std::string(ItemKindName(ItemKindOf(object))) + ") has no " + Words(ref.itemField->name);
}

// Readable comes first because the reads below take the table, and the item's record, for granted.
std::optional<FieldValue> Read(const SaveFile& save, const FieldRef& ref) {
  if (!Readable(save, ref)) return std::nullopt;
  switch (ref.kind) {
    case RefKind::Field:
      return ReadField(*ref.field, save.BlockOf(ref.field->block));
    case RefKind::Skill:
      return int64_t{SkillValueIn(save.TableOf(TableId::Skills).bytes, ref.index)};
    case RefKind::WeaponSkill:
      return int64_t{WeaponSkillLevel(save.TableOf(TableId::WeaponSkills).bytes, ref.index)};
    case RefKind::SpellKnowledge:
      return int64_t{SpellKnowledge(save.TableOf(TableId::Spells).bytes, ref.index)};
    case RefKind::SpellEffectivity:
      return int64_t{SpellEffectivity(save.TableOf(TableId::Spells).bytes, ref.index)};
    case RefKind::Item:
      return ReadItemField(*ItemOf(save, ref.item), *ref.itemField);
  }
  return std::nullopt;
}

// Differs from Read for items alone: it also returns what lies in a field the object does not
// show, such as the charge of something that is no wand. Type and attribute stay hidden in that
// case, because they are two readings of the same bytes and the object is what tells them apart.
std::optional<FieldValue> ReadStored(const SaveFile& save, const FieldRef& ref) {
  if (ref.kind != RefKind::Item) return Read(save, ref);
  const auto record = ItemOf(save, ref.item);
  if (!record) return std::nullopt;
  const ItemFieldDef& f = *ref.itemField;
  if ((f.value == V::Type || f.value == V::Attribute) &&
      !ItemShowsField(GetItemInt(*record, F::ObjectCode), f))
    return std::nullopt;
  return ReadItemField(*record, f);
}

// Offsets are those in the file, not in the table or block. A value that Read cannot give has no
// bytes here either.
std::vector<ByteSpan> FieldBytes(const SaveFile& save, const FieldRef& ref) {
  if (!Read(save, ref)) return {};
  const auto inTable = [&](int64_t at, int64_t size) {
    return std::vector<ByteSpan>{{TableFor(save, ref.kind)->offset + at, size}};
  };
  switch (ref.kind) {
    case RefKind::Field: {
      const FieldDef& f = *ref.field;
      const bool bit = f.kind == FieldKind::Bit;
      // The place inside the block's image. Bit 13 lies in byte 1, and element 3 starts at byte
      // 12.
      int64_t place = bit ? f.element / 8 : 4 * int64_t{f.element};
      const int64_t size = bit ? 1 : 4;
      // The image is the block's pieces laid end to end, so each piece passed takes its size off
      // the place. With pieces of 8 and 12 bytes, place 12 is byte 4 of the second piece.
      for (const Piece& p : LayoutOf(f.block).pieces) {
        if (place < p.size) return {{p.offset + place, size}};
        place -= p.size;
      }
      return {};
    }
    case RefKind::Skill: {
      std::vector<ByteSpan> spans;
      const Table& table = save.TableOf(TableId::Skills);
      // The table is searched in the form it is stored in, where an entry's slot says nothing
      // about its skill, so the number inside the entry is matched. The span covers the whole
      // entry, and a skill the character does not have gives no span although Read shows 0 for it.
      for (int s = 0; s < SkillCount; ++s) {
        // The size is tested first so that the later tests do not look into an entry that is cut
        // short.
        const auto entry = SkillSlot(table.bytes, s);
        if (entry.size() == SkillEntrySize && SkillPresent(entry) &&
            entry[SkillNumberAt] == ref.index)
          spans.push_back({table.offset + int64_t{s} * SkillEntrySize, SkillEntrySize});
      }
      return spans;
    }
    case RefKind::WeaponSkill:
      return inTable(int64_t{ref.index} * WeaponSkillEntrySize + WeaponSkillLevelAt, 4);
    case RefKind::SpellKnowledge:
      return inTable(int64_t{ref.index} * SpellEntrySize + SpellKnowledgeAt, 4);
    case RefKind::SpellEffectivity:
      return inTable(int64_t{ref.index} * SpellEntrySize + SpellEffectivityAt, 2);
    case RefKind::Item:
      break;
  }
  const ItemFieldInfo& info = ItemFieldInfoOf(ref.itemField->field);
  // Item 2's charge starts at 152 + 104 = 256 bytes into the table.
  return inTable((ref.item - 1) * EquipmentItemSize + static_cast<int64_t>(info.offset),
                 static_cast<int64_t>(info.width));
}

// One mark per byte of a file of `size` bytes, set where a loaded block or table lies.
std::vector<bool> LoadedBytes(const SaveFile& save, size_t size) {
  std::vector<bool> inside(size, false);
  auto mark = [&](int64_t offset, int64_t n) {
    if (offset < 0) return;
    // Cut at the file's end so that no mark lands outside the vector: with 100 bytes, 20 bytes
    // from offset 90 mark 90 to 99.
    const int64_t end = std::min<int64_t>(offset + n, static_cast<int64_t>(size));
    for (int64_t i = offset; i < end; ++i) inside[static_cast<size_t>(i)] = true;
  };
  for (const BlockLayout& layout : BlockLayouts()) {
    if (!save.BlockOf(layout.id).Loaded) continue;
    for (const Piece& p : layout.pieces) mark(p.offset, p.size);
  }
  for (int t = 0; t < TableCount; ++t) {
    const auto id = static_cast<TableId>(t);
    if (save.TableOf(id).Loaded) mark(save.TableOf(id).offset, save.TableSize(id));
  }
  return inside;
}

// Spreads one copy and reads every skill from it, where a Read per skill would copy and spread the
// table each time. The result is indexed by skill number and is empty when the table was not
// loaded.
std::vector<int> SkillValues(const SaveFile& save) {
  if (!save.TableOf(TableId::Skills).Loaded) return {};
  std::vector<uint8_t> spread = save.TableOf(TableId::Skills).bytes;
  SpreadSkillsTable(spread);
  std::vector<int> values;
  for (int k = 0; k < SkillCount; ++k) values.push_back(SkillValueOf(spread, k));
  return values;
}

// Tells a skill the character has without a stored value from one not had at all; both show as 0.
// HasSkill is asked first, and the spread form puts skill k in slot k, so the entry can be looked
// up directly.
std::vector<bool> SkillsWithoutValue(const SaveFile& save) {
  if (!save.TableOf(TableId::Skills).Loaded) return {};
  std::vector<uint8_t> spread = save.TableOf(TableId::Skills).bytes;
  SpreadSkillsTable(spread);
  std::vector<bool> none(SkillCount);
  for (int k = 0; k < SkillCount; ++k)
    none[static_cast<size_t>(k)] =
        HasSkill(spread, k) && SkillSlot(spread, k)[SkillValueAt] == NoSkillValue;
  return none;
}

// The bounds test also covers an unloaded table, for which the vector is empty. The whole list is
// built for one answer, so a caller with many skills does better with SkillsWithoutValue.
bool SkillWithoutValue(const SaveFile& save, int k) {
  const std::vector<bool> none = SkillsWithoutValue(save);
  return k >= 0 && static_cast<size_t>(k) < none.size() && none[static_cast<size_t>(k)];
}

namespace {

// The skill `k` of `to` as `from` has it: had or not, the stored value and
// its mark. The table changes only when the entry does.
bool CopySkill(SaveFile& to, const SaveFile& from, int k, bool& changed, std::string& why) {
  // Both tables are spread as copies so that skill k sits in slot k on either side. The target's
  // own bytes are replaced at the very end, so a failure on the way leaves them alone.
  std::vector<uint8_t> source = from.TableOf(TableId::Skills).bytes;
  SpreadSkillsTable(source);
  std::vector<uint8_t>& stored = to.TableOf(TableId::Skills).bytes;
  std::vector<uint8_t> spread = stored;
  SpreadSkillsTable(spread);
  if (!HasSkill(source, k)) {
    changed = HasSkill(spread, k);
    // A value of 0 takes the entry out.
    if (changed) SetSkillValue(spread, k, 0);
  } else {
    const auto entry = SkillSlot(source, k);
    const size_t at = static_cast<size_t>(k) * SkillEntrySize;
    changed = !HasSkill(spread, k) || spread[at + SkillValueAt] != entry[SkillValueAt] ||
              spread[at + SkillMarkAt] != entry[SkillMarkAt];
    // The 1 is a placeholder that makes SetSkillValue create the entry; the source's bytes
    // overwrite it just below.
    if (changed && !HasSkill(spread, k) && !SetSkillValue(spread, k, 1)) {
      changed = false;
      why = messages::NoFreeSkillSlot();
      return false;
    }
    // Copied as raw bytes, so a skill had without a value keeps that state, which a write of the
    // shown 0 would turn into removal.
    spread[at + SkillValueAt] = entry[SkillValueAt];
    spread[at + SkillMarkAt] = entry[SkillMarkAt];
  }
  // Leaving before the pack keeps the stored table byte for byte as it was when the skill already
  // agrees.
  if (!changed) return true;
  PackSkillsTable(spread);
  stored = std::move(spread);
  return true;
}

// Copies `size` bytes at `at` of one table into the other; whether any changed.
bool CopyBytes(std::vector<uint8_t>& to, const std::vector<uint8_t>& from, size_t at, size_t size) {
  // Both sizes are checked, since the tables come from two files. A range outside either table
  // copies nothing and reports no change, the same answer as for equal bytes.
  if (at + size > to.size() || at + size > from.size()) return false;
  const auto begin = from.begin() + static_cast<std::ptrdiff_t>(at);
  const auto end = begin + static_cast<std::ptrdiff_t>(size);
  const auto target = to.begin() + static_cast<std::ptrdiff_t>(at);
  if (std::equal(begin, end, target)) return false;
  std::copy(begin, end, target);
  return true;
}

}  // namespace

bool CopyStored(SaveFile& to, const SaveFile& from, const FieldRef& ref, bool& changed,
                std::string& why) {
  changed = false;
  // Both files must be able to supply the value, the source being asked first. For an item only
  // the table and the number count here; a field its object does not show is no error and is
  // passed over further down.
  for (const SaveFile* file : {&from, static_cast<const SaveFile*>(&to)}) {
    if (ref.kind == RefKind::Item) {
      if (!file->TableOf(TableId::Equipment).Loaded || ref.item < 1 ||
          ref.item > file->ItemCount()) {
        why = Unavailable(*file, ref);
        return false;
      }
    } else if (!Readable(*file, ref)) {
      why = Unavailable(*file, ref);
      return false;
    }
  }
  switch (ref.kind) {
    case RefKind::Field: {
      // A bit is copied with the whole of element 0, so the block's other bits come along with it.
      const int element = ref.field->kind == FieldKind::Bit ? 0 : ref.field->element;
      Block& block = to.BlockOf(ref.field->block);
      const int32_t value = from.BlockOf(ref.field->block).Element(element);
      changed = block.Element(element) != value;
      block.SetElement(element, value);
      return true;
    }
    case RefKind::Skill:
      return CopySkill(to, from, ref.index, changed, why);
    case RefKind::WeaponSkill:
      // Copies the stored bytes and not the value read from them, so a level outside the editor's
      // range arrives unchanged.
      changed = CopyBytes(
          to.TableOf(TableId::WeaponSkills).bytes, from.TableOf(TableId::WeaponSkills).bytes,
          static_cast<size_t>(ref.index) * WeaponSkillEntrySize + WeaponSkillLevelAt, 4);
      return true;
    case RefKind::SpellKnowledge:
    case RefKind::SpellEffectivity: {
      const bool knowledge = ref.kind == RefKind::SpellKnowledge;
      changed = CopyBytes(to.TableOf(TableId::Spells).bytes, from.TableOf(TableId::Spells).bytes,
                          static_cast<size_t>(ref.index) * SpellEntrySize +
                              (knowledge ? SpellKnowledgeAt : SpellEffectivityAt),
                          knowledge ? 4 : 2);
      return true;
    }
    case RefKind::Item:
      break;
  }
  const ItemBytes target = *ItemOf(to, ref.item);
  const ConstItemBytes source = *ItemOf(from, ref.item);
  const ItemFieldDef& f = *ref.itemField;
  // The other fields are copied only once both items have the same object, so the object's ref has
  // to come before them; AllFieldRefs yields them in that order.
  const int32_t object = GetItemInt(source, F::ObjectCode);
  if (f.value == V::Object) {
    changed = GetItemInt(target, F::ObjectCode) != object;
    // A differing object resets the target's fields instead of copying the source's; those follow
    // through their own refs. An equal one leaves the record untouched.
    if (changed) ResetItemDefaults(target, object);
    return true;
  }
  // A field the item's kind has not stays as the object left it.
  if (!ItemShowsField(object, f) || GetItemInt(target, F::ObjectCode) != object) return true;
  const ItemFieldInfo& info = ItemFieldInfoOf(f.field);
  const size_t at = static_cast<size_t>(ref.item - 1) * EquipmentItemSize + info.offset;
  changed = CopyBytes(to.TableOf(TableId::Equipment).bytes, from.TableOf(TableId::Equipment).bytes,
                      at, info.width);
  return true;
}

namespace {

// Why a write stores nothing before it looks at the value: the value cannot
// be had, or the value given is the one shown (whatever the policy: a field
// left as it was, a weapon skill set to the level it has, an object chosen
// again, stores nothing). Empty (and `same` false) otherwise.
std::string StoresNothing(const SaveFile& save, const FieldRef& ref, const FieldValue& value,
                          bool& same) {
  // The order matters: Read returns nothing when there is a reason, and dereferencing it is
  // allowed only after `why` has turned out empty.
  std::string why = Unavailable(save, ref);
  same = why.empty() && SameAsShown(*Read(save, ref), value);
  // A skill shows 0 also while the character has it with no value stored
  // (255): 0 still removes that entry.
  if (same && ref.kind == RefKind::Skill && value == FieldValue{int64_t{0}}) {
    std::vector<uint8_t> spread = save.TableOf(TableId::Skills).bytes;
    SpreadSkillsTable(spread);
    same = !HasSkill(spread, ref.index);
  }
  return why;
}

}  // namespace

// Values and bytes are recorded before the write and compared after it, so the result tells what
// really happened and not what was asked for. A refusal carries its reason in `why`; a value that
// is already shown is accepted with no change and no edits.
WriteResult Write(SaveFile& save, const FieldRef& ref, const FieldValue& value,
                  WritePolicy policy) {
  WriteResult r;
  bool same = false;
  r.why = StoresNothing(save, ref, value, same);
  if (!r.why.empty()) return r;
  if (same) {
    r.accepted = true;
    return r;
  }
  const std::vector<FieldRef> related = Related(ref);
  std::vector<std::optional<FieldValue>> before;
  for (const FieldRef& x : related) before.push_back(Read(save, x));
  // A skill is set in the spread form and the table packed again at once:
  // memory holds the table in the form the file keeps, so that every reading
  // of it (undo, a save, the journal) sees the file's form. A refused write
  // leaves the table as it was.
  std::vector<uint8_t> image = Image(save, ref);
  if (ref.kind == RefKind::Skill) SpreadSkillsTable(save.TableOf(TableId::Skills).bytes);

  switch (ref.kind) {
    case RefKind::Field:
      r.accepted = WriteField(save, *ref.field, value, policy, r.why);
      break;
    case RefKind::Item:
      r.accepted = WriteItem(save, ref, value, policy, r.why);
      break;
    default:
      r.accepted = WriteTableEntry(save, ref, value, policy, r.why);
      break;
  }
  if (!r.accepted) {
    // Only a skill needs putting back, because its table was spread before the value was checked.
    // The other writes refuse before they store anything.
    if (ref.kind == RefKind::Skill) save.TableOf(TableId::Skills).bytes = std::move(image);
    return r;
  }
  // Has to come before the comparison below: a table still spread could differ from the earlier
  // image without any change of a skill.
  if (ref.kind == RefKind::Skill) PackSkillsTable(save.TableOf(TableId::Skills).bytes);
  r.why.clear();
  // Bytes and values are compared separately and need not agree. Removing a skill that was had
  // without a value changes bytes while the shown value is 0 before and after, so `changed` is
  // true and `edits` is empty.
  r.changed = Image(save, ref) != image;
  for (size_t i = 0; i < related.size(); ++i) {
    std::optional<FieldValue> now = Read(save, related[i]);
    // Either side may be empty: when a new object shows a field the old one did not, the edit goes
    // from nothing to a value.
    if (now != before[i]) r.edits.push_back({related[i], before[i], std::move(now)});
  }
  return r;
}

// The result runs parallel to `refs`, with an empty entry for a value that cannot be read, so that
// ValueDifferences can pair by position.
std::vector<std::optional<FieldValue>> ReadAll(const SaveFile& save,
                                               const std::vector<FieldRef>& refs) {
  std::vector<std::optional<FieldValue>> values;
  values.reserve(refs.size());
  for (const FieldRef& ref : refs) values.push_back(Read(save, ref));
  return values;
}

// Both value lists must come from the same `refs`. Entries beyond the shortest of the three are
// ignored, and a value present on one side alone counts as a difference.
std::vector<Edit> ValueDifferences(const std::vector<FieldRef>& refs,
                                   const std::vector<std::optional<FieldValue>>& then,
                                   const std::vector<std::optional<FieldValue>>& now) {
  std::vector<Edit> changes;
  for (size_t i = 0; i < refs.size() && i < then.size() && i < now.size(); ++i)
    if (then[i] != now[i]) changes.push_back({refs[i], then[i], now[i]});
  return changes;
}

std::vector<Edit> ValueDifferences(const SaveFile& then, const SaveFile& now) {
  // The larger item count is used so that items only one file has are compared too: with 3 items
  // then and 5 now, items 4 and 5 appear as changes from nothing to their values.
  const std::vector<FieldRef> refs = AllFieldRefs(std::max(then.ItemCount(), now.ItemCount()));
  return ValueDifferences(refs, ReadAll(then, refs), ReadAll(now, refs));
}

}  // namespace karvel
