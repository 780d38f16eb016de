// SPDX-License-Identifier: GPL-3.0-or-later
// `set`: every pair is checked before anything is written; a save changes
// exactly the named values, never the file's size.
#include <gtest/gtest.h>

#include <set>

#include "CliRun.h"
#include "fixtures/SaveBuilder.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Blocks.h"
#include "savefile/DemoSave.h"
#include "savefile/Messages.h"
#include "testing/MemoryFileAccess.h"

namespace karvel::cli {
namespace {

using fixtures::SaveBuilder;
using testing::RunIn;

// Runs `set` on savefile images held in memory and then reads the resulting bytes at known
// offsets, so a wrong value and a stray change both show up. Tests of accepted pairs compare the
// new image with the one before; tests of refused pairs expect the image unchanged and the exact
// messages. The status tells the outcomes apart: 0 for a save, 1 for a file that could not be
// opened, 2 for refused pairs, 3 for a write that failed. Offsets come from the fixtures and from
// the fixed record sizes: 152 bytes for an item, 20 for a skill slot, 16 for a spell.
int32_t ElementAt(BlockId block, int k) {
  return SaveBuilder::ElementOffset(block, k);
}

// Compares two images and lists the offsets where they differ.
std::set<size_t> Changed(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
  std::set<size_t> changed;
  // Stops at the end of the shorter image, so a change of length goes unnoticed here; the caller
  // compares the sizes itself.
  for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
    if (before[i] != after[i]) changed.insert(i);
  }
  return changed;
}

// Starts each test with a complete save as hero.svg and a copy of it in original. A test runs
// `set`, names the byte ranges that may differ with Allow, and calls ExpectOnlyAllowedChanges
// last, because that check uses the ranges collected so far.
class SetOnCompleteFile : public ::testing::Test {
 protected:
  SetOnCompleteFile() {
    original = fixtures::CompleteSave(true).Data();
    files.files["hero.svg"] = original;
  }
  // Looks the file up again at each call, so it shows the bytes as the latest `set` left them.
  const std::vector<uint8_t>& Now() { return files.files["hero.svg"]; }
  int32_t Int32At(size_t offset) { return GetInt32(Now().data() + offset); }
  // Offsets at which the bytes may differ after the save.
  void Allow(size_t offset, size_t n) {
    for (size_t i = 0; i < n; ++i) allowed.insert(offset + i);
  }
  // The ranges are an upper bound: a byte that was allowed but did not change passes. That is why
  // the tests also check the new values one by one.
  void ExpectOnlyAllowedChanges() {
    EXPECT_EQ(Now().size(), original.size());
    for (size_t i : Changed(original, Now())) {
      EXPECT_TRUE(allowed.count(i)) << "byte " << i << " changed";
    }
  }
  MemoryFileAccess files;
  std::vector<uint8_t> original;
  std::set<size_t> allowed;
};

TEST_F(SetOnCompleteFile, ChangesOnlyTheNamedValues) {
  // Items count from 1 and records from 0, so equipment.2 is the record 152 bytes into the table.
  const size_t record2 = fixtures::kEquipmentAt + 152 * 1;
  const size_t spell46 = fixtures::kSpellsAt + 16 * 46;
  // Read before the set, because the flag shares its integer with other flags and the expected
  // result is this value with one more bit.
  const int32_t intrinsics = GetInt32(original.data() + ElementAt(BlockId::Intrinsics, 0));

  // Mixes the forms a value can take: list texts (troll, cup), a list code (5), yes/no words,
  // negative numbers and a number with a plus sign. The limits -10000 and 32767 must be stored as
  // given.
  const auto o = RunIn(
      files, {"set", "hero.svg", "stats.level=12", "background.race=troll", "background.class=5",
              "background.birthday_month=cup", "background.birthday_day=7", "intrinsics.lucky=on",
              "achievements.won_game=no", "stats.alignment=-10000",
              "weapon_skills.daggers_and_knives=5", "spells.acid_ball_rain_of_sorrow.knowledge=321",
              "spells.acid_ball_rain_of_sorrow.effectivity=32767", "equipment.2.unpaid=false",
              "equipment.2.instances=+4"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "");

  EXPECT_EQ(Int32At(ElementAt(BlockId::Stats, 5)), 12);
  EXPECT_EQ(Int32At(ElementAt(BlockId::Background, 0)), 1);
  EXPECT_EQ(Int32At(ElementAt(BlockId::Background, 1)), 5);
  // Month and day share one integer, month * 30 + day - 1 with months from 0. Cup is month 8, so
  // day 7 of it is 246. The two pairs arrive separately and both must survive in the result.
  EXPECT_EQ(Int32At(ElementAt(BlockId::Background, 11)), 8 * 30 + 6);
  // The lucky flag is bit 4, so the integer gains 16 and its other bits stay as they were.
  EXPECT_EQ(Int32At(ElementAt(BlockId::Intrinsics, 0)), intrinsics | (1 << 4));
  EXPECT_EQ(Int32At(ElementAt(BlockId::Achievements, 0)), 0);
  EXPECT_EQ(Int32At(ElementAt(BlockId::Stats, 11)), -10000);
  // Level 5 of entry 1, and its progress set to that level's threshold (row 0).
  EXPECT_EQ(Int32At(fixtures::kWeaponSkillsAt + 72), 5);
  EXPECT_EQ(Int32At(fixtures::kWeaponSkillsAt + 72 + 4), 105);
  EXPECT_EQ(Int32At(spell46 + 8), 321);
  // Effectivity is a 16-bit field and 32767 is the largest value it can hold, so it is read with
  // GetInt16.
  EXPECT_EQ(GetInt16(Now().data() + spell46 + 12), 32767);
  EXPECT_EQ(Int32At(record2 + 128), 0);
  EXPECT_EQ(Int32At(record2 + 116), 4);

  for (const auto& [block, k] : std::vector<std::pair<BlockId, int>>{{BlockId::Stats, 5},
                                                                     {BlockId::Background, 0},
                                                                     {BlockId::Background, 1},
                                                                     {BlockId::Background, 11},
                                                                     {BlockId::Intrinsics, 0},
                                                                     {BlockId::Achievements, 0},
                                                                     {BlockId::Stats, 11}}) {
    Allow(ElementAt(block, k), 4);
  }
  // Eight bytes, because the level brings its progress along: the integer right after it changes
  // too, though no pair names it.
  Allow(fixtures::kWeaponSkillsAt + 72, 8);
  // Four bytes of knowledge and two of effectivity. The last two bytes of the 16-byte entry are
  // left out, so a write of effectivity as a full integer that changed them would fail here.
  Allow(spell46 + 8, 6);
  Allow(record2 + 128, 4);
  Allow(record2 + 116, 4);
  ExpectOnlyAllowedChanges();
}

TEST_F(SetOnCompleteFile, ABitKeyChangesOnlyItsBit) {
  const size_t at = ElementAt(BlockId::CorruptionEffects, 0);
  // With all 32 bits set, clearing bit 0 gives -2. Any other bit lost on the way would give a
  // different number.
  PutInt32(files.files["hero.svg"].data() + at, -1);
  ASSERT_EQ(RunIn(files, {"set", "hero.svg", "corruption_effects.teleport=false"}).status, 0);
  // Bits the editor does not show stay as stored: nothing but the named value changes.
  EXPECT_EQ(Int32At(at), -2);
}

// Only the object, name, attribute and modifier are named. The remaining values checked here, such
// as identified, uncursed and one instance, come from the change of object, which resets the item
// before the later pairs put their own values in.
TEST_F(SetOnCompleteFile, ObjectChangeResetsTheItemLikeTheWindow) {
  const size_t record = fixtures::kEquipmentAt + 152 * 2;
  const auto o = RunIn(
      files, {"set", "hero.svg", "equipment.3.object=Long Sword", "equipment.3.name=Gr\xC3\xA9",
              "equipment.3.attribute=mana", "equipment.3.modifier_or_read_times=-2147483647"});
  ASSERT_EQ(o.status, 0) << o.err;
  // Code 4 is the long sword. The pair spells it with capitals, so the text is matched without
  // regard to case.
  EXPECT_EQ(Int32At(record + 0), 4);
  EXPECT_EQ(Int32At(record + 4), 1);    // identified
  EXPECT_EQ(Int32At(record + 28), 1);   // uncursed
  EXPECT_EQ(Int32At(record + 80), 10);  // melee aux values
  EXPECT_EQ(Int32At(record + 84), 12);
  EXPECT_EQ(Int32At(record + 108), 7);  // mana
  EXPECT_EQ(Int32At(record + 112), -2147483647);
  EXPECT_EQ(Int32At(record + 116), 1);  // instances
  // The name in Latin-1 and one zero byte; the old bytes after it stay.
  const std::vector<uint8_t> name(Now().begin() + record + 32, Now().begin() + record + 36);
  // The pair gives the last letter in UTF-8 as the two bytes C3 A9; the file holds it as the
  // single byte E9. Three characters and the zero byte make four bytes.
  EXPECT_EQ(name, (std::vector<uint8_t>{'G', 'r', 0xE9, 0}));

  Allow(record, 12);
  Allow(record + 16, 4);
  Allow(record + 28, 5);
  // The name field is 32 bytes long, from 32 to 63, but four of them may change: a save that
  // cleared or padded the rest would be caught. The five bytes allowed from 28 overlap this range
  // by one.
  Allow(record + 32, 4);
  // Covers bytes 64 to 131 in one range: the melee values at 80 and 84, the attribute at 108, the
  // modifier at 112 and the instances at 116.
  Allow(record + 64, 68);
  Allow(record + 136, 4);
  ExpectOnlyAllowedChanges();
}

// Pairs are applied in the order given, and each is checked against the item as the pairs before
// it left it. The first command is refused because item 1 shows no charge yet; the second turns it
// into a wand, after which the same charge pair is valid.
TEST_F(SetOnCompleteFile, LaterPairsSeeTheItemThatEarlierPairsMade) {
  // A wand shows a charge; the pattern item before the change does not.
  EXPECT_EQ(RunIn(files, {"set", "hero.svg", "equipment.1.charge=5"}).status, 2);
  EXPECT_EQ(Now(), original);
  const auto o =
      RunIn(files, {"set", "hero.svg", "equipment.1.object=wand of fire", "equipment.1.charge=5"});
  ASSERT_EQ(o.status, 0) << o.err;
  // The charge is the integer at byte 104 of the record; item 1 is the first record, so no
  // multiple of 152 is added.
  EXPECT_EQ(Int32At(fixtures::kEquipmentAt + 104), 5);
}

// The table is rebuilt from the skills the character has, in order of their numbers and without
// gaps. Alchemy (0) and Bridge Building (6) are added and Cooking (9) goes, so the slots hold 0, 1
// and 6. Alertness moves from slot 0 to slot 1.
TEST_F(SetOnCompleteFile, SkillsAreEditedSpreadAndWrittenPacked) {
  // The table holds Alertness (1) and Cooking (9) packed in slots 0 and 1.
  const auto o = RunIn(files, {"set", "hero.svg", "skills.alchemy=5", "skills.bridge_building=127",
                               "skills.cooking=0"});
  ASSERT_EQ(o.status, 0) << o.err;
  const uint8_t* table = Now().data() + fixtures::kSkillsAt;
  auto slot = [&](int k) { return std::vector<uint8_t>(table + 20 * k, table + 20 * k + 20); };
  // Starts from the empty pattern, so bytes that a new skill does not set must equal those of an
  // empty slot. Byte 0 holds the skill's number, byte 4 tells that it is present and byte 16 holds
  // its value.
  std::vector<uint8_t> alchemy(fixtures::kEmptySkill.begin(), fixtures::kEmptySkill.end());
  alchemy[0] = 0;
  alchemy[4] = 1;
  alchemy[16] = 5;
  alchemy[17] = 8;
  std::vector<uint8_t> bridge = alchemy;
  bridge[0] = 6;
  bridge[16] = 127;
  // An entry that no pair names has to move as a whole, with the bytes it had and not those of a
  // newly made one.
  const auto alertness = fixtures::SkillEntry(1, 12, 0x40);
  const std::vector<uint8_t> empty(fixtures::kEmptySkill.begin(), fixtures::kEmptySkill.end());
  EXPECT_EQ(slot(0), alchemy);
  EXPECT_EQ(slot(1), std::vector<uint8_t>(alertness.begin(), alertness.end()));
  EXPECT_EQ(slot(2), bridge);
  // The table has 41 slots. Those after the last skill must hold the empty pattern, with nothing
  // left over from Cooking.
  for (int k = 3; k <= 40; ++k) EXPECT_EQ(slot(k), empty) << "slot " << k;
  // Three slots of 20 bytes: slots 0 and 1 get other entries and slot 2 is filled for the first
  // time.
  Allow(fixtures::kSkillsAt, 60);
  ExpectOnlyAllowedChanges();
}

// An entry numbered 200 is kept through a skills key; with no slot left for
// a new skill, the key is refused and nothing is written.
TEST(Set, KeepsAnEntryOfAnUnknownNumberAndRefusesASkillWithoutASlot) {
  const auto stranger = fixtures::SkillEntry(200, 24, 0x71);
  // Packs the given skills from slot 0 on and then puts the entry numbered 200 over the given
  // slot. The slot has to lie behind the packed skills, or it would replace one of them: two
  // skills fill 0 and 1, so 2 is the first free one.
  auto build = [&](const std::vector<std::pair<int, int>>& entries, size_t slot) {
    auto skills = fixtures::SkillsTable(entries);
    std::copy(stranger.begin(), stranger.end(), skills.begin() + 20 * slot);
    // Bytes 18 and 19 of slots 39 and 40 belong to the table's signature.
    for (size_t at : {798, 818}) {
      // 798 is 20 * 39 + 18 and 818 is 20 * 40 + 18. This has to follow the copy above, which
      // overwrites bytes 818 and 819 when the entry goes into slot 40.
      skills[at] = 0xFF;
      skills[at + 1] = 0x00;
    }
    auto b = fixtures::CompleteSave();
    fixtures::PutSkills(b, fixtures::kSkillsAt, skills);
    return b.Data();
  };
  MemoryFileAccess files;
  files.files["s.svg"] = build({{1, 12}, {9, 30}}, 2);
  // Shown as no skill, not as Alchemy or Appraising, whose slots it may take.
  const auto shown = RunIn(files, {"show", "s.svg"});
  for (const char* line : {"\nskills.alchemy=0\n", "\nskills.alertness=12\n",
                           "\nskills.appraising=0\n", "\nskills.cooking=30\n"})
    EXPECT_NE(shown.out.find(line), std::string::npos) << line;
  const auto o = RunIn(files, {"set", "s.svg", "skills.appraising=5"});
  ASSERT_EQ(o.status, 0) << o.err;
  const uint8_t* table = files.files["s.svg"].data() + fixtures::kSkillsAt;
  // Appraising (2) goes between Alertness (1) and Cooking (9), and the entry numbered 200 moves
  // from slot 2 to slot 3 at byte 60, unchanged in its 20 bytes.
  EXPECT_EQ(table[0], 1);
  EXPECT_EQ(table[20], 2);
  EXPECT_EQ(table[20 + 16], 5);
  EXPECT_EQ(table[40], 9);
  EXPECT_TRUE(std::equal(stranger.begin(), stranger.end(), table + 60));

  // The numbers 0 to 40 without 17 make 40 skills in slots 0 to 39. The entry numbered 200 takes
  // slot 40, so all 41 are in use while one skill is still absent.
  std::vector<std::pair<int, int>> all;
  for (int k = 0; k <= 40; ++k)
    if (k != 17) all.push_back({k, 3});
  files.files["full.svg"] = build(all, 40);
  const auto before = files.files["full.svg"];
  const auto refused = RunIn(files, {"set", "full.svg", "skills.fletchery=5"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "karvel16-cli: skills.fletchery=5: " + messages::NoFreeSkillSlot() +
                             "\nkarvel16-cli: nothing written\n");
  EXPECT_EQ(files.files["full.svg"], before);
}

// A skills key makes the table be packed anew, which would alter one laid out in an unusual way.
// With a stats key alone, the 840 bytes (41 slots of 20) must come back exactly as they were.
TEST(Set, LeavesAnUnusualSkillsTableAloneWithoutASkillsKey) {
  auto b = fixtures::CompleteSave();
  const auto skills = fixtures::UnusualSkillsTable();
  fixtures::PutSkills(b, fixtures::kSkillsAt, skills);
  MemoryFileAccess files;
  files.files["odd.svg"] = b.Data();
  ASSERT_EQ(RunIn(files, {"set", "odd.svg", "stats.hp=1"}).status, 0);
  const auto& now = files.files["odd.svg"];
  EXPECT_EQ(std::vector<uint8_t>(now.begin() + fixtures::kSkillsAt,
                                 now.begin() + fixtures::kSkillsAt + 840),
            skills);
}

TEST(Set, BirthdayFieldsKeepEachOther) {
  SaveBuilder b;
  b.Element(BlockId::Background, 11, 66);  // Wand, day 7
  MemoryFileAccess files;
  files.files["b.svg"] = b.Data();
  // 34016 is where the birthday lies in the file. The lambda looks up the file at each call, so it
  // reads what the last set wrote.
  auto birthday = [&] { return GetInt32(files.files["b.svg"].data() + 34016); };

  // The stored 66 is 2 * 30 + 6. Tree is month 11, and the day part 6 is kept: 336. The next set
  // changes the day part to 29 and keeps the month: 359. Month 0 then leaves 29 alone.
  ASSERT_EQ(RunIn(files, {"set", "b.svg", "background.birthday_month=tree"}).status, 0);
  EXPECT_EQ(birthday(), 11 * 30 + 6);
  ASSERT_EQ(RunIn(files, {"set", "b.svg", "background.birthday_day=30"}).status, 0);
  EXPECT_EQ(birthday(), 11 * 30 + 29);
  ASSERT_EQ(RunIn(files, {"set", "b.svg", "background.birthday_month=0"}).status, 0);
  EXPECT_EQ(birthday(), 29);
}

// For -5 the month part is 0 and the day part -5. The day part is raised to 0 before the new month
// is put in, so Wand (2) gives 2 * 30 + 0 = 60; without that, the result would be 55. -30 has a
// day part of 0 already and gives the same.
TEST(Set, AMonthKeepsTheDayTheWindowShowsForANegativeBirthday) {
  // A negative value holds a day part below 0; the window shows day 1 for it.
  const std::pair<int32_t, int32_t> cases[] = {{-5, 60}, {-35, 60}, {-59, 60}, {-30, 60}};
  for (const auto& [stored, expected] : cases) {
    SaveBuilder b;
    b.Element(BlockId::Background, 11, stored);
    MemoryFileAccess files;
    files.files["b.svg"] = b.Data();
    const auto o = RunIn(files, {"set", "b.svg", "background.birthday_month=wand"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(GetInt32(files.files["b.svg"].data() + 34016), expected) << stored;
  }
}

// The counterpart of the test above: a month replaces a bad month part, but a day would have to
// keep it. So the day is refused and the message names the key to set first.
TEST(Set, ADayNeedsAMonthOfTheList) {
  // -35 and 400 have month parts (-1, 13) that name no month: the window
  // shows no month for them, and a day alone has no place.
  for (const int32_t stored : {-35, 400}) {
    SaveBuilder b;
    b.Element(BlockId::Background, 11, stored);
    MemoryFileAccess files;
    files.files["b.svg"] = b.Data();
    const auto before = files.files["b.svg"];
    const auto o = RunIn(files, {"set", "b.svg", "background.birthday_day=7"});
    EXPECT_EQ(o.status, 2) << stored;
    EXPECT_NE(o.err.find("is no month of the list; set background.birthday_month first"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(files.files["b.svg"], before);
  }
}

// One row of the table below. The name becomes part of the test's name, where GoogleTest accepts
// letters, digits and underscores and wants no duplicates. The message ends with a newline,
// because the test appends the closing "nothing written" line to it.
struct Refusal {
  const char* name;
  std::vector<std::string> pairs;
  std::string message;  // the last lines of standard error
};
// Printed by its name, so that the test list is the same from build to build.
void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

class SetRefuses : public ::testing::TestWithParam<Refusal> {};

// Gives the row's pairs to a single command, so a row with several bad pairs also shows that
// checking goes on after the first one and reports in the order given. Standard error is compared
// as a whole: one extra line fails the row.
TEST_P(SetRefuses, WritesNothingAndSaysWhy) {
  const Refusal& r = GetParam();
  MemoryFileAccess files;
  const auto original = MakeDemoSave();
  files.files["demo.svg"] = original;
  std::vector<std::string> args = {"set", "demo.svg"};
  args.insert(args.end(), r.pairs.begin(), r.pairs.end());

  const auto o = RunIn(files, args);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, r.message + "karvel16-cli: nothing written\n");
  EXPECT_EQ(files.files["demo.svg"], original);
}

// Many values lie one step past a limit: level 51 and 0, hp 2147483648, a name of 33 characters.
// The youth value is too long for a 64-bit integer and must still count as out of range, not as
// malformed. Keys and list texts such as the race are matched with their case, so Stats.level and
// Elf are refused. In OneBadPairAmongGoodOnes the good pairs get no message, yet they are not
// written either.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SetRefuses,
    ::testing::Values(
        Refusal{
            "NoEqualsSign", {"stats.level"}, "karvel16-cli: \"stats.level\" is not KEY=VALUE\n"},
        Refusal{"NoKey", {"=5"}, "karvel16-cli: \"=5\" is not KEY=VALUE\n"},
        Refusal{
            "UnknownKeys",
            {"stats.luck=1", "stats.level=3", "Stats.level=3", "skills.juggling=1",
             "spells.web.power=1", "equipment.x.charge=1", "equipment.-1.charge=1",
             "equipment.1.colour=red"},
            "karvel16-cli: unknown key \"stats.luck\" (karvel16-cli keys lists them)\n"
            "karvel16-cli: unknown key \"Stats.level\" (karvel16-cli keys lists them)\n"
            "karvel16-cli: unknown key \"skills.juggling\" (karvel16-cli keys lists them)\n"
            "karvel16-cli: unknown key \"spells.web.power\" (karvel16-cli keys lists them)\n"
            "karvel16-cli: unknown key \"equipment.x.charge\" (karvel16-cli keys lists them)\n"
            "karvel16-cli: unknown key \"equipment.-1.charge\" (karvel16-cli keys lists "
            "them)\n"
            "karvel16-cli: unknown key \"equipment.1.colour\" (karvel16-cli keys lists them)\n"},
        Refusal{"OutOfRange",
                {"stats.level=51", "stats.level=0", "attributes.mana=100", "stats.hp=2147483648",
                 "non_intrinsics.bleeding=-1", "skills.alchemy=128", "weapon_skills.swords=16",
                 "spells.web.knowledge=32768", "spells.web.effectivity=-1", "background.race=10",
                 "history.youth=99999999999999999999"},
                "karvel16-cli: stats.level=51: out of range (1 to 50)\n"
                "karvel16-cli: stats.level=0: out of range (1 to 50)\n"
                "karvel16-cli: attributes.mana=100: out of range (0 to 99)\n"
                "karvel16-cli: stats.hp=2147483648: out of range (0 to 2147483647)\n"
                "karvel16-cli: non_intrinsics.bleeding=-1: out of range (0 to 2147483647)\n"
                "karvel16-cli: skills.alchemy=128: out of range (0 to 127)\n"
                "karvel16-cli: weapon_skills.swords=16: out of range (0 to 15)\n"
                "karvel16-cli: spells.web.knowledge=32768: out of range (0 to 32767)\n"
                "karvel16-cli: spells.web.effectivity=-1: out of range (0 to 32767)\n"
                "karvel16-cli: background.race=10: out of range (0 to 9)\n"
                "karvel16-cli: history.youth=99999999999999999999: out of range (0 to 9)\n"},
        Refusal{"Malformed",
                {"stats.hp=ten", "stats.hp=", "stats.hp= 5", "intrinsics.lucky=maybe",
                 "background.race=Elf"},
                "karvel16-cli: stats.hp=ten: not an integer\n"
                "karvel16-cli: stats.hp=: not an integer\n"
                "karvel16-cli: stats.hp= 5: not an integer\n"
                "karvel16-cli: intrinsics.lucky=maybe: not a boolean (true, false, 1, 0, yes, "
                "no, on, off)\n"
                "karvel16-cli: background.race=Elf: not an item of its list (see karvel16-cli "
                "keys)\n"},
        Refusal{"OneBadPairAmongGoodOnes",
                {"stats.level=9", "stats.hp=-1", "background.sex=male"},
                "karvel16-cli: stats.hp=-1: out of range (0 to 2147483647)\n"},
        Refusal{"ItemsTheFileDoesNotHave",
                {"equipment.0.charge=1", "equipment.9.charge=1"},
                "karvel16-cli: equipment.0.charge=1: no item 0 (this file has items 1 to 8)\n"
                "karvel16-cli: equipment.9.charge=1: no item 9 (this file has items 1 to 8)\n"},
        Refusal{"FieldsTheItemsLayoutDoesNotShow",
                {"equipment.1.charge=1", "equipment.1.type=goblin", "equipment.4.attribute=mana",
                 "equipment.8.name=Fizz", "equipment.6.modifier_or_read_times=1"},
                "karvel16-cli: equipment.1.charge=1: item 1 (long sword, Weapon) has no charge\n"
                "karvel16-cli: equipment.1.type=goblin: item 1 (long sword, Weapon) has no type\n"
                "karvel16-cli: equipment.4.attribute=mana: item 4 (boots of speed, Armour) has "
                "no attribute\n"
                "karvel16-cli: equipment.8.name=Fizz: item 8 (potion of healing, Plain) has no "
                "name\n"
                "karvel16-cli: equipment.6.modifier_or_read_times=1: item 6 (wand of fire, "
                "Wand) has no modifier or read times\n"},
        Refusal{"ItemValues",
                {"equipment.1.object=aquamarine", "equipment.1.object=#2B3", "equipment.1.object=4",
                 "equipment.1.object=vorpal blade", "equipment.5.type=goblin",
                 "equipment.7.type=Fireball / Major Punishment",
                 "equipment.5.modifier_or_read_times=-1", "equipment.1.blessing_state=holy",
                 "equipment.1.name=" + std::string(33, 'n'), "equipment.1.name=\xE2\x82\xAC",
                 "equipment.1.pv_modifier=-2147483648"},
                "karvel16-cli: equipment.1.object=aquamarine: ambiguous: name the object by its "
                "code, #18D or #18E\n"
                "karvel16-cli: equipment.1.object=#2B3: no object has the code 2B3\n"
                "karvel16-cli: equipment.1.object=4: not a known object (or give # and its "
                "code)\n"
                "karvel16-cli: equipment.1.object=vorpal blade: not a known object (or give # "
                "and its code)\n"
                "karvel16-cli: equipment.5.type=goblin: not a known spell (or give # and its "
                "code)\n"
                "karvel16-cli: equipment.7.type=Fireball / Major Punishment: not a known monster "
                "(or give # and its code)\n"
                "karvel16-cli: equipment.5.modifier_or_read_times=-1: out of range (0 to "
                "2147483647)\n"
                "karvel16-cli: equipment.1.blessing_state=holy: not an item of its list (see "
                "karvel16-cli keys)\n"
                "karvel16-cli: equipment.1.name=" +
                    std::string(33, 'n') +
                    ": longer than 32 characters\n"
                    "karvel16-cli: equipment.1.name=\xE2\x82\xAC: the name holds a character "
                    "outside Latin-1\n"
                    "karvel16-cli: equipment.1.pv_modifier=-2147483648: out of range "
                    "(-2147483647 to 2147483647)\n"}),
    [](const ::testing::TestParamInfo<Refusal>& row) { return std::string(row.param.name); });

TEST(Set, TakesItemsByCodeAndTextInAnyCase) {
  MemoryFileAccess files;
  files.files["demo.svg"] = MakeDemoSave();
  const size_t record1 = demo::EquipmentTableOffset;
  const size_t record5 = demo::EquipmentTableOffset + 152 * 4;
  // The text aquamarine fits two objects, so the code is the way to name one of them. Item 5 gets
  // its type twice, first by text and then as #0A; the later pair wins, and 0x0A is what the
  // record holds.
  const auto o = RunIn(
      files, {"set", "demo.svg", "equipment.1.object=#18d", "equipment.5.type=cure light wounds",
              "equipment.5.type=#0A", "equipment.7.type=Kobold", "equipment.1.blessing_state=3",
              "equipment.2.name=" + std::string(32, 'n')});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto& now = files.files["demo.svg"];
  EXPECT_EQ(GetInt32(now.data() + record1), 0x18D);
  EXPECT_EQ(GetInt32(now.data() + record1 + 28), 3);
  EXPECT_EQ(GetInt32(now.data() + record5 + 108), 0x0A);
  EXPECT_EQ(GetInt32(now.data() + demo::EquipmentTableOffset + 152 * 6 + 108), 5);
  const size_t record2 = demo::EquipmentTableOffset + 152;
  // A name of 32 characters fills the field from byte 32 to 63, with no room for a zero byte at
  // the end.
  EXPECT_EQ(std::string(now.begin() + record2 + 32, now.begin() + record2 + 64),
            std::string(32, 'n'));
  // 0x6E is the letter n, so this integer would read 6E6E6E6E if the name had run on into the four
  // bytes behind its field.
  EXPECT_NE(GetInt32(now.data() + record2 + 64), 0x6E6E6E6E);  // nothing past the field
}

// A code in any width and letter case, leading zeros or none.
TEST(Set, TakesACodeAtAnyWidth) {
  MemoryFileAccess files;
  files.files["demo.svg"] = MakeDemoSave();
  for (const char* code : {"#4", "#04", "#004", "#0004", "#000000004"}) {
    // A dry run prints the changes and leaves the file alone, so each width starts from the same
    // demo save.
    const auto o = RunIn(files, {"set", "--dry-run", "demo.svg",
                                 std::string("equipment.8.object=") + code, "equipment.5.type=#a"});
    EXPECT_EQ(o.status, 0) << code << o.err;
    // The changes come in the order of the items, 5 before 8, although the pairs were given the
    // other way round.
    EXPECT_EQ(o.out.rfind("equipment.5.type: Fireball / Major Punishment -> Slow Monster\n"
                          "equipment.8.object: potion of healing -> long sword\n",
                          0),
              0u)
        << code << o.out;
  }
  // The whole text after # has to be a code: 1G is not cut down to 1, -4 is not read as a signed
  // number, and # alone is refused with an empty code in the message.
  for (const auto& [pair, why] : std::vector<std::pair<std::string, std::string>>{
           {"equipment.8.object=#2B3", "no object has the code 2B3"},
           {"equipment.8.object=#", "no object has the code "},
           {"equipment.8.object=#1G", "no object has the code 1G"},
           {"equipment.8.object=#-4", "no object has the code -4"},
           {"equipment.5.type=#2F", "no spell has the code 2F"}}) {
    const auto o = RunIn(files, {"set", "demo.svg", pair});
    EXPECT_EQ(o.status, 2) << pair;
    EXPECT_EQ(o.err, "karvel16-cli: " + pair + ": " + why + "\nkarvel16-cli: nothing written\n");
  }
  EXPECT_EQ(files.files["demo.svg"], MakeDemoSave());
}

// 0 removes a skill that the character has, whatever value its entry holds.
TEST(Set, SkillZeroRemovesAnEntryWhateverItsValue) {
  // 255 is more than a pair could set (127). A stored 0 equals the requested 0, so a comparison of
  // the values alone would see nothing to do; the entry is marked as present and has to go all the
  // same.
  for (const int stored : {30, 255, 0}) {
    auto b = fixtures::CompleteSave();
    fixtures::PutSkills(b, fixtures::kSkillsAt, fixtures::SkillsTable({{1, 12}, {9, stored}}));
    MemoryFileAccess files;
    files.files["f.svg"] = b.Data();
    const auto o = RunIn(files, {"set", "f.svg", "skills.cooking=0"});
    EXPECT_EQ(o.status, 0) << stored << o.err;
    const auto& now = files.files["f.svg"];
    int present = 0;
    for (size_t slot = 0; slot < 41; ++slot) {
      const uint8_t* entry = now.data() + fixtures::kSkillsAt + 20 * slot;
      // Byte 4 is 1 in a slot that holds a skill. Counting these slots shows that Cooking is gone
      // and that Alertness was not removed with it.
      if (entry[4] == 1) {
        ++present;
        EXPECT_NE(entry[0], 9) << "still there, stored " << stored;
      }
    }
    EXPECT_EQ(present, 1) << stored;  // the other skill stays
  }
}

TEST(Set, RefusesKeysOfWhatTheFileDidNotLoad) {
  MemoryFileAccess files;
  // A file of 34030 bytes still holds the background block but ends before the other parts named
  // below. The pair background.age=30 is therefore valid and gets no message, yet it is not
  // written, since the others are refused.
  files.files["short.svg"] = SaveBuilder(34030).Data();
  const auto original = files.files["short.svg"];
  const auto o = RunIn(files, {"set", "short.svg", "background.age=30", "stats.level=5",
                               "elapsed_time.days=1", "skills.alchemy=1", "weapon_skills.swords=1",
                               "spells.web.knowledge=1", "equipment.1.rusty=true"});
  EXPECT_EQ(o.status, 2);
  const std::string expected =
      "karvel16-cli: stats.level=5: the stats block was not loaded from this file\n"
      "karvel16-cli: elapsed_time.days=1: the elapsed time block was not loaded from this file\n"
      "karvel16-cli: skills.alchemy=1: the skills table was not loaded from this file\n"
      "karvel16-cli: weapon_skills.swords=1: the weapon-skills table was not loaded from this "
      "file\n"
      "karvel16-cli: spells.web.knowledge=1: the spells table was not loaded from this file\n"
      "karvel16-cli: equipment.1.rusty=true: the equipment table was not loaded from this file\n"
      "karvel16-cli: nothing written\n";
  // The sizes are unsigned: with a shorter text the subtraction below would wrap around and substr
  // would throw. The end alone is compared, because messages about loading the short file may come
  // first.
  ASSERT_GE(o.err.size(), expected.size());
  EXPECT_EQ(o.err.substr(o.err.size() - expected.size()), expected);
  EXPECT_EQ(files.files["short.svg"], original);
}

TEST(Set, CannotOpen) {
  MemoryFileAccess files;
  files.files["foreign.svg"] = {0x00, 0x09, 0x08, 0x00};
  files.files["stub.svg"] = {0x00, 0x09};
  files.files["locked.svg"] = SaveBuilder().Data();
  // The file can be read but not opened for writing. `set` finds this out when it opens the file,
  // so the status is 1, as for a missing file, and not the 3 of a failed write.
  files.readOnlyPaths.push_back("locked.svg");
  const std::pair<const char*, std::string> cases[] = {
      {"missing.svg", messages::CouldNotOpen("missing.svg") + "\nNo such file or directory"},
      {"locked.svg", messages::CouldNotOpen("locked.svg") + "\nPermission denied"},
      {"foreign.svg", messages::NotASaveFile("foreign.svg")},
      {"stub.svg", messages::NotASaveFile("stub.svg")},
  };
  for (const auto& [file, message] : cases) {
    // Copies the whole map of files, so the comparison also shows that the failed `set` created no
    // missing.svg.
    const auto before = files.files;
    const auto o = RunIn(files, {"set", file, "stats.level=2"});
    EXPECT_EQ(o.status, 1) << file;
    EXPECT_EQ(o.err, "karvel16-cli: " + message + "\n");
    EXPECT_EQ(files.files, before);
    const auto shown = RunIn(files, {"show", "--json", file});
    // locked.svg is refused for writing, and `show` just reads, so it is not expected to fail
    // there.
    if (std::string(file) != "locked.svg") {
      EXPECT_EQ(shown.status, 1) << file;
      EXPECT_EQ(testing::Messages(shown.err), "karvel16-cli: " + message + "\n");
      EXPECT_EQ(shown.out, "");
    }
  }
  // Checked after the loop, so a handle left open by one of the failed runs, of `set` or of
  // `show`, would be counted here.
  EXPECT_EQ(files.OpenHandles(), 0);
}

TEST(Set, AFailedWriteIsReportedWithWhatAndWhere) {
  const auto original = fixtures::CompleteSave(true).Data();
  const std::vector<std::string> args = {"set", "hero.svg", "stats.level=9"};
  // The last call of a save reads back the one piece it wrote.
  MemoryFileAccess clean;
  // A run without failures counts the calls that a save makes; that count is then the number of
  // the last call. Both runs need the same bytes and the same arguments, or the number would point
  // at another call.
  clean.files["hero.svg"] = original;
  ASSERT_EQ(RunIn(clean, args).status, 0);

  MemoryFileAccess files;
  files.files["hero.svg"] = original;
  // Makes the read-back fail after the new bytes have gone out. The calls that follow work again,
  // so the old bytes can be put back, which the message reports and the comparison at the end
  // confirms.
  files.FailCall(clean.CallCount(), MemoryFileAccess::Failure::Error);
  const auto o = RunIn(files, args);
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.err,
            "karvel16-cli: I couldn't save the file hero.svg!\n"
            "The stats block was not written: reading it back failed: Input/output error.\n"
            "The parts that were written were put back: the file is as it was before the "
            "save.\n");
  // The piece went out; reading it back is what failed, and it went back.
  EXPECT_EQ(files.files["hero.svg"], original);
  EXPECT_EQ(files.files["hero.svg"].size(), original.size());
  EXPECT_EQ(files.OpenHandles(), 0);
}

}  // namespace
}  // namespace karvel::cli
