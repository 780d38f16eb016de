// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/EquipmentItem.h"

#include <algorithm>
#include <array>

#include "savefile/Bytes.h"

namespace karvel {

namespace {

using F = ItemField;
using K = ItemFieldKind;
using R = ItemReset;

// Describes the equipment record in one compile-time table and reads, writes and resets records
// through it or through the enum's own values. ItemRecord cuts a fixed-size view out of the
// caller's table, and the get and set functions work straight on those bytes, finding a field by
// using its enum value as the offset. The field table itself is walked for lookup and for the
// reset that follows a change of object. ItemFieldsShown answers separately which of the optional
// fields apply, first turning an object code into a layout and keeping the last answer for each
// thread.
constexpr ItemFieldInfo Field(F field, std::string_view name, size_t width, K kind, R reset,
                              int32_t resetValue = 0) {
  return {field, name, ItemFieldOffset(field), width, kind, reset, resetValue};
}

constexpr std::array kFields = {
    Field(F::ObjectCode, "ObjectCode", 4, K::Number, R::ChosenCode),
    Field(F::Identified, "Identified", 4, K::Flag, R::Value, 1),
    Field(F::BlessingStateKnown, "BlessingStateKnown", 4, K::Flag, R::Value, 1),
    Field(F::Cooked, "Cooked", 4, K::Flag, R::Value, 0),
    Field(F::BlessingState, "BlessingState", 4, K::Number, R::Value, 1),
    Field(F::ItemName, "ItemName", ItemNameSize, K::Name, R::EmptyName),
    Field(F::PVModifier, "PVModifier", 4, K::Number, R::Value, 0),
    Field(F::DVModifier, "DVModifier", 4, K::Number, R::Value, 0),
    Field(F::MeleeHitBonus, "MeleeHitBonus", 4, K::Number, R::Value, 0),
    Field(F::MeleeDamageBonus, "MeleeDamageBonus", 4, K::Number, R::Value, 0),
    Field(F::MeleeAux1, "MeleeAux1", 4, K::Number, R::Value, 10),
    Field(F::MeleeAux2, "MeleeAux2", 4, K::Number, R::Value, 12),
    Field(F::MissileHitBonus, "MissileHitBonus", 4, K::Number, R::Value, 0),
    Field(F::MissileDamageBonus, "MissileDamageBonus", 4, K::Number, R::Value, 0),
    Field(F::MissileAux1, "MissileAux1", 4, K::Number, R::Value, 10),
    Field(F::MissileAux2, "MissileAux2", 4, K::Number, R::Value, 12),
    Field(F::Charge, "Charge", 4, K::Number, R::Value, 0),
    Field(F::TypeOrAttribute, "TypeOrAttribute", 4, K::Number, R::Value, 0),
    Field(F::ModifierOrReadTimes, "ModifierOrReadTimes", 4, K::Number, R::Value, 0),
    Field(F::Instances, "Instances", 4, K::Number, R::Value, 1),
    Field(F::Rusty, "Rusty", 4, K::Flag, R::Value, 0),
    Field(F::Broken, "Broken", 4, K::Flag, R::Value, 0),
    Field(F::Unpaid, "Unpaid", 4, K::Flag, R::Value, 0),
    Field(F::Poisoned, "Poisoned", 4, K::Number, R::Value, 0),
    Field(F::TurnCountCopy, "TurnCountCopy", 4, K::Number, R::Unchanged),
};

// The layout must tile the record in order and stay inside it.
constexpr bool FieldsInOrder() {
  size_t end = 0;
  for (const ItemFieldInfo& f : kFields) {
    // An entry may leave a gap but not overlap the one before: Cooked ends at byte 20 and
    // BlessingState starts at 28, which passes because 28 is not below 20.
    if (f.offset < end || f.offset + f.width > EquipmentItemSize) return false;
    end = f.offset + f.width;
  }
  return true;
}
static_assert(FieldsInOrder());

}  // namespace

std::span<const ItemFieldInfo> ItemFields() {
  return kFields;
}

const ItemFieldInfo& ItemFieldInfoOf(ItemField field) {
  for (const ItemFieldInfo& f : kFields)
    if (f.field == field) return f;
  return kFields.front();  // every ItemField is in the table
}

size_t ItemCountIn(std::span<const uint8_t> table) {
  // The division drops an incomplete tail: 310 bytes hold 2 records, and the last 6 bytes belong
  // to none.
  return table.size() / EquipmentItemSize;
}

std::optional<ItemBytes> ItemRecord(std::span<uint8_t> table, size_t index) {
  // This test has to come first, since subspan and first do not report a range that runs past the
  // buffer.
  if (index >= ItemCountIn(table)) return std::nullopt;
  return table.subspan(index * EquipmentItemSize).first<EquipmentItemSize>();
}

std::optional<ConstItemBytes> ItemRecord(std::span<const uint8_t> table, size_t index) {
  if (index >= ItemCountIn(table)) return std::nullopt;
  return table.subspan(index * EquipmentItemSize).first<EquipmentItemSize>();
}

int32_t GetItemInt(ConstItemBytes record, ItemField field) {
  return GetInt32(record.data() + ItemFieldOffset(field));
}

void SetItemInt(ItemBytes record, ItemField field, int32_t value) {
  PutInt32(record.data() + ItemFieldOffset(field), value);
}

bool GetItemFlag(ConstItemBytes record, ItemField field) {
  const auto bytes = record.subspan(ItemFieldOffset(field), 4);
  return std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b != 0; });
}

void SetItemFlag(ItemBytes record, ItemField field, bool value) {
  SetItemInt(record, field, value ? 1 : 0);
}

std::string ReadItemName(ConstItemBytes record) {
  const auto field = record.subspan<ItemFieldOffset(ItemField::ItemName), ItemNameSize>();
  const auto end = std::find(field.begin(), field.end(), uint8_t{0});
  return std::string(field.begin(), end);
}

void StoreItemName(ItemBytes record, std::string_view name) {
  const auto field = record.subspan<ItemFieldOffset(ItemField::ItemName), ItemNameSize>();
  const size_t length = std::min(name.size(), ItemNameSize);
  for (size_t i = 0; i < length; ++i) field[i] = static_cast<uint8_t>(name[i]);
  // A name of exactly 32 characters fills the field, so there is no byte left for the zero;
  // without the test it would land at index 32, outside the field.
  if (length < ItemNameSize) field[length] = 0;
}

void ResetItemDefaults(ItemBytes record, int32_t objectCode) {
  for (const ItemFieldInfo& f : kFields) {
    switch (f.reset) {
      case ItemReset::Value:
        // SetItemInt writes four bytes whatever the width in the table, so the Value rule suits
        // four-byte fields alone.
        SetItemInt(record, f.field, f.resetValue);
        break;
      case ItemReset::ChosenCode:
        SetItemInt(record, f.field, objectCode);
        break;
      case ItemReset::EmptyName:
        // Clearing one byte is enough for ReadItemName to return an empty name, because it stops
        // at the first zero.
        record[f.offset] = 0;
        break;
      case ItemReset::Unchanged:
        break;
    }
  }
}

ShownItemFields ItemFieldsShown(ItemLayout layout, bool speedItem) {
  using L = ItemLayout;
  const bool wearable = layout == L::WearableLayout;
  const bool modified = wearable || layout == L::RingLayout;
  ShownItemFields shown;
  shown.name = wearable;
  shown.spellbookType = layout == L::SpellbookLayout;
  shown.monsterType = layout == L::MonsterLayout;
  // Attribute and speed exclude each other: a speed ring shows speed and modifier but no
  // attribute, another ring shows attribute and modifier.
  shown.attribute = modified && !speedItem;
  shown.speed = modified && speedItem;
  shown.modifier = modified;
  shown.readTimes = layout == L::SpellbookLayout;
  shown.charge = layout == L::WandLayout;
  // Items that are not spellbooks get ItemModifierMin here, even those that show neither meaning
  // of the field.
  shown.modifierOrReadTimesMin = shown.readTimes ? 0 : ItemModifierMin;
  return shown;
}

ShownItemFields ItemFieldsShown(int32_t objectCode) {
  // An item's fields are asked about one after the other: the last object's
  // answer is kept, so that its text is matched against the kind words once.
  struct Last {
    bool known = false;
    int32_t code = 0;
    ShownItemFields shown;
  };
  // One entry per thread needs no lock. It is not dropped while the thread lives, so it relies on
  // the object table giving the same text for a code throughout.
  thread_local Last last;
  // The known flag is needed because code starts at 0: without it, a first question about code 0
  // would get the empty default answer.
  if (last.known && last.code == objectCode) return last.shown;
  const std::string_view object = CodeDisplayText(ObjectTable(), objectCode);
  last = {true, objectCode, ItemFieldsShown(ItemLayoutOf(ItemKindOf(object)), IsSpeedItem(object))};
  return last.shown;
}

}  // namespace karvel
