// SPDX-License-Identifier: GPL-3.0-or-later
// `show` lines given back to `set --from`: a file always takes its own lines
// back unchanged, another file becomes the same character; `--dry-run`
// tells what would change and writes nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "fixtures/SaveBuilder.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Blocks.h"
#include "savefile/DemoSave.h"
#include "testing/MemoryFileAccess.h"

namespace karvel::cli {
namespace {

using fixtures::SaveBuilder;
using testing::RunIn;
using Bytes = std::vector<uint8_t>;
using Json = nlohmann::json;

void PutElement(Bytes& b, BlockId block, int k, int32_t value) {
  PutInt32(b.data() + SaveBuilder::ElementOffset(block, k), value);
}

uint8_t* Item(Bytes& b, int number) {
  return b.data() + demo::EquipmentTableOffset + 152 * (number - 1);
}

// A demo character holding values that the window could not enter.
Bytes Unusual() {
  Bytes b = MakeDemoSave();
  PutElement(b, BlockId::Background, 0, 42);       // no race of the list
  PutElement(b, BlockId::Background, 2, 0x10001);  // read by its low 16 bits: Female
  PutElement(b, BlockId::Background, 11, -5);      // a birthday with a day below 1
  PutElement(b, BlockId::Stats, 5, 60);            // level above 50
  PutElement(b, BlockId::Attributes, 2, 250);      // willpower above 99
  PutElement(b, BlockId::Achievements, 0, 5);      // true, but not stored as 1
  PutElement(b, BlockId::ExplorationMode, 0, 7);   // false, but not 0
  PutInt32(Item(b, 1) + 28, 9);                    // no blessing state of the list
  PutInt32(Item(b, 1) + 4, 3);                     // identified, not stored as 1
  PutInt32(Item(b, 1) + 108, 77);                  // no attribute of the list
  PutInt32(Item(b, 5) + 108, 999);                 // no spell of the table
  PutInt32(Item(b, 2) + 0, 4096);                  // no object of the table
  PutInt32(Item(b, 3) + 112, -2147483647 - 1);     // below every modifier
  return b;
}

TEST(RoundTrip, AFileTakesItsOwnLinesBackWithoutChangingAByte) {
  for (const Bytes& original : {MakeDemoSave(), Unusual()}) {
    MemoryFileAccess files;
    files.files["f.svg"] = original;
    const auto shown = RunIn(files, {"show", "f.svg"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The lines that the window could not enter are among them.
    if (original != MakeDemoSave()) {
      for (const char* line :
           {"\nbackground.race=42\n", "\nstats.level=60\n", "\nbackground.birthday_day=-4\n",
            "\nequipment.1.blessing_state=9\n", "\nequipment.5.type=#3E7\n"}) {
        EXPECT_NE(shown.out.find(line), std::string::npos) << line;
      }
    }
    const auto set = RunIn(files, {"set", "--from", "-", "f.svg"}, shown.out);
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.err, "");
    EXPECT_EQ(files.files["f.svg"], original);
  }
}

TEST(RoundTrip, AnUnusualSkillsTableStaysAsItIs) {
  auto b = fixtures::CompleteSave();
  const auto skills = fixtures::UnusualSkillsTable();
  fixtures::PutSkills(b, fixtures::kSkillsAt, skills);
  MemoryFileAccess files;
  files.files["odd.svg"] = b.Data();
  const auto shown = RunIn(files, {"show", "odd.svg"});
  ASSERT_NE(shown.out.find("\nskills.cooking=30\n"), std::string::npos);
  const auto set = RunIn(files, {"set", "--from", "-", "odd.svg"}, shown.out);
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(files.files["odd.svg"], b.Data());
}

TEST(RoundTrip, AnotherFileBecomesTheSameCharacter) {
  MemoryFileAccess files;
  files.files["a.svg"] = MakeDemoSave();
  files.files["b.svg"] = MakeDemoSave();
  ASSERT_EQ(RunIn(files, {"set", "a.svg", "stats.level=9", "background.race=troll",
                          "background.birthday_month=tree", "intrinsics.lucky=on",
                          "skills.alchemy=5", "weapon_skills.swords=3", "spells.web.effectivity=12",
                          "equipment.1.name=Frost", "equipment.6.charge=2"})
                .status,
            0);
  ASSERT_EQ(RunIn(files, {"diff", "a.svg", "b.svg"}).status, 1);

  const auto shown = RunIn(files, {"show", "a.svg"});
  const auto set = RunIn(files, {"set", "--from", "-", "b.svg"}, shown.out);
  EXPECT_EQ(set.status, 0) << set.err;
  const auto diff = RunIn(files, {"diff", "a.svg", "b.svg"});
  EXPECT_EQ(diff.status, 0);
  EXPECT_EQ(diff.out, "");
  EXPECT_EQ(files.files["a.svg"], files.files["b.svg"]);
}

TEST(RoundTrip, AValueEqualToTheStoredOneIsTakenInAnyForm) {
  MemoryFileAccess files;
  files.files["f.svg"] = Unusual();
  const auto o = RunIn(
      files, {"set", "f.svg", "background.race=+42", "background.sex=female", "background.sex=1",
              "stats.level=060", "achievements.won_game=yes", "equipment.1.identified=on",
              "equipment.5.type=#3e7", "equipment.2.object=#1000"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(files.files["f.svg"], Unusual());
  // A value that differs is checked as ever.
  const auto refused = RunIn(files, {"set", "f.svg", "stats.level=61"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(
      refused.err,
      "karvel16-cli: stats.level=61: out of range (1 to 50)\nkarvel16-cli: nothing written\n");
}

TEST(SetFrom, ReadsAListBeforeThePairsOfTheCommandLine) {
  testing::TempDir dir;
  const auto list = dir / "list.txt";
  const std::string text = "# a comment\n\nstats.level=12\r\nbackground.race=troll\n";
  testing::WriteBytes(list, Bytes(text.begin(), text.end()));
  MemoryFileAccess files;
  files.files["f.svg"] = MakeDemoSave();

  // The command line comes last: its level wins.
  auto o = RunIn(files, {"set", "--dry-run", "--from", list.string(), "f.svg", "stats.level=13"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "background.race: Dwarf -> Troll\nstats.level: 7 -> 13\n");
  EXPECT_EQ(files.files["f.svg"], MakeDemoSave());

  o = RunIn(files, {"set", "--from", (dir / "missing.txt").string(), "f.svg"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "karvel16-cli: I couldn't open the list " + (dir / "missing.txt").string() +
                       ": No such file or directory\n");

  o = RunIn(files, {"set", "--from", "-", "f.svg"}, "stats.level=12\nnot a pair\n");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err,
            "karvel16-cli: -:2: \"not a pair\" is not KEY=VALUE\nkarvel16-cli: nothing written\n");
  EXPECT_EQ(RunIn(files, {"set", "f.svg"}).status, 2);
  EXPECT_EQ(files.files["f.svg"], MakeDemoSave());
}

TEST(SetFrom, ReadsListsAsPeopleWriteThem) {
  MemoryFileAccess files;
  files.files["f.svg"] = MakeDemoSave();
  const std::string list =
      "\xEF\xBB\xBFstats.level=12  \r\n   \n\t\n  # an indented comment\nbackground.race=troll\t\n"
      "equipment.1.name=\" Frost \"";
  auto o = RunIn(files, {"set", "--dry-run", "--from", "-", "f.svg"}, list);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out,
            "background.race: Dwarf -> Troll\nstats.level: 7 -> 12\n"
            "equipment.1.name: \"Emberline\" -> \" Frost \"\n");

  // Each error names the list and the line; a long echo is cut.
  const std::string longKey(5000, 'k');
  const std::string longValue = "stats.level=" + std::string(300, '9');
  o = RunIn(files, {"set", "--from", "-", "f.svg"},
            "stats.level=9\nstats.nonesuch=1\n" + longKey + "\n" + longValue + "\n");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err,
            "karvel16-cli: -:2: unknown key \"stats.nonesuch\" (karvel16-cli keys lists them)\n"
            "karvel16-cli: -:3: the line is longer than 4096 bytes: \"" +
                std::string(60, 'k') + "... (4096 bytes)\"\nkarvel16-cli: nothing written\n");
  o = RunIn(files, {"set", "--from", "-", "f.svg"}, longValue + "\n");
  EXPECT_EQ(o.err, "karvel16-cli: -:1: " + longValue.substr(0, 60) +
                       "... (312 bytes): out of range (1 to 50)\nkarvel16-cli: nothing written\n");

  // However long a list, what it holds in memory is bounded: past 16 MiB it
  // is refused.
  std::string endless;
  while (endless.size() <= (16u << 20)) endless += "stats.hp=5\n";
  o = RunIn(files, {"set", "--from", "-", "f.svg"}, endless);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "karvel16-cli: the list - is longer than 16 MiB\n");
  EXPECT_EQ(files.files["f.svg"], MakeDemoSave());
}

uint8_t* Record(Bytes& b, int number) {
  return b.data() + demo::EquipmentTableOffset + 152 * (number - 1);
}

// show A | set --from - B (and the same through JSON) rebuilds A's items in
// B, whatever B's items were; what remains different is what no key writes.
TEST(RoundTrip, ACopyRebuildsItemsOfOtherKindsAndKeepsTheRest) {
  struct Form {
    std::vector<std::string> show, set;  // of a, onto b
    std::string note;
    std::vector<std::string> showB, setA;
  };
  const Form forms[] = {
      {{"show", "a.svg"},
       {"set", "--from", "-", "b.svg"},
       "which no object pair names",
       {"show", "b.svg"},
       {"set", "--from", "-", "a.svg"}},
      {{"show", "--json", "a.svg"},
       {"set", "--json", "b.svg"},
       "which the document does not hold",
       {"show", "--json", "b.svg"},
       {"set", "--json", "a.svg"}},
  };
  for (const Form& form : forms) {
    MemoryFileAccess files;
    Bytes a = MakeDemoSave();
    PutInt32(Record(a, 4) + 140, 0);  // a holds three items
    files.files["a.svg"] = a;
    files.files["b.svg"] = MakeDemoSave();
    ASSERT_EQ(RunIn(files, {"set", "a.svg", "equipment.1.object=wand of cold",
                            "equipment.1.charge=4", "equipment.2.object=potion of healing",
                            "equipment.3.object=boots of speed", "equipment.3.name=Quick",
                            "stats.level=9", "skills.alchemy=7", "background.race=troll"})
                  .status,
              0);
    const auto shown = RunIn(files, form.show);
    const auto set = RunIn(files, form.set, shown.out);
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.err, "karvel16-cli: note: b.svg has items 4 to 8, " + form.note +
                           "; they are kept as they are\n");
    const auto diff = RunIn(files, {"diff", "a.svg", "b.svg"});
    EXPECT_EQ(diff.status, 1);
    // Every line is an item that only b holds or bytes that no key writes.
    std::istringstream lines(diff.out);
    for (std::string line; std::getline(lines, line);) {
      const bool extraItem =
          line.starts_with("equipment.") && line.ends_with("(not loaded) -> (loaded)");
      EXPECT_TRUE(extraItem || line.starts_with("# ")) << line << "\n" << diff.out;
    }
    EXPECT_NE(diff.out.find("equipment.8: (not loaded) -> (loaded)\n"), std::string::npos);

    // The other way round, the items that a has not are refused.
    const Bytes before = files.files["a.svg"];
    const auto back = RunIn(files, form.setA, RunIn(files, form.showB).out);
    EXPECT_EQ(back.status, 2);
    EXPECT_EQ(back.err.find(": equipment.4.object="), back.err.find(": equipment.4.")) << back.err;
    EXPECT_NE(back.err.find(": no item 4 (this file has items 1 to 3)\n"), std::string::npos)
        << back.err;
    EXPECT_EQ(files.files["a.svg"], before);
  }
}

TEST(Set, RefusesAPairThatALaterObjectResets) {
  MemoryFileAccess files;
  files.files["f.svg"] = MakeDemoSave();
  auto o =
      RunIn(files, {"set", "f.svg", "equipment.1.name=Frost", "equipment.1.object=wand of cold"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err,
            "karvel16-cli: equipment.1.name=Frost: the later equipment.1.object=wand of cold "
            "resets it; give the object first\nkarvel16-cli: nothing written\n");
  // The object the item holds resets nothing.
  o = RunIn(files, {"set", "f.svg", "equipment.1.name=Frost", "equipment.1.object=long sword"});
  EXPECT_EQ(o.status, 0) << o.err;
}

TEST(DryRun, PrintsWhatWouldChangeAndWritesNothing) {
  MemoryFileAccess files;
  files.files["f.svg"] = MakeDemoSave();
  files.readOnlyPaths.push_back("f.svg");  // a dry run never needs to write
  auto o = RunIn(files,
                 {"set", "--dry-run", "f.svg", "stats.level=8", "stats.level=7", "skills.alchemy=3",
                  "equipment.6.object=wand of cold", "equipment.1.name=Fr\xC3\xB8st"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out,
            "skills.alchemy: 0 -> 3\n"
            "equipment.1.name: \"Emberline\" -> \"Fr\xC3\xB8st\"\n"
            "equipment.6.object: wand of fire -> wand of cold\n"
            "equipment.6.charge: 6 -> 0\n");
  EXPECT_EQ(files.files["f.svg"], MakeDemoSave());

  o = RunIn(files, {"set", "--dry-run", "f.svg", "stats.level=8", "stats.level=99"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(files.files["f.svg"], MakeDemoSave());
}

// The JSON type of a value: one of the JSON kinds.
std::string TypeOf(const Json& j) {
  return j.is_null()             ? "null"
         : j.is_boolean()        ? "boolean"
         : j.is_number_integer() ? "integer"
         : j.is_string()         ? "string"
                                 : "other";
}

TEST(ShowJson, EveryFieldKeepsItsTypeWhateverTheFileHolds) {
  MemoryFileAccess files;
  files.files["demo.svg"] = MakeDemoSave();
  files.files["odd.svg"] = Unusual();
  const Json usual = Json::parse(RunIn(files, {"show", "--json", "demo.svg"}).out);
  const Json odd = Json::parse(RunIn(files, {"show", "--json", "odd.svg"}).out);

  // A text that names nothing is null; every other value has the same type in both.
  auto same = [](const std::string& where, const Json& a, const Json& b) {
    const bool text = a.is_string() && b.is_null();
    EXPECT_TRUE(TypeOf(a) == TypeOf(b) || text)
        << where << ": " << TypeOf(a) << " and " << TypeOf(b);
  };
  for (const auto& [block, values] : usual["blocks"].items()) {
    for (const auto& [name, v] : values.items()) {
      same(block + "." + name, v, odd["blocks"][block][name]);
    }
  }
  const Json& background = odd["blocks"]["background"];
  EXPECT_EQ(background["race"], nullptr);
  EXPECT_EQ(background["race_code"], 42);
  EXPECT_EQ(background["sex"], "Female");
  EXPECT_EQ(background["sex_code"], 0x10001);
  EXPECT_EQ(odd["blocks"]["stats"]["level"], 60);

  const Json& items = odd["equipment"]["items"];
  EXPECT_EQ(items[0]["blessing_state"], nullptr);
  EXPECT_EQ(items[0]["blessing_state_code"], 9);
  EXPECT_EQ(items[0]["attribute"], nullptr);
  EXPECT_EQ(items[0]["attribute_code"], 77);
  EXPECT_EQ(items[4]["type"], nullptr);
  EXPECT_EQ(items[4]["type_code"], 999);
  EXPECT_EQ(items[1]["object"], nullptr);
  EXPECT_EQ(items[1]["object_code"], 4096);
  // A kind that reads no type or attribute has none, and no code either.
  EXPECT_EQ(items[1]["type_code"], nullptr);
  EXPECT_EQ(items[1]["attribute_code"], nullptr);
  for (size_t i = 0; i < items.size(); ++i) {
    for (const auto& [name, v] : usual["equipment"]["items"][i].items()) {
      const Json& o = items[i][name];
      // A code is an integer whenever the item's kind reads one.
      if (name.ends_with("_code")) {
        EXPECT_TRUE(o.is_number_integer() || o.is_null()) << i << name;
        continue;
      }
      if (name == "type" || name == "attribute") {
        EXPECT_TRUE(o.is_string() || o.is_null()) << i << name;
        continue;
      }
      same("item " + std::to_string(i + 1) + "." + name, v, o);
    }
  }
}

// The name of an item with quotes, a backslash and control characters.
Bytes WithAnAwkwardName() {
  Bytes b = MakeDemoSave();
  const std::string name = "\"Q\\x41\\\x01\x1B[2J\x7F\x85\xE9 ";
  std::copy(name.begin(), name.end(), Item(b, 1) + 32);
  Item(b, 1)[32 + name.size()] = 0;
  return b;
}

TEST(JsonRoundTrip, AFileTakesItsOwnDocumentBackWithoutChangingAByte) {
  for (const Bytes& original : {MakeDemoSave(), Unusual(), WithAnAwkwardName()}) {
    for (const char* form : {"text", "json"}) {
      MemoryFileAccess files;
      files.files["f.svg"] = original;
      const bool json = form == std::string("json");
      const auto shown = RunIn(files, json ? std::vector<std::string>{"show", "--json", "f.svg"}
                                           : std::vector<std::string>{"show", "f.svg"});
      ASSERT_EQ(shown.status, 0) << shown.err;
      const auto set =
          RunIn(files,
                json ? std::vector<std::string>{"set", "--json", "--backup", "f.svg"}
                     : std::vector<std::string>{"set", "--backup", "--from", "-", "f.svg"},
                shown.out);
      EXPECT_EQ(set.status, 0) << form << set.err;
      EXPECT_EQ(set.err, "") << form;
      EXPECT_EQ(files.files["f.svg"], original) << form;
      // Nothing to change: nothing written, not even the backup.
      EXPECT_FALSE(files.files.contains("f.svg.bak")) << form;
    }
  }
}

TEST(JsonRoundTrip, AnEditedDocumentGoesBack) {
  MemoryFileAccess files;
  files.files["f.svg"] = MakeDemoSave();
  Json doc = Json::parse(RunIn(files, {"show", "--json", "f.svg"}).out);
  Json& items = doc["equipment"]["items"];
  doc["blocks"]["stats"]["level"] = 9;
  doc["blocks"]["background"]["race"] = "troll";  // by its text, any case
  doc["blocks"]["background"]["class_code"] = 2;  // by its number
  doc["blocks"]["intrinsics"]["lucky"] = false;
  doc["skills"]["values"]["alchemy"] = 12;
  doc["weapon_skills"]["values"]["swords"]["level"] = 4;
  doc["spells"]["values"]["web"]["effectivity"] = 300;
  items[0]["name"] = "\\\\x41\"\\x01";  // escapes as show --json writes them
  items[1]["attribute_code"] = 3;
  items[5]["object"] = "wand of cold";  // resets the item, then its fields
  items[5]["charge"] = 2;
  items[6]["object_code"] = 4;  // by its code: a long sword
  const Json shownRingName = items[2]["name"];
  const auto set = RunIn(files, {"set", "--json", "f.svg"}, doc.dump());
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.err, "");
  const Json back = Json::parse(RunIn(files, {"show", "--json", "f.svg"}).out);
  EXPECT_EQ(back["blocks"]["stats"]["level"], 9);
  EXPECT_EQ(back["blocks"]["background"]["race"], "Troll");
  EXPECT_EQ(back["blocks"]["background"]["class_code"], 2);
  EXPECT_EQ(back["blocks"]["intrinsics"]["lucky"], false);
  EXPECT_EQ(back["skills"]["values"]["alchemy"], 12);
  EXPECT_EQ(back["weapon_skills"]["values"]["swords"]["level"], 4);
  EXPECT_EQ(back["spells"]["values"]["web"]["effectivity"], 300);
  const Json& now = back["equipment"]["items"];
  EXPECT_EQ(now[0]["name"], "\\\\x41\"\\x01");
  EXPECT_EQ(now[1]["attribute_code"], 3);
  EXPECT_EQ(now[5]["object"], "wand of cold");
  EXPECT_EQ(now[5]["charge"], 2);
  EXPECT_EQ(now[6]["object"], "long sword");
  EXPECT_EQ(now[6]["kind"], "Weapon");
  EXPECT_EQ(now[2]["name"], shownRingName);
  // The document given back again changes nothing more.
  const Bytes edited = files.files["f.svg"];
  EXPECT_EQ(RunIn(files, {"set", "--json", "f.svg"}, back.dump()).status, 0);
  EXPECT_EQ(files.files["f.svg"], edited);
}

// A copy that gives an item another object resets it first; a value the
// document holds equal to the old one is then still taken, not skipped as
// unchanged.
TEST(JsonRoundTrip, AnItemsNewObjectKeepsAValueEqualToTheOld) {
  MemoryFileAccess files;
  files.files["f.svg"] = MakeDemoSave();
  ASSERT_EQ(RunIn(files, {"set", "f.svg", "equipment.6.pv_modifier=5"}).status, 0);
  Json doc = Json::parse(RunIn(files, {"show", "--json", "f.svg"}).out);
  Json& item = doc["equipment"]["items"][5];
  ASSERT_EQ(item["pv_modifier"], 5);
  ASSERT_NE(item["object"], "wand of cold");
  item["object"] = "wand of cold";
  const auto set = RunIn(files, {"set", "--json", "f.svg"}, doc.dump());
  ASSERT_EQ(set.status, 0) << set.err;
  const Json back = Json::parse(RunIn(files, {"show", "--json", "f.svg"}).out);
  EXPECT_EQ(back["equipment"]["items"][5]["object"], "wand of cold");
  EXPECT_EQ(back["equipment"]["items"][5]["pv_modifier"], 5);
  // Without the copy, the new object brings its own default.
  ASSERT_EQ(RunIn(files, {"set", "f.svg", "equipment.6.object=long sword"}).status, 0);
  ASSERT_EQ(RunIn(files, {"set", "f.svg", "equipment.6.object=wand of cold"}).status, 0);
  const Json reset = Json::parse(RunIn(files, {"show", "--json", "f.svg"}).out);
  EXPECT_NE(reset["equipment"]["items"][5]["pv_modifier"], 5) << "the test needs another default";
}

// A document that show --json could not have printed, or a value the pair
// would refuse: the reason with the member's place, and nothing written.
TEST(JsonRoundTrip, RefusesWhatAPairWouldAndWhatIsNoDocument) {
  MemoryFileAccess files;
  files.files["f.svg"] = MakeDemoSave();
  const Json shown = Json::parse(RunIn(files, {"show", "--json", "f.svg"}).out);
  struct Case {
    std::string edit;  // a JSON merge patch over the shown document
    std::string why;
  };
  const Case cases[] = {
      {R"({"format": 2})", "-: /format: expected \"format\": 1 (a document of show --json)"},
      {R"({"blocks": {"stats": {"levle": 3}}})", "-: /blocks/stats/levle: unknown member"},
      {R"({"spare": 1})", "-: /spare: unknown member"},
      {R"({"blocks": {"stats": {"level": "9"}}})",
       "-: /blocks/stats/level: expected an integer, not a string"},
      {R"({"blocks": {"intrinsics": {"lucky": 1}}})",
       "-: /blocks/intrinsics/lucky: expected a boolean, not an integer"},
      {R"({"blocks": {"stats": {"level": 51}}})",
       "-: /blocks/stats/level: stats.level=51: out of range (1 to 50)"},
      {R"({"blocks": {"stats": {"level": 2.5}}})",
       "-: /blocks/stats/level: stats.level=2.5: not an integer"},
      {R"({"blocks": {"background": {"race": "Troll", "race_code": 4}}})",
       "-: /blocks/background/race: \"race\" and \"race_code\" name different entries; change "
       "one of them"},
      {R"({"blocks": {"background": {"race": "Centaur"}}})",
       "-: /blocks/background/race: background.race=Centaur: not an item of its list (see "
       "karvel16-cli keys)"},
      {R"({"equipment": {"items": [{"number": 1, "name": "\\q"}]}})",
       "-: /equipment/items/0/name: the name holds a broken escape (known: \\\\ and \\xHH) or "
       "a character outside Latin-1"},
      {R"({"equipment": {"items": [{"number": 9, "object": "long sword"}]}})",
       "-: /equipment/items/0/object: equipment.9.object=long sword: no item 9 (this file has "
       "items 1 to 8)"},
      // A jq copy of item 1 into slot 2, or a renumbered item.
      {R"({"equipment": {"items": [{"number": 1}, {"number": 1}]}})",
       "-: /equipment/items/1/number: item 1 is given twice (also at /equipment/items/0)"},
      // A field the item's kind lacks, changed: refused as its pair is.
      {R"({"equipment": {"items": [{"number": 3, "charge": 5}]}})",
       "-: /equipment/items/0/charge: equipment.3.charge=5: item 3 (ring of protection, Ring) has "
       "no charge"},
      {R"({"equipment": {"items": [{"number": 3, "name": "ignored"}]}})",
       "-: /equipment/items/0/name: equipment.3.name=\"ignored\": item 3 (ring of protection, "
       "Ring) has no name"},
  };
  for (const Case& c : cases) {
    Json doc = shown;
    doc.merge_patch(Json::parse(c.edit));
    // Items are an array: the patch's items replace the shown ones.
    const auto o = RunIn(files, {"set", "--json", "f.svg"}, doc.dump());
    EXPECT_EQ(o.status, 2) << c.edit;
    EXPECT_EQ(testing::Messages(o.err),
              "karvel16-cli: " + c.why + "\nkarvel16-cli: nothing written\n")
        << c.edit;
    EXPECT_EQ(files.files["f.svg"], MakeDemoSave()) << c.edit;
  }
  // What no show --json prints, refused while it is read, whatever its size.
  const std::string deep(8u << 20, '[');
  std::string flat = "[";
  for (int i = 0; i < (1 << 20) + 1; ++i) flat += "0,";
  flat += "0]";
  const std::pair<std::string, std::string> documents[] = {
      {"{\"format\": 1,", "-: not a JSON document"},
      {R"({"format": 1, "blocks": {}, "blocks": {}})",
       "-: /blocks: the member is given twice in one object"},
      {R"({"format": 1, "equipment": {"items": [{"number": 1, "name": "a\u0000b"}]}})",
       "-: /equipment/items/0/name: the text holds a NUL character"},
      {R"({"format": 1, "blocks": {"stats": {"level": [[[1]]]}}})",
       "-: /blocks/stats/level/0/0: nested deeper than a show --json document is"},
      {deep, "-: /0/0/0/0/0: nested deeper than a show --json document is"},
      {flat, "-: /1048576: more values than a document holds"},
  };
  for (const auto& [text, why] : documents) {
    const auto o = RunIn(files, {"set", "--json", "f.svg"}, text);
    EXPECT_EQ(o.status, 2) << why;
    EXPECT_EQ(testing::Messages(o.err), "karvel16-cli: " + why + "; nothing written\n");
  }
  // A NUL in a name's escapes, typed or in a document, and in a list.
  const auto escaped = RunIn(files, {"set", "f.svg", "equipment.1.name=\"a\\x00b\""});
  EXPECT_EQ(escaped.status, 2);
  EXPECT_EQ(escaped.err,
            "karvel16-cli: equipment.1.name=\"a\\x00b\": the name holds a NUL character (\\x00), "
            "which would end it there\nkarvel16-cli: nothing written\n");
  const auto inDocument =
      RunIn(files, {"set", "--json", "f.svg"},
            R"({"format": 1, "equipment": {"items": [{"number": 1, "name": "a\\x00b"}]}})");
  EXPECT_EQ(inDocument.status, 2);
  EXPECT_NE(inDocument.err.find("the name holds a NUL character"), std::string::npos);
  const auto nul = RunIn(files, {"set", "--from", "-", "f.svg"},
                         std::string("stats.level=9\nequipment.1.name=a\0b\n", 35));
  EXPECT_EQ(nul.status, 2);
  EXPECT_EQ(nul.err, "karvel16-cli: -:2: the line holds a NUL character\n");
  EXPECT_EQ(files.files["f.svg"], MakeDemoSave());
}

}  // namespace
}  // namespace karvel::cli
