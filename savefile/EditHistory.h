// SPDX-License-Identifier: GPL-3.0-or-later
// The one record of what was changed since a load: both front ends apply
// every edit through it. It holds the images at the loaded point and at the
// saved point (what the file holds after the last save), and the steps
// between: each step the spans of bytes it changed, each as it was before
// and after (a run of one block's or table's image: where it lies, its old
// and its new bytes). Undo and redo, the modified mark, the changes a save
// would write (the window's Changes list and save question, `set
// --dry-run`) are readings of it.
//
// Undoing puts back exactly what was there: a value stored in a form the
// window would not write itself (high bits, an out-of-range number) comes
// back as it was, and undoing every step makes the memory images what they
// were at the load. A step holds only the bytes it changed, and the record
// keeps a bounded number of steps: past the bound the oldest are dropped.
//
//   EditHistory history;
//   history.Start(file);  // after the load
//   WriteResult r = history.Apply(file, ref, value, WritePolicy::Keep);
//   for (const Edit& e : history.ChangesSinceSaved(file)) ...  // what a save writes
//   if (file.Save(options).outcome == SaveOutcome::Saved) history.MarkSaved(file);
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "savefile/FieldAccess.h"
#include "savefile/SaveFile.h"

namespace karvel {

// Where an edit belongs, for a front end to show it again: a page, and an
// entry on it (an attribute, an item, a skill); -1 where there is none.
struct EditPlace {
  int page = -1;
  int entry = -1;
};

// What Do made of a change.
enum class StepResult {
  None,     // no byte changed: no step
  Kept,     // a new step
  Grown,    // the step just done grew (the same merge key)
  Removed,  // the step just done grew back to its start: it is gone
};

class EditHistory {
 public:
  // The bytes of every block and table, to put back later.
  using Images = std::vector<std::vector<uint8_t>>;
  static Images Snapshot(const SaveFile& save);
  static void Restore(SaveFile& save, const Images& images);

  // One run of changed bytes: `at` bytes into the image of `image` (a
  // BlockId, or BlockCount + a TableId), the bytes there before and after.
  // `whole`: the image changed its size, and the span is all of it.
  struct Span {
    int image = 0;
    uint32_t at = 0;
    std::vector<uint8_t> before, after;
    bool whole = false;
  };
  // Where a span lies in the file (a block's image is the run of its pieces).
  static int64_t FileOffset(const SaveFile& save, const Span& span);

  // The history keeps at most `maxSteps` steps and about `maxBytes` bytes of
  // spans; the oldest steps go first.
  static constexpr size_t kMaxSteps = 10000;
  static constexpr size_t kMaxBytes = size_t{16} << 20;
  explicit EditHistory(size_t maxSteps = kMaxSteps, size_t maxBytes = kMaxBytes);

  // Runs `change` on the file's images and keeps what it changed as one
  // step. A change that changed no byte is no step. A new step drops the
  // steps undone before it. A change with the same non-empty `mergeKey` as
  // the step just done becomes part of it (the keys of one field being
  // typed in, say); should that bring its bytes back to where they were, the
  // step is removed.
  StepResult Do(SaveFile& save, EditPlace place, const std::function<void()>& change,
                const std::string& mergeKey = {});
  // Write (FieldAccess.h) as one step of the record, with `place` and
  // `mergeKey` as for Do; `step` (when given) hears what became of it.
  WriteResult Apply(SaveFile& save, const FieldRef& ref, const FieldValue& value,
                    WritePolicy policy, EditPlace place = {}, const std::string& mergeKey = {},
                    StepResult* step = nullptr);
  // Names the step just done ("Level 7 to 12").
  void NameLast(std::string name);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // The name of the step Undo or Redo would take back or do again.
  const std::string& UndoName() const;
  const std::string& RedoName() const;
  // Puts the bytes of the last step back as they were before it (or, for
  // Redo, after it); returns where it belongs, or none when there is no step.
  EditPlace Undo(SaveFile& save);
  EditPlace Redo(SaveFile& save);
  // After a load or a reload: no step to take back; the images now are the
  // loaded and the saved point. (A record applied to without it takes the
  // images before its first change as both.)
  void Start(const SaveFile& save);
  // The file now holds what the steps done so far made: the modified mark
  // goes until a step is done or undone.
  void MarkSaved(const SaveFile& save);
  bool AtSaved() const { return saved_ == done_; }
  // No step, and no loaded or saved point.
  void Clear();

  // Each value that differs from what it was at the saved point (what a save
  // would write, as values) or at the loaded point, in AllFieldRefs order.
  std::vector<Edit> ChangesSinceSaved(SaveFile& save) const;
  std::vector<Edit> ChangesSinceLoaded(SaveFile& save) const;
  // Whether any byte differs from the loaded point.
  bool ChangedSinceLoaded(const SaveFile& save) const;

  // The steps kept, the bytes their spans hold, the spans of one step, and
  // how many of the oldest steps were dropped since the load.
  size_t StepCount() const { return steps_.size(); }
  size_t HeldBytes() const { return bytes_; }
  const std::vector<Span>& SpansOf(size_t step) const { return steps_[step].spans; }
  size_t Dropped() const { return dropped_; }

 private:
  struct Step {
    std::string name;
    EditPlace place;
    std::string mergeKey;
    std::vector<Span> spans;
  };
  static const std::vector<uint8_t>& BytesOf(const SaveFile& save, int id);
  static std::vector<uint8_t>& BytesOf(SaveFile& save, int id);
  static size_t SizeOf(const Step& step);
  // Do, looking at the image `only` alone (-1: at every one).
  StepResult Record(SaveFile& save, EditPlace place, const std::function<void()>& change,
                    const std::string& mergeKey, int only);
  void Put(SaveFile& save, const Step& step, bool after) const;
  void Bound();
  std::vector<Edit> ChangesSince(SaveFile& save, const Images& then) const;
  std::vector<Step> steps_;
  size_t done_ = 0;
  static constexpr size_t kNever = static_cast<size_t>(-1);
  size_t saved_ = 0;
  size_t maxSteps_, maxBytes_;
  size_t bytes_ = 0;
  size_t dropped_ = 0;
  bool started_ = false;
  Images loaded_, savedImages_;
};

}  // namespace karvel
