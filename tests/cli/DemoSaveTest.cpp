// SPDX-License-Identifier: GPL-3.0-or-later
// The demo savefile loads completely, and its tables are found only where
// they were put.
#include <gtest/gtest.h>

#include <set>

#include "fixtures/TableBuilder.h"
#include "savefile/Blocks.h"
#include "savefile/Codes.h"
#include "savefile/DemoSave.h"
#include "savefile/EquipmentItem.h"
#include "savefile/SaveFile.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace karvel {
namespace {

// Builds the demo savefile in memory and tests it from two sides. The first test opens it through
// SaveFile, reads everything and compares the loaded blocks, table offsets and items with the demo
// constants. The second leaves SaveFile out and scans the raw bytes with Matches for the patterns
// that mark three of the tables, so that a search for them cannot stop at a stray copy elsewhere
// in the file.
TEST(DemoSave, LoadsEveryBlockAndTable) {
  MemoryFileAccess files;
  files.files["demo.svg"] = MakeDemoSave();
  RecordingDialogs boxes;
  SaveFile save(files, boxes);
  ASSERT_TRUE(save.OpenAndCheck("demo.svg"));
  save.ReadEverything();

  EXPECT_TRUE(boxes.boxes.empty());
  for (const BlockLayout& layout : BlockLayouts()) {
    EXPECT_TRUE(save.BlockOf(layout.id).Loaded) << layout.name;
  }
  EXPECT_TRUE(save.TableOf(TableId::Skills).Loaded && save.TableOf(TableId::WeaponSkills).Loaded &&
              save.TableOf(TableId::Spells).Loaded && save.TableOf(TableId::Equipment).Loaded);
  EXPECT_EQ(save.TableOf(TableId::Skills).offset, demo::SkillsTableOffset);
  EXPECT_EQ(save.TableOf(TableId::Spells).offset, demo::SpellsTableOffset);
  EXPECT_EQ(save.TableOf(TableId::WeaponSkills).offset, demo::WeaponSkillsTableOffset);
  EXPECT_EQ(save.TableOf(TableId::Equipment).offset, demo::EquipmentTableOffset);
  EXPECT_EQ(save.ItemCount(), demo::ItemCount);
  EXPECT_EQ(save.TurnCount(), demo::TurnCount);
  EXPECT_EQ(save.CharacterName(), "Hedda");

  // Every layout of the item page, and an item with a name of its own.
  std::set<ItemLayout> layouts;
  bool named = false;
  for (int i = 0; i < save.ItemCount(); ++i) {
    // Records are counted from zero here, while the failure message below gives the item number
    // from one. The record has to be asserted before it is dereferenced.
    const auto record = ItemRecord(save.TableOf(TableId::Equipment).bytes, static_cast<size_t>(i));
    ASSERT_TRUE(record);
    const std::string_view object =
        CodeDisplayText(ObjectTable(), GetItemInt(*record, ItemField::ObjectCode));
    EXPECT_FALSE(object.empty()) << "item " << i + 1;
    layouts.insert(ItemLayoutOf(ItemKindOf(object)));
    named = named || !ReadItemName(*record).empty();
  }
  // The set drops repeats, so six means that six different layouts occurred among the items,
  // however many items share one.
  EXPECT_EQ(layouts.size(), 6u);
  EXPECT_TRUE(named);
  save.CloseFile();
}

// Every position p of `bytes` at which `at(p)` holds.
template <typename Test>
std::vector<size_t> Matches(const std::vector<uint8_t>& bytes, size_t from, size_t span, Test at) {
  std::vector<size_t> found;
  // `span` is the number of bytes the test reads from p onwards. Adding it to p, instead of
  // subtracting it from the size, keeps the unsigned arithmetic from wrapping when the data is
  // shorter than the span; the result is then empty.
  for (size_t p = from; p + span <= bytes.size(); ++p) {
    if (at(p)) found.push_back(p);
  }
  return found;
}

TEST(DemoSave, SignaturesOccurOnlyInTheirTables) {
  const std::vector<uint8_t> bytes = MakeDemoSave();
  ASSERT_EQ(bytes.size(), static_cast<size_t>(demo::FileSize));
  auto same = [&](size_t p, const std::vector<uint8_t>& pattern) {
    return std::equal(pattern.begin(), pattern.end(), bytes.begin() + static_cast<long>(p));
  };

  const std::vector<uint8_t> skillsTail = {0xFF, 0x00, 0xA0, 0x01};
  const std::vector<uint8_t> ff00 = {0xFF, 0x00};
  // The scan starts at 20 because the test also looks 20 bytes back. The match is the position of
  // the four-byte tail, 818 bytes into the table, so the earlier FF 00 lies at 798.
  EXPECT_EQ(
      Matches(bytes, 20, 4, [&](size_t p) { return same(p, skillsTail) && same(p - 20, ff00); }),
      std::vector<size_t>{demo::SkillsTableOffset + 818});

  // A row counts as found when its bytes occur again 72 bytes later. Row 0 must do so at one
  // place, 8 bytes into the table, and the other rows nowhere.
  for (int row = 0; row < 8; ++row) {
    const auto rowBytes = fixtures::RowBytes(row);
    const auto found = Matches(
        bytes, 0, 96, [&](size_t p) { return same(p, rowBytes) && same(p + 72, rowBytes); });
    if (row == 0) {
      EXPECT_EQ(found, std::vector<size_t>{demo::WeaponSkillsTableOffset + 8});
    } else {
      EXPECT_TRUE(found.empty()) << "row " << row;
    }
  }

  // The turn count in three records 152 bytes apart: only inside the table,
  // first at the first record.
  const auto turns = fixtures::Int32Bytes(demo::TurnCount);
  // The span is 308 because the third copy starts at 304 and takes four bytes.
  const auto found = Matches(bytes, 32768, 308, [&](size_t p) {
    return same(p, turns) && same(p + 152, turns) && same(p + 304, turns);
  });
  ASSERT_FALSE(found.empty());
  // Matches come in ascending order, so checking the first and the last bounds those between. The
  // first is 140 bytes into record 0.
  EXPECT_EQ(found.front(), static_cast<size_t>(demo::EquipmentTableOffset + 140));
  EXPECT_LT(found.back(), static_cast<size_t>(demo::EquipmentTableOffset + 152 * demo::ItemCount));
}

}  // namespace
}  // namespace karvel
