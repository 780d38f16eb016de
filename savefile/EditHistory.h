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
  // Runs `change` on the file's images and keeps what it changed as one step
  // named `name` ("Level 7 to 12"). A change that changed no byte is no step.
  // A new step drops the steps undone before it. Returns whether it was kept.
  bool Do(SaveFile& save, std::string name, EditPlace place, const std::function<void()>& change);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // The name of the step Undo or Redo would take back or do again.
  const std::string& UndoName() const;
  const std::string& RedoName() const;
  // Puts the bytes of the last step back as they were before it (or, for
  // Redo, after it); returns where it belongs, or none when there is no step.
  EditPlace Undo(SaveFile& save);
  EditPlace Redo(SaveFile& save);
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
    std::vector<Image> images;
  };
  static std::vector<uint8_t>& BytesOf(SaveFile& save, int id);
  std::vector<Step> steps_;
  size_t done_ = 0;
};

}  // namespace karvel
