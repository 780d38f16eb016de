// SPDX-License-Identifier: GPL-3.0-or-later
// Locating, reading and writing the variable-offset tables: the searches and
// their chunk frame, the messages and their order, the readers and writers,
// and what happens when any single file call fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/SaveBuilder.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Bytes.h"
#include "savefile/Messages.h"
#include "savefile/SaveFile.h"
#include "savefile/Settings.h"
#include "savefile/SkillTables.h"
#include "savefile/TableSearch.h"
#include "testing/ForwardingFileAccess.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace karvel {
namespace {

using Bytes = std::vector<uint8_t>;
using Failure = MemoryFileAccess::Failure;
using Kind = RecordingDialogs::Kind;
namespace fx = fixtures;
namespace ts = tablesearch;

const std::string kPath = "/saves/tables.svg";

const std::string kContact = settings::ContactEmail;
const std::string kSkillsText =
    "I couldn't locate the Skills table\r\nAre you sure this is a G13, G14, G15 or G16pr2 "
    "savefile?\r\n\r\nIf so, please compress it with WinZip, PKZip or similar \r\nand send it to " +
    kContact + "!";
const std::string kWeaponSkillsText =
    "I couldn't locate the Weapon Skills table\r\nAre you sure this is a G13, G14, G15 or G16pr2 "
    "savefile?\r\n\r\nIf so, please compress it with WinZip, PKZip or similar \r\nand send it to " +
    kContact + "!";
const std::string kSpellsText =
    "I couldn't locate the Spells table\r\nAre you sure this is a G13, G14, G15 or G16pr2 "
    "savefile?\r\n\r\nIf so, please compress it with WinZip, PKZip or similar \r\nand send it to " +
    kContact + "!";
const std::string kTurnsText =
    "I couldn't locate the Equipment table\r\nTo find its offset, your character must have played "
    "for at least 3 turns (--just go to Terinyo!)";
const std::string kEquipmentText =
    "I couldn't locate the Equipment table\r\nAre you sure this is a G13, G14, G15 or G16pr2 "
    "savefile?\r\nIf so, take off the item(s) you want to edit and then retry\r\n(To verify its "
    "offset, I need at least 3 items)";
const std::string kTooBigText =
    "The Equipment table is too big!\r\n(You are carrying more than 430 items)\r\nDrop some and "
    "then retry";

// Passes every call on; can make the read after a seek to one offset fail,
// or that seek miss, or the read whose bytes would cover one offset fail,
// and keeps the offsets sought.
class OffsetFailingFiles final : public ForwardingFileAccess {
 public:
  enum class How { None, ReadError, SeekMisses, ReadCoveringFails };
  using ForwardingFileAccess::ForwardingFileAccess;

  int64_t failAt = -1;
  How how = How::None;
  std::vector<int64_t> seeks;

  int64_t Seek(int32_t handle, int64_t offset) override {
    seeks.push_back(offset);
    position_ = offset;
    armed_ = offset == failAt;
    const int64_t r = inner_.Seek(handle, offset);
    return armed_ && how == How::SeekMisses ? r + 1 : r;
  }
  int32_t Read(int32_t handle, uint8_t* buffer, int32_t n) override {
    if (armed_ && how == How::ReadError) return -1;
    if (how == How::ReadCoveringFails && position_ <= failAt && failAt < position_ + n) return -1;
    return inner_.Read(handle, buffer, n);
  }

 private:
  bool armed_ = false;
  int64_t position_ = -1;
};

struct Harness {
  MemoryFileAccess memory;
  OffsetFailingFiles files{memory};
  RecordingDialogs dialogs;
  SaveFile save{files, dialogs};

  // These tests follow the reads of each table and piece: the load reads
  // nothing ahead, unless a test asks for it.
  explicit Harness(Bytes bytes, int64_t readAhead = 0) {
    memory.files[kPath] = std::move(bytes);
    save.readAhead = readAhead;
  }
  explicit Harness(const fx::SaveBuilder& b) : Harness(b.Data()) {}

  bool Load() {
    if (!save.OpenAndCheck(kPath)) return false;
    save.ReadEverything();
    return true;
  }
  Bytes& File() { return memory.files[kPath]; }
};

Bytes Slice(const Bytes& file, int64_t at, int64_t n) {
  return Bytes(file.begin() + at, file.begin() + at + n);
}

// The buffers exist exactly while their flags are set.
void ExpectBuffersFollowFlags(const SaveFile& s, const std::string& what = "") {
  EXPECT_EQ(!s.TableOf(TableId::Skills).bytes.empty(), s.TableOf(TableId::Skills).Loaded) << what;
  EXPECT_EQ(!s.TableOf(TableId::WeaponSkills).bytes.empty(),
            s.TableOf(TableId::WeaponSkills).Loaded)
      << what;
  EXPECT_EQ(!s.TableOf(TableId::Spells).bytes.empty(), s.TableOf(TableId::Spells).Loaded) << what;
  EXPECT_EQ(!s.TableOf(TableId::Equipment).bytes.empty(), s.TableOf(TableId::Equipment).Loaded)
      << what;
}

// ---------------------------------------------------------------- a complete file

TEST(TablesTest, CompleteFileLoadsEveryTableFromItsPlace) {
  Harness h(fx::CompleteSave(/*pattern=*/true));
  ASSERT_TRUE(h.Load());
  const SaveFile& s = h.save;
  EXPECT_TRUE(h.dialogs.boxes.empty());
  EXPECT_EQ(s.TableOf(TableId::Skills).offset, fx::kSkillsAt);
  EXPECT_EQ(s.TableOf(TableId::Spells).offset, fx::kSkillsAt - 756);
  EXPECT_EQ(s.TableOf(TableId::WeaponSkills).offset, fx::kWeaponSkillsAt);
  EXPECT_EQ(s.TableOf(TableId::Equipment).offset, fx::kEquipmentAt);
  EXPECT_EQ(s.ItemCount(), 5);
  EXPECT_EQ(s.TurnCount(), fx::kTurns);
  EXPECT_TRUE(s.TurnCountRead());
  ASSERT_TRUE(s.TableOf(TableId::Skills).Loaded && s.TableOf(TableId::WeaponSkills).Loaded &&
              s.TableOf(TableId::Spells).Loaded && s.TableOf(TableId::Equipment).Loaded);
  const Bytes& f = h.File();
  EXPECT_EQ(s.TableOf(TableId::Skills).bytes, Slice(f, fx::kSkillsAt, 840));
  EXPECT_EQ(s.TableOf(TableId::WeaponSkills).bytes, Slice(f, fx::kWeaponSkillsAt, 1440));
  EXPECT_EQ(s.TableOf(TableId::Spells).bytes, Slice(f, fx::kSkillsAt - 756, 768));
  EXPECT_EQ(s.TableOf(TableId::Equipment).bytes, Slice(f, fx::kEquipmentAt, 5 * 152));
}

TEST(TablesTest, SaveWritesEachTableBackInPlaceAndNothingElse) {
  Harness h(fx::CompleteSave(/*pattern=*/true));
  ASSERT_TRUE(h.Load());
  const Bytes before = h.File();
  ASSERT_TRUE(h.save.WriteAllBlocks());
  EXPECT_EQ(h.File(), before) << "a save without edits changed the file";

  SaveFile& s = h.save;
  SetWeaponSkillLevel(s.TableOf(TableId::WeaponSkills).bytes, 4, 9);
  SetSpellKnowledge(s.TableOf(TableId::Spells).bytes, 46, 777);
  s.TableOf(TableId::Equipment).bytes[3 * 152 + 7] ^= 0xFF;
  SpreadSkillsTable(s.TableOf(TableId::Skills).bytes);
  SetSkillValue(s.TableOf(TableId::Skills).bytes, 30, 99);
  PackSkillsTable(s.TableOf(TableId::Skills).bytes);
  ASSERT_TRUE(s.WriteAllBlocks());
  Bytes want = before;
  std::copy(s.TableOf(TableId::Skills).bytes.begin(), s.TableOf(TableId::Skills).bytes.end(),
            want.begin() + fx::kSkillsAt);
  std::copy(s.TableOf(TableId::WeaponSkills).bytes.begin(),
            s.TableOf(TableId::WeaponSkills).bytes.end(), want.begin() + fx::kWeaponSkillsAt);
  std::copy_n(s.TableOf(TableId::Spells).bytes.begin(), 756, want.begin() + fx::kSkillsAt - 756);
  std::copy(s.TableOf(TableId::Equipment).bytes.begin(), s.TableOf(TableId::Equipment).bytes.end(),
            want.begin() + fx::kEquipmentAt);
  EXPECT_EQ(h.File(), want);
}

// The write plan lists every piece a save writes, in the write order, and
// makes no file call; a save writes exactly the plan.
TEST(TablesTest, WritePlanListsWhatASaveWrites) {
  Harness h(fx::CompleteSave(/*pattern=*/true, /*items=*/7));
  ASSERT_TRUE(h.Load());
  SaveFile& s = h.save;
  s.BlockOf(BlockId::Stats).Loaded = false;
  s.TableOf(TableId::WeaponSkills).Loaded = false;

  struct Want {
    std::string what;
    int64_t offset;
    const uint8_t* bytes;
    int32_t size;
  };
  std::vector<Want> want;
  const auto blockPieces = [&](BlockId id) {
    const BlockLayout& layout = LayoutOf(id);
    int32_t place = 0;
    for (const Piece& piece : layout.pieces) {
      want.push_back(
          {std::string(layout.name), piece.offset, s.BlockOf(id).image.data() + place, piece.size});
      place += piece.size;
    }
  };
  for (BlockId id : {BlockId::ElapsedTime, BlockId::Background, BlockId::History,
                     BlockId::Attributes, BlockId::Intrinsics, BlockId::NonIntrinsics,
                     BlockId::CorruptionEffects, BlockId::Achievements})
    blockPieces(id);
  want.push_back({"SkillsTable", fx::kSkillsAt, s.TableOf(TableId::Skills).bytes.data(), 840});
  want.push_back({"SpellsTable", fx::kSpellsAt, s.TableOf(TableId::Spells).bytes.data(), 756});
  want.push_back(
      {"EquipmentTable", fx::kEquipmentAt, s.TableOf(TableId::Equipment).bytes.data(), 7 * 152});
  blockPieces(BlockId::ExplorationMode);

  const int64_t calls = h.memory.CallCount();
  const std::vector<WritePiece> plan = s.WritePlan();
  EXPECT_EQ(h.memory.CallCount(), calls);
  ASSERT_EQ(plan.size(), want.size());
  for (size_t i = 0; i < plan.size(); ++i) {
    EXPECT_EQ(plan[i].what, want[i].what) << i;
    EXPECT_EQ(plan[i].offset, want[i].offset) << i;
    EXPECT_EQ(plan[i].bytes, want[i].bytes) << i;
    EXPECT_EQ(plan[i].size, want[i].size) << i;
  }

  // The save seeks every planned piece to write it, then again to read it
  // back.
  h.files.seeks.clear();
  ASSERT_TRUE(s.WriteAllBlocks());
  std::vector<int64_t> planned;
  for (const WritePiece& piece : plan) planned.push_back(piece.offset);
  planned.insert(planned.end(), planned.begin(), planned.end());
  EXPECT_EQ(h.files.seeks, planned);
}

// A loaded table whose copy is shorter than what was read stays in the plan
// without bytes, and the save reports it without writing it.
TEST(TablesTest, ShrunkTableCopyIsPlannedAsAFailure) {
  Harness h(fx::CompleteSave(/*pattern=*/true));
  ASSERT_TRUE(h.Load());
  SaveFile& s = h.save;
  const Bytes before = h.File();
  s.TableOf(TableId::WeaponSkills).bytes.resize(100, 0xAA);
  bool planned = false;
  for (const WritePiece& piece : s.WritePlan()) {
    if (piece.what != "WeaponSkillsTable") continue;
    planned = true;
    EXPECT_EQ(piece.bytes, nullptr);
    EXPECT_EQ(piece.offset, fx::kWeaponSkillsAt);
  }
  EXPECT_TRUE(planned);
  h.dialogs.Clear();
  EXPECT_FALSE(s.WriteAllBlocks());
  ASSERT_EQ(s.WriteFailures().size(), 1u);
  EXPECT_EQ(s.WriteFailures()[0].what, "WeaponSkillsTable");
  EXPECT_EQ(s.WriteFailures()[0].offset, fx::kWeaponSkillsAt);
  EXPECT_EQ(h.File(), before);
}

// The spells copy holds the first 12 bytes of the skills table as read; the
// save writes those bytes from the skills table only.
TEST(TablesTest, FirstSkillSlotInTheFileAfterAddingALowerSkill) {
  Harness h(fx::CompleteSave());
  ASSERT_TRUE(h.Load());
  SaveFile& s = h.save;
  const Bytes spellsCopy(s.TableOf(TableId::Spells).bytes.begin() + 756,
                         s.TableOf(TableId::Spells).bytes.end());
  SpreadSkillsTable(s.TableOf(TableId::Skills).bytes);
  SetSkillValue(s.TableOf(TableId::Skills).bytes, 0, 5);  // Alchemy, below Alertness and Cooking
  PackSkillsTable(s.TableOf(TableId::Skills).bytes);
  ASSERT_TRUE(s.WriteAllBlocks());
  const Bytes want = {0x00, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Slice(h.File(), fx::kSkillsAt, 12), want);
  EXPECT_NE(spellsCopy, want);
  EXPECT_EQ(Slice(h.File(), fx::kSkillsAt + 12, 8), (Bytes{0, 0, 0, 0, 0x05, 0x08, 0xFF, 0x00}));
}

TEST(TablesTest, ReloadStartsAfreshAndReleasesWhatIsGone) {
  Harness h(fx::CompleteSave());
  ASSERT_TRUE(h.Load());
  h.File()[fx::kSkillsAt + 820] = 0x00;  // the signature is gone
  h.dialogs.Clear();
  h.save.ReadEverything();
  const SaveFile& s = h.save;
  EXPECT_FALSE(s.TableOf(TableId::Skills).Loaded);
  EXPECT_FALSE(s.TableOf(TableId::Spells).Loaded);
  EXPECT_FALSE(s.TableOf(TableId::Equipment).Loaded);
  EXPECT_TRUE(s.TableOf(TableId::WeaponSkills).Loaded);
  EXPECT_EQ(s.TableOf(TableId::Skills).offset, -1);
  EXPECT_EQ(s.TableOf(TableId::Spells).offset, -1);
  EXPECT_EQ(s.TableOf(TableId::Equipment).offset, -1);
  EXPECT_EQ(s.ItemCount(), 0);
  EXPECT_TRUE(s.TurnCountRead()) << "read anew, though no equipment search needed it";
  ExpectBuffersFollowFlags(s);
  EXPECT_EQ(h.dialogs.Texts(),
            (std::vector<std::string>{kSkillsText, kSpellsText, messages::PartlyLoaded()}));
  h.save.CloseFile();
  ExpectBuffersFollowFlags(s);
  EXPECT_FALSE(s.TableOf(TableId::WeaponSkills).Loaded);
}

// ---------------------------------------------------------------- the skills search

TEST(TablesTest, SkillsSignaturePositions) {
  struct Case {
    const char* name;
    int64_t signatureAt;  // file offset of FF 00 A0 01
    int32_t found;        // SkillsTableOffset
  };
  const int64_t chunk0End = 45056 + 65534;
  const Case cases[] = {
      {"first position tested", 46336, 46336 - 818},
      {"one before it", 46335, -1},
      {"straddling the end of chunk 0, found in chunk 1", chunk0End - 2, chunk0End - 2 - 818},
      {"last position of chunk 0", chunk0End - 4, chunk0End - 4 - 818},
      {"in chunk 2 only", 45056 + 2 * 61438 + 5000, 45056 + 2 * 61438 + 5000 - 818},
  };
  for (const Case& c : cases) {
    fx::SaveBuilder b(300000);
    b.Bytes(static_cast<size_t>(c.signatureAt - 20), {0xFF, 0x00});
    b.Bytes(static_cast<size_t>(c.signatureAt), {0xFF, 0x00, 0xA0, 0x01});
    Harness h(b);
    ASSERT_TRUE(h.save.OpenAndCheck(kPath));
    EXPECT_EQ(h.save.LocateSkillsTable(h.save.SaveFileHandle()), c.found >= 0) << c.name;
    EXPECT_EQ(h.save.TableOf(TableId::Skills).offset, c.found) << c.name;
    EXPECT_EQ(h.dialogs.Texts(),
              c.found >= 0 ? std::vector<std::string>{} : std::vector<std::string>{kSkillsText})
        << c.name;
  }
}

// A file too short for the signature: the messages in order, none for the
// equipment, with and without the background block.
TEST(TablesTest, ShortFileShowsItsMessagesInOrder) {
  struct Case {
    size_t size;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {46339, {kSkillsText, kWeaponSkillsText, kSpellsText, messages::PartlyLoaded()}},
      {34000, {kSkillsText, kWeaponSkillsText, messages::PartlyLoaded()}},  // no background
  };
  for (const Case& c : cases) {
    fx::SaveBuilder b(c.size);
    b.Pattern();
    // The signature as near to the end as it can be.
    b.Bytes(c.size - 4 - 20, {0xFF, 0x00}).Bytes(c.size - 4, {0xFF, 0x00, 0xA0, 0x01});
    Harness h(b);
    ASSERT_TRUE(h.Load());
    EXPECT_EQ(h.save.BlockOf(BlockId::Background).Loaded, c.size > 34020);
    EXPECT_EQ(h.dialogs.Texts(), c.texts) << c.size;
    for (const auto& box : h.dialogs.boxes) EXPECT_EQ(box.kind, Kind::Warning);
    ExpectBuffersFollowFlags(h.save);
  }
}

// ---------------------------------------------------------------- the weapon-skills search

TEST(TablesTest, ProgressionRowPrecedence) {
  struct Plant {
    int row;
    int64_t at;
    bool twice = true;  // also at at + 72
  };
  struct Case {
    const char* name;
    std::vector<Plant> plants;
    int32_t found;
  };
  const int64_t chunk1 = 94208 + 61438;
  const Case cases[] = {
      {"row 0 later in the chunk beats row 3 earlier", {{3, 100000}, {0, 130000}}, 130000 - 8},
      {"row 3 in chunk 0 beats row 0 in chunk 1 only", {{3, 100000}, {0, 170000}}, 100000 - 8},
      {"the lower position of one row", {{5, 120000}, {5, 110000}}, 110000 - 8},
      {"a row without its repeat", {{0, 110000, false}}, -1},
      {"row 7 alone", {{7, 94208}}, 94200},
      {"untested tail of chunk 0, tested in chunk 1", {{1, 94208 + 64254}}, 94208 + 64254 - 8},
      {"last position of chunk 0 beats chunk 1",
       {{6, 94208 + 64253}, {0, chunk1 + 9000}},
       94208 + 64253 - 8},
  };
  for (const Case& c : cases) {
    fx::SaveBuilder b(260000);
    for (const Plant& p : c.plants) {
      b.Bytes(static_cast<size_t>(p.at), fx::RowBytes(p.row));
      if (p.twice) b.Bytes(static_cast<size_t>(p.at + 72), fx::RowBytes(p.row));
    }
    Harness h(b);
    ASSERT_TRUE(h.save.OpenAndCheck(kPath));
    EXPECT_EQ(h.save.LocateWeaponSkillsTable(h.save.SaveFileHandle()), c.found >= 0) << c.name;
    EXPECT_EQ(h.save.TableOf(TableId::WeaponSkills).offset, c.found) << c.name;
    EXPECT_EQ(h.dialogs.Texts(), c.found >= 0 ? std::vector<std::string>{}
                                              : std::vector<std::string>{kWeaponSkillsText})
        << c.name;
  }
}

// ---------------------------------------------------------------- reading ahead

// What a load gave: every block and table, the name, the item count, the
// boxes and the read error.
std::string Outcome(Harness& h) {
  const auto Text = [](const Bytes& b) { return std::string(b.begin(), b.end()); };
  const SaveFile& s = h.save;
  std::string o = s.CharacterName() + "|" + std::to_string(s.ItemCount()) + "|" + s.ReadError();
  for (const auto& layout : BlockLayouts()) {
    const Block& b = s.BlockOf(layout.id);
    o += "|" + std::string(layout.name) + (b.Loaded ? ":" + Text(b.image) : ":-");
  }
  for (int t = 0; t < TableCount; ++t) {
    const Table& table = s.TableOf(static_cast<TableId>(t));
    o += "|" + std::to_string(table.offset) + (table.Loaded ? ":" + Text(table.bytes) : ":-");
  }
  for (const std::string& text : h.dialogs.Texts()) o += "|" + text;
  return o;
}

// A load that reads the file's first bytes in one call gives what reading
// every piece on its own gives, whether they hold all of the file or part
// of it, and when one place of the file cannot be read (the read ahead
// fails there too: the failure is still the load's, with the system's
// reason). A file that fits is read in that one call and nothing else.
TEST(TablesTest, ReadingAheadLoadsWhatThePiecesGive) {
  using How = OffsetFailingFiles::How;
  const Bytes file = fx::CompleteSave(true).Data();
  const auto size = static_cast<int64_t>(file.size());
  for (const int64_t failAt : {int64_t{-1}, int64_t{CharacterNameOffset}, int64_t{14732},
                               int64_t{fx::kEquipmentAt}, int64_t{fx::kSkillsAt}, size - 1}) {
    Harness pieces(file);
    pieces.files.failAt = failAt;
    pieces.files.how = How::ReadCoveringFails;
    ASSERT_TRUE(pieces.Load());
    EXPECT_EQ(pieces.save.ReadError().empty(), failAt < 0);
    for (const int64_t ahead : {int64_t{256 * 1024}, size + 1, size, size - 1, int64_t{50000}}) {
      SCOPED_TRACE("read ahead " + std::to_string(ahead) + ", failing at " +
                   std::to_string(failAt));
      Harness h(file, ahead);
      h.files.failAt = failAt;
      h.files.how = How::ReadCoveringFails;
      ASSERT_TRUE(h.Load());
      EXPECT_EQ(Outcome(h), Outcome(pieces));
      if (failAt < 0 && ahead > size) {
        EXPECT_EQ(h.files.seeks, (std::vector<int64_t>{SaveFileHeaderOffset, 0}))
            << "the header, then the whole file";
      }
    }
  }
}

// ---------------------------------------------------------------- the equipment search

TEST(TablesTest, TurnCountBelowThreeGivesTheTurnsMessageWithoutASearch) {
  for (int32_t turns : {2, 3, -5, 0}) {
    fx::SaveBuilder b = fx::CompleteSave();
    fx::PutEquipment(b, fx::kEquipmentAt, 5, turns);
    b.Int32(static_cast<size_t>(fx::kEquipmentAt + 5 * 152 + 140), turns + 1);
    Harness h(b);
    ASSERT_TRUE(h.Load());
    const bool searched = std::count(h.files.seeks.begin(), h.files.seeks.end(), 32768) > 0;
    if (turns >= 3) {
      EXPECT_TRUE(searched);
      EXPECT_TRUE(h.dialogs.boxes.empty());
      EXPECT_EQ(h.save.ItemCount(), 5);
      EXPECT_TRUE(h.save.TableOf(TableId::Equipment).Loaded);
    } else {
      EXPECT_FALSE(searched) << turns;
      EXPECT_EQ(h.dialogs.Texts(), (std::vector<std::string>{kTurnsText, messages::PartlyLoaded()}))
          << turns;
      EXPECT_EQ(h.save.TableOf(TableId::Equipment).offset, -1);
      EXPECT_EQ(h.save.TurnCount(), turns);
      EXPECT_TRUE(h.save.TurnCountRead());
    }
  }
}

TEST(TablesTest, UnreadableTurnCountGivesTheTurnsMessage) {
  Harness h(fx::SaveBuilder(14822).Data());
  ASSERT_TRUE(h.save.OpenAndCheck(kPath));
  h.save.TableOf(TableId::Skills).offset = 60000;
  EXPECT_FALSE(h.save.LocateEquipmentTable(h.save.SaveFileHandle()));
  EXPECT_FALSE(h.save.TurnCountRead());
  EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{kTurnsText});
}

TEST(TablesTest, EquipmentRunLengths) {
  struct Case {
    int records;
    int32_t items;  // 0: refused
  };
  for (const Case c : {Case{2, 0}, Case{3, 3}, Case{430, 430}, Case{431, 0}, Case{500, 0}}) {
    // Room for 500 records before the skills table.
    fx::SaveBuilder b(200000);
    b.Pattern();
    fx::PutEquipment(b, 33000, c.records);
    b.Int32(static_cast<size_t>(33000 + 152 * c.records + 140), fx::kTurns - 1);
    fx::PutSkills(b, 120000, fx::SkillsTable());
    fx::PutSpells(b, 120000);
    fx::PutWeaponSkills(b, 150000);
    Harness h(b);
    ASSERT_TRUE(h.Load());
    const SaveFile& s = h.save;
    EXPECT_EQ(s.ItemCount(), c.items) << c.records;
    EXPECT_EQ(s.TableOf(TableId::Equipment).Loaded, c.items > 0) << c.records;
    ExpectBuffersFollowFlags(s, std::to_string(c.records));
    if (c.records < 3) {
      // Fewer than 3 records carry no run of three turn counts.
      EXPECT_EQ(h.dialogs.Texts(),
                (std::vector<std::string>{kEquipmentText, messages::PartlyLoaded()}));
    } else if (c.items > 0) {
      EXPECT_TRUE(h.dialogs.boxes.empty());
      EXPECT_EQ(s.TableOf(TableId::Equipment).bytes, Slice(h.File(), 33000, 152 * c.items));
    } else {
      EXPECT_EQ(h.dialogs.Texts(),
                (std::vector<std::string>{kTooBigText, messages::PartlyLoaded()}));
    }
  }
}

// A match counts only in a chunk that starts before the skills table; the
// match itself may lie after it.
TEST(TablesTest, EquipmentMatchAcceptedByItsChunkStart) {
  struct Case {
    const char* name;
    int32_t skillsAt;
    int32_t equipmentAt;
    int32_t found;
  };
  const int32_t chunk1 = 32768 + 61438;  // 94206
  const Case cases[] = {
      {"chunk 0, skills just after", 46000, 32768, 32768},
      {"chunk 1 starts after the skills table", 60000, 100000, -1},
      {"chunk 1 starts before the skills table", chunk1 + 1, 100000, 100000},
      {"chunk 1 starts at the skills table", chunk1, 100000, -1},
  };
  for (const Case& c : cases) {
    fx::SaveBuilder b(200000);
    fx::PutEquipment(b, c.equipmentAt, 4);
    b.Int32(static_cast<size_t>(c.equipmentAt + 4 * 152 + 140), 1);
    fx::PutSkills(b, c.skillsAt, fx::SkillsTable());
    fx::PutSpells(b, c.skillsAt);
    fx::PutWeaponSkills(b, 150000);
    Harness h(b);
    ASSERT_TRUE(h.Load());
    EXPECT_EQ(h.save.TableOf(TableId::Skills).offset, c.skillsAt) << c.name;
    EXPECT_EQ(h.save.TableOf(TableId::Equipment).offset, c.found) << c.name;
    EXPECT_EQ(h.save.TableOf(TableId::Equipment).Loaded, c.found >= 0) << c.name;
    if (c.found < 0)
      EXPECT_EQ(h.dialogs.Texts(),
                (std::vector<std::string>{kEquipmentText, messages::PartlyLoaded()}))
          << c.name;
    else
      EXPECT_TRUE(h.dialogs.boxes.empty()) << c.name;
  }
}

// ---------------------------------------------------------------- failures of single calls

// A read error or a seek that misses ends a search without a match; the
// same failure in a chunk after the match changes nothing.
TEST(TablesTest, FailedChunkReadEndsTheSearch) {
  struct Case {
    const char* name;
    int64_t failAt;
    OffsetFailingFiles::How how;
    bool skillsFound;
  };
  using How = OffsetFailingFiles::How;
  const int64_t chunk1 = 45056 + 61438;
  const int64_t chunk2 = 45056 + 2 * 61438;
  const Case cases[] = {
      {"read error in chunk 0", 45056, How::ReadError, false},
      {"seek misses chunk 0", 45056, How::SeekMisses, false},
      {"read error in chunk 0, before the table", 45056 + 1000, How::ReadCoveringFails, false},
      {"read error in chunk 1, where the table is", 120818, How::ReadCoveringFails, false},
      {"read error at the end of chunk 1", chunk1 + 65533, How::ReadCoveringFails, false},
      {"read error in chunk 2, after the table", chunk2 + 65533, How::ReadCoveringFails, true},
  };
  for (const Case& c : cases) {
    fx::SaveBuilder b(400000);
    fx::PutSkills(b, 120000, fx::SkillsTable());  // only chunk 1 holds it
    Harness h(b);
    h.files.failAt = c.failAt;
    h.files.how = c.how;
    ASSERT_TRUE(h.save.OpenAndCheck(kPath));
    EXPECT_EQ(h.save.LocateSkillsTable(h.save.SaveFileHandle()), c.skillsFound) << c.name;
    EXPECT_EQ(h.save.TableOf(TableId::Skills).offset, c.skillsFound ? 120000 : -1) << c.name;
    EXPECT_EQ(h.dialogs.boxes.size(), c.skillsFound ? 0u : 1u) << c.name;
    // The search reads nothing after the read that failed.
    if (!c.skillsFound) {
      EXPECT_LE(h.files.seeks.back(), c.failAt) << c.name;
      EXPECT_GT(h.files.seeks.back() + ts::ChunkSize, c.failAt) << c.name;
    }
  }
}

// A table that is found but cannot be read in full is not loaded and has no
// message of its own; the partial-load warning follows for skills, weapon
// skills and equipment, not for spells.
TEST(TablesTest, TableReadThatFallsShort) {
  using How = OffsetFailingFiles::How;
  struct Case {
    const char* name;
    int64_t failAt;
    bool skills, weapons, spells, equipment;
    bool partly;
  };
  const Case cases[] = {
      {"skills", fx::kSkillsAt, false, true, true, false, true},
      {"weapon skills", fx::kWeaponSkillsAt, true, false, true, true, true},
      {"spells", fx::kSpellsAt, true, true, false, true, false},
      {"equipment", fx::kEquipmentAt, true, true, true, false, true},
      {"equipment count", fx::kEquipmentAt + 140, true, true, true, false, true},
  };
  for (const Case& c : cases) {
    for (How how : {How::ReadError, How::SeekMisses}) {
      Harness h(fx::CompleteSave());
      h.files.failAt = c.failAt;
      h.files.how = how;
      ASSERT_TRUE(h.Load());
      const SaveFile& s = h.save;
      EXPECT_EQ(s.TableOf(TableId::Skills).Loaded, c.skills) << c.name;
      EXPECT_EQ(s.TableOf(TableId::WeaponSkills).Loaded, c.weapons) << c.name;
      EXPECT_EQ(s.TableOf(TableId::Spells).Loaded, c.spells) << c.name;
      EXPECT_EQ(s.TableOf(TableId::Equipment).Loaded, c.equipment) << c.name;
      ExpectBuffersFollowFlags(s, c.name);
      std::vector<std::string> want;
      if (c.failAt == fx::kEquipmentAt + 140) want.push_back(kTooBigText);
      // A read that fails is an error of the load, with the system's
      // reason; a seek that lands elsewhere only reads nothing.
      if (how == How::ReadError) {
        want.push_back(messages::ReadFailed(kPath, h.memory.LastError()));
      } else if (c.partly) {
        want.push_back(messages::PartlyLoaded());
      }
      EXPECT_EQ(h.dialogs.Texts(), want) << c.name;
      EXPECT_EQ(s.ReadError().empty(), how != How::ReadError) << c.name;
    }
  }
  // A file that ends inside the skills table.
  fx::SaveBuilder b = fx::CompleteSave();
  b.Resize(fx::kSkillsAt + 830);
  Harness h(b);
  ASSERT_TRUE(h.Load());
  EXPECT_EQ(h.save.TableOf(TableId::Skills).offset, fx::kSkillsAt);
  EXPECT_FALSE(h.save.TableOf(TableId::Skills).Loaded);
  EXPECT_TRUE(h.save.TableOf(TableId::Spells).Loaded);
  ExpectBuffersFollowFlags(h.save);
}

// The file's last byte is the table's last byte, inside a last chunk that
// is shorter than the others: the table is found and read; one byte less and
// it is found but cannot be read.
TEST(TablesTest, ATableEndingAtTheLastByteOfAPartialLastChunk) {
  for (const int32_t cut : {0, 1}) {
    SCOPED_TRACE(cut);
    fx::SaveBuilder b = fx::CompleteSave();
    b.Resize(static_cast<size_t>(fx::kSkillsAt + 840 - cut));
    Harness h(b);
    ASSERT_TRUE(h.Load());
    EXPECT_EQ(h.save.TableOf(TableId::Skills).offset, fx::kSkillsAt);
    EXPECT_EQ(h.save.TableOf(TableId::Skills).Loaded, cut == 0);
    ExpectBuffersFollowFlags(h.save);
  }
}

// Every call of a load made to fail in turn (error, then short): nothing
// crashes, a table is loaded only with exactly the bytes a clean load gets,
// and a save afterwards changes no byte outside what was read, nor the size.
TEST(TablesTest, AnySingleFailedCallDuringTheLoad) {
  const Bytes file = fx::CompleteSave(/*pattern=*/true).Data();
  Harness clean(file);
  ASSERT_TRUE(clean.Load());
  const SaveFile& c = clean.save;
  for (Failure how : {Failure::Error, Failure::Short}) {
    for (int64_t n = 1;; ++n) {
      Harness h(file);
      h.memory.FailCall(n, how);
      const std::string what =
          std::string(how == Failure::Error ? "error" : "short") + " at call " + std::to_string(n);
      if (h.Load()) {
        const SaveFile& s = h.save;
        ExpectBuffersFollowFlags(s, what);
        if (s.TableOf(TableId::Skills).Loaded) {
          EXPECT_EQ(s.TableOf(TableId::Skills).offset, c.TableOf(TableId::Skills).offset) << what;
          EXPECT_EQ(s.TableOf(TableId::Skills).bytes, c.TableOf(TableId::Skills).bytes) << what;
        }
        if (s.TableOf(TableId::WeaponSkills).Loaded) {
          EXPECT_EQ(s.TableOf(TableId::WeaponSkills).offset,
                    c.TableOf(TableId::WeaponSkills).offset)
              << what;
          EXPECT_EQ(s.TableOf(TableId::WeaponSkills).bytes, c.TableOf(TableId::WeaponSkills).bytes)
              << what;
        }
        if (s.TableOf(TableId::Spells).Loaded) {
          EXPECT_EQ(s.TableOf(TableId::Spells).offset, c.TableOf(TableId::Spells).offset) << what;
          EXPECT_EQ(s.TableOf(TableId::Spells).bytes, c.TableOf(TableId::Spells).bytes) << what;
        }
        if (s.TableOf(TableId::Equipment).Loaded) {
          EXPECT_EQ(s.TableOf(TableId::Equipment).offset, c.TableOf(TableId::Equipment).offset)
              << what;
          EXPECT_EQ(s.ItemCount(), c.ItemCount()) << what;
          EXPECT_EQ(s.TableOf(TableId::Equipment).bytes, c.TableOf(TableId::Equipment).bytes)
              << what;
        }
        const bool failed = h.memory.FailureHappened();
        if (!failed) {
          EXPECT_TRUE(s.TableOf(TableId::Skills).Loaded &&
                      s.TableOf(TableId::WeaponSkills).Loaded &&
                      s.TableOf(TableId::Spells).Loaded && s.TableOf(TableId::Equipment).Loaded)
              << what;
        }
        // Save with every image and table changed.
        const auto writable = fx::WritableRanges(s);
        SaveFile& w = h.save;
        for (const auto& layout : BlockLayouts())
          for (auto& byte : w.BlockOf(layout.id).image) byte = static_cast<uint8_t>(~byte);
        for (auto* t : {&w.TableOf(TableId::Skills).bytes, &w.TableOf(TableId::WeaponSkills).bytes,
                        &w.TableOf(TableId::Spells).bytes, &w.TableOf(TableId::Equipment).bytes})
          for (auto& byte : *t) byte = static_cast<uint8_t>(~byte);
        w.WriteAllBlocks();
        ASSERT_EQ(h.File().size(), file.size()) << what;
        EXPECT_EQ(fx::FirstChangeOutside(file, h.File(), writable), -1) << what;
        if (!failed) break;
      } else {
        EXPECT_TRUE(h.memory.FailureHappened()) << what;
      }
      if (HasFailure()) return;
    }
  }
}

// Every call of a save made to fail in turn: the save reports it (false and
// one error box naming what did not reach the file) and writes nothing
// outside the loaded blocks and tables.
TEST(TablesTest, AnySingleFailedCallDuringTheSave) {
  const Bytes file = fx::CompleteSave(/*pattern=*/true).Data();
  for (Failure how : {Failure::Error, Failure::Short}) {
    for (int64_t n = 1;; ++n) {
      Harness h(file);
      ASSERT_TRUE(h.Load());
      SaveFile& s = h.save;
      ASSERT_TRUE(s.TableOf(TableId::Skills).Loaded && s.TableOf(TableId::WeaponSkills).Loaded &&
                  s.TableOf(TableId::Spells).Loaded && s.TableOf(TableId::Equipment).Loaded);
      const auto writable = fx::WritableRanges(s);
      for (auto* t : {&s.TableOf(TableId::Skills).bytes, &s.TableOf(TableId::WeaponSkills).bytes,
                      &s.TableOf(TableId::Spells).bytes, &s.TableOf(TableId::Equipment).bytes})
        for (auto& byte : *t) byte = static_cast<uint8_t>(byte + 1);
      h.dialogs.Clear();
      h.memory.FailCall(h.memory.CallCount() + n, how);
      const bool ok = s.WriteAllBlocks();
      const std::string what = std::string(how == Failure::Error ? "error" : "short") +
                               " at save call " + std::to_string(n);
      ASSERT_EQ(h.File().size(), file.size()) << what;
      EXPECT_EQ(fx::FirstChangeOutside(file, h.File(), writable), -1) << what;
      if (!h.memory.FailureHappened()) {
        EXPECT_TRUE(ok) << what;
        EXPECT_TRUE(h.dialogs.boxes.empty()) << what;
        break;
      }
      EXPECT_FALSE(ok) << what;
      ASSERT_EQ(h.dialogs.boxes.size(), 1u) << what;
      EXPECT_EQ(h.dialogs.boxes[0].kind, Kind::Error) << what;
      ASSERT_FALSE(s.WriteFailures().empty()) << what;
      EXPECT_EQ(h.dialogs.boxes[0].text, messages::SaveFailed(kPath, s.WriteFailures())) << what;
      if (HasFailure()) return;
    }
  }
}

// Only the 756 bytes before the skills table go back from the spells copy.
TEST(TablesTest, SpellsWriterWritesTheFirst756Bytes) {
  Harness h(fx::CompleteSave(/*pattern=*/true));
  ASSERT_TRUE(h.Load());
  const Bytes before = h.File();
  std::fill(h.save.TableOf(TableId::Spells).bytes.begin(),
            h.save.TableOf(TableId::Spells).bytes.end(), 0xAB);
  // The skills table goes out before the spells table: 768 bytes from here
  // would leave the last 12 over the skills table's first.
  ASSERT_TRUE(h.save.WriteAllBlocks());
  Bytes want = before;
  std::fill_n(want.begin() + fx::kSpellsAt, 756, 0xAB);
  EXPECT_EQ(h.File(), want);
}

}  // namespace
}  // namespace karvel
