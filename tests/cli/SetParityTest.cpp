// SPDX-License-Identifier: GPL-3.0-or-later
// The two front ends store one list of edits alike. `set` goes through the
// command line; the window's way is the core's field access with the
// window's policy, followed by its Save, which writes what the edits
// changed and nothing else. The bytes are the same, also where the file
// holds what no control shows (high bits of the bit sets and of a list).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliRun.h"
#include "cli/Keys.h"
#include "fixtures/SaveBuilder.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Blocks.h"
#include "savefile/EditHistory.h"
#include "savefile/FieldAccess.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace karvel::cli {
namespace {

using fixtures::SaveBuilder;

const std::vector<std::string> kEdits = {
    "stats.level=20",
    "stats.hp=35",
    "intrinsics.lucky=true",
    "intrinsics.fire_resistant=false",
    "corruption_effects.horns=true",
    "background.class=2",
    "background.birthday_month=Wand",
    "background.birthday_day=7",
    "achievements.won_game=yes",
    "exploration.cheat_death=2",
    "non_intrinsics.blind=-1",
    "attributes.strength=17",
    "history.youth=4",
    "skills.alchemy=5",
    "skills.cooking=0",
    "weapon_skills.daggers_and_knives=3",
    "spells.acid_ball_rain_of_sorrow.knowledge=9",
    "spells.acid_ball_rain_of_sorrow.effectivity=12",
    "equipment.1.object=#16C",
    "equipment.1.charge=4",
    "equipment.2.pv_modifier=-3",
    "equipment.3.rusty=off",
};

// A complete file whose values all lie in the ranges of their controls, but
// for what no control shows: high bits in both bit sets and in the race.
constexpr int32_t kIntrinsicsHigh = static_cast<int32_t>(0xFE000001);
constexpr int32_t kCorruptionHigh = static_cast<int32_t>(0xFFFC0002);
constexpr int32_t kRaceHigh = 0x00050003;

std::vector<uint8_t> Original() {
  SaveBuilder b = fixtures::CompleteSave(false);
  b.Element(BlockId::Stats, 3, 1).Element(BlockId::Stats, 4, 1).Element(BlockId::Stats, 5, 1);
  b.Element(BlockId::Intrinsics, 0, kIntrinsicsHigh);
  b.Element(BlockId::CorruptionEffects, 0, kCorruptionHigh);
  b.Element(BlockId::Background, 0, kRaceHigh);
  for (int i = 0; i < 5; ++i) b.Int32(fixtures::kEquipmentAt + 152 * i, 0x095);  // boots
  return b.Data();
}

// The window: each edit as its control gives it (every one changes what
// the control showed, as a user's edit does), then Save.
std::vector<uint8_t> AsTheWindowSaves(const std::vector<uint8_t>& original) {
  MemoryFileAccess files;
  files.files["hero.svg"] = original;
  RecordingDialogs boxes;
  SaveFile save(files, boxes);
  EXPECT_TRUE(save.OpenAndCheck("hero.svg"));
  save.ReadEverything();
  EditHistory edits;
  for (const std::string& text : kEdits) {
    const size_t eq = text.find('=');
    const auto ref = ParseKey(text.substr(0, eq));
    std::string why;
    const auto value = ParseValue(save, *ref, text.substr(eq + 1), why);
    EXPECT_TRUE(value) << text << ": " << why;
    const WriteResult r = edits.Apply(save, *ref, *value, WritePolicy::Normalise);
    EXPECT_TRUE(r.accepted) << text << ": " << r.why;
  }
  EXPECT_TRUE(save.WriteAllBlocks());
  save.CloseFile();
  return files.files["hero.svg"];
}

std::vector<uint8_t> AsSetSaves(const std::vector<uint8_t>& original) {
  MemoryFileAccess files;
  files.files["hero.svg"] = original;
  std::vector<std::string> args = {"set", "hero.svg"};
  args.insert(args.end(), kEdits.begin(), kEdits.end());
  const auto o = testing::RunIn(files, args);
  EXPECT_EQ(o.status, 0) << o.err;
  return files.files["hero.svg"];
}

TEST(SetParity, OneListOfEditsGivesTheSameBytes) {
  const std::vector<uint8_t> original = Original();
  const std::vector<uint8_t> bySet = AsSetSaves(original);
  const std::vector<uint8_t> byWindow = AsTheWindowSaves(original);
  ASSERT_NE(bySet, original);
  ASSERT_EQ(bySet.size(), byWindow.size());

  const auto element = [](const std::vector<uint8_t>& bytes, BlockId block, int k) {
    return GetInt32(bytes.data() + SaveBuilder::ElementOffset(block, k));
  };
  // Both keep the bits they have no key or box for, and the race untouched.
  const int32_t lucky = 1 << 4, fire = 1 << 0, horns = 1 << 6;
  EXPECT_EQ(element(byWindow, BlockId::Intrinsics, 0), (kIntrinsicsHigh | lucky) & ~fire);
  EXPECT_EQ(element(byWindow, BlockId::CorruptionEffects, 0), kCorruptionHigh | horns);
  EXPECT_EQ(element(byWindow, BlockId::Background, 0), kRaceHigh);
  for (size_t i = 0; i < bySet.size(); ++i) ASSERT_EQ(byWindow[i], bySet[i]) << "byte " << i;
}

}  // namespace
}  // namespace karvel::cli
