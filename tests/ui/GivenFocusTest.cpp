// SPDX-License-Identifier: GPL-3.0-or-later
// Focus that the window gives by itself (back to a field after Save or
// Reload, to the first control of a page turned to) is no entry of the user:
// leaving such a field stores nothing for the entry its selector shows. Only
// the user's own entry, or their typing or stepping in the field, does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "WindowHarness.h"
#include "fixtures/SaveBuilder.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Bytes.h"
#include "ui/FormMain.h"
#include "ui/SpinEdit.h"

namespace karvel::ui {
namespace {

namespace fx = fixtures;
using Bytes = std::vector<uint8_t>;

constexpr int kSwords = 4;

// A complete file: Strength 120 with its maximum 130, Alchemy (skill 0) with
// a stored 200 beside Alertness 12 and Cooking 30, and the weapon skills of
// the fixture (entry w at level w % 16 with progress 1000 + w).
Bytes OutOfRangeSave() {
  fx::SaveBuilder b = fx::CompleteSave();
  for (int i = 0; i < 9; ++i) {
    b.Element(BlockId::Attributes, i, 10 + i);
    b.Element(BlockId::Attributes, 9 + i, 20 + i);
  }
  b.Element(BlockId::Attributes, 0, 120);
  b.Element(BlockId::Attributes, 9, 130);
  fx::PutSkills(b, fx::kSkillsAt, fx::SkillsTable({{0, 200}, {1, 12}, {9, 30}}));
  return b.Data();
}

// The numbers of the file the stray exit steps rewrote.
struct Stored {
  int32_t strength, maxStrength;
  int alchemy;              // the value byte of the first packed slot
  int32_t unarmedProgress;  // of weapon-skill entry 0
  bool operator==(const Stored&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Stored& s) {
  return os << "{Strength " << s.strength << ", Max. Strength " << s.maxStrength << ", Alchemy "
            << s.alchemy << ", Unarmed progress " << s.unarmedProgress << "}";
}
const Stored kAsLoaded{120, 130, 200, 1000};

Stored StoredIn(const TestWindow& w) {
  return {w.Saved(BlockId::Attributes, 0), w.Saved(BlockId::Attributes, 9),
          w.FileBytes(fx::kSkillsAt + 16, 1)[0], w.FileInt32(fx::kWeaponSkillsAt + 4)};
}

QWidget* Focus() {
  return QApplication::focusWidget();
}
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(Focus(), static_cast<Qt::Key>(key), modifiers);
}
void SaveByKey() {
  Press(Qt::Key_S, Qt::ControlModifier);
}

// The user picks an entry of a selector with the mouse and types into its field.
void Edit(TestWindow& w, const char* selector, int entry, const char* field, const char* text) {
  w.List(selector)->setFocus(Qt::MouseFocusReason);
  Pick(w.List(selector), entry);
  Type(w.Edit(field), QString::fromLatin1(text));
}

// The edits of the tests: an entry other than the first of a selector, typed
// into its field.
struct Edited {
  const char* what;
  int page;
  const char* selector;
  int entry;
  const char* field;
  const char* typed;
};
const Edited kEdits[] = {
    {"Max. Charisma", PageAttributesStats, "ComboBoxMaxAttributeName", 5,
     "SpinEditMaxAttributeValue", "44"},
    {"Charisma", PageAttributesStats, "ComboBoxAttributeName", 5, "SpinEditAttributeValue", "33"},
    {"Cooking", PageSkillsSpells, "ComboBoxSkillsNames", 9, "SpinEditSkillsValues", "31"},
    {"Swords", PageSkillsSpells, "ComboBoxWeaponSkillsNames", kSwords, "SpinEditWeaponSkillsValues",
     "9"},
};

TEST(GivenFocus, LeavingAFieldGivenBackAfterSaveOrReloadStoresNothing) {
  struct Command {
    const char* what;
    std::function<void(TestWindow&)> run;
  };
  const Command commands[] = {
      {"Ctrl+S", [](TestWindow&) { SaveByKey(); }},
      {"Reload", [](TestWindow& w) { w.Get<QAction>("MenuItemReload")->trigger(); }},
  };
  for (const Edited& e : kEdits) {
    for (const Command& command : commands) {
      SCOPED_TRACE(std::string(e.what) + ", " + command.what);
      TestWindow w(OutOfRangeSave());
      ASSERT_TRUE(w.Activate());
      w.ShowPage(e.page);
      Edit(w, e.selector, e.entry, e.field, e.typed);

      command.run(w);
      // The field has the focus again and shows the first entry.
      ASSERT_EQ(Focus(), w.Edit(e.field));
      EXPECT_EQ(w.List(e.selector)->currentIndex(), 0);
      Press(Qt::Key_Tab);
      ASSERT_NE(Focus(), w.Edit(e.field));
      SaveByKey();

      EXPECT_EQ(StoredIn(w), kAsLoaded);
    }
  }
}

TEST(GivenFocus, AFieldFocusedAgainOnATurnedPageStoresNothingWhenLeft) {
  // Back on its page the field has the focus again; Ctrl+S there, then two
  // pages away and Ctrl+S again.
  for (const Edited& e : kEdits) {
    SCOPED_TRACE(e.what);
    TestWindow w(OutOfRangeSave());
    ASSERT_TRUE(w.Activate());
    w.ShowPage(e.page);
    Edit(w, e.selector, e.entry, e.field, e.typed);
    const int away = e.page == 0 ? Qt::Key_PageDown : Qt::Key_PageUp;
    const int back = e.page == 0 ? Qt::Key_PageUp : Qt::Key_PageDown;
    Press(away);
    Press(back);
    ASSERT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), e.page);
    ASSERT_EQ(Focus(), w.Edit(e.field));
    SaveByKey();
    Press(away);
    Press(away);
    SaveByKey();
    EXPECT_EQ(StoredIn(w), kAsLoaded);
  }
}

TEST(GivenFocus, TypingOrSteppingInAGivenFieldMakesItAnEntry) {
  struct Case {
    const char* what;
    std::function<void()> act;  // in the field given back after Ctrl+S
    Stored saved;
  };
  const Case cases[] = {
      // Unarmed fighting shows level 0: its progress becomes the threshold
      // of the level stored, 15 for level 1 and 0 for level 0.
      {"typed",
       [] {
         Press(Qt::Key_End);
         QTest::keyClicks(Focus(), QStringLiteral("1"));
       },
       {120, 130, 200, 15}},
      {"stepped up", [] { Press(Qt::Key_Up); }, {120, 130, 200, 15}},
      // A step at the minimum changes nothing: the level stays, and so does
      // its progress.
      {"stepped down at the minimum", [] { Press(Qt::Key_Down); }, {120, 130, 200, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWindow w(OutOfRangeSave());
    ASSERT_TRUE(w.Activate());
    w.ShowPage(PageSkillsSpells);
    Edit(w, "ComboBoxWeaponSkillsNames", kSwords, "SpinEditWeaponSkillsValues", "9");
    SaveByKey();
    ASSERT_EQ(Focus(), w.Edit("SpinEditWeaponSkillsValues"));
    c.act();
    Press(Qt::Key_Tab);
    SaveByKey();
    EXPECT_EQ(StoredIn(w), c.saved);
  }
}

TEST(GivenFocus, TheUsersOwnEntryWithoutTypingStoresNothing) {
  // Entered by Tab (after the field given back) and by a click: the stored
  // 200 of Alchemy shows as it is, and leaving stores nothing.
  for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
    SCOPED_TRACE(reason);
    TestWindow w(OutOfRangeSave());
    ASSERT_TRUE(w.Activate());
    w.ShowPage(PageSkillsSpells);
    if (reason == Qt::TabFocusReason) {
      w.List("ComboBoxSkillsNames")->setFocus(Qt::MouseFocusReason);
      Press(Qt::Key_Tab);
    } else {
      w.Edit("SpinEditSkillsValues")->setFocus(Qt::MouseFocusReason);
    }
    ASSERT_EQ(Focus(), w.Edit("SpinEditSkillsValues"));
    EXPECT_EQ(w.Message(), QStringLiteral("Min: 0 ; Max: 127"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(w.Message(), QString());
    SaveByKey();
    EXPECT_EQ(StoredIn(w), kAsLoaded);
    EXPECT_EQ(w.Edit("SpinEditSkillsValues")->text(), QStringLiteral("200"));
  }
}

TEST(GivenFocus, AGivenFieldShowsItsRangeAndClearsItWhenLeft) {
  TestWindow w(OutOfRangeSave());
  ASSERT_TRUE(w.Activate());
  w.ShowPage(PageSkillsSpells);
  Edit(w, "ComboBoxSkillsNames", 9, "SpinEditSkillsValues", "31");
  SaveByKey();
  ASSERT_EQ(Focus(), w.Edit("SpinEditSkillsValues"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(w.Message(), QString());
  EXPECT_EQ(w.Edit("SpinEditSkillsValues")->text(), QStringLiteral("200"));
}

}  // namespace
}  // namespace karvel::ui
