// SPDX-License-Identifier: GPL-3.0-or-later
// The equipment page: showing the carried items one at a time and storing
// every change into the record shown.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "WindowHarness.h"
#include "fixtures/SaveBuilder.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Codes.h"
#include "savefile/EquipmentItem.h"
#include "ui/FormMain.h"
#include "ui/PageEquipment.h"
#include "ui/SheetKit.h"
#include "ui/SpinEdit.h"

using karvel::EquipmentItem;
using karvel::GetItemInt;
using karvel::ItemField;
using karvel::TableId;
using karvel::fixtures::SaveBuilder;
using karvel::ui::kPath;
using karvel::ui::TEquipmentPage;
using karvel::ui::TestWindow;
using karvel::ui::TSpinEdit;

namespace {

// The record size is used both as the length of one record and as the stride between records, so
// record n starts kRecordSize * n bytes into the table.
constexpr int kRecordSize = karvel::EquipmentItemSize;

// Looks an object up by its exact list text and turns the hexadecimal text of its code into a
// number. An unknown text fails the test without stopping it, and the caller goes on with code -1.
int32_t ObjectCodeOf(std::string_view text) {
  for (const auto& e : karvel::ObjectTable())
    if (e.text == text) return karvel::HexToInt(e.code);
  ADD_FAILURE() << "no object " << text;
  return -1;
}

// One record with a recognisable pattern in the bytes the editor never
// interprets, and the fields a test names.
struct Item {
  // Built with parentheses on purpose: braces around the size would make a list holding that
  // number instead of a vector of that length.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kRecordSize);

  // The pattern steps by 13 and wraps at 256: with seed 0x31 (49) byte 0 is 49, byte 1 is 62 and
  // byte 16 is 257 - 256 = 1. The setters then write through the view into the same bytes. Fields
  // not set here, such as Instances or PVModifier, keep pattern values, so a test that needs a
  // known value must set it. The turn count at byte 140 belongs to what the table search looks
  // for.
  explicit Item(int32_t objectCode, uint8_t seed = 0x31) {
    for (int i = 0; i < kRecordSize; ++i) bytes[i] = static_cast<uint8_t>(seed + 13 * i);
    EquipmentItem item(View());
    item.SetObjectCode(objectCode);
    item.SetItemName("");
    item.SetBlessingState(1);
    item.SetTypeOrAttribute(0);
    karvel::PutInt32(bytes.data() + 140, karvel::fixtures::kTurns);
  }
  // A text argument lands here and an int in the constructor above, so Item("torch") names an
  // object while Item(4096) gives a raw code that no table has to list.
  explicit Item(std::string_view object, uint8_t seed = 0x31) : Item(ObjectCodeOf(object), seed) {}

  // The view points into this item's own vector and owns nothing. Use it at once, and not after
  // the item is gone; a copied item has its own bytes.
  karvel::ItemBytes View() { return karvel::ItemBytes(bytes.data(), kRecordSize); }
  // Returns the item itself so that calls can be chained on a temporary. The chain must be copied
  // within the same statement, as the initializer lists in the tests do.
  Item& Set(ItemField field, int32_t value) {
    karvel::SetItemInt(View(), field, value);
    return *this;
  }
  // Chains like Set. A name of 32 characters fills the field and leaves no zero byte to end it,
  // which two tests rely on.
  Item& Name(std::string_view name) {
    karvel::StoreItemName(View(), name);
    return *this;
  }
};

// A savefile whose equipment table holds the items, every table at its usual place.
std::vector<uint8_t> SaveWith(const std::vector<Item>& items) {
  // No items means a file with no equipment table at all, not a table of length zero. The page's
  // state without a table is tested through this branch.
  if (items.empty()) return SaveBuilder().Name("Hero").Data();
  // The builder is told the number of items first, so that the file has room for them; the loop
  // then lays each prepared record over the one the builder made.
  SaveBuilder b = karvel::fixtures::CompleteSave(false, static_cast<int>(items.size()));
  for (size_t i = 0; i < items.size(); ++i)
    b.Bytes(karvel::fixtures::kEquipmentAt + kRecordSize * i, items[i].bytes);
  return b.Data();
}

// The table search knows a table by three turn-count copies in a row, so a
// table has at least three items: torches follow where a test names fewer.
std::vector<Item>& AtLeastThree(std::vector<Item>& items) {
  while (!items.empty() && items.size() < 3) items.emplace_back("torch", 0x55);
  // The caller's vector itself is padded and handed back, so the window's constructor sees the
  // added torches too. An empty list stays empty and still means no table.
  return items;
}

// Ties a window, its equipment page and the loaded table together for the tests. Record and
// Current look at the table in memory, RecordBytes copies from it and FileTable reads the stored
// file, so a test can tell an edit in memory from a saved one.
struct EquipmentWindow : TestWindow {
  TEquipmentPage* page = nullptr;

  // The items are padded before the base class loads them, and the checks in the body use the
  // padded size: one item passed in gives a table of three. A file whose table was not found
  // therefore fails here and not later in some unrelated check.
  explicit EquipmentWindow(std::vector<Item> items) : TestWindow(SaveWith(AtLeastThree(items))) {
    page = form->findChild<TEquipmentPage*>();
    EXPECT_EQ(file.TableOf(TableId::Equipment).Loaded, !items.empty());
    EXPECT_EQ(file.ItemCount(), static_cast<int32_t>(items.size()));
  }

  // The file on disk, equipment table only.
  std::vector<uint8_t> FileTable() const {
    // The length comes from the item count in memory, so this compares like with like only while
    // the loaded table and the file hold the same number of items.
    return FileBytes(karvel::fixtures::kEquipmentAt, kRecordSize * file.ItemCount());
  }

  // Shows the window at the equipment page, active, so focus and keys work.
  void Show() {
    // A failed assertion in this helper leaves only the helper; the test that called it runs on.
    // The same holds for Pick below.
    ASSERT_TRUE(Activate());
    ShowPage(karvel::ui::PageEquipment);
    // Handles the events still queued from activating the window and turning the page, before a
    // test sends keys or moves the focus.
    QApplication::processEvents();
  }

  // A live view of the loaded table, not a copy: a setter called on it changes the record without
  // the page knowing. Take a fresh one instead of keeping it across a reload.
  EquipmentItem Record(int index) {
    return EquipmentItem(karvel::ItemBytes(
        file.TableOf(TableId::Equipment).bytes.data() + kRecordSize * index, kRecordSize));
  }
  // Follows the page's zero-based index on every call, so the same expression means another record
  // after a navigation button was clicked.
  EquipmentItem Current() { return Record(page->CurrentItem); }
  // Copies the bytes, so a result taken before an edit can be compared with the record after it.
  std::vector<uint8_t> RecordBytes(int index) const {
    auto begin = file.TableOf(TableId::Equipment).bytes.begin() + kRecordSize * index;
    return std::vector<uint8_t>(begin, begin + kRecordSize);
  }

  // What the user does when choosing an entry of a closed list with the mouse.
  void Pick(const char* list, const QString& text) {
    // The text must match a whole entry. If none does, the index is -1 and the assertion stops
    // before anything is picked.
    QComboBox* box = List(list);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    // The call is qualified because the member of the same name would otherwise hide the harness
    // function.
    karvel::ui::Pick(box, index);
  }
  void Click(const char* button) { Get<QPushButton>(button)->click(); }
  QString ItemNumber() const { return Get<QLabel>("LabelItemNumber2")->text(); }
};

// Types characters the way a keyboard layout delivers them, also those that
// have no key code of their own.
void TypeText(QWidget* target, const QString& text) {
  for (const QChar c : text) {
    // Key code 0 with the character as the event's text: the box has to take the letter from the
    // text, which is how a character such as the euro sign can be sent at all.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
  }
}

// The kind-dependent controls the page shows.
const char* const kKindControls[] = {
    "LabelName",
    "EditName",
    "LabelType",
    "ComboBoxEquipmentSpellbookType",
    "ComboBoxMonsterType",
    "LabelTimesRead",
    "LabelCharge",
    "SpinEditCharge",
    "LabelSpeed2",
    "ComboBoxAttributeModified",
    "SpinEditModifierOrReadTimes",
};

// Asks isHidden() and not !isVisible(), since the latter is also true for a control whose page is
// not in front. Tests can therefore read the layout without calling Show first.
std::set<std::string> ShownKindControls(const EquipmentWindow& w) {
  std::set<std::string> shown;
  for (const char* name : kKindControls)
    if (!w.Get(name)->isHidden()) shown.insert(name);
  return shown;
}

using Names = std::set<std::string>;
// These sets are compared whole, so a control shown too many fails a test just as a missing one
// does. SpinEditModifierOrReadTimes is shared between kinds; what changes is the control beside
// it, here the label for the times read.
const Names kSpellbook = {"LabelType", "ComboBoxEquipmentSpellbookType", "LabelTimesRead",
                          "SpinEditModifierOrReadTimes"};
const Names kMonster = {"LabelType", "ComboBoxMonsterType"};
const Names kWand = {"LabelCharge", "SpinEditCharge"};
// For wearables the shared field is accompanied by the attribute list. The speed variant puts a
// fixed label in the list's place, so the two are not shown together.
const Names kWearable = {"LabelName", "EditName", "ComboBoxAttributeModified",
                         "SpinEditModifierOrReadTimes"};
const Names kWearableSpeed = {"LabelName", "EditName", "LabelSpeed2",
                              "SpinEditModifierOrReadTimes"};
// Rings have the same two variants as wearables, but without the name label and the name box.
const Names kRing = {"ComboBoxAttributeModified", "SpinEditModifierOrReadTimes"};
const Names kRingSpeed = {"LabelSpeed2", "SpinEditModifierOrReadTimes"};
const Names kPlain = {};

}  // namespace

TEST(EquipmentPageNavigation, StopsAtBothEndsOfTwelveItems) {
  std::vector<Item> items;
  // Item i gets object code i, so the position of a record also tells which object it holds. The
  // display text check below depends on that.
  for (int i = 0; i < 12; ++i) items.emplace_back(i);
  EquipmentWindow w(items);
  EXPECT_EQ(w.ItemNumber(), QStringLiteral("1/12"));

  struct Step {
    const char* button;
    const char* number;
    int current;
  };
  // The steps build on each other and must stay in this order: the second BitBtnNext is clicked on
  // the last item and the second BitBtnPrevious on the first, where both must stay put. The label
  // counts from one and CurrentItem from zero, so "12/12" goes with 11.
  const Step steps[] = {
      {"BitBtnNext", "2/12", 1},       {"BitBtnLast", "12/12", 11}, {"BitBtnNext", "12/12", 11},
      {"BitBtnPrevious", "11/12", 10}, {"BitBtnFirst", "1/12", 0},  {"BitBtnPrevious", "1/12", 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    w.Click(s.button);
    EXPECT_EQ(w.ItemNumber(), QString::fromLatin1(s.number));
    EXPECT_EQ(w.page->CurrentItem, s.current);
    EXPECT_EQ(w.List("ComboBoxObjectName")->currentText(),
              karvel::ui::Latin1(karvel::CodeDisplayText(karvel::ObjectTable(), s.current)));
  }
}

TEST(EquipmentPageAvailability, WithoutATableOnlyTheTitleAndTheEmptyPanelRemain) {
  EquipmentWindow w({});
  // Only direct children are looked at: a part inside a composite control is not itself marked
  // hidden when the control around it is.
  const auto children =
      w.page->PanelEquipment->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  // Without this the loop below would pass on an empty panel and prove nothing.
  ASSERT_FALSE(children.empty());
  for (QWidget* child : children)
    EXPECT_TRUE(child->isHidden()) << child->objectName().toStdString();
  for (const char* name : {"BitBtnFirst", "BitBtnPrevious", "BitBtnNext", "BitBtnLast",
                           "LabelItemNumber1", "LabelItemNumber2"})
    EXPECT_TRUE(w.Get(name)->isHidden()) << name;
  EXPECT_FALSE(w.Get("LabelEquipment")->isHidden());
  EXPECT_EQ(w.ItemNumber(), QStringLiteral("0"));

  // The file is replaced under the open window and reloaded, so the controls hidden above have to
  // come back. Three items are written out because this call goes past the padding in
  // EquipmentWindow.
  w.files.files[kPath] = SaveWith({Item("long sword"), Item("torch"), Item("torch")});
  w.form->MenuItemReloadClick();
  ASSERT_TRUE(w.file.TableOf(TableId::Equipment).Loaded);
  for (const char* name : {"BitBtnFirst", "BitBtnLast", "LabelItemNumber1", "LabelItemNumber2"})
    EXPECT_FALSE(w.Get(name)->isHidden()) << name;
  for (const char* name :
       {"ComboBoxObjectIndex", "ComboBoxMonsterIndex", "ComboBoxEquipmentSpellbookIndex"})
    EXPECT_TRUE(w.Get(name)->isHidden()) << name;
  EXPECT_EQ(w.ItemNumber(), QStringLiteral("1/3"));
}

TEST(EquipmentPageLayout, ShowsTheControlsOfTheItemsKind) {
  struct Case {
    const char* object;  // nullptr: an unlisted code
    Names shown;
  };
  const Case cases[] = {
      {"spellbook (see table #0002)", kSpellbook},
      {"corpse (see table #0002)", kMonster},
      {"wand of fire", kWand},
      {"long sword", kWearable},
      {"boots of speed", kWearableSpeed},
      {"ring of damage", kRing},
      {"ring of speed", kRingSpeed},
      {"Chaos Orb of Elemental Fire", kRing},
      {"torch", kPlain},
      {nullptr, kPlain},
  };
  std::vector<Item> items;
  // One record per case in the same order, so one click on BitBtnNext per round keeps the record
  // shown and the expected case together. Reordering one without the other breaks the pairing.
  for (const Case& c : cases) items.push_back(c.object ? Item(c.object) : Item(4096));
  EquipmentWindow w(items);
  const std::set<std::string> kinds(std::begin(kKindControls), std::end(kKindControls));
  const std::set<std::string> codeLists = {"ComboBoxObjectIndex", "ComboBoxMonsterIndex",
                                           "ComboBoxEquipmentSpellbookIndex"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object ? c.object : "code 4096");
    EXPECT_EQ(ShownKindControls(w), c.shown);
    // Everything else of the panel is there for every item; the code lists never are.
    for (QWidget* child :
         w.page->PanelEquipment->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      const std::string name = child->objectName().toStdString();
      // The controls that depend on the kind were already compared as a set; the check after this
      // covers the rest of the panel, where hidden must mean exactly that the name is one of the
      // code lists.
      if (kinds.count(name)) continue;
      EXPECT_EQ(child->isHidden(), codeLists.count(name) == 1) << name;
    }
    w.Click("BitBtnNext");
  }
  // The last record holds the unlisted code. The list has no entry to select and shows nothing,
  // and the record must still hold 4096: showing an item must not store the empty choice.
  w.Click("BitBtnLast");
  EXPECT_EQ(w.List("ComboBoxObjectName")->currentIndex(), -1);
  EXPECT_EQ(w.List("ComboBoxObjectName")->currentText(), QString());
  EXPECT_EQ(w.Current().ObjectCode(), 4096);
}

TEST(EquipmentPageLayout, TheSharedFieldIsNamedAfterWhatItHoldsForTheItemShown) {
  struct Case {
    const char* object;
    QString name;
  };
  const Case cases[] = {
      {"spellbook (see table #0002)", QStringLiteral("Times it can be read:")},
      {"ring of speed", QStringLiteral("Speed:")},
      {"ring of damage", QStringLiteral("Modifier of Strength")},
      {"boots of speed", QStringLiteral("Speed:")},
  };
  std::vector<Item> items;
  for (const Case& c : cases) items.push_back(Item(c.object));
  EquipmentWindow w(items);
  TSpinEdit* field = w.Edit("SpinEditModifierOrReadTimes");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
    // The expected names follow from the record too: Item sets TypeOrAttribute to 0, which the
    // attribute list shows as Strength, hence "Modifier of Strength" for the ring of damage.
    EXPECT_EQ(iface->text(QAccessible::Name), c.name);
    // No label hidden for this item still claims the field.
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
      EXPECT_FALSE(static_cast<QWidget*>(label->object())->isHidden())
          << label->text(QAccessible::Name).toStdString();
    w.Click("BitBtnNext");
  }
}

TEST(EquipmentPageLayout, TheModifierFieldTakesTheMinimumOfTheKindShown) {
  EquipmentWindow w({Item("spellbook (see table #0002)").Set(ItemField::ModifierOrReadTimes, -2),
                     Item("wand of fire"),
                     Item("ring of damage").Set(ItemField::ModifierOrReadTimes, -2),
                     Item("torch")});
  TSpinEdit* modifier = w.Edit("SpinEditModifierOrReadTimes");
  // A spellbook cannot be read a negative number of times: the stored -2 is
  // shown and kept as it is; what is typed is limited to 0 and more.
  EXPECT_EQ(modifier->text(), QStringLiteral("-2"));
  EXPECT_EQ(modifier->MinValue(), 0);
  EXPECT_EQ(w.Current().ModifierOrReadTimes(), -2);
  w.Click("BitBtnNext");  // a wand leaves the minimum as it was
  EXPECT_EQ(modifier->MinValue(), 0);
  w.Click("BitBtnNext");
  EXPECT_EQ(modifier->text(), QStringLiteral("-2"));
  // The lower limit is one above the smallest 32-bit value, so the range is symmetric around zero.
  // INT32_MIN itself can be stored in a file but lies outside what can be entered.
  EXPECT_EQ(modifier->MinValue(), -2147483647);
  w.Click("BitBtnNext");  // so does a plain item
  EXPECT_EQ(modifier->MinValue(), -2147483647);
  EXPECT_EQ(modifier->toolTip(), QStringLiteral("-2147483647 .. 2147483647"));
}

TEST(EquipmentPageObject, PickingAnObjectStoresItsCodeAndTheDefaults) {
  struct Case {
    const char* object;
    Names shown;
    const char* list;  // the list that shows TypeOrAttribute, with its text
    const char* text;
  };
  // The three objects show the same stored number through different lists: TypeOrAttribute 0 is a
  // spell for the book, a monster for the corpse and an attribute for the sword.
  const Case cases[] = {
      {"spellbook (see table #0002)", kSpellbook, "ComboBoxEquipmentSpellbookType",
       "Magic Missile / Minor Punishment"},
      {"corpse (see table #0002)", kMonster, "ComboBoxMonsterType", "goblin"},
      {"long sword", kWearable, "ComboBoxAttributeModified", "Strength"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    // The starting values differ from the defaults, so a field that was not reset is noticed.
    // Fields left unset hold the pattern, and since its neighbouring bytes differ by 13, four of
    // them in a row are never all zero.
    const Item before = Item("torch")
                            .Set(ItemField::TypeOrAttribute, 7)
                            .Set(ItemField::ModifierOrReadTimes, 5)
                            .Set(ItemField::BlessingState, 3)
                            .Set(ItemField::Instances, 20)
                            .Name("Old name");
    EquipmentWindow w({before});
    w.Pick("ComboBoxObjectName", QString::fromLatin1(c.object));

    const std::vector<uint8_t> after = w.RecordBytes(0);
    EquipmentItem item = w.Current();
    EXPECT_EQ(item.ObjectCode(), ObjectCodeOf(c.object));
    EXPECT_TRUE(item.Identified());
    EXPECT_TRUE(item.BlessingStateKnown());
    EXPECT_EQ(item.Instances(), 1);
    EXPECT_EQ(item.BlessingState(), 1);
    EXPECT_EQ(item.MeleeAux1(), 10);
    EXPECT_EQ(item.MissileAux1(), 10);
    EXPECT_EQ(item.MeleeAux2(), 12);
    EXPECT_EQ(item.MissileAux2(), 12);
    // Byte 32 is the first of the name, and a zero there makes the name empty. The rest of the old
    // text is expected to stay: "Old name" leaves "ld name" from byte 33 on, which the range 33 to
    // 64 below checks.
    EXPECT_EQ(after[32], 0);
    for (ItemField f :
         {ItemField::Cooked, ItemField::PVModifier, ItemField::DVModifier, ItemField::MeleeHitBonus,
          ItemField::MeleeDamageBonus, ItemField::MissileHitBonus, ItemField::MissileDamageBonus,
          ItemField::Charge, ItemField::TypeOrAttribute, ItemField::ModifierOrReadTimes,
          ItemField::Rusty, ItemField::Broken, ItemField::Unpaid, ItemField::Poisoned})
      EXPECT_EQ(GetItemInt(item.Bytes(), f), 0) << static_cast<int>(f);
    // Each pair is a range without its end, so {12, 16} means bytes 12 to 15. These bytes must
    // come through a change of object untouched, among them the turn count at 140. The first pair
    // spells out its type so that the plain braces after it can be read as pairs.
    for (auto [from, to] : {std::pair{12, 16}, {20, 28}, {33, 64}, {132, 136}, {140, 152}})
      for (int i = from; i < to; ++i) EXPECT_EQ(after[i], before.bytes[i]) << "byte " << i;

    // The page shows the new object's layout with the defaults.
    EXPECT_EQ(ShownKindControls(w), c.shown);
    EXPECT_EQ(w.List(c.list)->currentText(), QString::fromLatin1(c.text));
    EXPECT_EQ(w.Edit("SpinEditModifierOrReadTimes")->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Get<QLineEdit>("EditName")->text(), QString());
    EXPECT_EQ(w.Edit("SpinEditInstances")->text(), QStringLiteral("1"));
    EXPECT_EQ(w.List("ComboBoxBlessingState")->currentText(), QStringLiteral("uncursed"));
    EXPECT_TRUE(w.Get<QCheckBox>("CheckBoxIdentified")->isChecked());
    EXPECT_FALSE(w.Get<QCheckBox>("CheckBoxRusty")->isChecked());
  }
}

TEST(EquipmentPageObject, TheObjectListFollowsTheKeyboard) {
  EquipmentWindow w({Item("long bow").Set(ItemField::PVModifier, 9)});
  w.Show();
  QComboBox* objects = w.List("ComboBoxObjectName");
  objects->setFocus();
  const int start = objects->currentIndex();

  // Each arrow step on the closed list is a new object with its defaults.
  for (int step = 1; step <= 2; ++step) {
    SCOPED_TRACE(step);
    // Written straight into the record, past the page. Each arrow step must set it to 0 again,
    // which shows that the defaults are applied on every step and not only on the first.
    w.Current().SetPVModifier(9);
    QTest::keyClick(objects, Qt::Key_Down);
    EXPECT_EQ(objects->currentIndex(), start + step);
    // The list has the order of the object table, so the position in the list serves as index into
    // the table, whose codes are hexadecimal text.
    EXPECT_EQ(w.Current().ObjectCode(),
              karvel::HexToInt(karvel::ObjectTable()[static_cast<size_t>(start + step)].code));
    EXPECT_EQ(w.Current().PVModifier(), 0);
  }

  // The page keys turn the page and leave the object alone, and the wheel
  // does not change a list that does not have the focus.
  w.Current().SetPVModifier(9);
  const int32_t code = w.Current().ObjectCode();
  QTest::keyClick(objects, Qt::Key_PageDown);
  EXPECT_EQ(w.Get<QTabBar>("TabSet")->currentIndex(), karvel::ui::PageHistory);
  EXPECT_EQ(w.Current().ObjectCode(), code);
  w.Get<QTabBar>("TabSet")->setCurrentIndex(karvel::ui::PageEquipment);
  // Moves the focus off the object list, which is the condition the wheel check needs.
  w.Edit("SpinEditPoisoned")->setFocus();
  // An angle of -120 is one notch of the wheel downwards. The event goes directly to the list, so
  // only the list's own handling can keep the object from changing.
  QWheelEvent wheel(QPointF(5, 5), objects->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(objects, &wheel);
  EXPECT_EQ(w.Current().ObjectCode(), code);
  // The code alone would not show that the same object was stored again; a PVModifier still at 9
  // shows that no defaults were applied.
  EXPECT_EQ(w.Current().PVModifier(), 9);

  // Typing the first letters in the open list jumps to the object; Enter takes it.
  objects->setFocus();
  objects->showPopup();
  QAbstractItemView* view = objects->view();
  ASSERT_TRUE(view->isVisible());
  // The "s" matters: "long " alone also fits "long bow".
  QTest::keyClicks(view, QStringLiteral("long s"));
  EXPECT_EQ(view->currentIndex().data().toString(), QStringLiteral("long sword"));
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(objects->currentText(), QStringLiteral("long sword"));
  EXPECT_EQ(w.Current().ObjectCode(), ObjectCodeOf("long sword"));
  EXPECT_EQ(w.Current().PVModifier(), 0);
}

TEST(EquipmentPageObject, ConfirmingTheObjectTheItemHasChangesNothing) {
  // An item with its own name, bonuses and modifier; the object list is
  // opened on it and its highlighted entry taken again.
  struct Confirm {
    const char* what;
    std::function<void(QAbstractItemView*)> take;
  };
  const Confirm confirms[] = {
      {"a click",
       [](QAbstractItemView* view) {
         // The rectangle is in the coordinates of the view's viewport, so the click has to be sent
         // to the viewport and not to the view.
         const QRect entry = view->visualRect(view->currentIndex());
         ASSERT_TRUE(entry.isValid());
         QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
       }},
      {"Enter", [](QAbstractItemView* view) { QTest::keyClick(view, Qt::Key_Return); }},
  };
  for (const Confirm& c : confirms) {
    SCOPED_TRACE(c.what);
    // The values differ from the defaults that picking an object stores, so applying those again
    // would show up in the byte comparison.
    EquipmentWindow w({Item("ring of damage")
                           .Name("Band of Ages")
                           .Set(ItemField::TypeOrAttribute, 4)
                           .Set(ItemField::ModifierOrReadTimes, 6)
                           .Set(ItemField::PVModifier, -2)
                           .Set(ItemField::MeleeDamageBonus, 3)
                           .Set(ItemField::Rusty, 1)});
    w.Show();
    const std::vector<uint8_t> before = w.RecordBytes(0);
    QComboBox* objects = w.List("ComboBoxObjectName");
    objects->setFocus(Qt::TabFocusReason);
    QTest::keyClick(objects, Qt::Key_F4);
    QAbstractItemView* view = objects->view();
    ASSERT_TRUE(view->isVisible());
    // Makes sure the entry about to be taken is the one the item already has; otherwise the test
    // would be about a real change of object.
    ASSERT_EQ(view->currentIndex().row(), objects->currentIndex());
    c.take(view);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(objects->currentText(), QStringLiteral("ring of damage"));
    EXPECT_EQ(w.RecordBytes(0), before);
    EXPECT_EQ(w.Edit("SpinEditModifierOrReadTimes")->text(), QStringLiteral("6"));
    EXPECT_EQ(w.List("ComboBoxAttributeModified")->currentIndex(), 4);

    // Another object still takes the defaults.
    w.Pick("ComboBoxObjectName", QStringLiteral("long sword"));
    // The counter-check: a list that ignored every choice would pass all the checks above, so a
    // different object must still be stored with its defaults.
    EXPECT_EQ(w.Current().ObjectCode(), ObjectCodeOf("long sword"));
    EXPECT_EQ(w.Current().PVModifier(), 0);
    EXPECT_EQ(w.Current().ModifierOrReadTimes(), 0);
  }
}

TEST(EquipmentPageLists, OpenListsShowTheirNumberOfRows) {
  // A corpse, because the monster list is one of the lists opened here and is shown only for that
  // kind of item.
  EquipmentWindow w({Item("corpse (see table #0002)")});
  w.Show();
  for (auto [name, rows] : {std::pair{"ComboBoxObjectName", 25},
                            {"ComboBoxMonsterType", 23},
                            {"ComboBoxBlessingState", 4}}) {
    SCOPED_TRACE(name);
    QComboBox* list = w.List(name);
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    // Whole rows that fit into the open list. The integer division drops a remainder smaller than
    // one row, so a few spare pixels do not matter.
    EXPECT_EQ(view->viewport()->height() / view->sizeHintForRow(0), rows);
    list->hidePopup();
  }
}

TEST(EquipmentPageName, ShowsTheArtifactsNameUntilTheUserEditsIt) {
  EquipmentWindow w({Item("torch"), Item("torch"), Item("long sword")});
  w.Show();
  w.Pick("ComboBoxObjectName", QStringLiteral("ancient claymore \"Death's Blade\""));
  QLineEdit* name = w.Get<QLineEdit>("EditName");
  EXPECT_EQ(w.Current().ObjectCode(), 262);
  EXPECT_EQ(name->text(), QStringLiteral("Death's Blade"));
  EXPECT_EQ(w.RecordBytes(0)[32], 0);

  name->setFocus();
  name->end(false);
  QTest::keyClick(name, Qt::Key_Exclam, Qt::ShiftModifier);
  // The first edit stores the whole text of the box, so the displayed name becomes the item's own
  // name together with the added character.
  EXPECT_EQ(w.Current().ItemName(), "Death's Blade!");

  // Clearing stores a zero first byte and leaves the rest of the field.
  name->selectAll();
  QTest::keyClick(name, Qt::Key_Backspace);
  const auto cleared = w.RecordBytes(0);
  EXPECT_EQ(cleared[32], 0);
  EXPECT_EQ(std::string(cleared.begin() + 33, cleared.begin() + 46), "eath's Blade!");
  // Leaving the item and coming back makes the page fill the box from the record again; with an
  // empty stored name the artifact's name returns.
  w.Click("BitBtnNext");
  w.Click("BitBtnPrevious");
  EXPECT_EQ(name->text(), QStringLiteral("Death's Blade"));

  // An object without a quoted part shows an empty box again.
  w.Click("BitBtnLast");
  name->setFocus();
  QTest::keyClicks(name, QStringLiteral("Gift"));
  EXPECT_EQ(w.Current().ItemName(), "Gift");
  name->selectAll();
  QTest::keyClick(name, Qt::Key_Delete);
  w.Click("BitBtnFirst");
  w.Click("BitBtnLast");
  EXPECT_EQ(name->text(), QString());
}

TEST(EquipmentPageName, StoresWhatTheBoxShowsWithinTheField) {
  const std::string full(32, 'Q');
  // PVModifier is a guard value: if storing a name damaged that field, it would no longer read 77.
  EquipmentWindow w({Item("long sword").Name(full).Set(ItemField::PVModifier, 77)});
  w.Show();
  QLineEdit* name = w.Get<QLineEdit>("EditName");
  EXPECT_EQ(name->text(), QString::fromStdString(full));  // the field has no zero byte

  // No room for more: the 32 characters stay, nothing goes past the field.
  name->setFocus();
  name->end(false);
  QTest::keyClicks(name, QStringLiteral("XYZ"));
  EXPECT_EQ(name->text(), QString::fromStdString(full));
  EXPECT_EQ(w.Current().PVModifier(), 77);

  // Latin-1 letters are stored as their single bytes; others are refused.
  name->selectAll();
  // U+00E9 fits into one byte and is stored as 0xE9, so "Café" takes four bytes and not the five
  // of UTF-8. U+20AC lies above 0xFF and has no such byte, so the box must not change when it is
  // typed.
  TypeText(name, QStringLiteral("Caf\u00e9"));
  TypeText(name, QStringLiteral("\u20ac"));
  EXPECT_EQ(name->text(), QStringLiteral("Caf\u00e9"));
  EXPECT_EQ(w.Current().ItemName(), "Caf\xe9");
  EXPECT_EQ(w.Current().PVModifier(), 77);
}

TEST(EquipmentPageNumbers, StoreWhileTypingAndTheLimitedValueOnLeaving) {
  struct Case {
    const char* object;
    const char* field;
    const char* keys;
    // May be shorter than the keys: only the keys that have an entry are checked, and an empty
    // list checks just the result after leaving.
    std::vector<int32_t> whileTyping;  // the record after each key
    const char* shownAfterExit;
    int32_t storedAfterExit;
    const char* entryText;
  };
  const char* const kModifierText = "Min: -2147483647 ; Max: 2147483647";
  const char* const kCountText = "Min: 0 ; Max: 2147483647";
  // A lone sign is not yet a number and stores the field's minimum: "-" gives 0 in
  // SpinEditInstances and -2147483647 in SpinEditPVModifier. A complete number is stored as typed
  // even below the minimum, so "-5" stores -5 and becomes 0 on leaving. A number too large for 32
  // bits ends as 0, not as the maximum.
  const Case cases[] = {
      {"long sword", "SpinEditPVModifier", "-3", {-2147483647, -3}, "-3", -3, kModifierText},
      {"long sword",
       "SpinEditMissileDamageBonus",
       "-",
       {-2147483647},
       "-2147483647",
       -2147483647,
       kModifierText},
      {"long sword", "SpinEditInstances", "-5", {0, -5}, "0", 0, kCountText},
      {"long sword", "SpinEditPoisoned", "+12", {0, 1, 12}, "12", 12, kCountText},
      {"spellbook (see table #0002)",
       "SpinEditModifierOrReadTimes",
       "-3",
       {0, -3},
       "0",
       0,
       kModifierText},
      {"ring of damage",
       "SpinEditModifierOrReadTimes",
       "-4",
       {-2147483647, -4},
       "-4",
       -4,
       kModifierText},
      {"wand of fire", "SpinEditCharge", "99999999999", {}, "0", 0, kCountText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + " " + c.field + " " + c.keys);
    EquipmentWindow w({Item(c.object)});
    w.Show();
    TSpinEdit* edit = w.Edit(c.field);
    // Finds the record field behind a control by its name: the entry called Charge belongs to
    // "SpinEditCharge". The last return only satisfies the compiler after the failure has been
    // reported.
    const auto field = [&] {
      const std::string name = c.field;
      for (const auto& info : karvel::ItemFields())
        if ("SpinEdit" + std::string(info.name) == name) return info.field;
      ADD_FAILURE() << "no field for " << name;
      return ItemField::PVModifier;
    }();
    edit->setFocus();
    EXPECT_EQ(w.Message(), QString::fromLatin1(c.entryText));
    // With everything selected the first key replaces the pattern value the field shows instead of
    // being added to it.
    edit->selectAll();
    const std::string keys = c.keys;
    for (size_t i = 0; i < keys.size(); ++i) {
      QTest::keyClick(edit, keys[i]);
      if (i < c.whileTyping.size()) {
        EXPECT_EQ(GetItemInt(w.Current().Bytes(), field), c.whileTyping[i]) << "after key " << i;
      }
    }
    // Moving the focus away is what applies the limits, so the text and the record are compared
    // only after this.
    w.Get("ComboBoxBlessingState")->setFocus();
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shownAfterExit));
    EXPECT_EQ(GetItemInt(w.Current().Bytes(), field), c.storedAfterExit);
    EXPECT_EQ(w.Message(), QString());
  }
}

TEST(EquipmentPageNumbers, AStoredValueOutsideTheRangeStaysUntilTheUserChangesIt) {
  EquipmentWindow w(
      {Item("long sword").Set(ItemField::Instances, -7).Set(ItemField::PVModifier, INT32_MIN)});
  w.Show();
  EXPECT_EQ(w.Edit("SpinEditInstances")->text(), QStringLiteral("-7"));
  EXPECT_EQ(w.Edit("SpinEditPVModifier")->text(), QStringLiteral("-2147483648"));
  // Passing through both fields changes nothing.
  w.Edit("SpinEditInstances")->setFocus();
  w.Edit("SpinEditPVModifier")->setFocus();
  w.Edit("SpinEditDVModifier")->setFocus();
  EXPECT_EQ(w.Current().Instances(), -7);
  EXPECT_EQ(w.Current().PVModifier(), INT32_MIN);
  // An arrow step is a change: from outside the range, to its nearest end.
  QTest::keyClick(w.Edit("SpinEditDVModifier"), Qt::Key_Up);
  w.Edit("SpinEditInstances")->setFocus();
  // One step up from -7 is expected to give 0, the nearest end of the range, and not -6.
  QTest::keyClick(w.Edit("SpinEditInstances"), Qt::Key_Up);
  EXPECT_EQ(w.Current().Instances(), 0);
  // DVModifier was never set and holds its pattern value. A fresh item with the same seed supplies
  // that value, so the step can be checked without writing the number out.
  EXPECT_EQ(GetItemInt(w.Current().Bytes(), ItemField::DVModifier),
            GetItemInt(Item("long sword").View(), ItemField::DVModifier) + 1);
}

TEST(EquipmentPageLists, StoreTheUsersChoice) {
  EquipmentWindow w(
      {Item("corpse (see table #0002)").Set(ItemField::TypeOrAttribute, 5),
       Item("ring of damage").Set(ItemField::TypeOrAttribute, 9).Set(ItemField::BlessingState, 7)});
  // The same value names a spell and a monster; only the monster shows here.
  EXPECT_EQ(w.List("ComboBoxMonsterType")->currentText(), QStringLiteral("kobold"));
  // Both lists are filled from the shared number 5 even though the spell list is hidden for a
  // corpse, so reading a list does not tell whether it applies to the item.
  EXPECT_EQ(w.List("ComboBoxEquipmentSpellbookType")->currentText(),
            QStringLiteral("Cure Light Wounds"));
  w.Pick("ComboBoxMonsterType", QStringLiteral("zombie"));
  // The list stores the monster's code: "010" is hexadecimal, so the record holds 16. The hidden
  // code list has to move along with the choice.
  EXPECT_EQ(w.Current().TypeOrAttribute(), 0x010);
  EXPECT_EQ(w.List("ComboBoxMonsterIndex")->currentText(), QStringLiteral("010"));

  w.Click("BitBtnNext");
  // Neither 9 as an attribute nor 7 as a blessing state has an entry, so both lists show no
  // selection until the user picks something.
  EXPECT_EQ(w.List("ComboBoxAttributeModified")->currentIndex(), -1);
  EXPECT_EQ(w.List("ComboBoxBlessingState")->currentText(), QString());
  w.Pick("ComboBoxAttributeModified", QStringLiteral("Mana"));
  EXPECT_EQ(w.Current().TypeOrAttribute(), 7);
  w.Pick("ComboBoxBlessingState", QStringLiteral("blessed"));
  EXPECT_EQ(w.Current().BlessingState(), 2);

  EquipmentWindow books({Item("spellbook (see table #0002)").Set(ItemField::TypeOrAttribute, 0)});
  books.Pick("ComboBoxEquipmentSpellbookType", QStringLiteral("Cure Light Wounds"));
  EXPECT_EQ(books.Current().TypeOrAttribute(), 5);
}

TEST(EquipmentPageFlags, AClickStoresOneOrZero) {
  // A stored 5 counts as set and shows a tick. Two clicks take it to 0 and then to 1: the former 5
  // does not come back.
  EquipmentWindow w({Item("long sword").Set(ItemField::Rusty, 5).Set(ItemField::Cooked, 0)});
  auto* rusty = w.Get<QCheckBox>("CheckBoxRusty");
  auto* cooked = w.Get<QCheckBox>("CheckBoxCooked");
  EXPECT_TRUE(rusty->isChecked());
  EXPECT_FALSE(cooked->isChecked());
  EXPECT_EQ(w.Current().Rusty(), true);
  rusty->click();
  EXPECT_EQ(GetItemInt(w.Current().Bytes(), ItemField::Rusty), 0);
  rusty->click();
  EXPECT_EQ(GetItemInt(w.Current().Bytes(), ItemField::Rusty), 1);
  cooked->click();
  EXPECT_EQ(GetItemInt(w.Current().Bytes(), ItemField::Cooked), 1);
}

TEST(EquipmentPageBrowse, ShowingAndSavingLeaveEveryRecordAsItWas) {
  std::vector<Item> items;
  const char* objects[] = {"spellbook (see table #0002)",
                           "corpse (see table #0002)",
                           "wand of fire",
                           "long sword",
                           "boots of speed",
                           "ring of damage",
                           "torch"};
  uint8_t seed = 1;
  // The seed grows by 40 per record and wraps in its byte: 41, 81, and so on to 241, then 281 -
  // 256 = 25. The seven patterns differ, so bytes written into the wrong record are noticed.
  for (const char* o : objects) items.emplace_back(o, seed += 40);
  // These values have no exact counterpart in the controls: numbers below the minimum, codes
  // outside the lists, a flag of 5 and a name without an end. If the page wrote back what its
  // controls can express, they would change.
  items[0].Set(ItemField::ModifierOrReadTimes, -9).Set(ItemField::TypeOrAttribute, 300);
  items[1].Set(ItemField::TypeOrAttribute, -1).Set(ItemField::Rusty, 5);
  items[2].Set(ItemField::Charge, -4).Set(ItemField::Poisoned, INT32_MIN);
  items[3].Name(std::string(32, 'N')).Set(ItemField::BlessingState, 7);
  items[5].Set(ItemField::TypeOrAttribute, 12);
  items.emplace_back(4096, 0x77);
  items.emplace_back(-1, 0x99);
  EquipmentWindow w(items);
  const std::vector<uint8_t> before = w.file.TableOf(TableId::Equipment).bytes;
  ASSERT_EQ(w.FileTable(), before);

  // Nine records and eleven clicks, so the last clicks happen at the end of the table, where
  // nothing may be written either.
  for (size_t i = 0; i < items.size() + 2; ++i) w.Click("BitBtnNext");
  for (const char* b : {"BitBtnFirst", "BitBtnLast", "BitBtnPrevious", "BitBtnPrevious"})
    w.Click(b);
  EXPECT_EQ(w.file.TableOf(TableId::Equipment).bytes, before);
  EXPECT_TRUE(w.form->SaveCharacter());
  EXPECT_EQ(w.FileTable(), before);
  EXPECT_EQ(w.file.TableOf(TableId::Equipment).bytes, before);
  // The buttons above left the seventh item showing, so "1/9" means that saving puts the page back
  // on the first item.
  EXPECT_EQ(w.ItemNumber(), QStringLiteral("1/9"));
}

TEST(EquipmentPageFocus, TabVisitsThePanelThenTheButtons) {
  EquipmentWindow w({Item("long sword")});
  w.Show();
  w.List("ComboBoxObjectName")->setFocus(Qt::TabFocusReason);
  // The order for a wearable: the name box and the attribute list are in it, the charge field is
  // not. Another kind of item would need another list, and a new control that takes the focus by
  // Tab has to be added at its place.
  const std::vector<std::string> expected = {
      "ComboBoxObjectName",
      "EditName",
      "SpinEditInstances",
      "ComboBoxAttributeModified",
      "SpinEditModifierOrReadTimes",
      "SpinEditPVModifier",
      "SpinEditDVModifier",
      "SpinEditMeleeHitBonus",
      "SpinEditMeleeDamageBonus",
      "SpinEditMissileHitBonus",
      "SpinEditMissileDamageBonus",
      "ComboBoxBlessingState",
      "CheckBoxBlessingStateKnown",
      "SpinEditPoisoned",
      "BitBtnFirst",
      "BitBtnPrevious",
      "BitBtnNext",
      "BitBtnLast",
  };
  std::vector<std::string> visited;
  for (size_t i = 0; i < expected.size(); ++i) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // A spin box's inner text box has the focus on behalf of the box.
    if (auto* box = qobject_cast<TSpinEdit*>(focus->parentWidget())) focus = box;
    visited.push_back(focus->objectName().toStdString());
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  EXPECT_EQ(visited, expected);
}
