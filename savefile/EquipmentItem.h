// SPDX-License-Identifier: GPL-3.0-or-later
// One carried item: a 152-byte record of the equipment table. Record i of the
// table starts at byte 152 * i. Numbers are little-endian signed 32-bit; the
// only other field is the 32-byte name. Bytes 12-15, 20-27, 132-135 and
// 144-151 have no known meaning and are never written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/Codes.h"
#include "savefile/TableSizes.h"

namespace karvel {

inline constexpr size_t ItemNameSize = 32;

// Every field by its offset in the record.
enum class ItemField : uint8_t {
  ObjectCode = 0,
  Identified = 4,
  BlessingStateKnown = 8,
  Cooked = 16,
  BlessingState = 28,
  ItemName = 32,
  PVModifier = 64,
  DVModifier = 68,
  MeleeHitBonus = 72,
  MeleeDamageBonus = 76,
  MeleeAux1 = 80,
  MeleeAux2 = 84,
  MissileHitBonus = 88,
  MissileDamageBonus = 92,
  MissileAux1 = 96,
  MissileAux2 = 100,
  Charge = 104,
  TypeOrAttribute = 108,
  ModifierOrReadTimes = 112,
  Instances = 116,
  Rusty = 120,
  Broken = 124,
  Unpaid = 128,
  Poisoned = 136,
  TurnCountCopy = 140,
};

enum class ItemFieldKind {
  Number,  // signed 32-bit
  Flag,    // set when any of its four bytes is non-zero; written as 0 or 1
  Name,    // 32 single-byte characters, ended by a zero byte when shorter
};

// What ResetItemDefaults leaves in a field when another object is chosen.
enum class ItemReset {
  Value,       // the field's reset value
  ChosenCode,  // the code of the object chosen
  EmptyName,   // first byte 0, the rest unchanged
  Unchanged,
};

struct ItemFieldInfo {
  ItemField field;
  std::string_view name;  // e.g. "PVModifier"
  size_t offset;
  size_t width;
  ItemFieldKind kind;
  ItemReset reset;
  int32_t resetValue;  // for ItemReset::Value
};

// The record layout, in offset order.
std::span<const ItemFieldInfo> ItemFields();
const ItemFieldInfo& ItemFieldInfoOf(ItemField field);

inline constexpr size_t ItemFieldOffset(ItemField field) {
  return static_cast<size_t>(field);
}

using ItemBytes = std::span<uint8_t, static_cast<size_t>(EquipmentItemSize)>;
using ConstItemBytes = std::span<const uint8_t, static_cast<size_t>(EquipmentItemSize)>;

// Number of whole records in an equipment table buffer.
size_t ItemCountIn(std::span<const uint8_t> table);

// Record `index` of the table, or nothing when the table does not hold it whole.
std::optional<ItemBytes> ItemRecord(std::span<uint8_t> table, size_t index);
std::optional<ConstItemBytes> ItemRecord(std::span<const uint8_t> table, size_t index);
inline std::optional<ItemBytes> ItemRecord(std::vector<uint8_t>& table, size_t index) {
  return ItemRecord(std::span<uint8_t>(table), index);
}
inline std::optional<ConstItemBytes> ItemRecord(const std::vector<uint8_t>& table, size_t index) {
  return ItemRecord(std::span<const uint8_t>(table), index);
}

int32_t GetItemInt(ConstItemBytes record, ItemField field);
void SetItemInt(ItemBytes record, ItemField field, int32_t value);
bool GetItemFlag(ConstItemBytes record, ItemField field);
void SetItemFlag(ItemBytes record, ItemField field, bool value);

// The bytes before the first zero byte of the name field; all 32 when it
// holds none.
std::string ReadItemName(ConstItemBytes record);

// Writes the name's characters from the first byte of the field and, when
// there are fewer than 32, one zero byte after them; the bytes after that
// zero byte keep their content. A longer name is cut to 32 characters.
void StoreItemName(ItemBytes record, std::string_view name);

// The values a record takes when the user chooses another object for it:
// `objectCode` in ObjectCode, the fields' reset values, an empty name; the
// bytes without meaning and TurnCountCopy stay as they are.
void ResetItemDefaults(ItemBytes record, int32_t objectCode);

// The lowest modifier the editor takes: the 32-bit range without its lowest
// value.
inline constexpr int32_t ItemModifierMin = -2147483647;

// Which fields the equipment page shows for an item besides the fields every
// item has; a field not shown is never edited.
struct ShownItemFields {
  bool name = false;           // ItemName: wearable items
  bool spellbookType = false;  // TypeOrAttribute as the spell of a spellbook
  bool monsterType = false;    // TypeOrAttribute as a monster: corpses, figurines, statues
  bool attribute = false;      // TypeOrAttribute as the attribute modified: wearables, rings
  bool speed = false;          // ModifierOrReadTimes as the speed of a speed wearable or ring
  bool modifier = false;       // ModifierOrReadTimes as a modifier: wearables, rings
  bool readTimes = false;      // ModifierOrReadTimes as the times a spellbook can be read
  bool charge = false;         // Charge: wands
  // The lowest ModifierOrReadTimes the field takes while it is shown.
  int32_t modifierOrReadTimesMin = 0;
};
ShownItemFields ItemFieldsShown(ItemLayout layout, bool speedItem);
// By the object's code, through its text in the object table.
ShownItemFields ItemFieldsShown(int32_t objectCode);

// A view of one record with a get/set pair per field. It does not own the
// bytes; every set lands in the table at once.
class EquipmentItem {
 public:
  explicit EquipmentItem(ItemBytes bytes) : bytes_(bytes) {}

  ItemBytes Bytes() const { return bytes_; }

  int32_t ObjectCode() const { return Int(ItemField::ObjectCode); }
  void SetObjectCode(int32_t v) { SetInt(ItemField::ObjectCode, v); }
  bool Identified() const { return Flag(ItemField::Identified); }
  void SetIdentified(bool v) { SetFlag(ItemField::Identified, v); }
  bool BlessingStateKnown() const { return Flag(ItemField::BlessingStateKnown); }
  void SetBlessingStateKnown(bool v) { SetFlag(ItemField::BlessingStateKnown, v); }
  bool Cooked() const { return Flag(ItemField::Cooked); }
  void SetCooked(bool v) { SetFlag(ItemField::Cooked, v); }
  int32_t BlessingState() const { return Int(ItemField::BlessingState); }
  void SetBlessingState(int32_t v) { SetInt(ItemField::BlessingState, v); }
  std::string ItemName() const { return ReadItemName(bytes_); }
  void SetItemName(std::string_view v) { StoreItemName(bytes_, v); }
  int32_t PVModifier() const { return Int(ItemField::PVModifier); }
  void SetPVModifier(int32_t v) { SetInt(ItemField::PVModifier, v); }
  int32_t DVModifier() const { return Int(ItemField::DVModifier); }
  void SetDVModifier(int32_t v) { SetInt(ItemField::DVModifier, v); }
  int32_t MeleeHitBonus() const { return Int(ItemField::MeleeHitBonus); }
  void SetMeleeHitBonus(int32_t v) { SetInt(ItemField::MeleeHitBonus, v); }
  int32_t MeleeDamageBonus() const { return Int(ItemField::MeleeDamageBonus); }
  void SetMeleeDamageBonus(int32_t v) { SetInt(ItemField::MeleeDamageBonus, v); }
  int32_t MeleeAux1() const { return Int(ItemField::MeleeAux1); }
  void SetMeleeAux1(int32_t v) { SetInt(ItemField::MeleeAux1, v); }
  int32_t MeleeAux2() const { return Int(ItemField::MeleeAux2); }
  void SetMeleeAux2(int32_t v) { SetInt(ItemField::MeleeAux2, v); }
  int32_t MissileHitBonus() const { return Int(ItemField::MissileHitBonus); }
  void SetMissileHitBonus(int32_t v) { SetInt(ItemField::MissileHitBonus, v); }
  int32_t MissileDamageBonus() const { return Int(ItemField::MissileDamageBonus); }
  void SetMissileDamageBonus(int32_t v) { SetInt(ItemField::MissileDamageBonus, v); }
  int32_t MissileAux1() const { return Int(ItemField::MissileAux1); }
  void SetMissileAux1(int32_t v) { SetInt(ItemField::MissileAux1, v); }
  int32_t MissileAux2() const { return Int(ItemField::MissileAux2); }
  void SetMissileAux2(int32_t v) { SetInt(ItemField::MissileAux2, v); }
  int32_t Charge() const { return Int(ItemField::Charge); }
  void SetCharge(int32_t v) { SetInt(ItemField::Charge, v); }
  int32_t TypeOrAttribute() const { return Int(ItemField::TypeOrAttribute); }
  void SetTypeOrAttribute(int32_t v) { SetInt(ItemField::TypeOrAttribute, v); }
  int32_t ModifierOrReadTimes() const { return Int(ItemField::ModifierOrReadTimes); }
  void SetModifierOrReadTimes(int32_t v) { SetInt(ItemField::ModifierOrReadTimes, v); }
  int32_t Instances() const { return Int(ItemField::Instances); }
  void SetInstances(int32_t v) { SetInt(ItemField::Instances, v); }
  bool Rusty() const { return Flag(ItemField::Rusty); }
  void SetRusty(bool v) { SetFlag(ItemField::Rusty, v); }
  bool Broken() const { return Flag(ItemField::Broken); }
  void SetBroken(bool v) { SetFlag(ItemField::Broken, v); }
  bool Unpaid() const { return Flag(ItemField::Unpaid); }
  void SetUnpaid(bool v) { SetFlag(ItemField::Unpaid, v); }
  int32_t Poisoned() const { return Int(ItemField::Poisoned); }
  void SetPoisoned(int32_t v) { SetInt(ItemField::Poisoned, v); }
  int32_t TurnCountCopy() const { return Int(ItemField::TurnCountCopy); }  // read only

  void ResetDefaults(int32_t objectCode) { ResetItemDefaults(bytes_, objectCode); }

 private:
  int32_t Int(ItemField f) const { return GetItemInt(bytes_, f); }
  void SetInt(ItemField f, int32_t v) { SetItemInt(bytes_, f, v); }
  bool Flag(ItemField f) const { return GetItemFlag(bytes_, f); }
  void SetFlag(ItemField f, bool v) { SetItemFlag(bytes_, f, v); }

  ItemBytes bytes_;
};

}  // namespace karvel
