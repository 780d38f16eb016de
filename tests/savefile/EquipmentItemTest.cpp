// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "savefile/Bytes.h"
#include "savefile/EquipmentItem.h"

namespace karvel {
namespace {

// A table of three records filled with a pattern that has no zero byte, so
// every byte an operation must leave alone can be checked. The tests work on
// the middle record.
class EquipmentItemTest : public ::testing::Test {
 protected:
  // A neighbour on each side means that a write running over either end of the record lands inside
  // the table, where Changed() can see it.
  static constexpr size_t kRecord = 1;
  static constexpr size_t kBase = kRecord * EquipmentItemSize;

  // Setting the top bit keeps every byte above zero. As 37 is odd, the low seven bits take all 128
  // values before they repeat, so neighbouring bytes differ: 0x80, 0xA5 and so on. The copy is the
  // state that later comparisons start from.
  EquipmentItemTest() : table_(3 * EquipmentItemSize) {
    for (size_t i = 0; i < table_.size(); ++i)
      table_[i] = static_cast<uint8_t>(0x80 | ((i * 37) & 0x7F));
    before_ = table_;
  }

  // The optional can be dereferenced unchecked because the table holds three whole records
  // throughout. The result is a view, so writes through it reach table_.
  ItemBytes Record() { return *ItemRecord(table_, kRecord); }

  // Offsets inside the record whose bytes differ from the pattern.
  std::set<size_t> Changed() const {
    // A byte overwritten with the value it already had does not count as changed. The whole table
    // is scanned, and a difference outside the middle record is a failure in itself.
    std::set<size_t> changed;
    for (size_t i = 0; i < table_.size(); ++i) {
      if (table_[i] == before_[i]) continue;
      EXPECT_TRUE(i >= kBase && i < kBase + EquipmentItemSize) << "byte " << i << " of the table";
      changed.insert(i - kBase);
    }
    return changed;
  }
  // This also passes when nothing changed at all, so callers check the written value separately.
  void ExpectChangesWithin(size_t offset, size_t width) const {
    for (size_t changed : Changed())
      EXPECT_TRUE(changed >= offset && changed < offset + width) << "offset " << changed;
  }
  // Puts the pattern back without moving the buffer, so views stay valid.
  void Restore() { std::copy(before_.begin(), before_.end(), table_.begin()); }
  std::vector<uint8_t> Bytes(size_t offset, size_t n) const {
    return {table_.begin() + static_cast<long>(kBase + offset),
            table_.begin() + static_cast<long>(kBase + offset + n)};
  }
  // The result becomes the new state to compare with, so the bytes put here do not count as
  // changes. Earlier changes are forgotten too, and Restore() afterwards returns to this state
  // instead of the first pattern.
  void Put(size_t offset, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
      table_[kBase + offset + i] = static_cast<uint8_t>(bytes[i]);
    before_ = table_;
  }

  // Its size stays the same after construction; resizing it could move the buffer and leave the
  // views dangling.
  std::vector<uint8_t> table_;
  std::vector<uint8_t> before_;
};

TEST(ItemFields, LeaveExactlyTheUninterpretedBytesUncovered) {
  std::set<size_t> uncovered;
  for (size_t i = 0; i < EquipmentItemSize; ++i) uncovered.insert(i);
  std::set<std::string_view> names;
  for (const ItemFieldInfo& f : ItemFields()) {
    EXPECT_EQ(f.offset, ItemFieldOffset(f.field)) << f.name;
    // The lookup must return the very entry of the list, not an equal copy.
    EXPECT_EQ(&ItemFieldInfoOf(f.field), &f) << f.name;
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    // Erasing gives 1 only while the byte is still unclaimed, so 0 reveals two overlapping fields
    // or one that runs past the record.
    for (size_t i = f.offset; i < f.offset + f.width; ++i) EXPECT_EQ(uncovered.erase(i), 1u) << i;
  }
  std::set<size_t> expected;
  // Both ends are inclusive, which makes 4 + 8 + 4 + 8 = 24 bytes. The other 128 of the 152 are
  // the 32-byte name and 24 fields of four bytes.
  for (auto [from, to] : {std::pair{12, 15}, {20, 27}, {132, 135}, {144, 151}})
    for (int i = from; i <= to; ++i) expected.insert(static_cast<size_t>(i));
  EXPECT_EQ(uncovered, expected);
  EXPECT_EQ(ItemFields().size(), 25u);
}

TEST(ItemRecord, FindsOnlyWholeRecords) {
  // One byte short of a third record, so the count must round down and index 2 must find nothing.
  std::vector<uint8_t> table(2 * EquipmentItemSize + 151);
  EXPECT_EQ(ItemCountIn(table), 2u);
  ASSERT_TRUE(ItemRecord(table, 1).has_value());
  EXPECT_FALSE(ItemRecord(table, 2).has_value());
  EXPECT_FALSE(ItemRecord(std::vector<uint8_t>(), 0).has_value());

  // Record 1 starts at byte 152 and the object code is its first field, so the low byte 0x02 lands
  // at 152 and 0x01 after it.
  SetItemInt(*ItemRecord(table, 1), ItemField::ObjectCode, 0x0102);
  EXPECT_EQ(table[152], 0x02);
  EXPECT_EQ(table[153], 0x01);
  // Through a const table the lookup has to give a view that can still be read from.
  const std::vector<uint8_t>& readOnly = table;
  EXPECT_EQ(GetItemInt(*ItemRecord(readOnly, 1), ItemField::ObjectCode), 0x0102);
}

TEST_F(EquipmentItemTest, NumberFieldsAreLittleEndianAndTouchOnlyTheirFourBytes) {
  for (const ItemFieldInfo& f : ItemFields()) {
    if (f.kind != ItemFieldKind::Number) continue;
    SCOPED_TRACE(std::string(f.name));
    // -2 checks the sign and INT32_MIN a value with only its top bit set. 0x01020304 differs in
    // every byte, so a wrong byte order shows: it must be stored as 4, 3, 2, 1.
    for (int32_t value : {-2, INT32_MIN, 0x01020304}) {
      // Without this, the bytes changed by the previous value would still be there when the next
      // write is measured.
      Restore();
      SetItemInt(Record(), f.field, value);
      EXPECT_EQ(GetItemInt(Record(), f.field), value);
      std::vector<uint8_t> expected(4);
      PutInt32(expected.data(), value);
      EXPECT_EQ(Bytes(f.offset, 4), expected);
      ExpectChangesWithin(f.offset, 4);
    }
  }
}

TEST_F(EquipmentItemTest, FlagIsSetByAnyNonZeroByteAndWrittenAsZeroOrOne) {
  for (const ItemFieldInfo& f : ItemFields()) {
    if (f.kind != ItemFieldKind::Flag) continue;
    SCOPED_TRACE(std::string(f.name));
    Put(f.offset, std::string(4, '\0'));
    EXPECT_FALSE(GetItemFlag(Record(), f.field));
    // A flag is the whole int32, not its first byte: a 5 in the last place alone must read as set.
    for (size_t place = 0; place < 4; ++place) {
      std::string bytes(4, '\0');
      bytes[place] = 5;
      Put(f.offset, bytes);
      EXPECT_TRUE(GetItemFlag(Record(), f.field)) << "byte " << place;
    }
    // The last round left 0, 0, 0, 5 in the field, so the result is right only if all four bytes
    // are written.
    SetItemFlag(Record(), f.field, true);
    EXPECT_EQ(Bytes(f.offset, 4), (std::vector<uint8_t>{1, 0, 0, 0}));
    SetItemFlag(Record(), f.field, false);
    EXPECT_EQ(Bytes(f.offset, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    ExpectChangesWithin(f.offset, 4);
  }
}

TEST_F(EquipmentItemTest, ReadItemNameStopsAtTheFirstZeroByte) {
  const struct {
    std::string field;
    std::string name;
  } cases[] = {
      {std::string(1, '\0'), ""},
      {std::string("Sting\0Needle\0", 13), "Sting"},
      {"\xC9p\xE9\x65", "\xC9p\xE9\x65"},  // Latin-1 bytes are kept as they are
  };
  for (const auto& c : cases) {
    Put(32, c.field);
    // The pattern has no zero byte, so a case without one of its own would otherwise be read on
    // into the pattern.
    Put(32 + c.field.size(), std::string(1, '\0'));
    EXPECT_EQ(ReadItemName(Record()), c.name);
  }
  // A field with no zero byte is a name of all 32 bytes; the pattern after it is not read.
  Put(32, "The Collected Works of Zandoreth");
  EXPECT_EQ(ReadItemName(Record()), "The Collected Works of Zandoreth");
}

TEST_F(EquipmentItemTest, StoreItemNameWritesTheNameAndOneZeroByteAtMost) {
  // The explicit length keeps the zero byte, at which a string built from the plain literal would
  // stop.
  const std::string nine = std::string("Excalibur\0", 10);
  // Storing "Axe" over "Excalibur" writes four bytes and leaves "libur" behind its zero byte. A
  // 31-byte name still gets a zero byte, a 32-byte name has no room for one, and a longer name is
  // cut at 32.
  const struct {
    std::string before;  // bytes put at offset 32 first
    std::string name;
    std::string field;  // expected bytes from offset 32 on
  } cases[] = {
      {nine, "Axe", std::string("Axe\0libur\0", 10)},
      {nine, "", std::string("\0xcalibur\0", 10)},
      {"The Collected Works of Zandoreth", "The Collected Works of Zandoreth",
       "The Collected Works of Zandoreth"},
      {nine, "0123456789ABCDEF0123456789ABCDEF-cut", "0123456789ABCDEF0123456789ABCDEF"},
      {nine, std::string(31, 'x'), std::string(31, 'x') + '\0'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(32, c.before);
    StoreItemName(Record(), c.name);
    // The raw bytes are taken by length because the expected text contains zero bytes and
    // leftovers that ReadItemName would not show.
    const std::string field(reinterpret_cast<const char*>(&table_[kBase + 32]), c.field.size());
    EXPECT_EQ(field, c.field);
    ExpectChangesWithin(32, c.field.size());
    EXPECT_EQ(ReadItemName(Record()), c.name.substr(0, 32));
  }
}

TEST_F(EquipmentItemTest, ResetItemDefaultsSetsTheListedFieldsAndNothingElse) {
  // The pattern leaves no field at zero, so each zero expected below proves that the reset wrote
  // it.
  ResetItemDefaults(Record(), 0x106);
  const struct {
    ItemField field;
    int32_t value;
  } expected[] = {
      {ItemField::ObjectCode, 0x106},
      {ItemField::Identified, 1},
      {ItemField::BlessingStateKnown, 1},
      {ItemField::Cooked, 0},
      {ItemField::BlessingState, 1},
      {ItemField::PVModifier, 0},
      {ItemField::DVModifier, 0},
      {ItemField::MeleeHitBonus, 0},
      {ItemField::MeleeDamageBonus, 0},
      {ItemField::MeleeAux1, 10},
      {ItemField::MeleeAux2, 12},
      {ItemField::MissileHitBonus, 0},
      {ItemField::MissileDamageBonus, 0},
      {ItemField::MissileAux1, 10},
      {ItemField::MissileAux2, 12},
      {ItemField::Charge, 0},
      {ItemField::TypeOrAttribute, 0},
      {ItemField::ModifierOrReadTimes, 0},
      {ItemField::Instances, 1},
      {ItemField::Rusty, 0},
      {ItemField::Broken, 0},
      {ItemField::Unpaid, 0},
      {ItemField::Poisoned, 0},
  };
  for (const auto& e : expected)
    EXPECT_EQ(GetItemInt(Record(), e.field), e.value) << ItemFieldInfoOf(e.field).name;
  // Only the first byte of the name is cleared. That is enough for an empty name, and the 31 bytes
  // after it keep their old content.
  EXPECT_EQ(table_[kBase + 32], 0);
  EXPECT_EQ(ReadItemName(Record()), "");

  // Besides the uninterpreted bytes, these ranges hold the rest of the name (33 to 63) and the
  // turn count copy at 140, which a reset must leave alone.
  for (auto [from, to] : {std::pair{12, 15}, {20, 27}, {33, 63}, {132, 135}, {140, 151}})
    for (int i = from; i <= to; ++i)
      EXPECT_EQ(table_[kBase + static_cast<size_t>(i)], before_[kBase + static_cast<size_t>(i)])
          << "offset " << i;
  Changed();  // checks the other records
}

TEST_F(EquipmentItemTest, ViewGettersAndSettersPairOnTheirOwnField) {
  using Get = int32_t (EquipmentItem::*)() const;
  using Set = void (EquipmentItem::*)(int32_t);
  const struct {
    ItemField field;
    Get get;
    Set set;
  } numbers[] = {
      {ItemField::ObjectCode, &EquipmentItem::ObjectCode, &EquipmentItem::SetObjectCode},
      {ItemField::BlessingState, &EquipmentItem::BlessingState, &EquipmentItem::SetBlessingState},
      {ItemField::PVModifier, &EquipmentItem::PVModifier, &EquipmentItem::SetPVModifier},
      {ItemField::DVModifier, &EquipmentItem::DVModifier, &EquipmentItem::SetDVModifier},
      {ItemField::MeleeHitBonus, &EquipmentItem::MeleeHitBonus, &EquipmentItem::SetMeleeHitBonus},
      {ItemField::MeleeDamageBonus, &EquipmentItem::MeleeDamageBonus,
       &EquipmentItem::SetMeleeDamageBonus},
      {ItemField::MeleeAux1, &EquipmentItem::MeleeAux1, &EquipmentItem::SetMeleeAux1},
      {ItemField::MeleeAux2, &EquipmentItem::MeleeAux2, &EquipmentItem::SetMeleeAux2},
      {ItemField::MissileHitBonus, &EquipmentItem::MissileHitBonus,
       &EquipmentItem::SetMissileHitBonus},
      {ItemField::MissileDamageBonus, &EquipmentItem::MissileDamageBonus,
       &EquipmentItem::SetMissileDamageBonus},
      {ItemField::MissileAux1, &EquipmentItem::MissileAux1, &EquipmentItem::SetMissileAux1},
      {ItemField::MissileAux2, &EquipmentItem::MissileAux2, &EquipmentItem::SetMissileAux2},
      {ItemField::Charge, &EquipmentItem::Charge, &EquipmentItem::SetCharge},
      {ItemField::TypeOrAttribute, &EquipmentItem::TypeOrAttribute,
       &EquipmentItem::SetTypeOrAttribute},
      {ItemField::ModifierOrReadTimes, &EquipmentItem::ModifierOrReadTimes,
       &EquipmentItem::SetModifierOrReadTimes},
      {ItemField::Instances, &EquipmentItem::Instances, &EquipmentItem::SetInstances},
      {ItemField::Poisoned, &EquipmentItem::Poisoned, &EquipmentItem::SetPoisoned},
  };
  // One view serves the whole test. It stays valid because Restore() copies into the same buffer.
  EquipmentItem item(Record());
  for (const auto& n : numbers) {
    SCOPED_TRACE(std::string(ItemFieldInfoOf(n.field).name));
    Restore();
    (item.*n.set)(-7);
    EXPECT_EQ((item.*n.get)(), -7);
    // A getter and setter that shared the same wrong field would still agree with each other, so
    // the value is also read through the field's own offset.
    EXPECT_EQ(GetItemInt(Record(), n.field), -7);
    ExpectChangesWithin(ItemFieldOffset(n.field), 4);
  }

  using GetFlag = bool (EquipmentItem::*)() const;
  using SetFlag = void (EquipmentItem::*)(bool);
  const struct {
    ItemField field;
    GetFlag get;
    SetFlag set;
  } flags[] = {
      {ItemField::Identified, &EquipmentItem::Identified, &EquipmentItem::SetIdentified},
      {ItemField::BlessingStateKnown, &EquipmentItem::BlessingStateKnown,
       &EquipmentItem::SetBlessingStateKnown},
      {ItemField::Cooked, &EquipmentItem::Cooked, &EquipmentItem::SetCooked},
      {ItemField::Rusty, &EquipmentItem::Rusty, &EquipmentItem::SetRusty},
      {ItemField::Broken, &EquipmentItem::Broken, &EquipmentItem::SetBroken},
      {ItemField::Unpaid, &EquipmentItem::Unpaid, &EquipmentItem::SetUnpaid},
  };
  for (const auto& f : flags) {
    SCOPED_TRACE(std::string(ItemFieldInfoOf(f.field).name));
    Restore();
    (item.*f.set)(true);
    EXPECT_TRUE((item.*f.get)());
    // After Restore() the field holds pattern bytes and already reads as true; the exact 1 shows
    // that the setter wrote it.
    EXPECT_EQ(GetItemInt(Record(), f.field), 1);
    ExpectChangesWithin(ItemFieldOffset(f.field), 4);
  }

  Restore();
  // The expected number comes from the untouched pattern at offset 140, so this checks the
  // getter's place in the record without a setter.
  EXPECT_EQ(item.TurnCountCopy(), GetInt32(&before_[kBase + 140]));
  item.SetItemName("Sting");
  EXPECT_EQ(item.ItemName(), "Sting");
  EXPECT_EQ(Bytes(32, 6), (std::vector<uint8_t>{'S', 't', 'i', 'n', 'g', 0}));
  ExpectChangesWithin(32, 6);
  item.ResetDefaults(3);
  EXPECT_EQ(item.ObjectCode(), 3);
  EXPECT_EQ(item.Instances(), 1);
}

}  // namespace
}  // namespace karvel
