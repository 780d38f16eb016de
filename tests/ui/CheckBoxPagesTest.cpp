// SPDX-License-Identifier: GPL-3.0-or-later
// The check-box pages (corruption effects, intrinsics, achievements and
// exploration mode) and the non-intrinsics page: what their panels hold, how
// the bit sets and flags are shown and collected, and their keyboard order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

#include "WindowHarness.h"
#include "fixtures/SaveBuilder.h"
#include "savefile/Fields.h"
#include "ui/FieldControls.h"
#include "ui/FormMain.h"
#include "ui/SpinEdit.h"

namespace karvel::ui {
namespace {

using fixtures::SaveBuilder;

// Lists a panel's direct child widgets in the order of children(), which is also the stacking
// order: new children join at the end and raise() moves a child there. Objects that are not
// widgets, such as layouts, are passed over.
QStringList ChildNames(const QWidget* panel) {
  QStringList names;
  for (const QObject* child : panel->children())
    if (child->isWidgetType()) names << child->objectName();
  return names;
}

// The controls of one block in element (or bit) order, from the field catalogue.
QStringList CatalogueControls(BlockId block) {
  // Keeps the catalogue's order, so a name's place in the result is its bit or element number.
  // Tests below index with it, which requires the catalogue to list a block's fields in that
  // order.
  QStringList names;
  for (const FieldDef& f : Fields())
    if (f.block == block)
      names << QString::fromLatin1(ControlOf(f).data(),
                                   static_cast<qsizetype>(ControlOf(f).size()));
  return names;
}

// One row per check box. The tables serve twice: their texts are compared with the boxes, and
// their row order with the panel's children or the tab order, so sorting a table breaks tests.
struct BoxText {
  const char* name;
  const char* caption;
  const char* toolTip;  // "" for none
};

// Listing order: bit order, tab order and order on screen.
const BoxText kCorruption[] = {
    {"CheckBoxTeleport", "Your close attunement to corrupted astral space allows teleportation",
     ""},
    {"CheckBoxHealFaster", "Your corrupted tissue seems to heal much faster", ""},
    {"CheckBoxPoisonHands", "Poison drips from your hands", ""},
    {"CheckBoxExhaleSulphur", "You exhale sulphur", "(Ch: -4)"},
    {"CheckBoxThorns", "You have grown thorns", "(3d3 melee damage, Dx: -2, Ap: -3)"},
    {"CheckBoxToughScales", "Your skin is covered by tough scales", "(PV: +8, Dx: -6, Ap: -4)"},
    {"CheckBoxHorns", "You have grown horns", "(+3 melee damage, Ap: -4)"},
    {"CheckBoxAntennae", "Your antennae explore the details of your environment", "(Ap: -4)"},
    {"CheckBoxTwelveEyes", "You have grown a total of 12 eyes", "(Ap: -6, Pe: +6)"},
    {"CheckBoxThinAndNimble", "You have become extremely thin and nimble", "(1/2 weight, DV: +6)"},
    {"CheckBoxUnholyAura", "You are surrounded by an unholy aura", "(Ch: -10, DV: +6)"},
    {"CheckBoxRage", "You rage", "(DV: -9, +6 melee damage)"},
    {"CheckBoxFeet2Hooves", "Your feet have been transformed into hooves",
     "(+8 kicking damage, Dx: -6)"},
    {"CheckBoxManaBattery", "You are a living mana battery", ""},
    {"CheckBoxBulgingCranium", "You have grown a bulging cranium",
     "(Le: +6, Wi: +4, Ap: -6, PV: -4, To: -3)"},
    {"CheckBoxLight", "You have become very light",
     "(1/10 weight, St: -6, Dx: +4, To: -6, Ap: -6, +20 speed)"},
    {"CheckBoxMusclesStiffened", "Your muscles have stiffened slowing you down",
     "(base action cost: 1500 energy points, PV: +4, St: +2)"},
    {"CheckBoxApish", "You look somewhat apish", "(St: +3, Le: -1, Wi: -1, Ch: -2, Ap: -3)"},
};

// Row number equals element number. The achievements test writes elements 0 to 7 and clicks these
// eight boxes, so a new row needs its element and file offset there too.
const BoxText kAchievements[] = {
    {"CheckBoxWonGame", "You won the game", ""},
    {"CheckBoxOuttaLuck", "You ran out of luck", ""},
    {"CheckBoxDidivadirod", "You saved Didivadirod from certain death", ""},
    {"CheckBoxThievesGuild", "You're a member of the thieves guild", ""},
    {"CheckBoxCatLord", "You adhered to the principles of the Cat Lord", ""},
    {"CheckBoxCrownedChampion", "You're a crowned champion", ""},
    {"CheckBoxFallenChampion", "You're a fallen champion", ""},
    {"CheckBoxParagonOfOrder", "You're a true and pure paragon of Order", ""},
};

// The intrinsics in TAB order: tabs 0..12 are the left column, 13..24 the right.
const BoxText kIntrinsicsByTab[] = {
    {"CheckBoxAcidResistant", "Acid resistant", ""},
    {"CheckBoxColdResistant", "Cold resistant", ""},
    {"CheckBoxFireResistant", "Fire resistant", "Fire resistance Level 1?"},
    {"CheckBoxParalyzationResistant", "Paralyzation resistant", ""},
    {"CheckBoxPetrificationResistant", "Petrification resistant", ""},
    {"CheckBoxPoisonResistant", "Poison resistant", ""},
    {"CheckBoxConfusionResistant", "Resistant to confusion attacks", ""},
    {"CheckBoxDeathRaysResistant", "Resistant to death rays", ""},
    {"CheckBoxShockResistant", "Shock resistant", ""},
    {"CheckBoxSleepResistant", "Sleep resistant", ""},
    {"CheckBoxStunResistant", "Stun resistant", ""},
    {"CheckBoxLucky", "Lucky", ""},
    {"CheckBoxFateSmiles", "Fate smiles upon you", ""},
    {"CheckBoxImmune2Acid", "Immune to acidic attacks", ""},
    {"CheckBoxImmune2Fire", "Immune to fire attacks", ""},
    {"CheckBoxImmune2Ice", "Immune to ice attacks", ""},
    {"CheckBoxImmune2Shock", "Immune to shock attacks", ""},
    {"CheckBoxInvisible", "Invisible", ""},
    {"CheckBoxSeeInvisible", "See invisible things", ""},
    {"CheckBoxAble2Teleport", "Able to teleport", ""},
    {"CheckBoxControlTeleportation", "Control teleportation", ""},
    {"CheckBoxBreatheWater", "Able to breathe water", ""},
    {"CheckBoxEnemyOfUndead", "Natural enemy of undead", ""},
    {"CheckBoxCursed", "Cursed", ""},
    {"CheckBoxDoomed", "Doomed", ""},
};
// Index of the first box of the right column; the 25 boxes split into 13 and 12.
constexpr int kIntrinsicsLeft = 13;

// The intrinsics in bit order (= the panel's child order).
const char* const kIntrinsicsByBit[] = {
    "CheckBoxFireResistant",
    "CheckBoxPoisonResistant",
    "CheckBoxColdResistant",
    "CheckBoxAcidResistant",
    "CheckBoxLucky",
    "CheckBoxFateSmiles",
    "CheckBoxCursed",
    "CheckBoxSleepResistant",
    "CheckBoxPetrificationResistant",
    "CheckBoxDoomed",
    "CheckBoxAble2Teleport",
    "CheckBoxInvisible",
    "CheckBoxControlTeleportation",
    "CheckBoxStunResistant",
    "CheckBoxDeathRaysResistant",
    "CheckBoxParalyzationResistant",
    "CheckBoxShockResistant",
    "CheckBoxSeeInvisible",
    "CheckBoxImmune2Fire",
    "CheckBoxImmune2Acid",
    "CheckBoxImmune2Ice",
    "CheckBoxImmune2Shock",
    "CheckBoxBreatheWater",
    "CheckBoxEnemyOfUndead",
    "CheckBoxConfusionResistant",
};

// Takes a count because an array handed over as a pointer no longer knows its length; callers pass
// std::size of the same array.
QStringList Names(const char* const* names, size_t n) {
  QStringList out;
  for (size_t i = 0; i < n; ++i) out << QString::fromLatin1(names[i]);
  return out;
}
// Deduces the length from the array type, so a BoxText table is passed by itself.
template <size_t N>
QStringList Names(const BoxText (&boxes)[N]) {
  QStringList out;
  for (const BoxText& b : boxes) out << QString::fromLatin1(b.name);
  return out;
}

// ---------------------------------------------------------------------------

TEST(CheckBoxPages, PanelsHoldTheirControlsInElementOrder) {
  TestWindow s(SaveBuilder().Data());
  struct Case {
    const char* panel;
    BlockId block;
    QStringList expected;
  };
  const Case cases[] = {
      {"PanelCorruptionEffects", BlockId::CorruptionEffects, Names(kCorruption)},
      {"PanelIntrinsics", BlockId::Intrinsics,
       Names(kIntrinsicsByBit, std::size(kIntrinsicsByBit))},
      {"PanelSomeAchievements", BlockId::Achievements, Names(kAchievements)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    const auto* panel = s.Get<QWidget>(c.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ChildNames(panel), c.expected);
    // The panel is compared twice, with the table written out above and with the field catalogue.
    // Agreement with both means that the three orders are the same one, which other tests use when
    // they take child i for bit i.
    EXPECT_EQ(ChildNames(panel), CatalogueControls(c.block));
    for (const QWidget* child :
         panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      EXPECT_NE(qobject_cast<const QCheckBox*>(child), nullptr)
          << child->objectName().toStdString();
  }

  // The non-intrinsics panel: thirteen labels, then the fields in element order.
  const auto* panel = s.Get<QWidget>("PanelNonIntrinsics");
  ASSERT_NE(panel, nullptr);
  QStringList fields;
  int labels = 0;
  // The field list is still empty while the leading labels are being passed, so a label that
  // follows a field is noticed by its position. Children that are neither label nor field are
  // ignored.
  for (const QObject* child : panel->children()) {
    if (qobject_cast<const QLabel*>(child)) {
      EXPECT_TRUE(fields.isEmpty()) << "label after a field: " << child->objectName().toStdString();
      ++labels;
    } else if (qobject_cast<const TSpinEdit*>(child)) {
      fields << child->objectName();
    }
  }
  EXPECT_EQ(labels, 13);
  const char* const byElement[] = {"SpinEditBlind",     "SpinEditStunned",   "SpinEditConfused",
                                   "SpinEditSlowed",    "SpinEditParalyzed", "SpinEditSick",
                                   "SpinEditDeaf",      "SpinEditMute",      "SpinEditSleeping",
                                   "SpinEditBlessed",   "SpinEditInvisible", "SpinEditBleeding",
                                   "SpinEditSpeedBoost"};
  EXPECT_EQ(fields, Names(byElement, std::size(byElement)));
}

TEST(CheckBoxPages, BoxesCarryTheirCaptionsAndToolTips) {
  TestWindow s(SaveBuilder().Data());
  std::vector<BoxText> all(std::begin(kCorruption), std::end(kCorruption));
  all.insert(all.end(), std::begin(kIntrinsicsByTab), std::end(kIntrinsicsByTab));
  all.insert(all.end(), std::begin(kAchievements), std::end(kAchievements));
  all.push_back({"CheckBoxExplorationMode", "Exploration Mode", ""});
  for (const BoxText& b : all) {
    SCOPED_TRACE(b.name);
    const QCheckBox* box = s.Box(b.name);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QString::fromLatin1(b.caption));
    EXPECT_EQ(box->toolTip(), QString::fromLatin1(b.toolTip));
  }
}

// The boxes show the bits they stand for; the bits no box shows are kept,
// also by a click on a box.
TEST(CheckBoxPages, BitSetsShowTheUsedBitsAndKeepTheOthers) {
  struct Case {
    const char* what;
    BlockId block;
    int32_t offset;
    uint32_t stored;
    const char* panel;
    // Number of boxes in the panel, standing for bits 0 to usedBits - 1. The bits from usedBits up
    // to 31 have no box.
    int usedBits;
  };
  // 0xFE000000 sets just bits 25 to 31, so the 25 boxes stay unchecked while the number must
  // survive. The corruption set has 18 boxes, which leaves bits 18 to 31 without one; 0x00F6A5C3
  // has bits 18 and 20 to 23 set among them.
  const Case cases[] = {
      {"intrinsics all", BlockId::Intrinsics, 33384, 0xFFFFFFFFu, "PanelIntrinsics", 25},
      {"intrinsics high only", BlockId::Intrinsics, 33384, 0xFE000000u, "PanelIntrinsics", 25},
      {"intrinsics mixed", BlockId::Intrinsics, 33384, 0x80A5C35Au, "PanelIntrinsics", 25},
      {"corruption all", BlockId::CorruptionEffects, 33872, 0xFFFFFFFFu, "PanelCorruptionEffects",
       18},
      {"corruption mixed", BlockId::CorruptionEffects, 33872, 0x00F6A5C3u, "PanelCorruptionEffects",
       18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWindow s(
        SaveBuilder().Pattern().Element(c.block, 0, static_cast<int32_t>(c.stored)).Data());
    const auto* panel = s.Get<QWidget>(c.panel);
    ASSERT_NE(panel, nullptr);
    const auto boxes = panel->findChildren<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
    // Stops here on a wrong count, because the loop and the click below index this list.
    ASSERT_EQ(boxes.size(), c.usedBits);
    for (int i = 0; i < c.usedBits; ++i)
      EXPECT_EQ(boxes[i]->isChecked(), ((c.stored >> i) & 1u) != 0) << "bit " << i;

    // The first save follows no edit and must return the number as it was. The second follows one
    // click on bit 0: 0xFE000000 becomes 0xFE000001, with the upper bits in place.
    ASSERT_TRUE(s.form->SaveCharacter());
    EXPECT_EQ(static_cast<uint32_t>(s.FileInt32(c.offset)), c.stored);
    boxes[0]->click();
    ASSERT_TRUE(s.form->SaveCharacter());
    EXPECT_EQ(static_cast<uint32_t>(s.FileInt32(c.offset)), c.stored ^ 1u);
  }
}

TEST(CheckBoxPages, ControlsAreBoundByNameNotByTheirPlaceInThePanel) {
  // The children of each panel stacked the other way round: every control
  // still shows and edits its own bit or element.
  struct Case {
    const char* panel;
    BlockId block;
    bool bits;  // one set in element 0, or one element per control
  };
  const Case cases[] = {
      {"PanelCorruptionEffects", BlockId::CorruptionEffects, true},
      {"PanelIntrinsics", BlockId::Intrinsics, true},
      {"PanelSomeAchievements", BlockId::Achievements, false},
      {"PanelNonIntrinsics", BlockId::NonIntrinsics, false},
  };
  TestWindow w(SaveBuilder().Name("Hero").Data());
  ASSERT_TRUE(w.Activate());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    auto* panel = w.Get<QWidget>(c.panel);
    ASSERT_NE(panel, nullptr);
    // The panel's parent is its page in the notebook. The page has to be the current one, since a
    // widget on a hidden page cannot take the keyboard focus needed further down.
    w.ShowPage(w.Get<QStackedWidget>("NoteBook")->indexOf(panel->parentWidget()));
    const auto children = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // raise() moves a child to the end of the list. Going from the last to the first reverses the
    // order: A B C stays as it is for C, turns into A C B for B and into C B A for A.
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->raise();
    // Without a changed order the test would also pass for controls bound by their place.
    ASSERT_NE(ChildNames(panel).first(), children.first()->objectName());

    const QStringList controls = CatalogueControls(c.block);
    Block& block = w.file.BlockOf(c.block);
    // Bit or achievement k: set for every third k; field k holds 10 + k.
    uint32_t set = 0;
    for (int k = 0; k < controls.size(); ++k) {
      // For the 18 corruption bits this gives bits 0, 3, 6, 9, 12 and 15, which is 0x9249.
      if (c.bits && k % 3 == 0) set |= 1u << k;
      if (!c.bits) block.SetElement(k, c.block == BlockId::Achievements ? k % 3 == 0 : 10 + k);
    }
    if (c.bits) block.SetElement(0, static_cast<int32_t>(set));
    // One entry per control. With a bit set, the entries are copies of the same element 0, so that
    // one loop can compare both kinds of block below.
    const std::vector<int32_t> before = [&] {
      std::vector<int32_t> v;
      for (int k = 0; k < controls.size(); ++k) v.push_back(block.Element(c.bits ? 0 : k));
      return v;
    }();
    // The numbers were written straight into the block, so the controls have to be filled from it
    // before they are compared.
    w.form->BlocksToControls();
    for (int k = 0; k < controls.size(); ++k) {
      SCOPED_TRACE(controls[k].toStdString());
      QWidget* control = w.Get<QWidget>(controls[k].toStdString());
      if (auto* box = qobject_cast<QCheckBox*>(control))
        EXPECT_EQ(box->isChecked(), k % 3 == 0);
      else
        EXPECT_EQ(static_cast<TSpinEdit*>(control)->Value(), 10 + k);
    }
    // The user's edit of each control changes its own bit or element alone.
    std::vector<int32_t> expected = before;
    for (int k = 0; k < controls.size(); ++k) {
      SCOPED_TRACE(controls[k].toStdString());
      QWidget* control = w.Get<QWidget>(controls[k].toStdString());
      if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->click();
      } else {
        // Typed text reaches the block when the field is left, so the focus then moves to the next
        // control; the modulo sends the last one to the first.
        Type(static_cast<TSpinEdit*>(control), QString::number(500 + k));
        w.Get<QWidget>(controls[(k + 1) % controls.size()].toStdString())
            ->setFocus(Qt::MouseFocusReason);
      }
      // A click changes the one shared element, so bit k flips in each of its copies. Otherwise
      // entry k changes alone: an achievement goes from k % 3 == 0 to its opposite, a field to the
      // typed 500 + k.
      if (c.bits) {
        for (int32_t& bits : expected) bits ^= 1 << k;
      } else {
        expected[static_cast<size_t>(k)] = c.block == BlockId::Achievements ? k % 3 != 0 : 500 + k;
      }
      // Compares the whole block after each edit, which catches an edit that lands in a neighbour
      // as well as one that gets lost.
      for (int j = 0; j < controls.size(); ++j)
        EXPECT_EQ(block.Element(c.bits ? 0 : j), expected[static_cast<size_t>(j)]) << j;
    }
  }
}

TEST(CheckBoxPages, ClickingABoxTogglesExactlyItsBit) {
  TestWindow s(SaveBuilder().Data());
  for (const FieldDef& f : Fields()) {
    if (f.kind != FieldKind::Bit) continue;
    SCOPED_TRACE(std::string(ControlOf(f)));
    Block& block = s.file.BlockOf(f.block);
    QCheckBox* box = s.Box(ControlOf(f));
    ASSERT_NE(box, nullptr);
    box->click();
    // The set starts out empty, so the element must equal this one bit. The second click brings it
    // back to 0, which the next box of the same block needs for its own comparison.
    EXPECT_EQ(static_cast<uint32_t>(block.Element(0)), 1u << f.element);
    box->click();
    EXPECT_EQ(block.Element(0), 0);
  }

  // Unchecking and checking on top of a stored set, then saving.
  TestWindow t(
      SaveBuilder().Element(BlockId::Intrinsics, 0, static_cast<int32_t>(0xFFFFFFF0u)).Data());
  t.Box("CheckBoxCursed")->click();              // bit 6 off
  t.Box("CheckBoxDoomed")->click();              // bit 9 off
  t.Box("CheckBoxAcidResistant")->click();       // bit 3 on
  t.Box("CheckBoxConfusionResistant")->click();  // bit 24 off
  ASSERT_TRUE(t.form->SaveCharacter());
  // From 0xFFFFFFF0, clearing bits 6 and 9 gives 0xFFFFFDB0, setting bit 3 gives 0xFFFFFDB8 and
  // clearing bit 24 gives 0xFEFFFDB8.
  EXPECT_EQ(static_cast<uint32_t>(t.FileInt32(33384)), 0xFEFFFDB8u) << "bits 25 to 31 kept";
}

TEST(AchievementsPage, AchievementsCountAnyNonZeroExplorationModeOnlyOne) {
  // Listed by element number. The elements are spread over the file, so their offsets cannot be
  // computed from the first one.
  const int32_t achievementOffsets[] = {33444, 33564, 33600, 33736, 33808, 33848, 33852, 34124};
  // 0 and 1 are what a click stores; the others show how unusual numbers are read. An achievement
  // counts as won for 2, 5, -1 and INT32_MIN, while exploration mode shows unchecked for them.
  const int32_t stored[] = {0, 1, 2, 5, -1, INT32_MIN};
  for (int32_t v : stored) {
    SCOPED_TRACE(v);
    SaveBuilder b;
    b.Pattern();
    for (int i = 0; i < 8; ++i) b.Element(BlockId::Achievements, i, v);
    // Element 0 is the mode and element 1 the number of cheated deaths. In the file they stand the
    // other way round, at 14808 and 14728.
    b.Element(BlockId::ExplorationMode, 0, v).Element(BlockId::ExplorationMode, 1, 77);
    TestWindow s(b.Data());
    for (const BoxText& a : kAchievements) EXPECT_EQ(s.Box(a.name)->isChecked(), v != 0) << a.name;
    EXPECT_EQ(s.Box("CheckBoxExplorationMode")->isChecked(), v == 1);
    EXPECT_EQ(s.Edit("SpinEditCheatDeath")->text(), QStringLiteral("77"));

    // Kept as stored until a box is clicked; a click stores 1 or 0.
    ASSERT_TRUE(s.form->SaveCharacter());
    for (int32_t offset : achievementOffsets) EXPECT_EQ(s.FileInt32(offset), v);
    EXPECT_EQ(s.FileInt32(14808), v);
    EXPECT_EQ(s.FileInt32(14728), 77);
    for (const BoxText& a : kAchievements) s.Box(a.name)->click();
    s.Box("CheckBoxExplorationMode")->click();
    ASSERT_TRUE(s.form->SaveCharacter());
    for (int32_t offset : achievementOffsets) EXPECT_EQ(s.FileInt32(offset), v != 0 ? 0 : 1);
    // A click follows what the box shows, not the stored number: a 5 here is shown unchecked, so
    // the click checks it and stores 1. The same 5 in an achievement is shown checked and becomes
    // 0.
    EXPECT_EQ(s.FileInt32(14808), v == 1 ? 0 : 1);
  }
}

TEST(AchievementsPage, ExplorationModePanelAndNote) {
  TestWindow s(SaveBuilder().Data());
  const auto* panel = s.Get<QWidget>("PanelExplorationMode");
  ASSERT_NE(panel, nullptr);
  const auto* mode = s.Box("CheckBoxExplorationMode");
  const auto* cheat = s.Edit("SpinEditCheatDeath");
  ASSERT_TRUE(mode && cheat);
  EXPECT_EQ(mode->parentWidget(), panel);
  EXPECT_EQ(cheat->parentWidget(), panel);
  // geometry() is relative to the parent, and the two checks above make that the same panel for
  // both.
  EXPECT_LT(mode->geometry().bottom(), cheat->geometry().top());
  EXPECT_EQ(cheat->MinValue(), 0);
  EXPECT_EQ(cheat->MaxValue(), INT32_MAX);
  EXPECT_EQ(cheat->Hint(), QStringLiteral("0 .. 2147483647"));
  const QLabel* cheatLabel = LabelOf(cheat);
  ASSERT_NE(cheatLabel, nullptr);
  EXPECT_EQ(cheatLabel->text(), QStringLiteral("Times you cheated Death:"));
  EXPECT_LT(cheatLabel->geometry().right(), cheat->geometry().left());

  const auto* note = s.Get<QLabel>("LabelExplorationModeNote");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), QStringLiteral("Exploration mode enables you to \"cheat Death\", but you "
                                         "won't enter the highscores"));
  EXPECT_TRUE(note->wordWrap());
  EXPECT_TRUE(note->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(note->textFormat(), Qt::PlainText);
  EXPECT_NE(note->parentWidget(), panel);
  EXPECT_GT(note->geometry().top(), panel->geometry().bottom());
}

// ---------------------------------------------------------------------------
// Non-intrinsics

struct StateRow {
  const char* field;
  const char* label;
  // Elements 0 to 10 lie in one run, four bytes apart from 15072 to 15112; the last two are stored
  // elsewhere.
  int32_t offset;
  bool permanent;  // -1 allowed
};
// In element order, with the file offsets of the elements.
const StateRow kStates[] = {
    {"SpinEditBlind", "Blind: ", 15072, true},
    {"SpinEditStunned", "Stunned:", 15076, true},
    {"SpinEditConfused", "Confused:", 15080, true},
    {"SpinEditSlowed", "Slowed:", 15084, true},
    {"SpinEditParalyzed", "Paralyzed:", 15088, true},
    {"SpinEditSick", "Sick:", 15092, true},
    {"SpinEditDeaf", "Deaf:", 15096, true},
    {"SpinEditMute", "Mute:", 15100, true},
    {"SpinEditSleeping", "Sleeping:", 15104, true},
    {"SpinEditBlessed", "Blessed:", 15108, true},
    {"SpinEditInvisible", "Invisible:", 15112, true},
    {"SpinEditBleeding", "Bleeding:", 33396, false},
    {"SpinEditSpeedBoost", "Speed boost:", 34088, false},
};

TEST(NonIntrinsicsPage, FieldsTakeTheirLabelRangeHintAndEntryText) {
  TestWindow s(SaveBuilder().Data());
  for (const StateRow& r : kStates) {
    SCOPED_TRACE(r.field);
    TSpinEdit* edit = s.Edit(r.field);
    ASSERT_NE(edit, nullptr);
    const QLabel* label = LabelOf(edit);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromLatin1(r.label));
    EXPECT_LT(label->geometry().right(), edit->geometry().left());
    EXPECT_EQ(label->geometry().center().y(), edit->geometry().center().y());
    // The permanent flag decides three things together: the minimum, the hint and the entry text.
    EXPECT_EQ(edit->MinValue(), r.permanent ? -1 : 0);
    EXPECT_EQ(edit->MaxValue(), INT32_MAX);
    EXPECT_EQ(edit->Hint(), r.permanent ? QStringLiteral("-1 .. 2147483647  (-1 means permanent)")
                                        : QStringLiteral("0 .. 2147483647"));
    EXPECT_EQ(edit->toolTip(), edit->Hint());
    // The signals are emitted directly, so the message can be checked without an active window or
    // the page being shown.
    emit edit->Entered();
    // The entry text gives 0 as the minimum even where the field accepts -1, and names -1
    // separately.
    EXPECT_EQ(s.Message(), r.permanent ? QStringLiteral("Min: 0 ; Max: 2147483647 ; -1 = permanent")
                                       : QStringLiteral("Min: 0 ; Max: 2147483647"));
    emit edit->Exited();
    EXPECT_EQ(s.Message(), QString());
  }
}

TEST(NonIntrinsicsPage, EachFieldShowsAndSavesItsOwnElement) {
  SaveBuilder b;
  b.Pattern();
  // Written by file offset and not by element, so a field that shows its number proves the pairing
  // of offset and control. Each field gets a number of its own, 100, 111 and so on up to 232, and
  // a swap of two fields cannot go unnoticed.
  for (size_t k = 0; k < std::size(kStates); ++k)
    b.Int32(static_cast<size_t>(kStates[k].offset), static_cast<int32_t>(100 + 11 * k));
  TestWindow s(b.Data());
  ASSERT_TRUE(s.Activate());
  // Typing needs the page on screen and the window active, so both steps come before the first
  // Enter.
  s.ShowPage(PageNonIntrinsics);
  for (size_t k = 0; k < std::size(kStates); ++k) {
    TSpinEdit* edit = s.Edit(kStates[k].field);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QString::number(100 + 11 * k)) << kStates[k].field;
    // Field 0 gets 5000 and field 12 gets 5084, away from the loaded numbers, so what is read
    // after the save has to come from the typing.
    Enter(edit, QString::number(5000 + 7 * k));
  }
  ASSERT_TRUE(s.form->SaveCharacter());
  for (size_t k = 0; k < std::size(kStates); ++k)
    EXPECT_EQ(s.FileInt32(kStates[k].offset), static_cast<int32_t>(5000 + 7 * k))
        << kStates[k].field;
}

TEST(NonIntrinsicsPage, EmptiedFieldsSaveTheirMinimum) {
  // 40 differs from both minimums, so a field that ignored the emptying would show up in the saved
  // file.
  TestWindow s(SaveBuilder().Int32(15072, 40).Int32(33396, 40).Int32(34088, 40).Data());
  ASSERT_TRUE(s.Activate());
  s.ShowPage(PageNonIntrinsics);
  for (const char* name : {"SpinEditBlind", "SpinEditBleeding", "SpinEditSpeedBoost"})
    Enter(s.Edit(name), QString());
  ASSERT_TRUE(s.form->SaveCharacter());
  // An emptied Blind field goes to its minimum of -1, the value that means permanent, and not to
  // 0.
  EXPECT_EQ(s.FileInt32(15072), -1);
  EXPECT_EQ(s.FileInt32(33396), 0);
  EXPECT_EQ(s.FileInt32(34088), 0);
  EXPECT_EQ(s.Edit("SpinEditBlind")->text(), QStringLiteral("-1"));
}

// ---------------------------------------------------------------------------
// Layout and keyboard order

TEST(IntrinsicsPage, ColumnsShowTheBoxesFromTheTopInTabOrder) {
  TestWindow s(SaveBuilder().Data());
  const int n = static_cast<int>(std::size(kIntrinsicsByTab));
  for (int t = 0; t < n; ++t) {
    SCOPED_TRACE(kIntrinsicsByTab[t].name);
    const QRect box = s.Box(kIntrinsicsByTab[t].name)->geometry();
    // Head of the column that box t belongs to: row 0 for t up to 12, row 13 from there on.
    const QRect first =
        s.Box(kIntrinsicsByTab[t < kIntrinsicsLeft ? 0 : kIntrinsicsLeft].name)->geometry();
    EXPECT_EQ(box.left(), first.left());
    // The heads are left out: box 0 has none above it, and the row before box 13 is the foot of
    // the left column.
    if (t != 0 && t != kIntrinsicsLeft) {
      const QRect above = s.Box(kIntrinsicsByTab[t - 1].name)->geometry();
      EXPECT_GT(box.top(), above.bottom());
    }
  }
  const QRect left = s.Box(kIntrinsicsByTab[0].name)->geometry();
  const QRect right = s.Box(kIntrinsicsByTab[kIntrinsicsLeft].name)->geometry();
  EXPECT_GT(right.left(), left.right());
  EXPECT_EQ(right.top(), left.top());
}

TEST(NonIntrinsicsPage, ColumnsLeaveTheFifthRightRowEmpty) {
  TestWindow s(SaveBuilder().Data());
  const char* const left[] = {"SpinEditBleeding", "SpinEditBlind",     "SpinEditConfused",
                              "SpinEditDeaf",     "SpinEditInvisible", "SpinEditMute",
                              "SpinEditParalyzed"};
  // nullptr: the empty row.
  const char* const right[] = {
      "SpinEditSick", "SpinEditSleeping", "SpinEditSlowed",    "SpinEditStunned",
      nullptr,        "SpinEditBlessed",  "SpinEditSpeedBoost"};
  for (int row = 0; row < 7; ++row) {
    SCOPED_TRACE(row);
    const QRect l = s.Edit(left[row])->geometry();
    if (row > 0) {
      EXPECT_GT(l.top(), s.Edit(left[row - 1])->geometry().bottom());
    }
    // Nothing is compared for the empty row. The rows below it are still matched with their left
    // neighbours, so the gap has to be there: Blessed must stand level with Mute.
    if (!right[row]) continue;
    const QRect r = s.Edit(right[row])->geometry();
    EXPECT_EQ(r.top(), l.top());
    EXPECT_GT(r.left(), l.right());
  }
}

TEST(PagesLayout, EveryControlStaysInsideItsParent) {
  TestWindow s(SaveBuilder().Data());
  s.form->show();
  for (int index : {PageCorruptionEffects, PageIntrinsics, PageNonIntrinsics, PageAchievements}) {
    s.ShowPage(index);
    QWidget* page = s.form->Page(index);
    ASSERT_GE(page->width(), 600);
    std::vector<QWidget*> parents{page};
    // The name test is needed because QLabel is a QFrame too: a label placed on the page would
    // otherwise be taken for a panel. The page itself is in the list, so widgets outside the
    // panels are checked as well.
    for (auto* panel : page->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
      if (panel->objectName().startsWith(QStringLiteral("Panel"))) parents.push_back(panel);
    for (QWidget* parent : parents) {
      for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(parent->rect().contains(child->geometry()))
            << child->objectName().toStdString() << " leaves "
            << parent->objectName().toStdString();
        if (auto* box = qobject_cast<QCheckBox*>(child)) {
          EXPECT_GE(box->width(), box->sizeHint().width())
              << "caption cut: " << box->objectName().toStdString();
        }
        // A wrapping label may be narrower than its size hint and use more lines, so it is left
        // out.
        if (auto* label = qobject_cast<QLabel*>(child); label && !label->wordWrap()) {
          EXPECT_GE(label->width(), label->sizeHint().width())
              << "label cut: " << label->objectName().toStdString();
        }
      }
    }
  }
}

TEST(IntrinsicsPage, TabEntersAtTheFirstBoxArrowsFollowTheTabOrderSpaceToggles) {
  TestWindow s(SaveBuilder().Data());
  s.ShowPage(PageIntrinsics);
  ASSERT_TRUE(s.Activate());

  // Only the first box in tab order is a Tab stop.
  for (const BoxText& b : kIntrinsicsByTab)
    EXPECT_EQ((s.Box(b.name)->focusPolicy() & Qt::TabFocus) != 0,
              b.name == std::string_view("CheckBoxAcidResistant"))
        << b.name;

  QCheckBox* first = s.Box(kIntrinsicsByTab[0].name);
  first->setFocus(Qt::TabFocusReason);
  // The focus may arrive a little after the request, so the test waits for it; the keys below go
  // to whatever has the focus.
  ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }));
  QStringList visited{first->objectName()};
  // One press per remaining box. The step from CheckBoxFateSmiles to CheckBoxImmune2Acid crosses
  // from the foot of the left column to the head of the right.
  for (size_t i = 1; i < std::size(kIntrinsicsByTab); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    visited << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(visited, Names(kIntrinsicsByTab));
  // Up from Doomed, the last box, leads back to Cursed.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("CheckBoxCursed"));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(s.Box("CheckBoxCursed")->isChecked());
  // The whole element equals bit 6, so moving with the arrows has checked no box on the way.
  EXPECT_EQ(s.file.BlockOf(BlockId::Intrinsics).Element(0), 1 << 6);
}

TEST(NonIntrinsicsPage, TabRunsDownTheLeftColumnThenTheRightShowingEachEntryText) {
  TestWindow s(SaveBuilder().Data());
  s.ShowPage(PageNonIntrinsics);
  ASSERT_TRUE(s.Activate());
  // The left column from top to bottom and then the right, where the empty row is no stop: Stunned
  // is followed by Blessed.
  const char* const tabOrder[] = {"SpinEditBleeding",  "SpinEditBlind",     "SpinEditConfused",
                                  "SpinEditDeaf",      "SpinEditInvisible", "SpinEditMute",
                                  "SpinEditParalyzed", "SpinEditSick",      "SpinEditSleeping",
                                  "SpinEditSlowed",    "SpinEditStunned",   "SpinEditBlessed",
                                  "SpinEditSpeedBoost"};
  const QStringList byTab = Names(tabOrder, std::size(tabOrder));
  // The focus may sit on a widget inside the field, so the search climbs the parents until it
  // meets a TSpinEdit.
  auto focusedField = [] {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
      if (auto* edit = qobject_cast<TSpinEdit*>(w)) return edit;
    // The cast gives both return statements the same type, which a lambda without a declared
    // return type requires.
    return static_cast<TSpinEdit*>(nullptr);
  };
  TSpinEdit* start = s.Edit("SpinEditBleeding");
  start->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return focusedField() == start; }));
  QStringList visited;
  QStringList messages;
  for (int i = 0; i < byTab.size(); ++i) {
    TSpinEdit* edit = focusedField();
    ASSERT_NE(edit, nullptr) << "after " << i << " tabs";
    visited << edit->objectName();
    // Read while the field has the focus, since leaving it changes the message.
    messages << s.Message();
    if (i + 1 < byTab.size()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(visited, byTab);
  const QString permanent = QStringLiteral("Min: 0 ; Max: 2147483647 ; -1 = permanent");
  const QString plain = QStringLiteral("Min: 0 ; Max: 2147483647");
  QStringList expected;
  for (const QString& name : byTab)
    expected << (name == QStringLiteral("SpinEditBleeding") ||
                         name == QStringLiteral("SpinEditSpeedBoost")
                     ? plain
                     : permanent);
  EXPECT_EQ(messages, expected);
}

}  // namespace
}  // namespace karvel::ui
