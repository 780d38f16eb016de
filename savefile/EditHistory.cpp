// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/EditHistory.h"

namespace karvel {

namespace {

// Keeps all steps in one list: done_ counts those in effect, and the steps from done_ on can be
// redone. Do compares the images around a change and stores both versions of each that differs;
// Undo and Redo copy one version back and move done_. saved_ holds the value done_ had at the last
// save.
constexpr int kImageCount = BlockCount + TableCount;
const std::string kNone;

}  // namespace

const std::vector<uint8_t>& EditHistory::BytesOf(const SaveFile& save, int id) {
  // Ids below BlockCount are blocks and the rest tables: with ten blocks, id 12 is table 2.
  if (id < BlockCount) return save.BlockOf(static_cast<BlockId>(id)).image;
  return save.TableOf(static_cast<TableId>(id - BlockCount)).bytes;
}

std::vector<uint8_t>& EditHistory::BytesOf(SaveFile& save, int id) {
  if (id < BlockCount) return save.BlockOf(static_cast<BlockId>(id)).image;
  return save.TableOf(static_cast<TableId>(id - BlockCount)).bytes;
}

EditHistory::Images EditHistory::Snapshot(const SaveFile& save) {
  Images images;
  for (int id = 0; id < kImageCount; ++id) images.push_back(BytesOf(save, id));
  return images;
}

void EditHistory::Restore(SaveFile& save, const Images& images) {
  for (int id = 0; id < kImageCount && static_cast<size_t>(id) < images.size(); ++id)
    BytesOf(save, id) = images[static_cast<size_t>(id)];
}

bool EditHistory::Do(SaveFile& save, EditPlace place, const std::function<void()>& change,
                     const std::string& mergeKey) {
  Images before = Snapshot(save);
  change();
  // A step that ends at the saved state never grows, or the saved mark would then stand for bytes
  // that were not saved.
  const bool merge = !mergeKey.empty() && done_ > 0 && done_ == steps_.size() &&
                     steps_.back().mergeKey == mergeKey && saved_ != done_;
  Step step{{}, place, mergeKey, {}};
  if (merge) {
    // The step grows: its bytes before stay, its bytes after are now's.
    Step& last = steps_.back();
    for (Image& image : last.images) before[static_cast<size_t>(image.id)] = image.before;
  }
  for (int id = 0; id < kImageCount; ++id) {
    const std::vector<uint8_t>& now = BytesOf(save, id);
    if (now != before[static_cast<size_t>(id)])
      step.images.push_back({id, std::move(before[static_cast<size_t>(id)]), now});
  }
  if (merge) {
    step.name = steps_.back().name;
    steps_.pop_back();
    --done_;
    // The typing led back to the starting bytes, so the step vanishes, and done_ may equal saved_
    // again.
    if (step.images.empty()) return true;
  } else if (step.images.empty()) {
    return false;
  }
  steps_.resize(done_);
  // The saved state was among the dropped steps. Saved at 5, undone to 3, two new edits would
  // bring done_ back to 5 and pass for saved.
  if (saved_ > done_) saved_ = kNever;
  steps_.push_back(std::move(step));
  done_ = steps_.size();
  return true;
}

void EditHistory::NameLast(std::string name) {
  if (done_ > 0) steps_[done_ - 1].name = std::move(name);
}

const std::string& EditHistory::UndoName() const {
  return CanUndo() ? steps_[done_ - 1].name : kNone;
}

const std::string& EditHistory::RedoName() const {
  return CanRedo() ? steps_[done_].name : kNone;
}

EditPlace EditHistory::Undo(SaveFile& save) {
  if (!CanUndo()) return {};
  // The step stays in the list for Redo.
  const Step& step = steps_[--done_];
  for (const Image& image : step.images) BytesOf(save, image.id) = image.before;
  return step.place;
}

EditPlace EditHistory::Redo(SaveFile& save) {
  if (!CanRedo()) return {};
  const Step& step = steps_[done_++];
  for (const Image& image : step.images) BytesOf(save, image.id) = image.after;
  return step.place;
}

void EditHistory::Clear() {
  steps_.clear();
  done_ = 0;
  saved_ = 0;
}

}  // namespace karvel
