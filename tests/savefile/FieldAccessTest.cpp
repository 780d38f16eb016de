// SPDX-License-Identifier: GPL-3.0-or-later
// The field-access layer: every value read as the window shows it and
// written by the policy of the front end that writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/SaveBuilder.h"
#include "fixtures/TableBuilder.h"
#include "savefile/EditHistory.h"
#include "savefile/FieldAccess.h"
#include "savefile/Messages.h"
#include "savefile/SkillTables.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace karvel {
namespace {

using fixtures::SaveBuilder;
using P = WritePolicy;

constexpr int32_t kSpellbook = 0x058, kCorpse = 0x067, kWand = 0x16C, kBoots = 0x095,
                  kApple = 0x037;

const FieldDef& Def(std::string_view group, std::string_view name) {
  return *FindField(group, name);
}

FieldRef Key(std::string_view group, std::string_view name) {
  return FieldRef::Of(Def(group, name));
}

FieldRef ItemKey(int64_t n, std::string_view name) {
  return FieldRef::Item(n, *FindItemField(name));
}

// A complete file loaded as both front ends load it; items 1 to 5 hold the
// objects of `objects`.
class Loaded {
 public:
  explicit Loaded(SaveBuilder b = fixtures::CompleteSave(true),
                  std::vector<int32_t> objects = {kSpellbook, kCorpse, kWand, kBoots, kApple}) {
    for (size_t i = 0; i < objects.size(); ++i)
      b.Int32(fixtures::kEquipmentAt + 152 * i, objects[i]);
    files.files["hero.svg"] = b.Data();
    EXPECT_TRUE(save.OpenAndCheck("hero.svg", OpenMode::ReadOnly));
    save.ReadEverything();
  }
  int32_t Element(const FieldDef& f) const {
    return save.BlockOf(f.block).Element(f.kind == FieldKind::Bit ? 0 : f.element);
  }
  void SetElement(const FieldDef& f, int32_t v) {
    save.BlockOf(f.block).SetElement(f.kind == FieldKind::Bit ? 0 : f.element, v);
  }

  MemoryFileAccess files;
  RecordingDialogs boxes;
  SaveFile save{files, boxes};
};

// What the window shows of a stored element: ranges are not applied, lists
// by their low 16 bits, the birthday in its two parts, the two flag kinds.
TEST(FieldAccess, ReadsEachKindAsTheWindowShowsIt) {
  struct Case {
    std::string_view group, name;
    int32_t stored;
    FieldValue shown;
  };
  const Case cases[] = {
      {"stats", "level", 60, int64_t{60}},
      {"background", "race", 0x10003, ListItem{3, 0x10003}},
      {"background", "race", 12, ListItem{-1, 12}},
      {"background", "birthday_month", 365, ListItem{-1, 12}},
      {"background", "birthday_day", 365, int64_t{6}},
      {"background", "birthday_month", -5, ListItem{0, 0}},
      {"background", "birthday_day", -5, int64_t{-4}},
      {"achievements", "won_game", 5, true},
      {"exploration", "exploration_mode", 7, false},
      {"exploration", "exploration_mode", 1, true},
      {"intrinsics", "acid_resistant", 0x8, true},
      {"intrinsics", "acid_resistant", ~0x8, false},
  };
  for (const Case& c : cases) {
    Loaded l;
    l.SetElement(Def(c.group, c.name), c.stored);
    EXPECT_EQ(Read(l.save, Key(c.group, c.name)), c.shown) << c.name << " " << c.stored;
  }
}

// One value, stored by each policy: `set` keeps what it was not asked to
// change and refuses what is out of range; the window's Save stores what its
// controls show.
TEST(FieldAccess, EachPolicyStoresByItsContract) {
  const std::string noMonth =
      "the stored birthday month (12) is no month of the list; set background.birthday_month "
      "first";
  struct Case {
    std::string_view group, name;
    int32_t stored;
    FieldValue value;
    P policy;
    int32_t after;        // the element after the write
    std::string refusal;  // empty: accepted
  };
  const Case cases[] = {
      {"stats", "level", 30, int64_t{60}, P::Keep, 30, "out of range (1 to 50)"},
      {"stats", "level", 30, int64_t{60}, P::Normalise, 50, ""},
      {"stats", "level", 60, int64_t{60}, P::Keep, 60, ""},
      // The value shown, also outside the range, stores nothing.
      {"stats", "level", 60, int64_t{60}, P::Normalise, 60, ""},
      {"stats", "level", 60, int64_t{61}, P::Normalise, 50, ""},
      {"stats", "alignment", 0, int64_t{-20000}, P::Normalise, -10000, ""},
      // A number being typed is stored as it stands; the rest as Normalise.
      {"stats", "level", 30, int64_t{60}, P::AsTyped, 60, ""},
      {"stats", "alignment", 0, int64_t{-20000}, P::AsTyped, -20000, ""},
      {"background", "race", 12, ListItem{-1, 12}, P::AsTyped, 12, ""},
      {"intrinsics", "poison_resistant", int32_t(0xFE000001), true, P::AsTyped, int32_t(0xFE000003),
       ""},
      {"background", "race", 0x10003, ListItem{3, 3}, P::Keep, 0x10003, ""},
      {"background", "race", 0x10003, ListItem{3, 3}, P::Normalise, 0x10003, ""},
      {"background", "race", 0x10003, ListItem{4, 4}, P::Normalise, 4, ""},
      {"background", "race", 0x10003, ListItem{1, 1}, P::Keep, 1, ""},
      {"background", "race", 12, ListItem{-1, 12}, P::Keep, 12, ""},
      {"background", "race", 5, ListItem{-1, 12}, P::Keep, 5, "out of range (0 to 9)"},
      {"background", "race", 12, ListItem{-1, 12}, P::Normalise, 12, ""},  // no item chosen
      {"intrinsics", "poison_resistant", int32_t(0xFE000001), true, P::Keep, int32_t(0xFE000003),
       ""},
      // The bits no box shows stay under every policy.
      {"intrinsics", "poison_resistant", int32_t(0xFE000001), true, P::Normalise,
       int32_t(0xFE000003), ""},
      {"corruption_effects", "teleport", -1, false, P::Normalise, -2, ""},
      {"achievements", "won_game", 5, true, P::Keep, 5, ""},
      {"achievements", "won_game", 5, true, P::Normalise, 5, ""},
      {"achievements", "won_game", 5, false, P::Normalise, 0, ""},
      {"exploration", "exploration_mode", 7, false, P::Keep, 7, ""},
      {"exploration", "exploration_mode", 7, false, P::Normalise, 7, ""},
      {"exploration", "exploration_mode", 7, true, P::Normalise, 1, ""},
      {"exploration", "exploration_mode", 7, true, P::Keep, 1, ""},
      // The birthday: the month keeps the shown day, the day needs a month.
      {"background", "birthday_day", 365, int64_t{3}, P::Keep, 365, noMonth},
      {"background", "birthday_day", 365, int64_t{3}, P::Normalise, 365, noMonth},
      {"background", "birthday_month", 365, ListItem{2, 2}, P::Keep, 65, ""},
      {"background", "birthday_month", -5, ListItem{4, 4}, P::Keep, 120, ""},
      {"background", "birthday_day", 65, int64_t{40}, P::Keep, 65, "out of range (1 to 30)"},
      {"background", "birthday_day", 65, int64_t{40}, P::Normalise, 89, ""},
      {"background", "birthday_day", 65, int64_t{1}, P::Keep, 60, ""},
      // A step of the history: towards the range from outside, never past an end.
      {"history", "youth", 12, Step{-1}, P::Normalise, 11, ""},
      {"history", "youth", 12, Step{+1}, P::Keep, 12, ""},
      {"history", "youth", -3, Step{+1}, P::Normalise, -2, ""},
      {"history", "youth", -3, Step{-1}, P::Normalise, -3, ""},
      {"history", "youth", 9, Step{+1}, P::Normalise, 9, ""},
      {"history", "youth", 0, Step{-1}, P::Keep, 0, ""},
      {"history", "youth", 4, Step{+1}, P::Keep, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored) +
                 (c.policy == P::Keep        ? " keep"
                  : c.policy == P::Normalise ? " normalise"
                                             : " as typed"));
    Loaded l;
    const FieldDef& f = Def(c.group, c.name);
    l.SetElement(f, c.stored);
    const WriteResult r = Write(l.save, FieldRef::Of(f), c.value, c.policy);
    EXPECT_EQ(r.accepted, c.refusal.empty());
    EXPECT_EQ(r.why, c.refusal);
    EXPECT_EQ(l.save.BlockOf(f.block).Element(f.kind == FieldKind::Bit ? 0 : f.element), c.after);
    EXPECT_EQ(r.changed, c.after != c.stored);
  }
}

// A write reports every shown value it changed: both parts of the birthday,
// every field an object's defaults reset. Choosing the object the item has
// changes nothing.
TEST(FieldAccess, AWriteListsEveryShownValueItChanged) {
  Loaded l;
  l.SetElement(Def("background", "birthday_day"), -5);
  WriteResult r = Write(l.save, Key("background", "birthday_month"), ListItem{4, 4}, P::Keep);
  ASSERT_EQ(r.edits.size(), 2u);
  EXPECT_EQ(r.edits[0].ref, Key("background", "birthday_month"));
  EXPECT_EQ(r.edits[1].ref, Key("background", "birthday_day"));
  EXPECT_EQ(r.edits[1].old, FieldValue{int64_t{-4}});
  EXPECT_EQ(r.edits[1].now, FieldValue{int64_t{1}});

  const auto record = [&] {
    return std::vector<uint8_t>(l.save.TableOf(TableId::Equipment).bytes.begin() + 152 * 3,
                                l.save.TableOf(TableId::Equipment).bytes.begin() + 152 * 4);
  };
  const std::vector<uint8_t> boots = record();
  r = Write(l.save, ItemKey(4, "object"), Code{kBoots, &ObjectTable()}, P::Normalise);
  EXPECT_TRUE(r.accepted);
  EXPECT_FALSE(r.changed);
  EXPECT_TRUE(r.edits.empty());
  EXPECT_EQ(record(), boots);

  r = Write(l.save, ItemKey(4, "object"), Code{kWand, &ObjectTable()}, P::Keep);
  EXPECT_TRUE(r.changed);
  ASSERT_FALSE(r.edits.empty());
  EXPECT_EQ(r.edits[0].ref, ItemKey(4, "object"));
  bool instances = false, name = false, charge = false;
  for (const Edit& e : r.edits) {
    if (e.ref == ItemKey(4, "instances")) instances = e.now == FieldValue{int64_t{1}};
    // A wand has no name and shows a charge: one side of each is empty.
    if (e.ref == ItemKey(4, "name")) name = e.old.has_value() && !e.now.has_value();
    if (e.ref == ItemKey(4, "charge")) charge = !e.old.has_value() && e.now.has_value();
  }
  EXPECT_TRUE(instances);
  EXPECT_TRUE(name);
  EXPECT_TRUE(charge);
}

// Which item fields a kind shows is the core's: a hidden field is neither
// read nor written, and says why; the read-times of a spellbook count from 0.
TEST(FieldAccess, ItemFieldsFollowTheItemsKind) {
  Loaded l;
  struct Case {
    int64_t item;
    std::string_view field;
    std::string unavailable;
  };
  const Case cases[] = {
      {1, "type", ""},
      {1, "name", "item 1 (spellbook (see table #0002), Spellbook) has no name"},
      {2, "type", ""},
      {3, "charge", ""},
      {3, "attribute", "item 3 (wand of acid, Wand) has no attribute"},
      {4, "name", ""},
      {4, "charge", "item 4 (adamantium boots, Armour) has no charge"},
      {5, "modifier_or_read_times", "item 5 (apple, Plain) has no modifier or read times"},
      {6, "rusty", "no item 6 (this file has items 1 to 5)"},
      {0, "rusty", "no item 0 (this file has items 1 to 5)"},
  };
  for (const Case& c : cases) {
    const FieldRef ref = ItemKey(c.item, c.field);
    EXPECT_EQ(Unavailable(l.save, ref), c.unavailable) << c.item << " " << c.field;
    EXPECT_EQ(Read(l.save, ref).has_value(), c.unavailable.empty()) << c.item << " " << c.field;
    const WriteResult r = Write(l.save, ref, int64_t{0}, P::Keep);
    if (!c.unavailable.empty()) {
      EXPECT_EQ(r.why, c.unavailable);
    }
  }
  EXPECT_EQ(CodeTableOf(l.save, ItemKey(1, "type")), &SpellbookTable());
  EXPECT_EQ(CodeTableOf(l.save, ItemKey(2, "type")), &MonsterTable());
  EXPECT_EQ(Write(l.save, ItemKey(1, "modifier_or_read_times"), int64_t{-1}, P::Keep).why,
            "out of range (0 to 2147483647)");
  EXPECT_TRUE(Write(l.save, ItemKey(4, "modifier_or_read_times"), int64_t{-1}, P::Keep).accepted);
  EXPECT_EQ(Write(l.save, ItemKey(4, "name"), std::string(33, 'x'), P::Keep).why,
            "longer than 32 characters");
}

// Skills are set in the spread form and the table packed again at once:
// memory holds the table as the file keeps it after every write.
TEST(FieldAccess, SkillsAreEditedInTheFormTheFileKeeps) {
  Loaded l;
  std::vector<uint8_t>& table = l.save.TableOf(TableId::Skills).bytes;
  const std::vector<uint8_t> packed = table;
  const std::vector<int> before = SkillValues(l.save);

  EditHistory edits;
  EXPECT_TRUE(edits.Apply(l.save, FieldRef::Skill(1), int64_t{before[1]}, P::Keep).accepted);
  EXPECT_EQ(table, packed) << "a value the file holds moves nothing";
  EXPECT_TRUE(edits.Apply(l.save, FieldRef::Skill(1), int64_t{before[1]}, P::Normalise).accepted);
  EXPECT_EQ(table, packed) << "the window's policy neither";
  EXPECT_FALSE(edits.ChangedSinceLoaded(l.save));

  const WriteResult r = edits.Apply(l.save, FieldRef::Skill(0), int64_t{200}, P::Normalise);
  ASSERT_TRUE(r.accepted);
  EXPECT_EQ(Read(l.save, FieldRef::Skill(0)), FieldValue{int64_t{127}});
  for (int k = 1; k < SkillCount; ++k) EXPECT_EQ(SkillValues(l.save)[k], before[k]) << k;
  EXPECT_EQ(table[0], 0) << "packed: alchemy first";
  std::vector<uint8_t> again = table;
  PackSkillsTable(again);
  EXPECT_EQ(again, table) << "already packed";
  // Taken away again: the table is as it was read.
  EXPECT_TRUE(edits.Apply(l.save, FieldRef::Skill(0), int64_t{before[0]}, P::Normalise).accepted);
  if (before[0] == 0) {
    EXPECT_EQ(table, packed);
  }

  EXPECT_EQ(Write(l.save, FieldRef::Skill(0), int64_t{128}, P::Keep).why,
            "out of range (0 to 127)");
  // Every slot holding an entry to keep: no room for another skill.
  std::vector<std::pair<int, int>> all;
  for (int k = 0; k < SkillCount; ++k)
    if (k != 17) all.push_back({k, 1});
  table = fixtures::SkillsTable(all);
  table[20 * 40] = 200;  // present, numbered above 40
  table[20 * 40 + 4] = 1;
  const std::vector<uint8_t> full = table;
  EXPECT_EQ(Write(l.save, FieldRef::Skill(17), int64_t{3}, P::Keep).why,
            messages::NoFreeSkillSlot());
  EXPECT_EQ(table, full) << "a refused write leaves the table as it was";
}

// The window's policy stores what the player entered and nothing more: a
// value equal to the shown one stores nothing (also one outside the range),
// what no control shows stays as stored.
TEST(FieldAccess, TheWindowsPolicyStoresOnlyWhatWasEntered) {
  const struct {
    std::string_view group, name;
    int32_t stored;
    FieldValue entered;
    int32_t after;
  } cases[] = {
      {"stats", "level", 60, int64_t{60}, 60},  // shown as stored, left: kept
      {"stats", "level", 60, int64_t{75}, 50},  // typed: limited to the range
      {"stats", "alignment", -20000, int64_t{-20000}, -20000},
      {"attributes", "max_strength", 120, int64_t{120}, 120},
      {"background", "race", 0x10003, ListItem{3, 3}, 0x10003},  // the item it names
      {"background", "race", 0x10003, ListItem{4, 4}, 4},
      {"achievements", "won_game", 5, true, 5},
      {"achievements", "won_game", 5, false, 0},
      // The bits no box shows stay as the file has them.
      {"intrinsics", "acid_resistant", int32_t(0xFE000009), true, int32_t(0xFE000009)},
      {"intrinsics", "acid_resistant", int32_t(0xFE000009), false, int32_t(0xFE000001)},
      {"corruption_effects", "teleport", -1, false, -2},
  };
  for (const auto& c : cases) {
    Loaded l;
    const FieldDef& f = Def(c.group, c.name);
    l.SetElement(f, c.stored);
    const std::vector<uint8_t> image = l.save.BlockOf(f.block).image;
    EditHistory edits;
    const WriteResult r = edits.Apply(l.save, FieldRef::Of(f), c.entered, P::Normalise);
    EXPECT_TRUE(r.accepted) << c.name << ": " << r.why;
    EXPECT_EQ(l.Element(f), c.after) << c.name;
    EXPECT_EQ(r.changed, c.stored != c.after) << c.name;
    if (c.stored == c.after) {
      EXPECT_EQ(l.save.BlockOf(f.block).image, image) << c.name;
    }
  }
  // A weapon skill set to the level it has keeps its progress; another
  // level takes that level's threshold.
  Loaded l;
  std::vector<uint8_t>& table = l.save.TableOf(TableId::WeaponSkills).bytes;
  const int32_t level = WeaponSkillLevel(table, 2);
  PutInt32(table.data() + 2 * WeaponSkillEntrySize + WeaponSkillProgressAt,
           WeaponSkillThreshold(table, 2, level) + 9);
  const std::vector<uint8_t> kept = table;
  for (const P policy : {P::Normalise, P::Keep}) {
    EXPECT_FALSE(Write(l.save, FieldRef::WeaponSkill(2), int64_t{level}, policy).changed);
    EXPECT_EQ(table, kept);
  }
  const int32_t other = level == 3 ? 4 : 3;
  EXPECT_TRUE(Write(l.save, FieldRef::WeaponSkill(2), int64_t{other}, P::Normalise).changed);
  EXPECT_EQ(WeaponSkillProgress(table, 2), WeaponSkillThreshold(table, 2, other));
}

// The edit list: each reference's value at the load and now, in key order,
// without what was changed back.
TEST(FieldAccess, TheEditListNetsEachValue) {
  Loaded l;
  const int32_t level = l.Element(Def("stats", "level"));
  l.SetElement(Def("elapsed_time", "hours"), 3);
  const FieldValue hours = *Read(l.save, Key("elapsed_time", "hours"));
  EditHistory edits;
  edits.Apply(l.save, FieldRef::Knowledge(3), int64_t{9}, P::Keep);
  edits.Apply(l.save, Key("stats", "level"), int64_t{7}, P::Keep);
  edits.Apply(l.save, Key("elapsed_time", "hours"), int64_t{5}, P::Keep);
  edits.Apply(l.save, Key("stats", "level"), int64_t{8}, P::Keep);
  edits.Apply(l.save, Key("elapsed_time", "hours"), hours, P::Keep);
  EXPECT_TRUE(edits.ChangedSinceLoaded(l.save));
  const std::vector<Edit> net = edits.ChangesSinceLoaded(l.save);
  ASSERT_EQ(net.size(), 2u);
  EXPECT_EQ(net[0].ref, Key("stats", "level"));
  EXPECT_EQ(net[0].old, FieldValue{int64_t{level}});
  EXPECT_EQ(net[0].now, FieldValue{int64_t{8}});
  EXPECT_EQ(net[1].ref, FieldRef::Knowledge(3));
  edits.Clear();
  EXPECT_FALSE(edits.ChangedSinceLoaded(l.save));
  EXPECT_TRUE(edits.ChangesSinceLoaded(l.save).empty());
}

}  // namespace
}  // namespace karvel
