// SPDX-License-Identifier: GPL-3.0-or-later
// The "Skills & Spells" page: its three selectors and value fields, what each
// field stores into its table when it is left, and what a save writes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WindowHarness.h"
#include "fixtures/SaveBuilder.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Bytes.h"
#include "savefile/SkillTables.h"
#include "ui/FormMain.h"
#include "ui/SpinEdit.h"

namespace karvel::ui {
namespace {

namespace fx = fixtures;
using Bytes = std::vector<uint8_t>;

// Slot k of a skills table.
// The table as the page shows it, whether it is packed or spread: slot k
// describes skill k.
Bytes Spread(Bytes table) {
  // The argument is a copy, so spreading it leaves the caller's table alone. A test can therefore
  // run the live table through this and still compare the live bytes afterwards.
  SpreadSkillsTable(table);
  return table;
}

// A slot is 20 bytes, taken as a half-open range: slot 2 is bytes 40 to 59. Nothing checks k, so
// the table must hold at least 20 * (k + 1) bytes.
Bytes Slot(const Bytes& table, int k) {
  return Bytes(table.begin() + 20 * k, table.begin() + 20 * (k + 1));
}
// Turns a fixture array into the vector type that Slot returns, so the two can be compared
// directly.
Bytes Entry(const std::array<uint8_t, 20>& e) {
  return Bytes(e.begin(), e.end());
}
// Serves both as the expected content of a slot whose skill was removed and as the starting point
// for a skill newly added.
const Bytes kEmpty = Entry(fx::kEmptySkill);

// A spread slot after the editor stored value v into `before`.
Bytes Stored(Bytes before, int k, int v) {
  // Sets the skill number (byte 0), the present flag (byte 4), the value (byte 16) and byte 17.
  // The other sixteen bytes keep what `before` held, so a comparison also catches an edit that
  // touches them. Stored(kEmpty, 0, 5) describes skill 0 newly added with value 5.
  before[0] = static_cast<uint8_t>(k);
  before[4] = 1;
  before[16] = static_cast<uint8_t>(v);
  before[17] = 8;
  return before;
}

// The spells table as held in memory: the 756 bytes before the skills table
// and a copy of the skills table's first 12 bytes.
Bytes SpellsInMemory(const Bytes& skills, Bytes spells = fx::SpellsTable()) {
  // The result overlaps the skills table: 756 bytes of spells plus 12 of skills make 768. Pass the
  // same skills table the window gets, or the two copies of those 12 bytes disagree from the
  // start.
  spells.insert(spells.end(), skills.begin(), skills.begin() + 12);
  return spells;
}

// The window at the skills page.
struct Window : TestWindow {
  // The page is brought up front, since several tests look at isVisible and geometry, which mean
  // little for a page that is not shown.
  explicit Window(const Bytes& bytes) : TestWindow(bytes) { ShowPage(PageSkillsSpells); }
  // A character with only the fixed-offset data in its file, and the three
  // tables given to the window as a load leaves them (the spells table by
  // default the fixture's, followed by the skills table's first 12 bytes).
  static std::unique_ptr<Window> WithTables(const Bytes& skills = fx::SkillsTable(),
                                            const Bytes* spells = nullptr,
                                            const Bytes& weapons = fx::WeaponSkillsTable()) {
    // The tables do not come from this file; they are put in by the Tables call below, so a test
    // controls their bytes exactly.
    auto w = std::make_unique<Window>(fx::SaveBuilder().Name("Hero").Data());
    // Built from the same skills argument, so the trailing 12 bytes match whatever skills table
    // the test passes.
    const Bytes defaultSpells = SpellsInMemory(skills);
    // Tables copies the bytes out of the pointers, so handing it the address of a local is fine.
    w->Tables(&skills, spells ? spells : &defaultSpells, &weapons);
    return w;
  }
  // Sets the loaded tables (null: not loaded) and shows the sheet again, as
  // a load does.
  void Tables(const Bytes* skills, const Bytes* spells, const Bytes* weapons) {
    // Bytes and Loaded are set together: a null pointer gives an empty table with Loaded false,
    // which also wipes what an earlier call left there.
    file.TableOf(TableId::Skills).bytes = skills ? *skills : Bytes();
    file.TableOf(TableId::Skills).Loaded = skills != nullptr;
    file.TableOf(TableId::Spells).bytes = spells ? *spells : Bytes();
    file.TableOf(TableId::Spells).Loaded = spells != nullptr;
    file.TableOf(TableId::WeaponSkills).bytes = weapons ? *weapons : Bytes();
    file.TableOf(TableId::WeaponSkills).Loaded = weapons != nullptr;
    // The code list has to end up hidden even when the spells table is loaded, so HideLookupLists
    // runs after the availability step. BlocksToControls comes last and fills the controls from
    // the bytes set above.
    form->ApplyBlockAvailability();
    form->HideLookupLists();
    form->BlocksToControls();
  }
};

QString Text(const char* s) {
  return QString::fromLatin1(s);
}

// ------------------------------------------------------------------ layout

TEST(SkillsPageLayout, FieldsShowTheirRangesHintsAndEntryTexts) {
  // One row for each value field. The hint and the entry text are spelled out instead of being
  // built from max, so a change in the wording of either shows up.
  struct Case {
    const char* field;
    const char* panel;
    const char* label;  // null: the selector beside it names the field
    int32_t max;
    const char* hint;
    const char* entry;
  };
  const Case cases[] = {
      {"SpinEditSkillsValues", "PanelSkills", nullptr, 127, "0 .. 127", "Min: 0 ; Max: 127"},
      {"SpinEditKnowledge", "PanelSpells", "Knowledge:", 32767, "0 .. 32767",
       "Min: 0 ; Max: 32767"},
      {"SpinEditEffectivity", "PanelSpells", "Effectivity:", 32767, "0 .. 32767",
       "Min: 0 ; Max: 32767"},
      {"SpinEditWeaponSkillsValues", "PanelWeaponSkills", nullptr, 15, "0 .. 15",
       "Min: 0 ; Max: 15"},
  };
  auto w = Window::WithTables();
  // Qt delivers focus events to a widget only in an active window, and the status line checks
  // below depend on them, so the test stops here if activation fails.
  ASSERT_TRUE(w->Activate());
  QWidget* page = w->form->Page(PageSkillsSpells);
  const QRect area = page->rect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    TSpinEdit* edit = w->Edit(c.field);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->parentWidget()->objectName(), Text(c.panel));
    // The field's own geometry is relative to its panel. mapTo converts its corner to page
    // coordinates before it is compared with the page's rectangle.
    EXPECT_TRUE(area.contains(QRect(edit->mapTo(page, QPoint(0, 0)), edit->size())));
    EXPECT_EQ(edit->MinValue(), 0);
    EXPECT_EQ(edit->MaxValue(), c.max);
    EXPECT_EQ(edit->Hint(), Text(c.hint));
    EXPECT_EQ(edit->toolTip(), Text(c.hint));
    if (c.label) {
      QLabel* label = LabelOf(edit);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), Text(c.label));
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
      EXPECT_TRUE(label->alignment() & Qt::AlignRight);
      // Both geometries are relative to the same parent, so the label must end strictly before the
      // field begins.
      EXPECT_LT(label->geometry().right(), edit->geometry().left());
      EXPECT_GE(label->width(), label->sizeHint().width()) << "label cut off";
    }
    // Entering the field puts its range on the status line, and the next pass replaces that text
    // with the range of the next field.
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->Message(), Text(c.entry));
  }
  // The last field of the loop still has the focus here. Moving to a selector leaves it, and the
  // status line must then be empty.
  w->List("ComboBoxSkillsNames")->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(w->Message(), QString());

  // The titles belong to the page and not to the panels, which is why they can stay visible when a
  // panel's controls are hidden.
  const std::pair<const char*, const char*> titles[] = {{"LabelSkills", "Skills:"},
                                                        {"LabelSpells", "Spells:"},
                                                        {"LabelWeaponSkills", "Weapon Skills:"}};
  for (const auto& [name, text] : titles) {
    auto* title = w->Get<QLabel>(name);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->parentWidget(), page);
    EXPECT_EQ(title->text(), Text(text));
  }
}

TEST(SkillsPageLayout, SelectorsListTheirEntriesInTableOrder) {
  // `count` is the number of items and `rows` the most that the open list may show at once.
  // `probe` is an index inside the list, so a swap or shift in the middle is noticed even when
  // both ends are right.
  struct Case {
    const char* list;
    const char* panel;
    int count, rows;
    const char* first;
    const char* last;
    int probe;
    const char* probeText;
  };
  const Case cases[] = {
      {"ComboBoxSkillsNames", "PanelSkills", 41, 23, "Alchemy", "Woodcraft", 11,
       "Detect Item Status"},
      {"ComboBoxSpellsSpellbookType", "PanelSpells", 47, 17, "Acid Ball / Rain of Sorrow",
       "Wish / Divine Intervention", 21, "Ice Ball / Frozen Fury"},
      {"ComboBoxSpellsSpellbookIndex", "PanelSpells", 47, 17, "2E", "2A", 32, "00"},
      {"ComboBoxWeaponSkillsNames", "PanelWeaponSkills", 19, 24, "Unarmed fighting", "Shields", 17,
       "Boomerangs & scurgari"},
  };
  auto w = Window::WithTables();
  ASSERT_TRUE(w->Activate());
  QWidget* page = w->form->Page(PageSkillsSpells);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    QComboBox* list = w->List(c.list);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget()->objectName(), Text(c.panel));
    ASSERT_EQ(list->count(), c.count);
    EXPECT_EQ(list->itemText(0), Text(c.first));
    EXPECT_EQ(list->itemText(c.count - 1), Text(c.last));
    EXPECT_EQ(list->itemText(c.probe), Text(c.probeText));
    EXPECT_EQ(list->maxVisibleItems(), c.rows);
    EXPECT_FALSE(list->isEditable());
    // The code list is hidden, so the geometry and drop-down checks are skipped for it; its
    // contents have been compared above.
    if (list->isVisible()) {
      EXPECT_TRUE(page->rect().contains(QRect(list->mapTo(page, QPoint(0, 0)), list->size())));
      EXPECT_GE(list->width(), list->sizeHint().width()) << "longest item cut off";
      // Dropped down, the list shows its number of rows (or all its items).
      list->showPopup();
      QAbstractItemView* view = list->view();
      ASSERT_TRUE(view->isVisible());
      // The visible row count is measured from the items found just inside the top and bottom
      // edges of the view. With 41 skills and 23 rows the difference plus one must be 23; with 19
      // weapon skills and 24 rows it must be 19. A view taller than its items would find no item
      // at the bottom, giving row -1 and a failure.
      const int top = view->indexAt(QPoint(2, 2)).row();
      const int bottom = view->indexAt(QPoint(2, view->viewport()->height() - 2)).row();
      EXPECT_EQ(bottom - top + 1, std::min(c.count, c.rows));
      list->hidePopup();
    }
  }
  // The code list is data only: never shown, never focused.
  QComboBox* codes = w->List("ComboBoxSpellsSpellbookIndex");
  EXPECT_FALSE(codes->isVisible());
  EXPECT_EQ(codes->focusPolicy(), Qt::NoFocus);
}

TEST(SkillsPageLayout, ControlsOfAPanelStayInsideItAndDoNotOverlap) {
  auto w = Window::WithTables();
  ASSERT_TRUE(w->Activate());
  for (const char* name : {"PanelSkills", "PanelSpells", "PanelWeaponSkills"}) {
    SCOPED_TRACE(name);
    auto* panel = w->Get<QWidget>(name);
    QList<QWidget*> shown;
    // Only direct children are taken. The inner widgets of a combo box or spin field have geometry
    // relative to their own parent, which cannot be compared with the panel's rectangle.
    for (QWidget* child : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (child->isVisible()) shown << child;
    // Without this check a panel with nothing visible would pass, as the loops below would have
    // nothing to compare.
    EXPECT_FALSE(shown.isEmpty());
    for (qsizetype i = 0; i < shown.size(); ++i) {
      EXPECT_TRUE(panel->contentsRect().contains(shown[i]->geometry()))
          << shown[i]->objectName().toStdString();
      // Starting at i + 1 compares each pair once and never a widget with itself.
      for (qsizetype j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
            << shown[i]->objectName().toStdString() << " / "
            << shown[j]->objectName().toStdString();
    }
  }
}

TEST(SkillsPageLayout, TabRunsAlongTheTopRowThenAlongTheSpells) {
  // Weapon skills come before spells here: the order follows the rows on the page and not the
  // order of the tables in the file.
  const char* const order[] = {"ComboBoxSkillsNames",         "SpinEditSkillsValues",
                               "ComboBoxWeaponSkillsNames",   "SpinEditWeaponSkillsValues",
                               "ComboBoxSpellsSpellbookType", "SpinEditKnowledge",
                               "SpinEditEffectivity"};
  auto w = Window::WithTables();
  ASSERT_TRUE(w->Activate());
  // The walk starts at the skills selector and covers seven stops. The code list takes no focus,
  // so it must not turn up among them.
  const QStringList visited = TabOrder(w->List(order[0]), std::size(order));
  QStringList expected;
  for (const char* name : order) expected << Text(name);
  EXPECT_EQ(visited, expected);
}

TEST(SkillsPageAvailability, EachPanelShowsItsControlsOnlyWhenItsTableIsLoaded) {
  struct Case {
    const char* what;
    bool skills, spells, weapons;
  };
  const Case cases[] = {
      {"all", true, true, true},
      {"none", false, false, false},
      {"skills only", true, false, false},
      {"spells only", false, true, false},
      {"weapon skills only", false, false, true},
  };
  const Bytes skills = fx::SkillsTable();
  const Bytes spells = SpellsInMemory(skills);
  const Bytes weapons = fx::WeaponSkillsTable();
  // One window serves all the cases, so they also test the change from one state to the next:
  // "spells only" must hide the skills controls that "skills only" had just shown.
  auto w = Window::WithTables();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w->Tables(c.skills ? &skills : nullptr, c.spells ? &spells : nullptr,
              c.weapons ? &weapons : nullptr);
    const std::pair<const char*, bool> panels[] = {
        {"PanelSkills", c.skills}, {"PanelSpells", c.spells}, {"PanelWeaponSkills", c.weapons}};
    for (const auto& [name, loaded] : panels) {
      SCOPED_TRACE(name);
      auto* panel = w->Get<QWidget>(name);
      // The panel itself stays in place when its table is missing; its children are what gets
      // hidden.
      EXPECT_FALSE(panel->isHidden());
      const auto children = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
      // The spells panel holds the selector, the code list, two value fields and their two labels.
      // The other panels hold a selector and a field. The count keeps a new control from slipping
      // past the check below unnoticed.
      EXPECT_EQ(children.size(), std::string(name) == "PanelSpells" ? 6 : 2);
      for (QWidget* child : children) {
        const bool lookup = child->objectName() == QStringLiteral("ComboBoxSpellsSpellbookIndex");
        // isHidden reports a widget's own state whether or not its parents are on screen. The code
        // list is expected hidden in either case; any other child is hidden exactly when its table
        // is not loaded.
        EXPECT_EQ(child->isHidden(), lookup || !loaded) << child->objectName().toStdString();
      }
    }
    for (const char* title : {"LabelSkills", "LabelSpells", "LabelWeaponSkills"})
      EXPECT_FALSE(w->Get<QWidget>(title)->isHidden());
  }
}

TEST(SkillsPageAvailability, BeforeAnyFileIsOpenTheControlsAreHidden) {
  // A plain TestWindow is used because no file and no tables are wanted here. Window::WithTables
  // would set Loaded and show the controls.
  TestWindow w(nullptr, {});
  for (const char* name : {"PanelSkills", "PanelSpells", "PanelWeaponSkills"}) {
    auto* panel = w.form->findChild<QWidget*>(Text(name));
    ASSERT_NE(panel, nullptr);
    for (QWidget* child : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      EXPECT_TRUE(child->isHidden()) << child->objectName().toStdString();
  }
}

// ------------------------------------------------------------------ skills

// Alertness 12, Backstabbing with a stored 200, Climbing with no value
// (255), Cooking 30 whose present flag is 5 and whose byte 17 is 0; slot 10
// carries leftovers without a present flag.
Bytes OddSkills() {
  // The fixture packs its entries in the order given, so skills 1, 5, 7 and 9 sit in slots 0 to 3
  // and Cooking is addressed below as slot 3, not 9.
  Bytes t = fx::SkillsTable({{1, 12}, {5, 200}, {7, 255}, {9, 30}});
  t[3 * 20 + 4] = 5;
  t[3 * 20 + 17] = 0;
  // Fills the slot with 0x90 to 0xA3, so it clearly is not an empty entry. Clearing byte 4
  // afterwards is what makes it count as no skill.
  for (int i = 0; i < 20; ++i) t[10 * 20 + i] = static_cast<uint8_t>(0x90 + i);
  t[10 * 20 + 4] = 0;
  return t;
}

TEST(SkillsValues, TheFillShowsAlchemyAndReadsEachSkillInEitherForm) {
  auto w = Window::WithTables(OddSkills());
  const Bytes& t = w->file.TableOf(TableId::Skills).bytes;
  EXPECT_EQ(Slot(Spread(t), 0), kEmpty);
  EXPECT_EQ(Slot(Spread(t), 1)[0], 1);
  EXPECT_EQ(Slot(Spread(t), 5)[16], 200);
  EXPECT_EQ(Slot(Spread(t), 9)[0], 9);
  EXPECT_EQ(w->List("ComboBoxSkillsNames")->currentText(), QStringLiteral("Alchemy"));
  EXPECT_EQ(w->Edit("SpinEditSkillsValues")->text(), QStringLiteral("0"));

  // What each skill shows; showing stores nothing.
  // A stored value above 127 is shown as it is.
  const std::pair<int, const char*> shown[] = {{1, "12"}, {5, "200"}, {7, "0"},
                                               {9, "30"}, {10, "0"},  {40, "0"}};
  const Bytes before = t;
  for (const auto& [k, text] : shown) {
    SCOPED_TRACE(k);
    Pick(w->List("ComboBoxSkillsNames"), k);
    EXPECT_EQ(w->Edit("SpinEditSkillsValues")->text(), Text(text));
  }
  EXPECT_EQ(t, before);
}

TEST(SkillsValues, LeavingTheFieldStoresTheValueForTheSelectedSkill) {
  struct Case {
    int skill;
    const char* typed;  // null: entered and left without typing
    const char* shown;
    int stored;  // 0: the slot becomes EmptySkillEntry; -1: the table stays
  };
  const Case cases[] = {
      {0, "200", "127", 127},  // a new skill, limited
      {1, "-3", "0", 0},       // removes Alertness
      {2, "+5", "5", 5},
      {3, "", "0", 0},
      {4, "1-2", "0", 0},  // not a number
      {6, "127", "127", 127},
      {8, "1", "1", 1},
      // Entered and left without typing: nothing is stored, also for a skill
      // with no value (255, shown as 0) or one above 127 (shown as it is).
      {10, nullptr, "0", -1},
      {9, nullptr, "30", -1},
      {7, nullptr, "0", -1},
      {5, nullptr, "200", -1},
  };
  auto w = Window::WithTables(OddSkills());
  ASSERT_TRUE(w->Activate());
  TSpinEdit* field = w->Edit("SpinEditSkillsValues");
  QComboBox* selector = w->List("ComboBoxSkillsNames");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.skill) + " <- " + (c.typed ? c.typed : "(nothing)"));
    Pick(selector, c.skill);
    const Bytes table = Spread(w->file.TableOf(TableId::Skills).bytes);
    if (c.typed)
      Type(field, Text(c.typed));
    else
      field->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w->Message(), QStringLiteral("Min: 0 ; Max: 127"));
    EXPECT_EQ(Spread(w->file.TableOf(TableId::Skills).bytes), table)
        << "stored before the field was left";
    selector->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(field->text(), Text(c.shown));
    EXPECT_EQ(w->Message(), QString());

    Bytes expected = table;
    if (c.stored >= 0) {
      const Bytes slot = c.stored ? Stored(Slot(table, c.skill), c.skill, c.stored) : kEmpty;
      std::copy(slot.begin(), slot.end(), expected.begin() + 20 * c.skill);
    }
    EXPECT_EQ(Spread(w->file.TableOf(TableId::Skills).bytes), expected);
  }
}

TEST(SkillsValues, AnEditLeavesTheTablePackedInSkillOrder) {
  auto w = Window::WithTables(fx::SkillsTable({{1, 12}, {9, 30}}));
  ASSERT_TRUE(w->Activate());
  const Bytes spread = Spread(w->file.TableOf(TableId::Skills).bytes);
  Type(w->Edit("SpinEditSkillsValues"), QStringLiteral("5"));
  w->List("ComboBoxSkillsNames")->setFocus(Qt::MouseFocusReason);
  const Bytes& t = w->file.TableOf(TableId::Skills).bytes;
  EXPECT_EQ(Slot(t, 0), Stored(kEmpty, 0, 5));
  EXPECT_EQ(Slot(t, 1), Slot(spread, 1));
  EXPECT_EQ(Slot(t, 2), Slot(spread, 9));
  for (int k = 3; k <= 40; ++k) EXPECT_EQ(Slot(t, k), kEmpty) << k;
  EXPECT_EQ(Slot(t, 41), Slot(spread, 41));
}

// An entry numbered 200 in the file: no skill shows it, a save without an
// edit writes the table as read, and adding the skill of the slot it sits in
// keeps it, after the skills.
TEST(SkillsValues, AnEntryOfAnUnknownNumberIsShownAsNoSkillAndKept) {
  Bytes packed = fx::SkillsTable({{1, 12}, {9, 30}});
  const Bytes stranger = Entry(fx::SkillEntry(200, 24, 0x71));
  std::copy(stranger.begin(), stranger.end(), packed.begin() + 40);
  auto w = Window::WithTables(packed);
  ASSERT_TRUE(w->Activate());
  QComboBox* selector = w->List("ComboBoxSkillsNames");
  TSpinEdit* field = w->Edit("SpinEditSkillsValues");
  for (int k = 0; k <= 40; ++k) {
    Pick(selector, k);
    EXPECT_EQ(field->text(), k == 1 ? Text("12") : k == 9 ? Text("30") : Text("0")) << k;
  }
  EXPECT_EQ(w->file.TableOf(TableId::Skills).bytes, packed);

  w->form->BlocksToControls();
  const int slotOfStranger = 2;  // it stayed where it was read
  ASSERT_EQ(Slot(w->file.TableOf(TableId::Skills).bytes, slotOfStranger), stranger);
  Pick(selector, slotOfStranger);
  Type(field, QStringLiteral("5"));
  selector->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(w->Message(), QString());
  const Bytes& t = w->file.TableOf(TableId::Skills).bytes;
  EXPECT_EQ(Slot(t, 0), Slot(packed, 0));
  EXPECT_EQ(Slot(t, 1), Stored(kEmpty, 2, 5));
  EXPECT_EQ(Slot(t, 2), Slot(packed, 1));
  EXPECT_EQ(Slot(t, 3), stranger);
  for (int k = 4; k <= 40; ++k) EXPECT_EQ(Slot(t, k), kEmpty) << k;
}

// With every slot holding an entry of the file, a skill the character lacks
// cannot be added: the field goes back to 0, the status line says why, and
// the table stays as it was.
TEST(SkillsValues, NoFreeSlotRefusesTheSkill) {
  std::vector<std::pair<int, int>> skills;
  for (int k = 0; k <= 40; ++k)
    if (k != 17) skills.push_back({k, 3});
  Bytes packed = fx::SkillsTable(skills);
  const Bytes stranger = Entry(fx::SkillEntry(200, 24, 0x71));
  std::copy(stranger.begin(), stranger.end(), packed.begin() + 20 * 40);
  auto w = Window::WithTables(packed);
  ASSERT_TRUE(w->Activate());
  const Bytes spread = w->file.TableOf(TableId::Skills).bytes;
  QComboBox* selector = w->List("ComboBoxSkillsNames");
  TSpinEdit* field = w->Edit("SpinEditSkillsValues");
  Pick(selector, 17);
  EXPECT_EQ(field->text(), Text("0"));
  Type(field, QStringLiteral("5"));
  selector->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(field->text(), Text("0"));
  EXPECT_EQ(w->Message(), QStringLiteral("The skill was not added: every slot of the skills table "
                                         "holds an entry of this file"));
  EXPECT_EQ(w->file.TableOf(TableId::Skills).bytes, spread);
  EXPECT_EQ(w->file.TableOf(TableId::Skills).bytes, packed);
}

// ------------------------------------------------------------------ weapon skills

// Entry w of the fixture: level w % 16, progress 1000 + w, thresholds 7 +
// 100 w + 11 L (entries 0 and 1 start with progression row 0).
int32_t Threshold(int w, int L) {
  // Entries 0 and 1 take levels 0 to 5 from the progression row; their higher levels use the
  // formula like the rest. For example, entry 3 at level 15 gives 7 + 300 + 165 = 472.
  if (w < 2 && L < 6) return fx::kProgressionRows[0][static_cast<size_t>(L)];
  return 7 + 100 * w + 11 * L;
}

TEST(WeaponSkillsValues, LeavingTheFieldStoresTheLevelAndItsThreshold) {
  struct Case {
    int entry;
    const char* typed;  // null: entered and left without typing
    const char* shown;
    int level;
  };
  const Case cases[] = {
      {3, "0", "0", 0},   {4, "15", "15", 15},  {5, "20", "15", 15},  {6, "", "0", 0},
      {18, "-1", "0", 0}, {7, nullptr, "7", 7}, {0, nullptr, "0", 0}, {1, nullptr, "1", 1},
  };
  auto w = Window::WithTables();
  ASSERT_TRUE(w->Activate());
  EXPECT_EQ(w->List("ComboBoxWeaponSkillsNames")->currentText(),
            QStringLiteral("Unarmed fighting"));
  TSpinEdit* field = w->Edit("SpinEditWeaponSkillsValues");
  QComboBox* selector = w->List("ComboBoxWeaponSkillsNames");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry) + " <- " + (c.typed ? c.typed : "(nothing)"));
    Pick(selector, c.entry);
    EXPECT_EQ(field->text(), QString::number(c.entry % 16));
    const Bytes table = w->file.TableOf(TableId::WeaponSkills).bytes;
    if (c.typed)
      Type(field, Text(c.typed));
    else
      field->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w->Message(), QStringLiteral("Min: 0 ; Max: 15"));
    selector->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(field->text(), Text(c.shown));
    EXPECT_EQ(w->Message(), QString());

    // The level it has keeps its progress: nothing is stored.
    Bytes expected = table;
    if (c.level != c.entry % 16) {
      PutInt32(expected.data() + 72 * c.entry, c.level);
      PutInt32(expected.data() + 72 * c.entry + 4, Threshold(c.entry, c.level));
    }
    EXPECT_EQ(w->file.TableOf(TableId::WeaponSkills).bytes, expected);
  }
}

// ------------------------------------------------------------------ spells

TEST(SpellsValues, ChoosingASpellShowsTheEntryOfItsCode) {
  // `position` is the index shared by the two lists, while `spellCode` picks the entry in the
  // table. The code text is hexadecimal: "2E" is 46, so the first name in the list belongs to
  // entry 46.
  struct Case {
    int position;
    const char* code;
    int spellCode;
  };
  const Case cases[] = {
      {32, "00", 0}, {0, "2E", 46}, {21, "2C", 44}, {29, "01", 1}, {46, "2A", 42}};
  auto w = Window::WithTables();
  QComboBox* names = w->List("ComboBoxSpellsSpellbookType");
  QComboBox* codes = w->List("ComboBoxSpellsSpellbookIndex");
  // The fill shows the first spell, code 46.
  EXPECT_EQ(names->currentText(), QStringLiteral("Acid Ball / Rain of Sorrow"));
  EXPECT_EQ(codes->currentText(), QStringLiteral("2E"));
  EXPECT_EQ(w->Edit("SpinEditKnowledge")->text(), QStringLiteral("146"));
  EXPECT_EQ(w->Edit("SpinEditEffectivity")->text(), QStringLiteral("246"));
  const Bytes before = w->file.TableOf(TableId::Spells).bytes;
  for (const Case& c : cases) {
    SCOPED_TRACE(names->itemText(c.position).toStdString());
    Pick(names, c.position);
    // The code list must follow the name list by index, since the code at that index decides which
    // entry is read.
    EXPECT_EQ(codes->currentIndex(), c.position);
    EXPECT_EQ(codes->currentText(), Text(c.code));
    // The fixture gives each spell 100 plus its code as knowledge and 200 plus its code as
    // effectivity, so a wrong entry or swapped fields show up as a wrong number.
    EXPECT_EQ(w->Edit("SpinEditKnowledge")->text(), QString::number(100 + c.spellCode));
    EXPECT_EQ(w->Edit("SpinEditEffectivity")->text(), QString::number(200 + c.spellCode));
  }
  EXPECT_EQ(w->file.TableOf(TableId::Spells).bytes, before);
}

TEST(SpellsValues, LeavingAFieldStoresItIntoTheEntryOfTheSelectedCode) {
  struct Case {
    const char* field;
    int position, spellCode;
    const char* typed;  // null: entered and left without typing
    const char* shown;
    std::vector<uint8_t> bytes;  // at offset 8 (knowledge) or 12 (effectivity) of the entry
  };
  const Case cases[] = {
      {"SpinEditKnowledge", 32, 0, "40000", "32767", {0xFF, 0x7F, 0x00, 0x00}},
      {"SpinEditKnowledge", 0, 46, "-1", "0", {0, 0, 0, 0}},
      {"SpinEditKnowledge", 1, 30, "513", "513", {0x01, 0x02, 0x00, 0x00}},
      // Entered and left: shown as stored and kept.
      {"SpinEditKnowledge", 2, 9, nullptr, "70000", {0x70, 0x11, 0x01, 0x00}},
      {"SpinEditEffectivity", 32, 0, "32767", "32767", {0xFF, 0x7F}},
      {"SpinEditEffectivity", 0, 46, "", "0", {0, 0}},
      {"SpinEditEffectivity", 3, 41, nullptr, "-1", {0xFF, 0xFF}},
      {"SpinEditEffectivity", 4, 11, nullptr, "211", {211, 0}},
  };
  Bytes skills = fx::SkillsTable();
  Bytes spells = SpellsInMemory(skills);
  PutInt32(spells.data() + 16 * 9 + 8, 70000);
  spells[16 * 41 + 12] = 0xFF;
  spells[16 * 41 + 13] = 0xFF;
  auto w = Window::WithTables(skills, &spells);
  ASSERT_TRUE(w->Activate());
  QComboBox* names = w->List("ComboBoxSpellsSpellbookType");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.spellCode) + " <- " +
                 (c.typed ? c.typed : "(nothing)"));
    Pick(names, c.position);
    TSpinEdit* field = w->Edit(c.field);
    const Bytes table = w->file.TableOf(TableId::Spells).bytes;
    if (c.typed)
      Type(field, Text(c.typed));
    else
      field->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w->Message(), QStringLiteral("Min: 0 ; Max: 32767"));
    names->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(field->text(), Text(c.shown));
    EXPECT_EQ(w->Message(), QString());

    Bytes expected = table;
    const int at = 16 * c.spellCode + (c.bytes.size() == 4 ? 8 : 12);
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + at);
    EXPECT_EQ(w->file.TableOf(TableId::Spells).bytes, expected);
  }
}

// ------------------------------------------------------------------ selectors

TEST(SkillsPageSelectors, AValueIsStoredForTheEntrySelectedWhenItsFieldIsLeft) {
  // The first entry of each selector is shown; a value is typed; the user
  // clicks the selector and picks another entry.
  struct Case {
    const char* field;
    const char* selector;
    const char* typed;
    int pick;
    const char* shownAfter;
    int32_t (*stored)(const SaveFile&);  // the value of the first entry
    int32_t expected;
  };
  const Case cases[] = {
      {"SpinEditSkillsValues", "ComboBoxSkillsNames", "44", 9, "30",
       [](const SaveFile& f) -> int32_t { return f.TableOf(TableId::Skills).bytes[16]; }, 44},
      {"SpinEditWeaponSkillsValues", "ComboBoxWeaponSkillsNames", "9", 2, "2",
       [](const SaveFile& f) { return GetInt32(f.TableOf(TableId::WeaponSkills).bytes.data()); },
       9},
      {"SpinEditKnowledge", "ComboBoxSpellsSpellbookType", "77", 32, "100",
       [](const SaveFile& f) {
         // The first spell in the list has code 46, so its entry is the one to read and not entry
         // 0.
         return GetInt32(f.TableOf(TableId::Spells).bytes.data() + 16 * 46 + 8);
       },
       77},
      {"SpinEditEffectivity", "ComboBoxSpellsSpellbookType", "55", 32, "200",
       [](const SaveFile& f) -> int32_t {
         return GetInt16(f.TableOf(TableId::Spells).bytes.data() + 16 * 46 + 12);
       },
       55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // A new window for each case, so the first entry of each selector is selected again and no
    // earlier edit remains.
    auto w = Window::WithTables();
    ASSERT_TRUE(w->Activate());
    TSpinEdit* field = w->Edit(c.field);
    QComboBox* selector = w->List(c.selector);
    Type(field, Text(c.typed));
    // A real click is used in place of setFocus, because it moves the focus and opens the list in
    // one action. The value has to be stored by then, while the old entry is still selected.
    QTest::mouseClick(selector, Qt::LeftButton);
    EXPECT_NE(QApplication::focusWidget(), field);
    EXPECT_EQ(c.stored(w->file), c.expected);
    EXPECT_EQ(w->Message(), QString());

    QAbstractItemView* view = selector->view();
    ASSERT_TRUE(view->isVisible());
    // The open list ignores a release that comes too soon after opening.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The item may lie outside the visible rows: spell 32 is beyond the first 17. Scrolling first
    // puts its rectangle inside the viewport, where the click can reach it.
    view->scrollTo(view->model()->index(c.pick, 0));
    const QRect item = view->visualRect(view->model()->index(c.pick, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(selector->currentIndex(), c.pick);
    EXPECT_EQ(field->text(), Text(c.shownAfter));
    // Checked again after the pick, since changing the selection must not write the newly shown
    // value back over the first entry.
    EXPECT_EQ(c.stored(w->file), c.expected);
  }
}

// ------------------------------------------------------------------ save

// A complete file whose skills table lists Alertness 12, Backstabbing with
// a stored 200 and Cooking 30.
Bytes SkillsSave() {
  fx::SaveBuilder b = fx::CompleteSave(true);
  // Overwrites the skills table in the complete file at its fixed offset, so the window finds and
  // loads it in the normal way.
  fx::PutSkills(b, fx::kSkillsAt, fx::SkillsTable({{1, 12}, {5, 200}, {9, 30}}));
  return b.Data();
}

TEST(SkillsPageSave, WritesThePackedTableAndShowsTheFirstEntriesAgain) {
  const Bytes original = SkillsSave();
  const Bytes packed = fx::SkillsTable({{1, 12}, {5, 200}, {9, 30}});
  Window w(original);
  // Here the window loads the tables itself, unlike in WithTables. Without all three, later
  // failures would say nothing about saving.
  ASSERT_TRUE(w.file.TableOf(TableId::Skills).Loaded && w.file.TableOf(TableId::Spells).Loaded &&
              w.file.TableOf(TableId::WeaponSkills).Loaded)
      << "the tables of the fixture were not found";
  ASSERT_TRUE(w.Activate());

  // Alchemy, lower than every skill in the list, is added.
  Pick(w.List("ComboBoxSkillsNames"), 0);
  Type(w.Edit("SpinEditSkillsValues"), QStringLiteral("5"));
  // The user moves on to other entries of the three selectors.
  for (const auto& [name, index] :
       {std::pair{"ComboBoxSkillsNames", 9}, std::pair{"ComboBoxSpellsSpellbookType", 5},
        std::pair{"ComboBoxWeaponSkillsNames", 4}}) {
    // The focus moves before the pick. In the first pass this leaves the value field and stores
    // the 5 for Alchemy; picking first would have selected skill 9 by the time the field was left.
    w.List(name)->setFocus(Qt::MouseFocusReason);
    Pick(w.List(name), index);
  }
  ASSERT_TRUE(w.form->SaveCharacter());

  const Bytes alchemy = Stored(kEmpty, 0, 5);
  // These bytes lie in both tables in memory, and the spells copy still holds the start of the old
  // first entry, Alertness. The file must have the new ones: number 0 and present flag 1.
  const Bytes firstTwelve = {0x00, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(w.FileBytes(fx::kSkillsAt, 12), firstTwelve);
  Bytes expected = packed;
  std::copy(alchemy.begin(), alchemy.end(), expected.begin());
  // The three old entries each move down one slot to make room for Alchemy. Copying from `packed`
  // and not from `expected` keeps one step from overwriting the source of the next.
  for (int k = 0; k < 3; ++k)
    std::copy(packed.begin() + 20 * k, packed.begin() + 20 * (k + 1),
              expected.begin() + 20 * (k + 1));
  // 840 bytes are 42 slots: the 41 that skills can use and the one after them.
  EXPECT_EQ(w.FileBytes(fx::kSkillsAt, 840), expected);
  // Backstabbing keeps its 200: its field was never left.
  EXPECT_EQ(w.FileBytes(fx::kSkillsAt + 2 * 20 + 16, 1), Bytes{200});
  // The spells table before it is written back as it was: nothing was
  // edited there, and its copy of the old first 12 bytes stays in memory.
  EXPECT_EQ(w.FileBytes(fx::kSpellsAt, 756),
            Bytes(original.begin() + fx::kSpellsAt, original.begin() + fx::kSkillsAt));

  // Before the save the selectors stood at 9, 5 and 4, so these checks show that the sheet was
  // filled again and the selections went back to the start.
  EXPECT_EQ(w.List("ComboBoxSkillsNames")->currentText(), QStringLiteral("Alchemy"));
  EXPECT_EQ(w.Edit("SpinEditSkillsValues")->text(), QStringLiteral("5"));
  EXPECT_EQ(w.List("ComboBoxSpellsSpellbookType")->currentText(),
            QStringLiteral("Acid Ball / Rain of Sorrow"));
  EXPECT_EQ(w.List("ComboBoxSpellsSpellbookIndex")->currentText(), QStringLiteral("2E"));
  EXPECT_EQ(w.List("ComboBoxWeaponSkillsNames")->currentText(), QStringLiteral("Unarmed fighting"));
  EXPECT_EQ(w.Edit("SpinEditWeaponSkillsValues")->text(), QStringLiteral("0"));
  // The table in memory is the one written: showing it spreads nothing.
  const Bytes& shown = w.file.TableOf(TableId::Skills).bytes;
  EXPECT_EQ(shown, w.FileBytes(fx::kSkillsAt, shown.size()));
}

TEST(SkillsPageSave, AValueTypedAndNotYetConfirmedIsStoredBeforeTheWrite) {
  Window w(SkillsSave());
  ASSERT_TRUE(w.file.TableOf(TableId::Skills).Loaded && w.file.TableOf(TableId::Spells).Loaded &&
              w.file.TableOf(TableId::WeaponSkills).Loaded)
      << "the tables of the fixture were not found";
  ASSERT_TRUE(w.Activate());
  Pick(w.List("ComboBoxWeaponSkillsNames"), 3);
  // The field keeps the focus, so at this point 99 is only text in the field. SaveCharacter has to
  // store it first, with the usual limit of 15.
  Type(w.Edit("SpinEditWeaponSkillsValues"), QStringLiteral("99"));
  ASSERT_TRUE(w.form->SaveCharacter());
  Bytes entry(8);
  PutInt32(entry.data(), 15);
  // The threshold must belong to the limited level: 7 + 300 + 11 * 15 = 472.
  PutInt32(entry.data() + 4, Threshold(3, 15));
  EXPECT_EQ(w.FileBytes(fx::kWeaponSkillsAt + 72 * 3, 8), entry);
}

}  // namespace
}  // namespace karvel::ui
