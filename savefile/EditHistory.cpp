#include "savefile/EditHistory.h"

namespace karvel {

namespace {

constexpr int kImageCount = BlockCount + TableCount;
const std::string kNone;

}  // namespace

std::vector<uint8_t>& EditHistory::BytesOf(SaveFile& save, int id) {
  if (id < BlockCount) return save.BlockOf(static_cast<BlockId>(id)).image;
  return save.TableOf(static_cast<TableId>(id - BlockCount)).bytes;
}

bool EditHistory::Do(SaveFile& save, std::string name, EditPlace place,
                     const std::function<void()>& change) {
  std::vector<std::vector<uint8_t>> before;
  before.reserve(kImageCount);
  for (int id = 0; id < kImageCount; ++id) before.push_back(BytesOf(save, id));
  change();
  Step step{std::move(name), place, {}};
  for (int id = 0; id < kImageCount; ++id) {
    const std::vector<uint8_t>& now = BytesOf(save, id);
    if (now != before[static_cast<size_t>(id)])
      step.images.push_back({id, std::move(before[static_cast<size_t>(id)]), now});
  }
  if (step.images.empty()) return false;
  steps_.resize(done_);
  steps_.push_back(std::move(step));
  done_ = steps_.size();
  return true;
}

const std::string& EditHistory::UndoName() const {
  return CanUndo() ? steps_[done_ - 1].name : kNone;
}

const std::string& EditHistory::RedoName() const {
  return CanRedo() ? steps_[done_].name : kNone;
}

EditPlace EditHistory::Undo(SaveFile& save) {
  if (!CanUndo()) return {};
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
}

}  // namespace karvel
