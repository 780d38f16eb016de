// SPDX-License-Identifier: GPL-3.0-or-later
// What `show` prints goes back unchanged, and `copy` makes one character of
// two, over generated files that hold values outside every range of the
// window (and over the fuzz corpus's savefiles).
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "CliRun.h"
#include "fixtures/SeedSaves.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Blocks.h"
#include "savefile/Codes.h"
#include "savefile/DemoSave.h"
#include "savefile/EquipmentItem.h"
#include "savefile/FieldAccess.h"
#include "savefile/SkillTables.h"
#include "testing/MemoryFileAccess.h"

namespace karvel::cli {
namespace {

using testing::RunIn;
using Bytes = std::vector<uint8_t>;
using Json = nlohmann::json;

// A demo character whose values are drawn at random, many of them where the
// window could not put them: numbers past their ranges, a game's -1, unshown
// bits of the bit sets, list numbers that name no item, skills had without a
// value, repeated or unknown skill entries, objects of every kind and of no
// table, names with bytes after their end and control characters.
Bytes Generated(uint32_t seed) {
  std::mt19937 random(seed);
  const auto chance = [&](unsigned n) { return random() % n == 0; };
  const auto number = [&]() -> int32_t {
    switch (random() % 7) {
      case 0:
        return static_cast<int32_t>(random() % 10);
      case 1:
        return -1;
      case 2:
        return 120;
      case 3:
        return INT32_MIN;
      case 4:
        return INT32_MAX;
      case 5:
        return static_cast<int32_t>(random() % 200) - 50;
      default:
        return static_cast<int32_t>(random());
    }
  };
  Bytes b = MakeDemoSave();
  for (const BlockLayout& layout : BlockLayouts()) {
    for (const Piece& p : layout.pieces) {
      for (int32_t at = p.offset; at + 4 <= p.offset + p.size; at += 4)
        if (chance(3)) PutInt32(b.data() + at, number());
    }
  }
  // Skills: entries in any order, some without a value, some numbered twice
  // or above 40.
  std::vector<std::pair<int, int>> skills;
  const int entries = static_cast<int>(random() % 16);
  for (int i = 0; i < entries; ++i) {
    const int value = chance(4) ? 255 : chance(5) ? 200 : static_cast<int>(random() % 127) + 1;
    skills.emplace_back(
        chance(8) ? 41 + static_cast<int>(random() % 5) : static_cast<int>(random() % SkillCount),
        value);
  }
  const Bytes table = fixtures::SkillsTable(skills);
  std::copy(table.begin(), table.end(), b.begin() + demo::SkillsTableOffset);
  for (int w = 0; w < WeaponSkillCount; ++w) {
    uint8_t* entry = b.data() + demo::WeaponSkillsTableOffset + w * WeaponSkillEntrySize;
    if (chance(2)) PutInt32(entry + WeaponSkillLevelAt, chance(3) ? number() : random() % 16);
    if (chance(2)) PutInt32(entry + WeaponSkillProgressAt, number());
  }
  for (int code = 0; code < SpellCount; ++code) {
    uint8_t* entry = b.data() + demo::SpellsTableOffset + code * SpellEntrySize;
    if (chance(2)) PutInt32(entry + SpellKnowledgeAt, number());
    if (chance(2)) {
      const auto effectivity = static_cast<uint16_t>(number());
      entry[SpellEffectivityAt] = static_cast<uint8_t>(effectivity);
      entry[SpellEffectivityAt + 1] = static_cast<uint8_t>(effectivity >> 8);
    }
  }
  const CodeTable& objects = ObjectTable();
  for (int n = 0; n < demo::ItemCount; ++n) {
    uint8_t* item = b.data() + demo::EquipmentTableOffset + n * EquipmentItemSize;
    if (chance(2)) {
      const int32_t code = chance(6) ? 4000 + static_cast<int32_t>(random() % 90)
                                     : CodeValueAt(objects, random() % objects.size());
      PutInt32(item + ItemFieldOffset(ItemField::ObjectCode), code);
    }
    for (const ItemFieldDef& f : ItemFieldDefs()) {
      const ItemFieldInfo& info = ItemFieldInfoOf(f.field);
      if (f.value == ItemValue::Object || !chance(2)) continue;
      if (info.kind != ItemFieldKind::Name) {
        PutInt32(item + info.offset, number());
        continue;
      }
      for (size_t i = 0; i < info.width; ++i) {
        const unsigned kind = random() % 8;
        item[info.offset + i] = static_cast<uint8_t>(kind == 0   ? 0
                                                     : kind == 1 ? random() % 32
                                                     : kind == 2 ? 0x80 + random() % 128
                                                                 : 'a' + random() % 26);
      }
    }
  }
  return b;
}

// The lines of `show` that stand for values (the # lines left out, the
// header line too).
std::string ValueLines(const std::string& shown) {
  std::istringstream in(shown);
  std::string line, out;
  while (std::getline(in, line))
    if (!line.starts_with("#")) out += line + "\n";
  return out;
}

struct Files {
  MemoryFileAccess files;
  testing::Outcome Run(const std::vector<std::string>& args, const std::string& input = "") {
    return RunIn(files, args, input);
  }
};

constexpr uint32_t kGenerated = 40;

// Every file of the test: the generated ones and the corpus's savefiles.
std::vector<std::pair<std::string, Bytes>> AllFiles() {
  std::vector<std::pair<std::string, Bytes>> all;
  for (uint32_t seed = 1; seed <= kGenerated; ++seed)
    all.emplace_back("generated_" + std::to_string(seed), Generated(seed));
  for (auto& seed : fixtures::SeedSaves()) all.push_back(std::move(seed));
  return all;
}

TEST(Generated, LoadCompletely) {
  for (uint32_t seed = 1; seed <= kGenerated; ++seed) {
    Files f;
    f.files.files["g.svg"] = Generated(seed);
    const auto o = f.Run({"show", "g.svg"});
    ASSERT_EQ(o.status, 0) << seed << o.err;
    EXPECT_EQ(o.out.find(": not loaded"), std::string::npos) << seed;
  }
}

TEST(RoundTrip, ShowLinesAndTheDocumentGoBackWithoutChangingAByteOfAnyFile) {
  for (const auto& [name, bytes] : AllFiles()) {
    Files f;
    f.files.files["f.svg"] = bytes;
    const auto shown = f.Run({"show", "f.svg"});
    if (shown.status == 1) continue;  // no savefile
    ASSERT_EQ(shown.status, 0) << name << shown.err;
    const auto dry = f.Run({"set", "--dry-run", "--from", "-", "f.svg"}, shown.out);
    EXPECT_EQ(dry.status, 0) << name << dry.err;
    EXPECT_EQ(dry.out, "") << name;
    const auto set = f.Run({"set", "--backup", "--from", "-", "f.svg"}, shown.out);
    EXPECT_EQ(set.status, 0) << name << set.err;
    EXPECT_EQ(f.files.files["f.svg"], bytes) << name;
    EXPECT_EQ(f.files.files.count("f.svg.bak"), 0u) << name << ": a backup for nothing";

    const auto document = f.Run({"show", "--json", "f.svg"});
    ASSERT_EQ(document.status, 0) << name;
    const auto json = f.Run({"set", "--json", "f.svg"}, document.out);
    EXPECT_EQ(json.status, 0) << name << json.err;
    EXPECT_EQ(f.files.files["f.svg"], bytes) << name;
  }
}

// Each line alone, too: a pair whose value is the one shown changes nothing.
TEST(RoundTrip, EveryShownPairAloneChangesNothing) {
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    Files f;
    const Bytes bytes = Generated(seed);
    f.files.files["f.svg"] = bytes;
    std::istringstream lines(ValueLines(f.Run({"show", "f.svg"}).out));
    std::string line;
    while (std::getline(lines, line)) {
      const auto o = f.Run({"set", "f.svg", line});
      ASSERT_EQ(o.status, 0) << seed << ": " << line << "\n" << o.err;
      ASSERT_EQ(f.files.files["f.svg"], bytes) << seed << ": " << line;
    }
  }
}

TEST(Skills, NoneIsTheValueOfAnEntryWithoutOneAndZeroStillRemovesIt) {
  auto b = fixtures::CompleteSave();
  fixtures::PutSkills(b, fixtures::kSkillsAt, fixtures::SkillsTable({{1, 12}, {9, 255}}));
  Files f;
  f.files.files["f.svg"] = b.Data();
  const auto shown = f.Run({"show", "f.svg"});
  EXPECT_NE(shown.out.find("\nskills.cooking=none\n"), std::string::npos);
  EXPECT_NE(shown.out.find("\nskills.alchemy=0\n"), std::string::npos);
  EXPECT_EQ(f.Run({"get", "f.svg", "skills.cooking", "skills.alertness"}).out, "none\n12\n");
  EXPECT_EQ(f.Run({"set", "f.svg", "skills.cooking=NONE"}).status, 0);
  EXPECT_EQ(f.files.files["f.svg"], b.Data());

  const auto refused = f.Run({"set", "f.svg", "skills.alertness=none"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "karvel16-cli: skills.alertness=none: \"none\" is taken only where the character has "
            "the skill without a value (0 removes a skill)\nkarvel16-cli: nothing written\n");
  // null in a document is none, refused where the file holds a value.
  const auto j = f.Run({"set", "--json", "f.svg"},
                       R"({"format": 1, "skills": {"values": {"alchemy": null}}})");
  EXPECT_EQ(j.status, 2);
  EXPECT_NE(j.err.find("-: /skills/values/alchemy: skills.alchemy=none: \"none\" is taken only"),
            std::string::npos)
      << j.err;

  const auto dry = f.Run({"set", "--dry-run", "f.svg", "skills.cooking=0"});
  EXPECT_EQ(dry.out, "skills.cooking: none -> 0\n");
  EXPECT_EQ(f.Run({"set", "f.svg", "skills.cooking=0"}).status, 0);
  EXPECT_EQ(f.Run({"get", "f.svg", "skills.cooking"}).out, "0\n");
  EXPECT_NE(f.files.files["f.svg"], b.Data());
}

// B after `copy A B` shows every value A shows; what --dry-run said is
// what diff said before.
TEST(Copy, MakesEveryWritableValueOfBThatOfAAsStored) {
  const auto all = AllFiles();
  for (uint32_t i = 0; i < kGenerated; ++i) {
    const Bytes& a = all[i].second;
    const Bytes& b = all[(i + 1) % kGenerated].second;
    Files f;
    f.files.files["a.svg"] = a;
    f.files.files["b.svg"] = b;
    const auto diff = f.Run({"diff", "b.svg", "a.svg"});
    const auto dry = f.Run({"copy", "--dry-run", "a.svg", "b.svg"});
    ASSERT_EQ(dry.status, 0) << i << dry.err;
    EXPECT_EQ(f.files.files["b.svg"], b);
    std::string expected;
    std::istringstream lines(diff.out);
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("#") && !line.starts_with("name:") && !line.starts_with("turn_count:"))
        expected += line + "\n";
    }
    EXPECT_EQ(dry.out, expected) << i;

    const auto copy = f.Run({"copy", "--backup", "a.svg", "b.svg"});
    ASSERT_EQ(copy.status, 0) << i << copy.err;
    EXPECT_EQ(ValueLines(f.Run({"show", "b.svg"}).out), ValueLines(f.Run({"show", "a.svg"}).out))
        << i;
    EXPECT_EQ(f.files.files["b.svg.bak"], b);
    // The name and the turn count stay B's; the size never changes.
    const Bytes& now = f.files.files["b.svg"];
    ASSERT_EQ(now.size(), b.size());
    EXPECT_TRUE(std::equal(b.begin() + CharacterNameOffset,
                           b.begin() + CharacterNameOffset + CharacterNameSize,
                           now.begin() + CharacterNameOffset));
    // A second copy has nothing to do.
    f.files.files.erase("b.svg.bak");
    const Bytes copied = now;
    EXPECT_EQ(f.Run({"copy", "--backup", "a.svg", "b.svg"}).status, 0);
    EXPECT_EQ(f.files.files["b.svg"], copied);
    EXPECT_EQ(f.files.files.count("b.svg.bak"), 0u);
    EXPECT_EQ(f.files.OpenHandles(), 0);
  }
}

// A demo character given, one pair at a time, values a person could type:
// random keys of `keys --json` within their ranges, objects of every kind.
Bytes Typable(uint32_t seed) {
  std::mt19937 random(seed);
  Files f;
  f.files.files["t.svg"] = MakeDemoSave();
  const Json keys = Json::parse(f.Run({"keys", "--json"}).out);
  const CodeTable& objects = ObjectTable();
  for (int n = 1; n <= demo::ItemCount; ++n) {
    if (random() % 2 != 0) continue;
    const int32_t code = CodeValueAt(objects, random() % objects.size());
    f.Run({"set", "t.svg", "equipment." + std::to_string(n) + ".object=#" + CodeText(code, 1)});
  }
  for (int i = 0; i < 80; ++i) {
    const Json& k = keys[random() % keys.size()];
    std::string key = k["key"];
    if (key.starts_with("equipment.N."))
      key = "equipment." + std::to_string(1 + random() % demo::ItemCount) + key.substr(11);
    std::string value;
    if (k["items"].is_array()) {
      value = std::to_string(random() % k["items"].size());
    } else if (k["type"] == "boolean") {
      value = random() % 2 ? "true" : "false";
    } else if (k["min"].is_number() && k["max"].is_number()) {
      const int64_t min = k["min"].get<int64_t>();
      const int64_t max = std::min(k["max"].get<int64_t>(), min + 1000);
      value = std::to_string(min +
                             static_cast<int64_t>(random() % static_cast<uint64_t>(max - min + 1)));
    } else {
      continue;
    }
    f.Run({"set", "t.svg", key + "=" + value});  // a pair the item's kind lacks is refused
  }
  return f.files.files["t.svg"];
}

// The lines and the document of one file give another the same bytes.
TEST(RoundTrip, TextAndJsonCopiesOfACharacterAgree) {
  for (uint32_t i = 1; i <= kGenerated; ++i) {
    Files f;
    f.files.files["a.svg"] = Typable(i);
    const Bytes b = i % 2 ? Generated(i) : Typable(i + 1000);
    f.files.files["text.svg"] = f.files.files["json.svg"] = b;
    const auto lines = f.Run({"show", "a.svg"});
    const auto document = f.Run({"show", "--json", "a.svg"});
    const auto text = f.Run({"set", "--from", "-", "text.svg"}, lines.out);
    const auto json = f.Run({"set", "--json", "json.svg"}, document.out);
    EXPECT_EQ(text.status, 0) << i << text.err;
    EXPECT_EQ(json.status, 0) << i << json.err;
    EXPECT_NE(f.files.files["text.svg"], b) << i;
    EXPECT_EQ(f.files.files["text.svg"], f.files.files["json.svg"]) << i;
    // And B shows A's values.
    EXPECT_EQ(ValueLines(f.Run({"show", "text.svg"}).out), ValueLines(lines.out)) << i;
  }
}

TEST(Copy, ACopyThatCannotBeMadeWholeWritesNothing) {
  Files f;
  f.files.files["a.svg"] = Generated(7);
  f.files.files["few.svg"] = fixtures::CompleteSave(false, 3).Data();
  // The blocks alone, no table.
  f.files.files["bare.svg"] = fixtures::SaveBuilder().Name("Bare").Data();
  f.files.files["b.svg"] = MakeDemoSave();
  const auto before = f.files.files;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"copy", "a.svg", "few.svg"},
       2,
       "karvel16-cli: few.svg: no item 4 (this file has items 1 to 3)\n"},
      {{"copy", "bare.svg", "b.svg"},
       2,
       "karvel16-cli: bare.svg: the equipment table was not loaded from this file\n"
       "karvel16-cli: bare.svg: the skills table was not loaded from this file\n"
       "karvel16-cli: bare.svg: the weapon-skills table was not loaded from this file\n"},
      {{"copy", "b.svg", "bare.svg"},
       2,
       "karvel16-cli: bare.svg: the equipment table was not loaded from this file\n"
       "karvel16-cli: bare.svg: the skills table was not loaded from this file\n"},
      {{"copy", "a.svg", "missing.svg"}, 1, "karvel16-cli: I couldn't open the file missing.svg\n"},
  };
  for (const Case& c : cases) {
    const auto o = f.Run(c.args);
    EXPECT_EQ(o.status, c.status) << c.args.back();
    EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    EXPECT_EQ(f.files.files, before);
    EXPECT_EQ(f.files.OpenHandles(), 0);
  }
  // Fewer items in A: B's others are kept and named.
  const auto o = f.Run({"copy", "few.svg", "b.svg"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err,
            "karvel16-cli: note: b.svg has items 4 to 8, which few.svg has not; they are kept as "
            "they are\n");
}

}  // namespace
}  // namespace karvel::cli
