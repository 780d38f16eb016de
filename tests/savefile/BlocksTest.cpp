// SPDX-License-Identifier: GPL-3.0-or-later
// Where each field of the fixed-offset blocks lies in the file, and that the
// field catalogue and the block images agree on it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "fixtures/SaveBuilder.h"
#include "savefile/Blocks.h"
#include "savefile/Fields.h"
#include "savefile/SaveFile.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace karvel {
namespace {

using fixtures::SaveBuilder;

// A hand-written table of literal file offsets, element indices and ranges drives the first two
// tests. One compares it with the catalogue entries that FindField returns; the other writes a
// distinct number at every offset, loads the file through SaveFile and looks for that number in
// the loaded block. The last test leaves the table aside and checks the catalogue against the
// block layouts, counting the elements seen in each block. Bits share one int32, so wherever an
// offset or image value is needed, a bit field is looked up as element 0 of its block.
struct Placement {
  const char* group;
  const char* name;
  int32_t offset;  // of the field's int32 in the file
  int element;     // element index in its block (bit number for a bit set)
  int32_t min, max;
};

// In the max column this means that the field has no upper limit except that of int32 itself.
constexpr int32_t M = Int32Max;

// Rows of every block, from the savefile's map: each block's first and last
// elements and every piece of the multi-piece blocks.
const Placement kPlacements[] = {
    {"elapsed_time", "seconds", 34020, 0, 0, 59},
    {"elapsed_time", "minutes", 34024, 1, 0, 59},
    {"elapsed_time", "hours", 34028, 2, 0, 23},
    {"elapsed_time", "days", 34032, 3, 0, 359},
    {"elapsed_time", "years", 34036, 4, 0, M},
    {"background", "race", 20, 0, 0, 9},
    {"background", "class", 24, 1, 0, 20},
    {"background", "sex", 28, 2, 0, 1},
    {"background", "age", 33404, 3, 0, M},
    {"background", "unnatural_age", 33408, 4, 0, M},
    {"background", "eye_color", 33420, 5, 0, 20},
    {"background", "hair_color", 33424, 6, 0, 20},
    {"background", "complexion", 33428, 7, 0, 20},
    {"background", "height", 33432, 8, 0, M},
    {"background", "weight", 33436, 9, 0, M},
    {"background", "scars", 33876, 10, 0, M},
    {"background", "birthday_month", 34016, 11, 0, 11},
    {"background", "birthday_day", 34016, 11, 1, 30},
    {"history", "early_childhood", 14876, 0, 0, 9},
    {"history", "childhood", 14880, 1, 0, 9},
    {"history", "youth", 14884, 2, 0, 9},
    {"history", "young_adulthood", 14888, 3, 0, 9},
    {"stats", "companions_killed", 14732, 0, 0, M},
    {"stats", "hp", 14736, 1, 0, M},
    {"stats", "max_hp", 14740, 2, 0, M},
    {"stats", "turns_hp", 14800, 3, 1, M},
    {"stats", "turns_pp", 14804, 4, 1, M},
    {"stats", "level", 14816, 5, 1, 50},
    {"stats", "experience", 14852, 6, 0, M},
    {"stats", "pp", 33304, 7, 0, M},
    {"stats", "max_pp", 33360, 8, 0, M},
    {"stats", "alcohol", 33364, 9, 0, M},
    {"stats", "satiation", 33380, 10, 0, M},
    {"stats", "alignment", 33456, 11, -10000, 10000},
    {"stats", "corruption", 33868, 12, 0, M},
    {"stats", "speed", 34080, 13, 0, M},
    {"attributes", "strength", 14892, 0, 0, 99},
    {"attributes", "perception", 14924, 8, 0, 99},
    {"attributes", "max_strength", 14928, 9, 0, 99},
    {"attributes", "max_perception", 14960, 17, 0, 99},
    {"intrinsics", "fire_resistant", 33384, 0, 0, 1},
    {"intrinsics", "able_to_teleport", 33384, 10, 0, 1},
    {"intrinsics", "confusion_resistant", 33384, 24, 0, 1},
    {"non_intrinsics", "blind", 15072, 0, -1, M},
    {"non_intrinsics", "invisible", 15112, 10, -1, M},
    {"non_intrinsics", "bleeding", 33396, 11, 0, M},
    {"non_intrinsics", "speed_boost", 34088, 12, 0, M},
    {"corruption_effects", "teleport", 33872, 0, 0, 1},
    {"corruption_effects", "apish", 33872, 17, 0, 1},
    {"achievements", "won_game", 33444, 0, 0, 1},
    {"achievements", "out_of_luck", 33564, 1, 0, 1},
    {"achievements", "saved_didivadirod", 33600, 2, 0, 1},
    {"achievements", "thieves_guild", 33736, 3, 0, 1},
    {"achievements", "cat_lord", 33808, 4, 0, 1},
    {"achievements", "crowned_champion", 33848, 5, 0, 1},
    {"achievements", "fallen_champion", 33852, 6, 0, 1},
    {"achievements", "paragon_of_order", 34124, 7, 0, 1},
    {"exploration", "exploration_mode", 14808, 0, 0, 1},
    {"exploration", "cheat_death", 14728, 1, 0, M},
};

// For a bit, element is a bit number and must not be used as an int32 index: able_to_teleport is
// bit 10, but it lies in element 0 of its block, at 33384.
bool IsBit(const FieldDef& f) {
  return f.kind == FieldKind::Bit;
}

TEST(FieldPlacement, CatalogueRowsSitAtTheirFileOffsets) {
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(std::string(p.group) + "." + p.name);
    const FieldDef* f = FindField(p.group, p.name);
    // The pointer is dereferenced next, so a missing row has to end the test here.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->element, p.element);
    EXPECT_EQ(f->min, p.min);
    EXPECT_EQ(f->max, p.max);
    // The offset is worked out from the catalogue's own block and element, so a wrong element
    // shows up here too. Element 5 of the stats block must give 14816.
    EXPECT_EQ(SaveBuilder::ElementOffset(f->block, IsBit(*f) ? 0 : f->element), p.offset);
  }
}

// Values put at the literal offsets turn up in the loaded images where the
// catalogue says.
TEST(FieldPlacement, LoadedImagesHoldTheValuesOfTheirOffsets) {
  SaveBuilder file;
  std::map<int32_t, int32_t> valueAt;
  for (const Placement& p : kPlacements) {
    // The value depends on the offset alone, so rows that share an int32 agree: 34016 for both
    // birthday rows, 33384 for three intrinsics. The emplace keeps the first entry and the second
    // write changes nothing. Offset 20 gets 65536 + 20 = 65556.
    valueAt.emplace(p.offset, 0x10000 + p.offset);
    file.Int32(static_cast<size_t>(p.offset), 0x10000 + p.offset);
  }
  MemoryFileAccess memory;
  RecordingDialogs dialogs;
  SaveFile save(memory, dialogs);
  memory.files["hero.svg"] = file.Data();
  // Most of the planted values lie outside their field's range, such as 65556 for a race of 0 to
  // 9. The file must still open, and the load must keep the numbers as they are.
  ASSERT_TRUE(save.OpenAndCheck("hero.svg"));
  save.ReadFixedOffsetData();

  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(std::string(p.group) + "." + p.name);
    const FieldDef* f = FindField(p.group, p.name);
    ASSERT_NE(f, nullptr);
    const Block& block = save.BlockOf(f->block);
    ASSERT_TRUE(block.Loaded);
    // For a bit field the whole int32 is compared, not the single bit.
    EXPECT_EQ(block.Element(IsBit(*f) ? 0 : f->element), valueAt.at(p.offset));
  }
}

// Every element of every int32 block has a field, every bit the editor keeps
// has exactly one, and no field points past its block.
TEST(FieldCatalogue, CoversEveryElementOnce) {
  std::map<BlockId, std::set<int>> seen;
  std::set<std::string> keys;
  for (const FieldDef& f : Fields()) {
    SCOPED_TRACE(std::string(f.group) + "." + std::string(f.name));
    EXPECT_TRUE(keys.insert(std::string(f.group) + "." + std::string(f.name)).second)
        << "duplicate key";
    EXPECT_EQ(f.group, LayoutOf(f.block).key);
    EXPECT_LE(f.min, f.max);
    // Only the birthday shows one element in two fields (month, then day).
    const bool fresh = seen[f.block].insert(f.element).second;
    // The month has to come before the day in the catalogue: the first of the two claims the
    // shared element, and only the day is excused for finding it taken.
    if (f.kind != FieldKind::BirthdayDay) {
      EXPECT_TRUE(fresh) << "element " << f.element << " twice";
    }
    if (IsBit(f)) {
      EXPECT_LT(f.element, f.block == BlockId::Intrinsics ? IntrinsicBits : CorruptionBits);
    } else {
      // The layout size is in bytes, so a quarter of it is the number of int32 elements.
      EXPECT_LT(f.element, LayoutOf(f.block).size / 4);
    }
    // The stored value is an index into the items, so a month with a max of 11 needs exactly
    // twelve of them.
    if (f.kind == FieldKind::List || f.kind == FieldKind::BirthdayMonth) {
      EXPECT_EQ(static_cast<size_t>(f.max) + 1, f.items.size());
    }
  }
  for (const auto& layout : BlockLayouts()) {
    const int count = layout.id == BlockId::Intrinsics          ? IntrinsicBits
                      : layout.id == BlockId::CorruptionEffects ? CorruptionBits
                                                                : layout.size / 4;
    // The loop above kept the elements below this count, so a smaller set means that an element
    // has no field. A block without any field gets an empty set from the map and fails with size
    // 0.
    EXPECT_EQ(static_cast<int>(seen[layout.id].size()), count) << layout.name;
  }
}

}  // namespace
}  // namespace karvel
