// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo put back exactly the bytes an edit changed.
#include <gtest/gtest.h>

#include "fixtures/TableBuilder.h"
#include "savefile/EditHistory.h"
#include "savefile/FieldAccess.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace karvel {
namespace {

const std::string kPath = "/saves/hero.svg";

struct Loaded {
  MemoryFileAccess memory;
  RecordingDialogs dialogs;
  SaveFile save{memory, dialogs};
  Loaded() {
    memory.files[kPath] = fixtures::CompleteSave(true).Data();
    EXPECT_TRUE(save.OpenAndCheck(kPath));
    EXPECT_TRUE(save.ReadEverything());
  }
  Block& Stats() { return save.BlockOf(BlockId::Stats); }
};

TEST(EditHistory, UndoAndRedoPutBackTheBytesOfEachStepInOrder) {
  Loaded l;
  EditHistory history;
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.UndoName(), "");
  // A value the window could not enter itself, stored by the file.
  l.Stats().SetElement(5, -77);
  const Block odd = l.Stats();
  l.save.RememberLoaded(true);

  EXPECT_TRUE(history.Do(l.save, {0, 5}, [&] { l.Stats().SetElement(5, 12); }));
  history.NameLast("Level -77 to 12");
  EXPECT_TRUE(history.Do(l.save, {0, 5}, [&] { l.Stats().SetElement(5, 20); }));
  history.NameLast("Level 12 to 20");
  EXPECT_FALSE(history.Do(l.save, {}, [] {})) << "a change of no byte is no step";
  EXPECT_EQ(history.UndoName(), "Level 12 to 20");

  EXPECT_EQ(history.Undo(l.save).entry, 5);
  EXPECT_EQ(l.Stats().Element(5), 12);
  EXPECT_EQ(history.RedoName(), "Level 12 to 20");
  history.Undo(l.save);
  EXPECT_EQ(l.Stats().image, odd.image) << "the stored odd value comes back as it was";
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(l.save.HasChanges()) << "undone back to the load, a save writes nothing";
  EXPECT_EQ(history.Undo(l.save).page, -1);

  history.Redo(l.save);
  EXPECT_EQ(l.Stats().Element(5), 12);
  // A new step drops what was undone.
  EXPECT_TRUE(history.Do(l.save, {0, 5}, [&] { l.Stats().SetElement(5, 30); }));
  history.NameLast("Level 12 to 30");
  EXPECT_FALSE(history.CanRedo());
  history.Undo(l.save);
  EXPECT_EQ(l.Stats().Element(5), 12);
  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
}

// The keys typed into one field are one step; the modified mark follows the
// steps, across a save and back.
TEST(EditHistory, TypingIsOneStepAndTheSavedPointIsKnown) {
  Loaded l;
  EditHistory history;
  const int32_t loaded = l.Stats().Element(5);
  EXPECT_TRUE(history.AtSaved());
  for (const int32_t typed : {1, 12, 123})
    EXPECT_TRUE(history.Do(
        l.save, {0, 5}, [&] { l.Stats().SetElement(5, typed); }, "level"));
  EXPECT_FALSE(history.AtSaved());
  history.MarkSaved();
  EXPECT_TRUE(history.AtSaved());
  // After the save a new entry of the same field is a step of its own.
  EXPECT_TRUE(history.Do(
      l.save, {0, 5}, [&] { l.Stats().SetElement(5, 7); }, "level"));
  EXPECT_FALSE(history.AtSaved());
  history.Undo(l.save);
  EXPECT_TRUE(history.AtSaved());
  EXPECT_EQ(l.Stats().Element(5), 123);
  history.Undo(l.save);
  EXPECT_EQ(l.Stats().Element(5), loaded) << "the three keys went back at once";
  EXPECT_FALSE(history.AtSaved());
  // A new step from here can never reach the saved point again.
  EXPECT_TRUE(history.Do(l.save, {0, 5}, [&] { l.Stats().SetElement(5, 8); }));
  history.Undo(l.save);
  EXPECT_FALSE(history.AtSaved());
  // Typing back to what was there leaves no step.
  EXPECT_TRUE(history.Do(
      l.save, {0, 5}, [&] { l.Stats().SetElement(5, 9); }, "x"));
  EXPECT_TRUE(history.Do(
      l.save, {0, 5}, [&] { l.Stats().SetElement(5, loaded); }, "x"));
  EXPECT_FALSE(history.CanUndo());
}

// A step through the field-access layer that changes several values at once
// (an item's new object resets its fields) is one step back.
TEST(EditHistory, OneStepTakesBackEverythingOneEditChanged) {
  Loaded l;
  ASSERT_TRUE(l.save.TableOf(TableId::Equipment).Loaded);
  const auto before = l.save.TableOf(TableId::Equipment).bytes;
  const FieldRef object = FieldRef::Item(1, *FindItemField("object"));
  const auto shown = Read(l.save, object);
  ASSERT_TRUE(shown.has_value());
  EditList edits;
  EditHistory history;
  const int32_t other = CodeValueAt(ObjectTable(), 5);
  EXPECT_TRUE(history.Do(l.save, {3, 0}, [&] {
    edits.Apply(l.save, object, Code{other, &ObjectTable()}, WritePolicy::Normalise);
  }));
  EXPECT_NE(l.save.TableOf(TableId::Equipment).bytes, before);
  history.Undo(l.save);
  EXPECT_EQ(l.save.TableOf(TableId::Equipment).bytes, before);
}

}  // namespace
}  // namespace karvel
