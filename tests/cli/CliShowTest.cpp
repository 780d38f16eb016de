// SPDX-License-Identifier: GPL-3.0-or-later
// `show`: what the JSON and the KEY=VALUE lines hold, decoded as the window
// reads the file, and that showing never writes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "cli/Text.h"
#include "fixtures/SaveBuilder.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Blocks.h"
#include "savefile/DemoSave.h"
#include "savefile/Messages.h"
#include "savefile/Settings.h"
#include "testing/MemoryFileAccess.h"

namespace karvel::cli {
namespace {

using fixtures::SaveBuilder;
using testing::RunIn;
using Json = nlohmann::json;

// Checks both outputs of show against saves whose bytes the tests choose. SaveBuilder and
// CompleteSave give files with values at or past the edge of their ranges, while the DemoItems
// fixture gives the demo save, whose item records are patched in place. ShowJson runs the JSON
// form and parses it; the line form is searched as text. Two tests pass the printed lines on to
// set and compare the whole file. A save must be patched before RunIn, which works on the files as
// they then are.
Json ShowJson(MemoryFileAccess& files, const std::string& name) {
  const auto o = RunIn(files, {"show", "--json", name});
  // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
  // function that returns one. If the output is no JSON, parse throws and the calling test fails.
  EXPECT_EQ(o.status, 0) << o.err;
  return Json::parse(o.out);
}

TEST(ShowJson, DecodesTheBlocksAsTheWindowReadsThem) {
  SaveBuilder b;
  b.Name("Bj\xF6rn");
  b.Element(BlockId::Stats, 5, 60);            // level above the window's range
  b.Element(BlockId::Background, 0, 99);       // race that is no item of its list
  b.Element(BlockId::Background, 1, 3);        // Thief
  b.Element(BlockId::Background, 2, 0x10001);  // the window reads the low 16 bits: Female
  b.Element(BlockId::Background, 5, -1);       // low 16 bits 65535: no item
  b.Element(BlockId::Background, 11, 359);     // birthday
  b.Element(BlockId::Achievements, 0, 5);      // any non-zero is achieved
  b.Element(BlockId::ExplorationMode, 0, 5);   // only 1 is on
  // All 32 bits set, so each of the 25 flags must read true.
  b.Element(BlockId::Intrinsics, 0, -1);
  // Only bit 6 is set: horns must come out true and antennae false, which shows that the bits are
  // told apart.
  b.Element(BlockId::CorruptionEffects, 0, 1 << 6);
  // The same -1 as for the intrinsics, but this block holds numbers and not bits, so it must come
  // out as -1.
  b.Element(BlockId::NonIntrinsics, 0, -1);
  b.Int32(TurnCountOffset, 77);
  MemoryFileAccess files;
  files.files["hero.svg"] = b.Data();

  const Json j = ShowJson(files, "hero.svg");
  // Looks at the raw text because a parsed nlohmann object sorts its keys and no longer tells
  // which came first. A result of 0 from rfind with start 0 means that the text begins with this.
  EXPECT_EQ(RunIn(files, {"show", "--json", "hero.svg"}).out.rfind("{\n  \"format\": 1,\n", 0), 0u);
  EXPECT_EQ(j["format"], 1);
  EXPECT_EQ(j["file"], "hero.svg");
  EXPECT_EQ(j["name"], "Bj\xC3\xB6rn");
  EXPECT_EQ(j["turn_count"], 77);
  const Json& blocks = j["blocks"];
  EXPECT_EQ(blocks["stats"]["level"], 60);
  // A list value is its text, or null when the number names no item, and the number.
  EXPECT_EQ(blocks["background"]["race"], nullptr);
  EXPECT_EQ(blocks["background"]["race_code"], 99);
  EXPECT_EQ(blocks["background"]["class"], "Thief");
  EXPECT_EQ(blocks["background"]["class_code"], 3);
  EXPECT_EQ(blocks["background"]["sex"], "Female");
  // The code is the whole stored number. Only the choice of the text uses the low 16 bits: 0x10001
  // gives 1, Female.
  EXPECT_EQ(blocks["background"]["sex_code"], 0x10001);
  EXPECT_EQ(blocks["background"]["eye_color"], nullptr);
  EXPECT_EQ(blocks["background"]["eye_color_code"], -1);
  // 359 is 11 * 30 + 29, so the month code is 11, counted from 0, and the day is 30, counted from
  // 1.
  EXPECT_EQ(blocks["background"]["birthday_month"], "Tree");
  EXPECT_EQ(blocks["background"]["birthday_month_code"], 11);
  EXPECT_EQ(blocks["background"]["birthday_day"], 30);
  EXPECT_EQ(blocks["achievements"]["won_game"], true);
  EXPECT_EQ(blocks["achievements"]["out_of_luck"], false);
  EXPECT_EQ(blocks["exploration"]["exploration_mode"], false);
  EXPECT_EQ(blocks["non_intrinsics"]["blind"], -1);
  EXPECT_EQ(blocks["intrinsics"].size(), 25u);
  for (const auto& [name, set] : blocks["intrinsics"].items()) EXPECT_EQ(set, true) << name;
  EXPECT_EQ(blocks["corruption_effects"]["horns"], true);
  EXPECT_EQ(blocks["corruption_effects"]["antennae"], false);
  for (const char* table : {"skills", "weapon_skills", "spells", "equipment"}) {
    EXPECT_TRUE(j[table].is_null()) << table;
  }
  // The file is shorter than the first skills position: every search fails.
  // With plain LF line ends.
  Json texts = Json::array();
  // The order counts: one message for each failed search, then the closing one. The equipment
  // table is null as well but adds no message of its own.
  for (const std::string& m : {messages::SkillsNotFound(), messages::WeaponSkillsNotFound(),
                               messages::SpellsNotFound(), messages::PartlyLoaded()}) {
    texts.push_back(TerminalLines(m));
  }
  EXPECT_EQ(j["messages"], texts);
  // Spelled out in full, because the comparison above takes both its texts and its line ends from
  // the program's own functions.
  EXPECT_EQ(j["messages"][3],
            "I could't load part of your character's data!\n\nIf the error persists, please "
            "compress the savefile with WinZip, PKZip or similar \nand send it to " +
                std::string(settings::ContactEmail));
}

TEST(ShowJson, ABlockThatDidNotLoadIsNull) {
  MemoryFileAccess files;
  // This file ends where some blocks still fit and others do not. Each block is judged by itself:
  // the four in the first list are null and the six in the second are objects.
  files.files["short.svg"] = SaveBuilder(34030).Data();
  files.files["tiny.svg"] = SaveBuilder(3).Data();

  const Json j = ShowJson(files, "short.svg");
  for (const char* block : {"elapsed_time", "stats", "non_intrinsics", "achievements"}) {
    EXPECT_TRUE(j["blocks"][block].is_null()) << block;
  }
  for (const char* block :
       {"background", "history", "attributes", "intrinsics", "corruption_effects", "exploration"}) {
    EXPECT_TRUE(j["blocks"][block].is_object()) << block;
  }
  // A turn count that was read and is zero shows as 0; null is kept for one that could not be
  // read, as in the file of 3 bytes, too short for a 32-bit number.
  EXPECT_EQ(j["turn_count"], 0);

  const Json tiny = ShowJson(files, "tiny.svg");
  EXPECT_TRUE(tiny["turn_count"].is_null());
  EXPECT_EQ(tiny["name"], "");
  for (const auto& [name, block] : tiny["blocks"].items()) EXPECT_TRUE(block.is_null()) << name;
}

TEST(ShowJson, ShowsEveryTable) {
  MemoryFileAccess files;
  files.files["full.svg"] = fixtures::CompleteSave(true).Data();
  // Read straight from the bytes, so that the expected object code does not pass through the
  // decoder under test.
  const int32_t firstCode = GetInt32(files.files["full.svg"].data() + fixtures::kEquipmentAt);

  const Json j = ShowJson(files, "full.svg");
  // With everything loaded the messages are an empty array and not null, so a reader can loop over
  // them without a check.
  EXPECT_EQ(j["messages"], Json::array());
  EXPECT_EQ(j["turn_count"], fixtures::kTurns);

  EXPECT_EQ(j["skills"]["offset"], fixtures::kSkillsAt);
  const Json& skills = j["skills"]["values"];
  // The table lists every skill, not just those the character has; a skill that is lacking, such
  // as alchemy, shows as 0.
  EXPECT_EQ(skills.size(), 41u);
  EXPECT_EQ(skills["alchemy"], 0);
  EXPECT_EQ(skills["alertness"], 12);
  EXPECT_EQ(skills["cooking"], 30);
  EXPECT_EQ(skills["two_weapon_combat"], 0);

  EXPECT_EQ(j["weapon_skills"]["offset"], fixtures::kWeaponSkillsAt);
  const Json& weapons = j["weapon_skills"]["values"];
  EXPECT_EQ(weapons.size(), 19u);
  // A braced list of pairs that each begin with a string becomes a JSON object, so this compares
  // both fields at once and fails on an extra one.
  EXPECT_EQ(weapons["daggers_and_knives"], Json({{"level", 1}, {"progress", 1001}}));
  EXPECT_EQ(weapons["shields"], Json({{"level", 2}, {"progress", 1018}}));

  EXPECT_EQ(j["spells"]["offset"], fixtures::kSpellsAt);
  const Json& spells = j["spells"]["values"];
  EXPECT_EQ(spells.size(), 47u);
  // Three different numbers, so two fields read in each other's place would not pass.
  EXPECT_EQ(spells["acid_ball_rain_of_sorrow"],
            Json({{"code", 46}, {"knowledge", 146}, {"effectivity", 246}}));
  EXPECT_EQ(spells["magic_missile_minor_punishment"]["code"], 0);

  EXPECT_EQ(j["equipment"]["offset"], fixtures::kEquipmentAt);
  const Json& items = j["equipment"]["items"];
  ASSERT_EQ(items.size(), 5u);
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]["number"], i + 1);
  // The pattern's object codes are in no table: no object, plain kind.
  EXPECT_TRUE(items[0]["object"].is_null());
  EXPECT_EQ(items[0]["object_code"], firstCode);
  EXPECT_EQ(items[0]["kind"], "Plain");
  EXPECT_TRUE(items[0]["type"].is_null());
  EXPECT_TRUE(items[0]["attribute"].is_null());
}

TEST(ShowJson, SignExtendsTheEffectivityAndShowsAMissingSkillValueAsNull) {
  auto b = fixtures::CompleteSave();
  // Skill 9 is cooking. It is present with the value 255, which must show as null, unlike alchemy,
  // which is not in the list and shows as 0.
  auto skills = fixtures::SkillsTable({{1, 12}, {9, 255}});
  fixtures::PutSkills(b, fixtures::kSkillsAt, skills);
  // A spell record has 16 bytes and the effectivity lies at byte 12, so record 46 is patched at 16
  // * 46 + 12 = 748 from the table's start. The two bytes FF FF are -1 as a signed 16-bit number;
  // read without the sign they would give 65535.
  b.Bytes(fixtures::kSpellsAt + 16 * 46 + 12, {0xFF, 0xFF});
  MemoryFileAccess files;
  files.files["odd.svg"] = b.Data();

  const Json j = ShowJson(files, "odd.svg");
  EXPECT_EQ(j["skills"]["values"]["cooking"], nullptr);
  EXPECT_EQ(j["skills"]["values"]["alertness"], 12);
  EXPECT_EQ(j["skills"]["values"]["alchemy"], 0);
  EXPECT_EQ(j["spells"]["values"]["acid_ball_rain_of_sorrow"]["effectivity"], -1);
}

TEST(Show, ASkillTheCharacterLacksIsZeroWhateverItsSlotHolds) {
  auto b = fixtures::CompleteSave();
  auto skills = fixtures::SkillsTable({{1, 12}, {9, 30}});
  // A vacant slot with a value left in it: Gemology (20), no present flag.
  skills[20 * 20 + 0] = 20;
  // Slots are 20 bytes long, so slot 20 starts at 400 and its flag lies at 404.
  skills[20 * 20 + 4] = 0;
  // The left-over value, at byte 416. If the flag were ignored, both outputs would show 30 and not
  // 0.
  skills[20 * 20 + 16] = 30;
  fixtures::PutSkills(b, fixtures::kSkillsAt, skills);
  MemoryFileAccess files;
  files.files["odd.svg"] = b.Data();

  EXPECT_EQ(ShowJson(files, "odd.svg")["skills"]["values"]["gemology"], 0);
  const auto o = RunIn(files, {"show", "odd.svg"});
  EXPECT_NE(o.out.find("\nskills.gemology=0\n"), std::string::npos);
}

// Gives each test a fresh demo save in two copies: the one in files, which the commands see and
// the tests patch, and bytes, which stays as made and serves for comparison.
class DemoItems : public ::testing::Test {
 protected:
  DemoItems() {
    bytes = MakeDemoSave();
    files.files["demo.svg"] = bytes;
  }
  // Items are counted from 1, as in the output, and records are 152 bytes long: item 5 starts 608
  // bytes into the table. The pointer leads into the copy in files, so a write through it is seen
  // by the next run. JSON arrays count from 0, so Record(5) is items[4].
  uint8_t* Record(int number) {
    return files.files["demo.svg"].data() + demo::EquipmentTableOffset + 152 * (number - 1);
  }
  MemoryFileAccess files;
  std::vector<uint8_t> bytes;
};

TEST_F(DemoItems, JsonNamesObjectsKindsAndKindDependentFields) {
  const Json items = ShowJson(files, "demo.svg")["equipment"]["items"];
  ASSERT_EQ(items.size(), static_cast<size_t>(demo::ItemCount));

  const Json& sword = items[0];
  EXPECT_EQ(sword["object"], "long sword");
  EXPECT_EQ(sword["object_code"], 4);
  EXPECT_EQ(sword["kind"], "Weapon");
  EXPECT_EQ(sword["speed_item"], false);
  EXPECT_EQ(sword["name"], "Emberline");
  EXPECT_EQ(sword["attribute"], "Strength");
  EXPECT_TRUE(sword["type"].is_null());
  EXPECT_EQ(sword["blessing_state"], "uncursed");
  EXPECT_EQ(sword["blessing_state_code"], 1);
  EXPECT_EQ(sword["attribute_code"], 0);
  // A field that the kind does not have is null in both text and code. A number outside the list
  // has a null text but keeps its code.
  EXPECT_TRUE(sword["type_code"].is_null());
  EXPECT_EQ(sword["identified"], true);
  EXPECT_EQ(sword["melee_damage_bonus"], 5);
  // number, object_code, kind, speed_item, read_only, every FIELD and three codes
  EXPECT_EQ(sword.size(), 29u);
  // The fields a kind has not are marked, so that a document goes back.
  EXPECT_EQ(sword["read_only"], Json::parse(R"(["charge", "type"])"));
  EXPECT_EQ(items[3]["read_only"], Json::parse(R"(["charge", "type", "attribute"])"));
  EXPECT_EQ(items[5]["read_only"],
            Json::parse(R"(["name", "type", "attribute", "modifier_or_read_times"])"));
  EXPECT_EQ(items[7]["read_only"],
            Json::parse(R"(["name", "charge", "type", "attribute", "modifier_or_read_times"])"));

  const Json& boots = items[3];
  EXPECT_EQ(boots["object"], "boots of speed");
  EXPECT_EQ(boots["kind"], "Armour");
  EXPECT_EQ(boots["speed_item"], true);
  EXPECT_TRUE(boots["attribute"].is_null());
  EXPECT_TRUE(boots["attribute_code"].is_null());
  EXPECT_EQ(boots["modifier_or_read_times"], 3);

  EXPECT_EQ(items[4]["kind"], "Spellbook");
  EXPECT_EQ(items[4]["type"], "Fireball / Major Punishment");
  EXPECT_TRUE(items[4]["type_code"].is_number_integer());
  EXPECT_EQ(items[5]["kind"], "Wand");
  EXPECT_EQ(items[5]["charge"], 6);
  EXPECT_EQ(items[6]["kind"], "MonsterItem");
  EXPECT_TRUE(items[6]["type"].is_string());
  EXPECT_EQ(items[7]["kind"], "Plain");
  EXPECT_EQ(items[7]["instances"], 3);
}

TEST_F(DemoItems, JsonShowsOutOfListValuesAsNumbersAndNamesAsUtf8) {
  PutInt32(Record(1) + 28, 7);    // blessing state
  // For a weapon the number at byte 108 is the attribute, for the spellbook below it is the spell:
  // the same place is read by the kind of the item.
  PutInt32(Record(1) + 108, 12);  // attribute
  // The 47 spells have the codes 0 to 46, so 47 is the first one past the end.
  PutInt32(Record(5) + 108, 47);  // spell code in no table
  // Item 6 was a wand. Without a known object its kind falls back to Plain.
  PutInt32(Record(6) + 0, 4096);  // object code in no table
  const char name[] = "G\xE9za";
  std::copy(name, name + 5, Record(1) + 32);             // with its zero byte
  // Fills all 32 bytes of the name, so reading must stop at the length of the field and not run on
  // to the next zero byte.
  for (int i = 0; i < 32; ++i) Record(2)[32 + i] = 'x';  // a name with no zero byte

  const Json items = ShowJson(files, "demo.svg")["equipment"]["items"];
  EXPECT_EQ(items[0]["blessing_state"], nullptr);
  EXPECT_EQ(items[0]["blessing_state_code"], 7);
  EXPECT_EQ(items[0]["attribute"], nullptr);
  EXPECT_EQ(items[0]["attribute_code"], 12);
  EXPECT_EQ(items[0]["name"], "G\xC3\xA9za");
  EXPECT_EQ(items[1]["name"], std::string(32, 'x'));
  EXPECT_EQ(items[4]["type"], nullptr);
  EXPECT_EQ(items[4]["type_code"], 47);
  EXPECT_TRUE(items[5]["object"].is_null());
  EXPECT_EQ(items[5]["object_code"], 4096);
  EXPECT_EQ(items[5]["kind"], "Plain");
}

TEST_F(DemoItems, LinesShowOnlyTheFieldsOfTheItemsLayout) {
  const auto o = RunIn(files, {"show", "demo.svg"});
  ASSERT_EQ(o.status, 0) << o.err;
  // The added line break ties the match to the end of the line, so that smithing=24 is not found
  // in smithing=240.
  auto has = [&](const std::string& line) { return o.out.find(line + "\n") != std::string::npos; };
  EXPECT_TRUE(has("# name: Hedda"));
  EXPECT_TRUE(has("background.birthday_month=Wand"));
  EXPECT_TRUE(has("intrinsics.see_invisible=true"));
  EXPECT_TRUE(has("skills.smithing=24"));
  EXPECT_TRUE(has("weapon_skills.unarmed_fighting=3"));
  EXPECT_TRUE(has("spells.magic_missile_minor_punishment.knowledge=1840"));
  EXPECT_TRUE(has("equipment.1.name=Emberline"));
  EXPECT_TRUE(has("equipment.5.type=Fireball / Major Punishment"));
  EXPECT_TRUE(has("equipment.6.charge=6"));
  // In the line form a field that the layout lacks has no line at all, where the JSON shows null
  // and lists it under read_only.
  EXPECT_FALSE(has("equipment.1.charge=0"));
  EXPECT_FALSE(has("equipment.4.attribute=Strength"));
  EXPECT_FALSE(has("equipment.8.name="));
}

TEST_F(DemoItems, LinesGivenBackToSetChangeNothing) {
  const auto shown = RunIn(files, {"show", "demo.svg"});
  ASSERT_EQ(shown.status, 0);
  // Every line but the weapon skills: storing a level also resets its progress.
  std::vector<std::string> args = {"set", "demo.svg"};
  std::istringstream lines(shown.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#' || line.rfind("weapon_skills.", 0) == 0) continue;
    args.push_back(line);
  }
  // Guards the comparison below: with few or no lines collected, set would have little to store
  // and an unchanged file would prove nothing.
  ASSERT_GT(args.size(), 300u);
  const auto set = RunIn(files, args);
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(files.files["demo.svg"], bytes);
}

TEST_F(DemoItems, LinesGivenBackToSetKeepWhatTheLinesDoNotShow) {
  // Values that no line shows: own names of items without a name box, the
  // aux values, a charge, type and modifier where the layout has none.
  const char ring[] = "Zed";
  std::copy(ring, ring + 4, Record(3) + 32);
  // Six numbers from byte 80 to byte 100, each holding its own offset, so that one moved or
  // cleared is noticed.
  for (int at = 80; at <= 100; at += 4) PutInt32(Record(3) + at, at);
  PutInt32(Record(8) + 104, 5);
  PutInt32(Record(8) + 108, 77);
  PutInt32(Record(8) + 112, 9);
  PutInt32(Record(7) + 112, 11);
  // Taken after the patches. The fixture's bytes lack them and cannot serve as the measure here.
  const std::vector<uint8_t> before = files.files["demo.svg"];

  const auto shown = RunIn(files, {"show", "demo.svg"});
  ASSERT_EQ(shown.status, 0);
  // The object is a line of its own, first: the item's object given back
  // changes nothing.
  EXPECT_NE(shown.out.find("\n# equipment.3: Ring\nequipment.3.object=ring of protection\n"),
            std::string::npos);
  std::vector<std::string> args = {"set", "demo.svg"};
  std::istringstream lines(shown.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#' || line.rfind("weapon_skills.", 0) == 0) continue;
    args.push_back(line);
  }
  const auto set = RunIn(files, args);
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(files.files["demo.svg"], before);
}

TEST_F(DemoItems, LinesCarryNoControlCharactersFromTheFile) {
  const char name[] = "A\nstats.level=50\x1B[31m";
  // Copies 22 bytes with the closing zero, which fits the 32 bytes of the name. The text after the
  // line break has the form of a setting that set would accept.
  std::copy(name, name + sizeof name, Record(1) + 32);
  // Nine characters and three zero bytes. 0x9B is written as a character because the plain number
  // does not fit a signed char, and braces refuse such a narrowing.
  const char hero[12] = {'H', 'i', 0x1B, ']', '0', ';', 'x', 0x07, '\x9B', 0, 0, 0};
  std::copy(hero, hero + 12, files.files["demo.svg"].data() + CharacterNameOffset);

  const auto o = RunIn(files, {"show", "demo.svg"});
  ASSERT_EQ(o.status, 0) << o.err;
  for (const char c : o.out) {
    EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << static_cast<int>(c);
  }
  // These two bytes are the control character 0x9B in UTF-8. Both are above 0x20, so the loop does
  // not notice them.
  EXPECT_EQ(o.out.find("\xC2\x9B"), std::string::npos);
  auto has = [&](const std::string& line) { return o.out.find(line + "\n") != std::string::npos; };
  EXPECT_TRUE(has("# name: Hi\\x1B]0;x\\x07\\x9B"));
  // A name with control characters is quoted, so that set reads it back as it is.
  EXPECT_TRUE(has("\nequipment.1.name=\"A\\x0Astats.level=50\\x1B[31m\""));
  // The leading line break asks for a line that begins with this text, which a raw line break in
  // the item's name would have produced.
  EXPECT_FALSE(has("\nstats.level=50"));
}

TEST(Show, OpensReadOnlyAndWritesNothing) {
  MemoryFileAccess files;
  const auto original = fixtures::CompleteSave(true).Data();
  files.files["locked.svg"] = original;
  // Marks the path as read-only, so show has to succeed in both forms on a file that may not be
  // written.
  files.readOnlyPaths.push_back("locked.svg");

  for (const auto& args : std::vector<std::vector<std::string>>{{"show", "locked.svg"},
                                                                {"show", "--json", "locked.svg"}}) {
    const auto o = RunIn(files, args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
  }
  EXPECT_EQ(files.files["locked.svg"], original);
  // Counted after both runs: each must have closed the file it opened.
  EXPECT_EQ(files.OpenHandles(), 0);
}

}  // namespace
}  // namespace karvel::cli
