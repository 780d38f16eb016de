// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet as a whole: which panels a load shows and hides, and that showing
// the blocks and collecting them again agree, over whatever pages exist.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <cstdint>
#include <string>
#include <vector>

#include "WindowHarness.h"
#include "fixtures/SaveBuilder.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Bytes.h"
#include "savefile/Codes.h"
#include "savefile/EquipmentItem.h"
#include "savefile/Fields.h"
#include "savefile/HistoryTexts.h"
#include "ui/FormMain.h"
#include "ui/SheetKit.h"

namespace karvel::ui {
namespace {

using fixtures::SaveBuilder;

// A file in which every catalogued value lies within the range of its
// control, on top of `base` (a pattern that marks every other byte, perhaps
// the variable-offset tables); `size` cuts the file short.
std::vector<uint8_t> InRangeFile(SaveBuilder b, size_t size) {
  uint32_t intrinsics = 0, corruption = 0;
  int32_t month = 0, day = 1;
  uint64_t seed = 0x9E3779B9u;
  int index = 0;
  for (const FieldDef& f : Fields()) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    const int64_t span = static_cast<int64_t>(f.max) - f.min + 1;
    const auto value = static_cast<int32_t>(f.min + static_cast<int64_t>((seed >> 17) % span));
    switch (f.kind) {
      case FieldKind::Number:
      case FieldKind::List:
        b.Element(f.block, f.element, value);
        break;
      case FieldKind::BirthdayMonth:
        month = value;
        break;
      case FieldKind::BirthdayDay:
        day = value;
        break;
      case FieldKind::FlagNonZero:
      case FieldKind::FlagExactlyOne:
        b.Element(f.block, f.element, index % 3 == 0 ? 0 : 1);
        break;
      case FieldKind::Bit:
        if (index % 3 != 1) {
          uint32_t& set = f.block == BlockId::Intrinsics ? intrinsics : corruption;
          set |= 1u << f.element;
        }
        break;
    }
    ++index;
  }
  b.Element(BlockId::Background, 11, month * 30 + day - 1);
  b.Element(BlockId::Intrinsics, 0, static_cast<int32_t>(intrinsics));
  b.Element(BlockId::CorruptionEffects, 0, static_cast<int32_t>(corruption));
  b.Resize(size);  // values past the end are dropped with it
  return b.Data();
}
std::vector<uint8_t> InRangeFile(size_t size = 34200) {
  SaveBuilder b;
  b.Pattern().Name("Hero");
  return InRangeFile(b, size);
}
// The same with all four tables in place.
std::vector<uint8_t> InRangeFileWithTables() {
  return InRangeFile(fixtures::CompleteSave(true), fixtures::kCompleteSize);
}

// The bytes of one block as they stand in a file.
std::vector<uint8_t> BlockBytes(const std::vector<uint8_t>& file, BlockId id) {
  std::vector<uint8_t> out;
  for (const Piece& p : LayoutOf(id).pieces)
    out.insert(out.end(), file.begin() + p.offset, file.begin() + p.offset + p.size);
  return out;
}

struct PanelRow {
  const char* panel;
  bool (*loaded)(const SaveFile&);
};
const PanelRow kPanels[] = {
    {"PanelElapsedTime", [](const SaveFile& f) { return f.BlockOf(BlockId::ElapsedTime).Loaded; }},
    {"PanelBackground", [](const SaveFile& f) { return f.BlockOf(BlockId::Background).Loaded; }},
    {"PanelHistory", [](const SaveFile& f) { return f.BlockOf(BlockId::History).Loaded; }},
    {"PanelStats", [](const SaveFile& f) { return f.BlockOf(BlockId::Stats).Loaded; }},
    {"PanelAttributes", [](const SaveFile& f) { return f.BlockOf(BlockId::Attributes).Loaded; }},
    {"PanelIntrinsics", [](const SaveFile& f) { return f.BlockOf(BlockId::Intrinsics).Loaded; }},
    {"PanelNonIntrinsics",
     [](const SaveFile& f) { return f.BlockOf(BlockId::NonIntrinsics).Loaded; }},
    {"PanelCorruptionEffects",
     [](const SaveFile& f) { return f.BlockOf(BlockId::CorruptionEffects).Loaded; }},
    {"PanelSomeAchievements",
     [](const SaveFile& f) { return f.BlockOf(BlockId::Achievements).Loaded; }},
    {"PanelSkills", [](const SaveFile& f) { return f.TableOf(TableId::Skills).Loaded; }},
    {"PanelWeaponSkills",
     [](const SaveFile& f) { return f.TableOf(TableId::WeaponSkills).Loaded; }},
    {"PanelSpells", [](const SaveFile& f) { return f.TableOf(TableId::Spells).Loaded; }},
    {"PanelEquipment", [](const SaveFile& f) { return f.TableOf(TableId::Equipment).Loaded; }},
    {"PanelExplorationMode",
     [](const SaveFile& f) { return f.BlockOf(BlockId::ExplorationMode).Loaded; }},
};

const char* const kLookupLists[] = {
    "ComboBoxMonsterIndex",
    "ComboBoxObjectIndex",
    "ComboBoxEquipmentSpellbookIndex",
    "ComboBoxEarlyChildhood",
    "ComboBoxChildhood",
    "ComboBoxYouth",
    "ComboBoxYoungAdulthood",
    "ComboBoxSpellsSpellbookIndex",
};
const char* const kEquipmentNavigation[] = {"BitBtnFirst",      "BitBtnLast",
                                            "BitBtnNext",       "BitBtnPrevious",
                                            "LabelItemNumber1", "LabelItemNumber2"};

bool IsOneOf(const QString& name, const char* const* names, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (name == QString::fromLatin1(names[i])) return true;
  return false;
}

// Checks the visibility a load leaves: the children of every panel follow its
// flag, the lookup lists stay hidden, the navigation follows the equipment
// table, and the panels, titles and pictures stay.
void ExpectAvailability(const TestWindow& s, const std::vector<bool>& expectedLoaded) {
  for (size_t i = 0; i < std::size(kPanels); ++i) {
    const PanelRow& row = kPanels[i];
    SCOPED_TRACE(row.panel);
    const bool loaded = row.loaded(s.file);
    EXPECT_EQ(loaded, expectedLoaded[i]);
    const auto* panel = s.form->findChild<QWidget*>(QString::fromLatin1(row.panel));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isHidden());
    // With its table loaded, the equipment page shows only the controls that
    // belong to the kind of the item shown; most of them stay.
    const bool byItemKind = loaded && row.panel == std::string_view("PanelEquipment");
    int shown = 0, children = 0;
    for (const QWidget* child :
         panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (IsOneOf(child->objectName(), kLookupLists, std::size(kLookupLists))) continue;
      ++children;
      if (!child->isHidden()) ++shown;
      if (!byItemKind) {
        EXPECT_EQ(child->isHidden(), !loaded) << child->objectName().toStdString();
      }
    }
    if (byItemKind) {
      EXPECT_GT(2 * shown, children);
    }
  }
  for (const char* name : kLookupLists) {
    if (const auto* list = s.form->findChild<QWidget*>(QString::fromLatin1(name))) {
      EXPECT_TRUE(list->isHidden()) << name;
    }
  }
  for (const char* name : kEquipmentNavigation) {
    if (const auto* w = s.form->findChild<QWidget*>(QString::fromLatin1(name))) {
      EXPECT_EQ(w->isHidden(), !s.file.TableOf(TableId::Equipment).Loaded) << name;
    }
  }

  // Every page keeps its titles (the bold labels above the panels) and its pictures.
  for (int p = 0; p < PageCount; ++p) {
    SCOPED_TRACE(p);
    int titles = 0;
    for (const QLabel* label :
         s.form->Page(p)->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (IsOneOf(label->objectName(), kEquipmentNavigation, std::size(kEquipmentNavigation)))
        continue;
      if (label->font().bold()) ++titles;
      if (label->font().bold() || !label->pixmap().isNull()) {
        EXPECT_FALSE(label->isHidden()) << label->objectName().toStdString();
      }
    }
    EXPECT_GE(titles, 1);
  }
}

TEST(SheetBinding, LoadShowsExactlyThePanelsWhoseDataLoaded) {
  struct Case {
    const char* what;
    size_t size;
    std::vector<bool> loaded;  // in the order of kPanels
  };
  const Case cases[] = {
      // No table signatures in these files: the four tables never load.
      {"whole file", 34200, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1}},
      // Ends inside the elapsed time: elapsed time, stats, non-intrinsics and
      // achievements reach past it.
      {"34030 bytes", 34030, {0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWindow s(InRangeFile(c.size));
    ExpectAvailability(s, c.loaded);
  }
  {
    SCOPED_TRACE("with tables");
    TestWindow s(InRangeFileWithTables());
    ExpectAvailability(s, std::vector<bool>(std::size(kPanels), true));
  }

  // A reload applies the flags again, in both directions.
  TestWindow s(InRangeFile());
  const std::vector<uint8_t> whole = s.FileBytes();
  s.FileBytes().resize(34030);
  s.form->MenuItemReloadClick();
  {
    SCOPED_TRACE("reloaded short");
    ExpectAvailability(s, cases[1].loaded);
  }
  s.FileBytes() = whole;
  s.form->MenuItemReloadClick();
  {
    SCOPED_TRACE("reloaded whole");
    ExpectAvailability(s, cases[0].loaded);
  }
}

TEST(SheetBinding, ShowingValuesWritesNothing) {
  // A pattern puts values out of every range and list; showing them limits
  // what the controls show, never what the blocks hold.
  const std::vector<uint8_t> original = SaveBuilder().Pattern().Name("Hero").Data();
  TestWindow s(original);
  EXPECT_EQ(s.FileBytes(), original);
  for (const BlockLayout& layout : BlockLayouts()) {
    SCOPED_TRACE(std::string(layout.name));
    const Block& block = s.file.BlockOf(layout.id);
    ASSERT_TRUE(block.Loaded);
    EXPECT_EQ(block.image, BlockBytes(original, layout.id));
  }
  s.form->BlocksToControls();
  for (const BlockLayout& layout : BlockLayouts())
    EXPECT_EQ(s.file.BlockOf(layout.id).image, BlockBytes(original, layout.id))
        << layout.name << " after a second show";
}

TEST(SheetBinding, CollectingAfterShowingReproducesEveryInRangeElement) {
  const std::vector<uint8_t> original = InRangeFile();
  TestWindow s(original);
  for (const BlockLayout& layout : BlockLayouts()) {
    const Block& block = s.file.BlockOf(layout.id);
    const std::vector<uint8_t> stored = BlockBytes(original, layout.id);
    for (int k = 0; 4 * k < layout.size; ++k)
      EXPECT_EQ(block.Element(k), GetInt32(stored.data() + 4 * k))
          << layout.name << " element " << k;
  }

  // And a save without edits leaves the file as it was, byte for byte, with
  // or without the tables.
  for (const std::vector<uint8_t>& file : {original, InRangeFileWithTables()}) {
    SCOPED_TRACE(file.size());
    TestWindow t(file);
    ASSERT_TRUE(t.form->SaveCharacter());
    EXPECT_EQ(t.FileBytes(), file);
  }
}

// Flags stored as other numbers than 0 and 1, and bits no box shows: a save
// without an edit keeps them as the file has them.
TEST(SheetBinding, ASaveWithoutEditsKeepsFlagsAndUnusedBitsAsStored) {
  const struct {
    BlockId block;
    int element;
    uint32_t stored;
  } odd[] = {
      {BlockId::Achievements, 0, 2},           {BlockId::Achievements, 1, 0xFFFFFFFFu},
      {BlockId::Achievements, 2, 0x80000000u}, {BlockId::Achievements, 5, 0x100u},
      {BlockId::Intrinsics, 0, 0xFE00A5C3u},   {BlockId::CorruptionEffects, 0, 0xFFFC2A5Cu},
  };
  std::vector<uint8_t> original = InRangeFile();
  for (const auto& e : odd)
    PutInt32(original.data() + SaveBuilder::ElementOffset(e.block, e.element),
             static_cast<int32_t>(e.stored));
  const int32_t modeOffset = SaveBuilder::ElementOffset(BlockId::ExplorationMode, 0);
  for (int32_t mode : {5, -1, 2, 0x101}) {
    SCOPED_TRACE(mode);
    PutInt32(original.data() + modeOffset, mode);
    TestWindow s(original);
    ASSERT_TRUE(s.Activate());
    for (int page = 0; page < PageCount; ++page) s.ShowPage(page);
    ASSERT_TRUE(s.form->SaveCharacter());
    EXPECT_EQ(s.FileBytes(), original);
    EXPECT_FALSE(
        s.form->findChild<QCheckBox*>(QStringLiteral("CheckBoxExplorationMode"))->isChecked());
  }
}

TEST(SheetLookupLists, ThePagesReadTheirCodesAndTextsFromTheTablesNotFromTheLists) {
  SaveBuilder b = fixtures::CompleteSave();
  for (int s = 0; s < 4; ++s) b.Element(BlockId::History, s, 2 + s);
  TestWindow w(b.Data());
  for (const char* name : kLookupLists) w.List(name)->clear();

  Pick(w.List("ComboBoxHistoryOption"), 2);
  EXPECT_EQ(w.Get<QPlainTextEdit>("MemoHistoryOption")->toPlainText(), Latin1(HistoryTexts(2)[4]));

  Pick(w.List("ComboBoxSpellsSpellbookType"), 32);  // spell code 00
  EXPECT_EQ(w.Edit("SpinEditKnowledge")->text(), QStringLiteral("100"));

  const auto item = [&w](ItemField field) {
    return GetItemInt(*ItemRecord(w.file.TableOf(TableId::Equipment).bytes, 0), field);
  };
  struct Case {
    const char* object;
    const char* typeList;  // the list that then stores TypeOrAttribute
    const CodeTable& types;
  };
  const Case cases[] = {
      {"corpse (see table #0002)", "ComboBoxMonsterType", MonsterTable()},
      {"spellbook (see table #0002)", "ComboBoxEquipmentSpellbookType", SpellbookTable()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    QComboBox* objects = w.List("ComboBoxObjectName");
    const int object = objects->findText(QString::fromLatin1(c.object));
    ASSERT_GE(object, 0);
    Pick(objects, object);
    EXPECT_EQ(item(ItemField::ObjectCode),
              HexToInt(ObjectTable()[static_cast<size_t>(object)].code));
    EXPECT_FALSE(w.List(c.typeList)->isHidden());
    Pick(w.List(c.typeList), 5);
    EXPECT_EQ(item(ItemField::TypeOrAttribute), HexToInt(c.types[5].code));
  }
}

}  // namespace
}  // namespace karvel::ui
