// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the player's edits. Each step keeps the bytes of every
// block and table it changed, as they were before and after, so that undoing
// puts back exactly what was there: a value stored in a form the window
// would not write itself (high bits, an out-of-range number) comes back as
// it was, and undoing every step makes the memory images what they were at
// the load.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "savefile/SaveFile.h"

namespace karvel {

// Where an edit belongs, for a front end to show it again: a page, and an
// entry on it (an attribute, an item, a skill); -1 where there is none.
struct EditPlace {
  int page = -1;
  int entry = -1;
};

class EditHistory {
 public:
  // The bytes of every block and table, to put back later.
  using Images = std::vector<std::vector<uint8_t>>;
  static Images Snapshot(const SaveFile& save);
  static void Restore(SaveFile& save, const Images& images);

  // Runs `change` on the file's images and keeps what it changed as one
  // step. A change that changed no byte is no step. A new step drops the
  // steps undone before it. A change with the same non-empty `mergeKey` as
  // the step just done becomes part of it (the keys of one field being
  // typed in, say). Returns whether a step was kept or grown.
  bool Do(SaveFile& save, EditPlace place, const std::function<void()>& change,
          const std::string& mergeKey = {});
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
  // The file now holds what the steps done so far made: the modified mark
  // goes until a step is done or undone.
  void MarkSaved() { saved_ = done_; }
  bool AtSaved() const { return saved_ == done_; }
  // After a load or a reload: no step to take back.
  void Clear();

 private:
  struct Image {
    int id;  // a BlockId, or BlockCount + a TableId
    std::vector<uint8_t> before, after;
  };
  struct Step {
    std::string name;
    EditPlace place;
    std::string mergeKey;
    std::vector<Image> images;
  };
  static const std::vector<uint8_t>& BytesOf(const SaveFile& save, int id);
  static std::vector<uint8_t>& BytesOf(SaveFile& save, int id);
  std::vector<Step> steps_;
  size_t done_ = 0;
  static constexpr size_t kNever = static_cast<size_t>(-1);
  size_t saved_ = 0;
};

}  // namespace karvel
