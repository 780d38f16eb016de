// SPDX-License-Identifier: GPL-3.0-or-later
// `diff`: the values that differ, in `keys` order, the bytes outside every
// block and table, the sizes, and the exit status of diff(1).
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "fixtures/SaveBuilder.h"
#include "savefile/Blocks.h"
#include "savefile/DemoSave.h"
#include "testing/ForwardingFileAccess.h"
#include "testing/MemoryFileAccess.h"

namespace karvel::cli {
namespace {

using fixtures::SaveBuilder;
using testing::RunIn;
using Bytes = std::vector<uint8_t>;

void PutElement(Bytes& b, BlockId block, int k, int32_t value) {
  PutInt32(b.data() + SaveBuilder::ElementOffset(block, k), value);
}

uint8_t* Item(Bytes& b, int number) {
  return b.data() + demo::EquipmentTableOffset + 152 * (number - 1);
}

struct DiffCase {
  const char* name;
  void (*change)(Bytes& a, Bytes& b);
  int status;
  std::string out;
};
// Printed by its name, so that the test list is the same from build to build.
void PrintTo(const DiffCase& c, std::ostream* os) {
  *os << c.name;
}

class Diff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(Diff, PrintsWhatDiffers) {
  const DiffCase& c = GetParam();
  Bytes a = MakeDemoSave();
  Bytes b = a;
  c.change(a, b);
  MemoryFileAccess files;
  files.files["a.svg"] = a;
  files.files["b.svg"] = b;

  const auto o = RunIn(files, {"diff", "a.svg", "b.svg"});
  EXPECT_EQ(o.status, c.status) << o.err;
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(files.files["a.svg"], a);
  EXPECT_EQ(files.files["b.svg"], b);
  EXPECT_EQ(files.OpenHandles(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Diff,
    ::testing::Values(DiffCase{"SameFile", [](Bytes&, Bytes&) {}, 0, ""},
                      DiffCase{"OneField",
                               [](Bytes&, Bytes& b) { PutElement(b, BlockId::Stats, 5, 9); }, 1,
                               "stats.level: 7 -> 9\n"},
                      DiffCase{"ListValuesAndKeysOrder",
                               [](Bytes& a, Bytes& b) {
                                 PutElement(b, BlockId::Stats, 5, 60);
                                 PutElement(a, BlockId::Background, 0, 42);  // no race of the list
                                 PutElement(b, BlockId::Background, 0, 1);
                               },
                               1, "background.race: 42 -> Troll\nstats.level: 7 -> 60\n"},
                      DiffCase{"ItemFields",
                               [](Bytes&, Bytes& b) {
                                 PutInt32(Item(b, 1) + 116, 4);  // instances
                                 PutInt32(Item(b, 1) + 28, 2);   // blessed
                                 Item(b, 2)[32] = 'K';           // the first letter of the name
                               },
                               1,
                               "equipment.1.blessing_state: uncursed -> blessed\n"
                               "equipment.1.instances: 1 -> 4\n"
                               "equipment.2.name: \"\" -> \"K\"\n"},
                      DiffCase{"TheLastItem",
                               [](Bytes&, Bytes& b) {
                                 PutInt32(Item(b, demo::ItemCount) + 116, 5);  // instances
                                 Item(b, demo::ItemCount)[151] ^= 1;    // the record's last byte
                                 Item(b, demo::ItemCount + 1)[0] ^= 1;  // the byte after it
                               },
                               1,
                               "equipment.8.instances: 3 -> 5\n"
                               "# 1 byte differs in the equipment table outside its values\n"
                               "# 1 byte differs outside the loaded parts\n"},
                      DiffCase{"ATableOnlyOneFileLoaded",
                               [](Bytes&, Bytes& b) {
                                 // Break the skills table's signature: neither it nor the
                                 // spells table before it is found, nor the equipment
                                 // table, which is looked for from there.
                                 for (int i = 0; i < 840; ++i)
                                   b[demo::SkillsTableOffset + i] = 0xEE;
                               },
                               1,
                               "skills: (loaded) -> (not loaded)\n"
                               "spells: (loaded) -> (not loaded)\n"
                               "equipment: (loaded) -> (not loaded)\n"},
                      DiffCase{"BytesOutsideEveryField",
                               [](Bytes&, Bytes& b) {
                                 const char name[] = "Hanna";
                                 std::copy(name, name + 5, b.begin() + CharacterNameOffset);
                               },
                               1, "name: \"Hedda\" -> \"Hanna\"\n"},
                      DiffCase{"DifferentSizes",
                               [](Bytes&, Bytes& b) { b.resize(b.size() + 10, 0); }, 1,
                               "# sizes differ: 98304 and 98314\n"}),
    [](const ::testing::TestParamInfo<DiffCase>& row) { return std::string(row.param.name); });

TEST(DiffJson, HoldsTheSameChangesWithOneTypePerKey) {
  Bytes a = MakeDemoSave();
  Bytes b = a;
  PutElement(a, BlockId::Background, 0, 42);
  PutElement(b, BlockId::Stats, 5, 9);
  PutElement(b, BlockId::Achievements, 0, 1);
  b[CharacterNameOffset] = 'X';
  b.push_back(0);
  MemoryFileAccess files;
  files.files["a.svg"] = a;
  files.files["b.svg"] = b;

  const auto o = RunIn(files, {"diff", "--json", "a.svg", "b.svg"});
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_EQ(o.out,
            "{\n"
            "  \"format\": 1,\n"
            "  \"changes\": {\n"
            "    \"name\": [\n      \"Hedda\",\n      \"Xedda\"\n    ],\n"
            "    \"background.race\": [\n      null,\n      \"Dwarf\"\n    ],\n"
            "    \"background.race_code\": [\n      42,\n      5\n    ],\n"
            "    \"stats.level\": [\n      7,\n      9\n    ],\n"
            "    \"achievements.won_game\": [\n      false,\n      true\n    ]\n"
            "  },\n"
            "  \"loaded\": {},\n"
            "  \"other_bytes\": {},\n"
            "  \"sizes\": [\n    98304,\n    98305\n  ]\n"
            "}\n");

  const auto same = RunIn(files, {"diff", "--json", "a.svg", "a.svg"});
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(nlohmann::json::parse(same.out),
            nlohmann::json::parse(
                R"({"format": 1, "changes": {}, "loaded": {}, "other_bytes": {},
                "sizes": [98304, 98304]})"));
}

TEST(DiffJson, ATableOnlyOneFileLoadedIsNullOnItsSide) {
  Bytes a = MakeDemoSave();
  Bytes b = a;
  for (int i = 0; i < 840; ++i) b[demo::SkillsTableOffset + i] = 0xEE;
  b[CharacterNameOffset] = 'X';
  MemoryFileAccess files;
  files.files["a.svg"] = a;
  files.files["b.svg"] = b;
  const auto o = RunIn(files, {"diff", "--json", "a.svg", "b.svg"});
  EXPECT_EQ(o.status, 1);
  // Each warning names the file it is about.
  EXPECT_EQ(o.err.rfind("karvel16-cli: b.svg: I couldn't locate the Skills table\n", 0), 0u)
      << o.err;
  const auto j = nlohmann::json::parse(o.out);
  EXPECT_EQ(j["loaded"],
            nlohmann::json::parse(R"j({"skills": [true, false], "spells": [true, false],
                                    "equipment": [true, false]})j"));
  EXPECT_EQ(j["changes"], nlohmann::json::parse(R"j({"name": ["Hedda", "Xedda"]})j"));
  EXPECT_EQ(RunIn(files, {"diff", "b.svg", "a.svg"}).out,
            "name: \"Xedda\" -> \"Hedda\"\nskills: (not loaded) -> (loaded)\n"
            "spells: (not loaded) -> (loaded)\nequipment: (not loaded) -> (loaded)\n");
}

// The byte positions of the demo that the test below changes: every byte of
// the header, the name, the turn count, each block and each table with the
// byte on either side, and every 61st byte between them (one loop of the
// code counts all of those alike; all 98304 positions take a minute).
// Under the sanitizers and in an emulator the exhaustive loops below take
// every KARVEL16_TEST_STRIDE-th case (a number prime to 8, so every bit is
// still tried); the plain build tries them all.
#ifndef KARVEL16_TEST_STRIDE
#define KARVEL16_TEST_STRIDE 1
#endif
constexpr size_t kStride = KARVEL16_TEST_STRIDE;

std::vector<size_t> PositionsToChange() {
  std::vector<std::pair<int64_t, int64_t>> parts = {
      {0, 16},
      {TurnCountOffset, 4},
      {demo::EquipmentTableOffset, 152 * demo::ItemCount},
      {demo::SpellsTableOffset, 756 + 840},
      {demo::WeaponSkillsTableOffset, 72 * 20}};
  for (const BlockLayout& layout : BlockLayouts())
    for (const Piece& p : layout.pieces) parts.push_back({p.offset, p.size});
  std::vector<bool> chosen(demo::FileSize, false);
  for (size_t i = 0; i < chosen.size(); i += 61) chosen[i] = true;
  for (const auto& [offset, size] : parts) {
    for (int64_t i = std::max<int64_t>(offset - 1, 0);
         i <= std::min<int64_t>(offset + size, demo::FileSize - 1); ++i)
      chosen[static_cast<size_t>(i)] = true;
  }
  std::vector<size_t> positions;
  for (size_t i = 0; i < chosen.size(); ++i)
    if (chosen[i]) positions.push_back(i);
  return positions;
}

// Whichever byte of a savefile changes, diff never calls the files the same:
// the byte is under a value that differs or counted in a line that says where
// it lies.
TEST(Diff, NoChangedByteGoesUnseen) {
  const Bytes a = MakeDemoSave();
  MemoryFileAccess files;
  files.files["a.svg"] = a;
  const std::vector<size_t> positions = PositionsToChange();
  for (size_t k = 0; k < positions.size(); k += kStride) {
    const size_t i = positions[k];
    for (const uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}}) {
      Bytes& b = files.files["b.svg"] = a;
      b[i] ^= flip;
      const auto o = RunIn(files, {"diff", "--json", "a.svg", "b.svg"});
      // A changed version mark makes b no savefile: compared by its bytes.
      ASSERT_EQ(o.status, 1) << "byte " << i << "\n" << o.err;
      const auto j = nlohmann::json::parse(o.out);
      ASSERT_TRUE(!j["changes"].empty() || !j["loaded"].empty() || !j["other_bytes"].empty())
          << "byte " << i;
      ASSERT_EQ(j.contains("not_savefiles"), i < 3) << "byte " << i;
    }
  }
}

// Every byte of a small savefile (every block, the equipment, skills and
// spells tables, the weapon skills beyond its end), changed in turn: diff
// never calls the files the same. The positions are dealt to a few tests
// that can run side by side.
class EveryByte : public ::testing::TestWithParam<int> {};
constexpr int kShares = 4;

TEST_P(EveryByte, ChangedIsNeverTheSame) {
  Bytes a = MakeDemoSave();
  a.resize(demo::SkillsTableOffset + 1152);
  MemoryFileAccess files;
  files.files["a.svg"] = a;
  ASSERT_EQ(RunIn(files, {"diff", "a.svg", "a.svg"}).status, 0);
  for (size_t i = static_cast<size_t>(GetParam()); i < a.size(); i += kShares * kStride) {
    Bytes& b = files.files["b.svg"] = a;
    // Each bit in turn, over the bytes.
    b[i] ^= static_cast<uint8_t>(1u << (i / kShares % 8));
    const auto o = RunIn(files, {"diff", "a.svg", "b.svg"});
    // A changed version mark makes b no savefile: it differs by its bytes.
    ASSERT_EQ(o.status, 1) << "byte " << i << "\n" << o.err;
    ASSERT_NE(o.out, "") << "byte " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Shares, EveryByte, ::testing::Range(0, kShares));

// Bytes that no value shows are counted where they lie, one line a place.
TEST(Diff, CountsTheBytesNoValueShowsByPlace) {
  Bytes a = MakeDemoSave();
  Bytes b = a;
  b[3] ^= 1;                                      // the byte after the version mark
  b[CharacterNameOffset + 10] = 'z';              // after the name's end
  b[demo::SpellsTableOffset + 752] ^= 1;          // spells bytes outside the entries
  b[demo::SpellsTableOffset + 755] ^= 1;          //
  b[demo::SkillsTableOffset + 20 * 41 + 3] ^= 1;  // the skills table's slot 41
  b[demo::WeaponSkillsTableOffset + 4] ^= 1;      // a weapon skill's progress
  Item(b, 1)[12] ^= 1;                            // an item byte no field reads
  b[SaveBuilder::ElementOffset(BlockId::Intrinsics, 0) + 3] ^= 0x80;  // bit 31
  b[17] ^= 1;                                                         // between parts
  MemoryFileAccess files;
  files.files["a.svg"] = a;
  files.files["b.svg"] = b;
  const auto o = RunIn(files, {"diff", "a.svg", "b.svg"});
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_EQ(o.out,
            "# 1 byte differs in the header\n"
            "# 1 byte differs in the name after its end\n"
            "# 1 byte differs in the intrinsics block outside its fields\n"
            "# 1 byte differs in the skills table outside its values\n"
            "# 1 byte differs in the weapon skills table outside its values\n"
            "# 2 bytes differ in the spells table outside its values\n"
            "# 1 byte differs in the equipment table outside its values\n"
            "# 1 byte differs outside the loaded parts\n");
  const auto j = nlohmann::json::parse(RunIn(files, {"diff", "--json", "a.svg", "b.svg"}).out);
  EXPECT_EQ(j["other_bytes"], nlohmann::json::parse(R"({"header": 1, "name": 1, "intrinsics": 1,
      "skills": 1, "weapon_skills": 1, "spells": 2, "equipment": 1, "outside": 1})"));
}

// Exit by bytes, as cmp: a file that is no savefile is compared byte for
// byte; -q says only whether they differ.
TEST(Diff, ExitsByTheBytesAlsoForFilesThatAreNoSavefiles) {
  MemoryFileAccess files;
  files.files["a.svg"] = MakeDemoSave();
  files.files["b.svg"] = MakeDemoSave();
  files.files["b.svg"][1] ^= 1;  // a broken header
  files.files["x.txt"] = {'a', 'b', 'c'};
  files.files["y.txt"] = {'a', 'B', 'c', 'd'};
  files.files["x2.txt"] = files.files["x.txt"];
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {{"diff", "a.svg", "b.svg"}, 1, "# b.svg is not an Orvane 0.9.9 savefile; 1 byte differs\n"},
      {{"diff", "x.txt", "y.txt"},
       1,
       "# x.txt and y.txt are not Orvane 0.9.9 savefiles; 2 bytes differ\n"
       "# sizes differ: 3 and 4\n"},
      {{"diff", "x.txt", "x2.txt"},
       0,
       "# x.txt and x2.txt are not Orvane 0.9.9 savefiles; 0 bytes differ\n"},
      {{"diff", "-q", "a.svg", "b.svg"}, 1, "Files a.svg and b.svg differ\n"},
      {{"diff", "-q", "a.svg", "a.svg"}, 0, ""},
      {{"diff", "-q", "x.txt", "x2.txt"}, 0, ""},
  };
  for (const Case& c : cases) {
    const auto o = RunIn(files, c.args);
    EXPECT_EQ(o.status, c.status) << c.args[2] << ' ' << c.args.back() << o.err;
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err, "");
  }
  const auto j = nlohmann::json::parse(RunIn(files, {"diff", "--json", "x.txt", "y.txt"}).out);
  EXPECT_EQ(j["not_savefiles"], nlohmann::json::parse(R"(["x.txt", "y.txt"])"));
  EXPECT_EQ(j["other_bytes"], nlohmann::json::parse(R"({"outside": 2})"));
  EXPECT_EQ(files.OpenHandles(), 0);
}

// The file seam over files in memory, counting the bytes read of each path.
// (The files come first, so that they are made before the seam over them.)
struct InMemory {
  MemoryFileAccess memory;
};
class CountingFiles final : public InMemory, public ForwardingFileAccess {
 public:
  CountingFiles() : ForwardingFileAccess(memory) {}
  std::map<std::string, int64_t> bytesRead;

  int32_t Open(const std::string& path, OpenMode mode) override {
    const int32_t h = memory.Open(path, mode);
    if (h >= 0) paths_[h] = path;
    return h;
  }
  int32_t Read(int32_t h, uint8_t* b, int32_t n) override {
    const int32_t got = memory.Read(h, b, n);
    if (got > 0) bytesRead[paths_[h]] += got;
    return got;
  }

 private:
  std::map<int32_t, std::string> paths_;
};

// A savefile of a few hundred KiB is read once: the load's copy serves the
// comparison of the bytes too. -q reads each file once without a load.
TEST(Diff, ReadsEachFileOnce) {
  for (const char* quiet : {"", "-q"}) {
    CountingFiles files;
    files.memory.files["a.svg"] = MakeDemoSave();
    files.memory.files["b.svg"] = MakeDemoSave();
    files.memory.files["b.svg"][20000] ^= 1;
    std::vector<std::string> args{"diff", "a.svg", "b.svg"};
    if (*quiet) args.insert(args.begin() + 1, quiet);
    const auto o = RunIn(files, args);
    EXPECT_EQ(o.status, 1) << o.err;
    for (const char* path : {"a.svg", "b.svg"}) {
      EXPECT_GE(files.bytesRead[path], demo::FileSize) << path << quiet;
      EXPECT_LE(files.bytesRead[path], demo::FileSize + 64) << path << quiet;
    }
    EXPECT_EQ(files.memory.OpenHandles(), 0);
  }
}

TEST(Diff, TroubleIsStatusTwo) {
  MemoryFileAccess files;
  files.files["a.svg"] = MakeDemoSave();
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"diff", "a.svg", "missing.svg"},
                                             {"diff", "missing.svg", "a.svg"},
                                             {"diff", "-q", "a.svg", "missing.svg"},
                                             {"diff", "-q", "--json", "a.svg", "a.svg"},
                                             {"diff", "a.svg"},
                                             {"diff", "--xml", "a.svg", "a.svg"}}) {
    const auto o = RunIn(files, args);
    EXPECT_EQ(o.status, 2) << args.back();
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.rfind("karvel16-cli: ", 0), 0u) << o.err;
  }
  EXPECT_EQ(RunIn(files, {"diff", "a.svg", "missing.svg"}).err,
            "karvel16-cli: I couldn't open the file missing.svg\nNo such file or directory\n");
  EXPECT_EQ(files.OpenHandles(), 0);
}

}  // namespace
}  // namespace karvel::cli
