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

  EXPECT_NE(history.Do(l.save, {0, 5}, [&] { l.Stats().SetElement(5, 12); }), StepResult::None);
  history.NameLast("Level -77 to 12");
  EXPECT_NE(history.Do(l.save, {0, 5}, [&] { l.Stats().SetElement(5, 20); }), StepResult::None);
  history.NameLast("Level 12 to 20");
  EXPECT_EQ(history.Do(l.save, {}, [] {}), StepResult::None) << "a change of no byte is no step";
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
  EXPECT_NE(history.Do(l.save, {0, 5}, [&] { l.Stats().SetElement(5, 30); }), StepResult::None);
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
    EXPECT_NE(history.Do(
                  l.save, {0, 5}, [&] { l.Stats().SetElement(5, typed); }, "level"),
              StepResult::None);
  EXPECT_FALSE(history.AtSaved());
  history.MarkSaved(l.save);
  EXPECT_TRUE(history.AtSaved());
  // After the save a new entry of the same field is a step of its own.
  EXPECT_NE(history.Do(
                l.save, {0, 5}, [&] { l.Stats().SetElement(5, 7); }, "level"),
            StepResult::None);
  EXPECT_FALSE(history.AtSaved());
  history.Undo(l.save);
  EXPECT_TRUE(history.AtSaved());
  EXPECT_EQ(l.Stats().Element(5), 123);
  history.Undo(l.save);
  EXPECT_EQ(l.Stats().Element(5), loaded) << "the three keys went back at once";
  EXPECT_FALSE(history.AtSaved());
  // A new step from here can never reach the saved point again.
  EXPECT_NE(history.Do(l.save, {0, 5}, [&] { l.Stats().SetElement(5, 8); }), StepResult::None);
  history.Undo(l.save);
  EXPECT_FALSE(history.AtSaved());
  // Typing back to what was there leaves no step.
  EXPECT_NE(history.Do(
                l.save, {0, 5}, [&] { l.Stats().SetElement(5, 9); }, "x"),
            StepResult::None);
  EXPECT_NE(history.Do(
                l.save, {0, 5}, [&] { l.Stats().SetElement(5, loaded); }, "x"),
            StepResult::None);
  EXPECT_FALSE(history.CanUndo());
}

// A typed run that comes back to its start is removed and says so; the step
// before it keeps its name.
TEST(EditHistory, ATypedRunBackAtItsStartIsNoStepAndRenamesNothing) {
  Loaded l;
  EditHistory history;
  const int32_t loaded = l.Stats().Element(5);
  const int32_t experience = l.Stats().Element(6);
  ASSERT_EQ(history.Do(l.save, {0, 6}, [&] { l.Stats().SetElement(6, experience + 3); }),
            StepResult::Kept);
  history.NameLast("Experience");
  EXPECT_EQ(history.Do(
                l.save, {0, 5}, [&] { l.Stats().SetElement(5, loaded + 1); }, "typing"),
            StepResult::Kept);
  history.NameLast("Level");
  EXPECT_EQ(history.Do(
                l.save, {0, 5}, [&] { l.Stats().SetElement(5, loaded + 12); }, "typing"),
            StepResult::Grown);
  EXPECT_EQ(history.Do(
                l.save, {0, 5}, [&] { l.Stats().SetElement(5, loaded); }, "typing"),
            StepResult::Removed);
  EXPECT_EQ(history.UndoName(), "Experience");
  EXPECT_EQ(history.StepCount(), 1u);
  history.Undo(l.save);
  EXPECT_EQ(l.Stats().Element(6), experience) << "one Undo takes back the edit it names";
  EXPECT_EQ(l.Stats().Element(5), loaded);
}

// A step keeps the bytes it changed, not the blocks or tables they lie in,
// and the spans say where in the file they are.
TEST(EditHistory, AStepHoldsOnlyTheBytesItChanged) {
  Loaded l;
  EditHistory history;
  Table& items = l.save.TableOf(TableId::Equipment);
  ASSERT_TRUE(items.Loaded);
  ASSERT_GT(items.bytes.size(), 300u);
  const uint8_t old = items.bytes[20];
  history.Do(l.save, {3, 2}, [&] {
    items.bytes[20] = static_cast<uint8_t>(old + 1);
    items.bytes[25] = static_cast<uint8_t>(items.bytes[25] + 1);  // joined: a short gap
    items.bytes[300] = static_cast<uint8_t>(items.bytes[300] + 1);
  });
  ASSERT_EQ(history.StepCount(), 1u);
  const auto& spans = history.SpansOf(0);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].image, BlockCount + static_cast<int>(TableId::Equipment));
  EXPECT_EQ(spans[0].at, 20u);
  EXPECT_EQ(spans[0].before.size(), 6u);
  EXPECT_EQ(spans[0].before[0], old);
  EXPECT_EQ(spans[0].after[0], static_cast<uint8_t>(old + 1));
  EXPECT_EQ(spans[1].at, 300u);
  EXPECT_EQ(spans[1].after.size(), 1u);
  EXPECT_EQ(EditHistory::FileOffset(l.save, spans[1]), items.offset + 300);
  // A block's span lies where its piece is.
  history.Do(l.save, {0, 5}, [&] { l.Stats().SetElement(5, l.Stats().Element(5) + 1); });
  const auto& stats = history.SpansOf(1);
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(EditHistory::FileOffset(l.save, stats[0]),
            FieldBytes(l.save, FieldRef::Of(*FindField("stats", "level")))[0].offset);
  EXPECT_LT(history.HeldBytes(), 1024u) << "two small steps";
}

// Past the bound the oldest steps go; a saved point among them is lost, one
// after them is kept.
TEST(EditHistory, TheOldestStepsGoPastTheBound) {
  Loaded l;
  EditHistory history(3);
  const int32_t loaded = l.Stats().Element(5);
  for (int i = 1; i <= 2; ++i)
    history.Do(l.save, {0, 5}, [&] { l.Stats().SetElement(5, loaded + i); });
  history.MarkSaved(l.save);
  for (int i = 3; i <= 5; ++i)
    history.Do(l.save, {0, 5}, [&] { l.Stats().SetElement(5, loaded + i); });
  EXPECT_EQ(history.StepCount(), 3u);
  EXPECT_EQ(history.Dropped(), 2u);
  int undone = 0;
  while (history.CanUndo()) {
    history.Undo(l.save);
    ++undone;
    if (undone < 3) {
      EXPECT_FALSE(history.AtSaved());
    }
  }
  EXPECT_EQ(undone, 3);
  EXPECT_TRUE(history.AtSaved()) << "the saved point was the start of the oldest kept step";
  EXPECT_EQ(l.Stats().Element(5), loaded + 2);
  history.Do(l.save, {0, 5}, [&] { l.Stats().SetElement(5, loaded + 9); });
  for (int i = 0; i < 3; ++i)
    history.Do(l.save, {0, 5}, [&] { l.Stats().SetElement(5, loaded + 10 + i); });
  while (history.CanUndo()) history.Undo(l.save);
  EXPECT_FALSE(history.AtSaved()) << "dropped with the oldest step";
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
  EditHistory history;
  history.Start(l.save);
  const int32_t other = CodeValueAt(ObjectTable(), 5);
  StepResult step = StepResult::None;
  const WriteResult r = history.Apply(l.save, object, Code{other, &ObjectTable()},
                                      WritePolicy::Normalise, {3, 0}, {}, &step);
  EXPECT_EQ(step, StepResult::Kept);
  EXPECT_GT(r.edits.size(), 1u) << "the object and the defaults it brought";
  EXPECT_NE(l.save.TableOf(TableId::Equipment).bytes, before);
  // What a save would write, as values: the same as the write reported.
  const std::vector<Edit> pending = history.ChangesSinceSaved(l.save);
  EXPECT_EQ(pending.size(), r.edits.size());
  history.Undo(l.save);
  EXPECT_EQ(l.save.TableOf(TableId::Equipment).bytes, before);
  EXPECT_TRUE(history.ChangesSinceSaved(l.save).empty());
  EXPECT_FALSE(history.ChangedSinceLoaded(l.save));
  // Marked saved after a redo: the pending changes are none, those since the
  // load the same as before.
  history.Redo(l.save);
  history.MarkSaved(l.save);
  EXPECT_TRUE(history.ChangesSinceSaved(l.save).empty());
  EXPECT_EQ(history.ChangesSinceLoaded(l.save).size(), r.edits.size());
}

}  // namespace
}  // namespace karvel
