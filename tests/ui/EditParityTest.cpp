// SPDX-License-Identifier: GPL-3.0-or-later
// The window and the command line edit through one layer: an edit made in a
// control and the same edit made by the layer call of `set` give the same
// bytes. The window writes what the player entered and nothing else: a file
// shown, tabbed through and saved without an edit stays as it was, also
// where it holds values outside the fields' ranges.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "WindowHarness.h"
#include "fixtures/TableBuilder.h"
#include "savefile/EditHistory.h"
#include "savefile/FieldAccess.h"
#include "ui/FieldControls.h"
#include "ui/SpinButton.h"

namespace karvel::ui {
namespace {

using Bytes = std::vector<uint8_t>;
using LayerEdit = std::function<void(SaveFile&, EditHistory&)>;

// The file as a front end on the layer alone leaves it: loaded, `edit`
// applied, then the plan written over the file.
Bytes ThroughTheLayer(const Bytes& original, const LayerEdit& edit) {
  MemoryFileAccess files;
  RecordingDialogs boxes;
  SaveFile save{files, boxes};
  files.files["hero.svg"] = original;
  EXPECT_TRUE(save.OpenAndCheck("hero.svg", OpenMode::ReadOnly));
  save.ReadEverything();
  EditHistory edits;
  edit(save, edits);
  Bytes out = original;
  for (const WritePiece& p : save.WritePlan()) {
    if (p.bytes) std::copy(p.bytes, p.bytes + p.size, out.begin() + p.offset);
  }
  return out;
}

// `set`'s call: the value, with the command line's policy.
LayerEdit Set(FieldRef ref, FieldValue value) {
  return [ref, value](SaveFile& save, EditHistory& edits) {
    const WriteResult r = edits.Apply(save, ref, value, WritePolicy::Keep);
    EXPECT_TRUE(r.accepted) << r.why;
  };
}

struct Case {
  std::string what;
  std::function<void(TestWindow&)> user;
  LayerEdit layer;
};

// The page that holds a control.
int PageOf(const TestWindow& w, QWidget* control) {
  for (QWidget* p = control; p; p = p->parentWidget()) {
    const int index = w.Get<QStackedWidget>("NoteBook")->indexOf(p);
    if (index >= 0) return index;
  }
  return -1;
}

// The user turns to the page of `control` and leaves there the value.
void EnterOn(TestWindow& w, std::string_view field, int32_t value) {
  TSpinEdit* edit = w.Edit(field);
  w.ShowPage(PageOf(w, edit));
  Enter(edit, QString::number(value));
}

void ClickOn(TestWindow& w, std::string_view box) {
  w.ShowPage(PageOf(w, w.Box(box)));
  w.Box(box)->click();
}

FieldRef Key(std::string_view group, std::string_view name) {
  return FieldRef::Of(*FindField(group, name));
}

void PickOn(TestWindow& w, std::string_view list, int index) {
  w.ShowPage(PageOf(w, w.List(list)));
  Pick(w.List(list), index);
}

// Every catalogue field, then a skill, a weapon skill, the two values of a
// spell and fields of an item: the user's edit and `set`'s.
std::vector<Case> Cases(const SaveFile& loaded) {
  std::vector<Case> cases;
  for (const FieldDef& f : Fields()) {
    const FieldRef ref = FieldRef::Of(f);
    const std::string what = std::string(f.group) + "." + std::string(f.name);
    const std::string control(ControlOf(f));
    if (f.block == BlockId::Attributes) {
      const bool max = f.element >= 9;
      const int attribute = f.element % 9;
      const int32_t v = 40 + f.element;
      cases.push_back({what,
                       [=](TestWindow& w) {
                         PickOn(w, max ? "ComboBoxMaxAttributeName" : "ComboBoxAttributeName",
                                attribute);
                         EnterOn(w, control, v);
                       },
                       Set(ref, int64_t{v})});
    } else if (f.block == BlockId::History) {
      const int64_t stored = std::get<int64_t>(*Read(loaded, ref));
      cases.push_back({what,
                       [=](TestWindow& w) {
                         PickOn(w, control, f.element);
                         w.Get<TSpinButton>("SpinButtonHistoryOption")->DownButton()->click();
                       },
                       Set(ref, int64_t{stored + 1})});
    } else if (f.kind == FieldKind::Number || f.kind == FieldKind::BirthdayDay) {
      const int32_t v = std::min(f.max, f.min + 3);
      cases.push_back({what, [=](TestWindow& w) { EnterOn(w, control, v); }, Set(ref, int64_t{v})});
    } else if (f.kind == FieldKind::List || f.kind == FieldKind::BirthdayMonth) {
      const int item = std::min(2, static_cast<int>(f.items.size()) - 1);
      cases.push_back(
          {what, [=](TestWindow& w) { PickOn(w, control, item); }, Set(ref, ListItem{item, item})});
    } else {
      const bool now = !std::get<bool>(*Read(loaded, ref));
      cases.push_back({what,
                       [=](TestWindow& w) {
                         QCheckBox* box = w.Box(control);
                         w.ShowPage(PageOf(w, box));
                         box->click();
                       },
                       Set(ref, now)});
    }
  }
  const int spell = SpellCodeAt(4);
  cases.push_back({"skill 3",
                   [](TestWindow& w) {
                     PickOn(w, "ComboBoxSkillsNames", 3);
                     EnterOn(w, "SpinEditSkillsValues", 5);
                   },
                   Set(FieldRef::Skill(3), int64_t{5})});
  cases.push_back({"weapon skill 2",
                   [](TestWindow& w) {
                     PickOn(w, "ComboBoxWeaponSkillsNames", 2);
                     EnterOn(w, "SpinEditWeaponSkillsValues", 7);
                   },
                   Set(FieldRef::WeaponSkill(2), int64_t{7})});
  cases.push_back({"knowledge",
                   [](TestWindow& w) {
                     PickOn(w, "ComboBoxSpellsSpellbookType", 4);
                     EnterOn(w, "SpinEditKnowledge", 9);
                   },
                   Set(FieldRef::Knowledge(spell), int64_t{9})});
  cases.push_back({"effectivity",
                   [](TestWindow& w) {
                     PickOn(w, "ComboBoxSpellsSpellbookType", 4);
                     EnterOn(w, "SpinEditEffectivity", 11);
                   },
                   Set(FieldRef::Effectivity(spell), int64_t{11})});
  const FieldRef rusty = FieldRef::Item(1, *FindItemField("rusty"));
  const bool rustyNow = !std::get<bool>(*Read(loaded, rusty));
  cases.push_back({"item 1 instances", [](TestWindow& w) { EnterOn(w, "SpinEditInstances", 3); },
                   Set(FieldRef::Item(1, *FindItemField("instances")), int64_t{3})});
  cases.push_back({"item 1 rusty",
                   [](TestWindow& w) {
                     w.ShowPage(PageEquipment);
                     w.Box("CheckBoxRusty")->click();
                   },
                   Set(rusty, rustyNow)});
  cases.push_back({"item 1 blessing state",
                   [](TestWindow& w) { PickOn(w, "ComboBoxBlessingState", 2); },
                   Set(FieldRef::Item(1, *FindItemField("blessing_state")), ListItem{2, 2})});
  const size_t object = 40;
  cases.push_back({"item 1 object", [](TestWindow& w) { PickOn(w, "ComboBoxObjectName", object); },
                   Set(FieldRef::Item(1, *FindItemField("object")),
                       Code{HexToInt(ObjectTable()[object].code), &ObjectTable()})});
  return cases;
}

TEST(EditParity, AnEditInItsControlAndThroughTheLayerWriteTheSameBytes) {
  const Bytes original = fixtures::CompleteSave().Data();
  TestWindow reference(original);
  const std::vector<Case> cases = Cases(reference.file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWindow w(original);
    ASSERT_TRUE(w.Activate());
    c.user(w);
    ASSERT_TRUE(w.form->SaveCharacter());
    const Bytes expected = ThroughTheLayer(original, c.layer);
    EXPECT_NE(expected, ThroughTheLayer(original, [](SaveFile&, EditHistory&) {}))
        << "the edit changes nothing";
    ASSERT_EQ(w.FileBytes().size(), expected.size());
    EXPECT_EQ(fixtures::FirstChangeOutside(expected, w.FileBytes(), {}), -1);
  }
}

// Presses Tab through every control of every page, from the control that
// has the focus (or the tab set) until the focus comes back to it.
void TabThroughEveryPage(TestWindow& w) {
  for (int page = 0; page < PageCount; ++page) {
    w.ShowPage(page);
    if (!QApplication::focusWidget()) w.Get<QTabBar>("TabSet")->setFocus(Qt::TabFocusReason);
    QWidget* start = QApplication::focusWidget();
    int fields = 0;
    for (int i = 0; i < 200; ++i) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_TRUE(focus);
      fields += qobject_cast<TSpinEdit*>(focus) ? 1 : 0;
      QTest::keyClick(focus, Qt::Key_Tab);
      if (QApplication::focusWidget() == start) break;
    }
    // Every page but the check box pages and the history has number fields.
    if (page != PageIntrinsics && page != PageCorruptionEffects && page != PageHistory) {
      EXPECT_GT(fields, 0) << "page " << page;
    }
  }
}

// Tab through every control of every page: nothing is stored, nothing is
// offered to undo, and a save writes nothing, also on a file whose values
// lie outside every range and list (each field shows what it holds).
TEST(EditParity, TabbingThroughEveryControlWritesNothing) {
  const Bytes original = fixtures::CompleteSave(true).Data();
  TestWindow w(original);
  ASSERT_TRUE(w.Activate());
  TabThroughEveryPage(w);
  EXPECT_FALSE(w.Get<QAction>("MenuItemUndo")->isEnabled())
      << w.Get<QAction>("MenuItemUndo")->text().toStdString();
  EXPECT_FALSE(w.form->isWindowModified());
  // A stored value outside the range is shown as it is.
  const FieldDef& level = *FindField("stats", "level");
  const int32_t stored = w.file.BlockOf(BlockId::Stats).Element(level.element);
  ASSERT_TRUE(stored < level.min || stored > level.max) << "the pattern needs a value out of range";
  EXPECT_EQ(w.Edit("SpinEditLevel")->text(), QString::number(stored));
  ASSERT_TRUE(w.form->SaveCharacter());
  EXPECT_EQ(w.FileBytes(), original);
}

// A session as a player has it, on a file holding values outside the
// fields' ranges: typed edits on every page, Tab through everything, undo
// and redo across saves. Each save gives the bytes `set` gives for the net
// edits at that point.
TEST(EditParity, ASessionWithTabsUndoAndRedoAcrossSavesWritesWhatSetWrites) {
  const Bytes original = fixtures::CompleteSave(true).Data();
  TestWindow reference(original);
  const auto flipped = [&](const FieldRef& ref) {
    return FieldValue{!std::get<bool>(*Read(reference.file, ref))};
  };
  const int spell = SpellCodeAt(4);
  const FieldRef horns = Key("corruption_effects", "horns"), lucky = Key("intrinsics", "lucky"),
                 won = Key("achievements", "won_game");
  // The player's edits, in order, each with `set`'s call for it.
  const std::vector<Case> edits = {
      {"level", [](TestWindow& w) { EnterOn(w, "SpinEditLevel", 12); },
       Set(Key("stats", "level"), int64_t{12})},
      {"strength",
       [](TestWindow& w) {
         PickOn(w, "ComboBoxAttributeName", 0);
         EnterOn(w, "SpinEditAttributeValue", 40);
       },
       Set(Key("attributes", "strength"), int64_t{40})},
      {"height", [](TestWindow& w) { EnterOn(w, "SpinEditHeight", 150); },
       Set(Key("background", "height"), int64_t{150})},
      {"race", [](TestWindow& w) { PickOn(w, "ComboBoxRace", 2); },
       Set(Key("background", "race"), ListItem{2, 2})},
      {"horns", [](TestWindow& w) { ClickOn(w, "CheckBoxHorns"); }, Set(horns, flipped(horns))},
      {"instances", [](TestWindow& w) { EnterOn(w, "SpinEditInstances", 3); },
       Set(FieldRef::Item(1, *FindItemField("instances")), int64_t{3})},
      {"lucky", [](TestWindow& w) { ClickOn(w, "CheckBoxLucky"); }, Set(lucky, flipped(lucky))},
      {"blind", [](TestWindow& w) { EnterOn(w, "SpinEditBlind", 5); },
       Set(Key("non_intrinsics", "blind"), int64_t{5})},
      {"skill 3",
       [](TestWindow& w) {
         PickOn(w, "ComboBoxSkillsNames", 3);
         EnterOn(w, "SpinEditSkillsValues", 5);
       },
       Set(FieldRef::Skill(3), int64_t{5})},
      {"weapon skill 2",
       [](TestWindow& w) {
         PickOn(w, "ComboBoxWeaponSkillsNames", 2);
         EnterOn(w, "SpinEditWeaponSkillsValues", 7);
       },
       Set(FieldRef::WeaponSkill(2), int64_t{7})},
      {"knowledge",
       [](TestWindow& w) {
         PickOn(w, "ComboBoxSpellsSpellbookType", 4);
         EnterOn(w, "SpinEditKnowledge", 9);
       },
       Set(FieldRef::Knowledge(spell), int64_t{9})},
      {"won game", [](TestWindow& w) { ClickOn(w, "CheckBoxWonGame"); }, Set(won, flipped(won))},
  };
  // `set` with the first `n` edits.
  const auto bySet = [&](size_t n) {
    return ThroughTheLayer(original, [&](SaveFile& save, EditHistory& list) {
      for (size_t i = 0; i < n; ++i) edits[i].layer(save, list);
    });
  };
  TestWindow w(original);
  ASSERT_TRUE(w.Activate());
  w.Get<QAction>("MenuItemKeepBackup")->setChecked(false);
  for (const Case& e : edits) {
    SCOPED_TRACE(e.what);
    e.user(w);
  }
  TabThroughEveryPage(w);
  const auto saveAndCompare = [&](size_t n, const char* when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(w.form->SaveCharacter());
    const Bytes expected = bySet(n);
    ASSERT_EQ(w.FileBytes().size(), expected.size());
    EXPECT_EQ(fixtures::FirstChangeOutside(expected, w.FileBytes(), {}), -1);
  };
  saveAndCompare(edits.size(), "every edit");
  for (int i = 0; i < 4; ++i) w.Get<QAction>("MenuItemUndo")->trigger();
  saveAndCompare(edits.size() - 4, "four undone");
  TabThroughEveryPage(w);
  for (int i = 0; i < 3; ++i) w.Get<QAction>("MenuItemRedo")->trigger();
  TabThroughEveryPage(w);
  saveAndCompare(edits.size() - 1, "three redone");
  for (size_t i = 0; i < edits.size(); ++i) w.Get<QAction>("MenuItemUndo")->trigger();
  saveAndCompare(0, "all undone");
  EXPECT_EQ(w.FileBytes(), original);
}

}  // namespace
}  // namespace karvel::ui
