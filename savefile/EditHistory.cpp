// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/EditHistory.h"

#include <algorithm>
#include <cstring>

namespace karvel {

namespace {

// Images are numbered blocks first, then tables: with ten blocks, ids 0 to 9 are BlockId values
// and id 10 is the table whose TableId is 0.
constexpr int kImageCount = BlockCount + TableCount;
// UndoName and RedoName return references, so the empty name needs storage that outlives the call.
const std::string kNone;

// Changed bytes closer than this are kept as one span: a span's own cost
// (its place and two buffers) is about that of as many bytes.
constexpr size_t kJoinGap = 16;

// The spans in which `now` differs from `then`, both of one image.
void AddSpans(int id, const std::vector<uint8_t>& then, const std::vector<uint8_t>& now,
              std::vector<EditHistory::Span>& spans) {
  // A buffer that changed length has no byte-for-byte match, so both versions are kept entire and
  // Put replaces the image instead of copying into it.
  if (then.size() != now.size()) {
    spans.push_back({id, 0, then, now, true});
    return;
  }
  const size_t n = now.size();
  size_t i = 0;
  while (i < n) {
    // Equal stretches are skipped a block at a time.
    constexpr size_t kBlock = 64;
    if (i + kBlock <= n && std::memcmp(then.data() + i, now.data() + i, kBlock) == 0) {
      i += kBlock;
      continue;
    }
    if (then[i] == now[i]) {
      ++i;
      continue;
    }
    // A run of differences, joined across short equal stretches.
    size_t end = i + 1;
    // Stops after kJoinGap equal bytes in a row; the loop below then trims the equal tail.
    // Differences at 3 and 10 give one span, 3 to 10; at 3 and 30 the scan stops at 20, is trimmed
    // back to 4, and byte 30 starts a span of its own.
    for (size_t same = 0; end < n && same < kJoinGap; ++end)
      same = then[end] == now[end] ? same + 1 : 0;
    while (end > i && then[end - 1] == now[end - 1]) --end;
    const auto from = static_cast<std::ptrdiff_t>(i), to = static_cast<std::ptrdiff_t>(end);
    spans.push_back({id, static_cast<uint32_t>(i),
                     std::vector<uint8_t>(then.begin() + from, then.begin() + to),
                     std::vector<uint8_t>(now.begin() + from, now.begin() + to)});
    i = end;
  }
}

}  // namespace

EditHistory::EditHistory(size_t maxSteps, size_t maxBytes)
    : maxSteps_(std::max<size_t>(maxSteps, 1)), maxBytes_(maxBytes) {}

const std::vector<uint8_t>& EditHistory::BytesOf(const SaveFile& save, int id) {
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

// Gives the file position of the span's first byte. A block's pieces lie apart in the file, so the
// image position is walked through them: with pieces of 4 and 8 bytes, position 6 is 2 bytes into
// the second piece. A position past the last piece gives -1.
int64_t EditHistory::FileOffset(const SaveFile& save, const Span& span) {
  if (span.image >= BlockCount)
    return int64_t{save.TableOf(static_cast<TableId>(span.image - BlockCount)).offset} +
           int64_t{span.at};
  int64_t place = span.at;
  for (const Piece& p : LayoutOf(static_cast<BlockId>(span.image)).pieces) {
    if (place < p.size) return p.offset + place;
    place -= p.size;
  }
  return -1;
}

// The step's approximate memory cost, counted by capacity. bytes_ is the running sum of these, so
// code that changes or drops a step must subtract its size first.
size_t EditHistory::SizeOf(const Step& step) {
  size_t size = sizeof(Step) + step.name.capacity() + step.mergeKey.capacity();
  for (const Span& span : step.spans)
    size += sizeof(Span) + span.before.capacity() + span.after.capacity();
  return size;
}

// Writes one side of each span into the images: the bytes after for Redo, those before for Undo. A
// partial span that no longer fits its image is skipped.
void EditHistory::Put(SaveFile& save, const Step& step, bool after) const {
  for (const Span& span : step.spans) {
    const std::vector<uint8_t>& bytes = after ? span.after : span.before;
    std::vector<uint8_t>& image = BytesOf(save, span.image);
    if (span.whole)
      image = bytes;
    else if (span.at + bytes.size() <= image.size())
      std::copy(bytes.begin(), bytes.end(), image.begin() + span.at);
  }
}

StepResult EditHistory::Do(SaveFile& save, EditPlace place, const std::function<void()>& change,
                           const std::string& mergeKey) {
  return Record(save, place, change, mergeKey, -1);
}

StepResult EditHistory::Record(SaveFile& save, EditPlace place, const std::function<void()>& change,
                               const std::string& mergeKey, int only) {
  // Must come before the change runs, so that the loaded images show the state before the first
  // edit.
  if (!started_) Start(save);
  // A step grows only when it is the newest, with nothing undone, and is not the saved point:
  // growing it there would make saved_ stand for bytes that were not saved.
  const bool merge = !mergeKey.empty() && done_ > 0 && done_ == steps_.size() &&
                     steps_.back().mergeKey == mergeKey && saved_ != done_;
  // The images the change may touch, as they are before it: every one, or
  // the one named (and every one when the step may grow, whose spans may
  // lie anywhere).
  if (merge) only = -1;
  Images before(kImageCount);
  for (int id = 0; id < kImageCount; ++id)
    if (only < 0 || id == only) before[static_cast<size_t>(id)] = BytesOf(save, id);
  change();
  Step step{{}, place, mergeKey, {}};
  if (merge) {
    // The step grows: its bytes before stay, its bytes after are now's.
    const Step& last = steps_.back();
    // Takes the last step back out of the snapshot, so the comparison below spans both changes: 5
    // to 6, then 6 to 7, becomes one step from 5 to 7. Going back to 5 leaves no spans, and the
    // step is removed.
    for (auto it = last.spans.rbegin(); it != last.spans.rend(); ++it) {
      std::vector<uint8_t>& image = before[static_cast<size_t>(it->image)];
      if (it->whole)
        image = it->before;
      else
        std::copy(it->before.begin(), it->before.end(), image.begin() + it->at);
    }
  }
  for (int id = 0; id < kImageCount; ++id)
    if (only < 0 || id == only)
      AddSpans(id, before[static_cast<size_t>(id)], BytesOf(save, id), step.spans);
  if (merge) {
    step.name = steps_.back().name;
    bytes_ -= SizeOf(steps_.back());
    steps_.pop_back();
    --done_;
    if (step.spans.empty()) return StepResult::Removed;
  } else if (step.spans.empty()) {
    return StepResult::None;
  }
  // A new step discards the undone ones. A change that altered nothing has returned by now, so it
  // leaves redo intact.
  for (size_t i = done_; i < steps_.size(); ++i) bytes_ -= SizeOf(steps_[i]);
  steps_.resize(done_);
  // The saved state lay among the discarded steps: saved at 5, undone to 3, then edited, it can't
  // be reached again.
  if (saved_ > done_) saved_ = kNever;
  bytes_ += SizeOf(step);
  steps_.push_back(std::move(step));
  done_ = steps_.size();
  Bound();
  return merge ? StepResult::Grown : StepResult::Kept;
}

void EditHistory::Bound() {
  // The step just done stays, whatever its size.
  size_t drop = 0;
  size_t bytes = bytes_;
  // Drops the oldest steps until both limits hold. With maxSteps_ 3 and four steps, one goes:
  // done_ falls from 4 to 3 and a saved_ of 2 becomes 1.
  while (steps_.size() - drop > 1 && (steps_.size() - drop > maxSteps_ || bytes > maxBytes_))
    bytes -= SizeOf(steps_[drop++]);
  if (drop == 0) return;
  steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
  bytes_ = bytes;
  done_ -= drop;
  dropped_ += drop;
  // A saved point among the dropped steps can be reached no more.
  if (saved_ != kNever) saved_ = saved_ >= drop ? saved_ - drop : kNever;
}

void EditHistory::NameLast(std::string name) {
  if (done_ == 0) return;
  Step& step = steps_[done_ - 1];
  // The name counts towards the step's size, so the old size comes off before the change and the
  // new one goes on after it.
  bytes_ -= SizeOf(step);
  step.name = std::move(name);
  bytes_ += SizeOf(step);
}

const std::string& EditHistory::UndoName() const {
  return CanUndo() ? steps_[done_ - 1].name : kNone;
}

const std::string& EditHistory::RedoName() const {
  return CanRedo() ? steps_[done_].name : kNone;
}

EditPlace EditHistory::Undo(SaveFile& save) {
  if (!CanUndo()) return {};
  // done_ divides the list: steps below it are applied, those from it on are undone. The step
  // stays in place for Redo.
  const Step& step = steps_[--done_];
  Put(save, step, false);
  return step.place;
}

EditPlace EditHistory::Redo(SaveFile& save) {
  if (!CanRedo()) return {};
  const Step& step = steps_[done_++];
  Put(save, step, true);
  return step.place;
}

WriteResult EditHistory::Apply(SaveFile& save, const FieldRef& ref, const FieldValue& value,
                               WritePolicy policy, EditPlace place, const std::string& mergeKey,
                               StepResult* step) {
  // Filled in by the lambda while Record runs it. If the write leaves the bytes as they were, no
  // step is kept.
  WriteResult r;
  // A write changes the block or table of its reference alone.
  const int image = ref.kind == RefKind::Field   ? static_cast<int>(ref.field->block)
                    : ref.kind == RefKind::Skill ? BlockCount + static_cast<int>(TableId::Skills)
                    : ref.kind == RefKind::WeaponSkill
                        ? BlockCount + static_cast<int>(TableId::WeaponSkills)
                    : ref.kind == RefKind::Item ? BlockCount + static_cast<int>(TableId::Equipment)
                                                : BlockCount + static_cast<int>(TableId::Spells);
  const StepResult kept = Record(
      save, place, [&] { r = Write(save, ref, value, policy); }, mergeKey, image);
  if (step) *step = kept;
  return r;
}

void EditHistory::Clear() {
  steps_.clear();
  done_ = 0;
  saved_ = 0;
  bytes_ = 0;
  dropped_ = 0;
  started_ = false;
  loaded_.clear();
  savedImages_.clear();
}

void EditHistory::Start(const SaveFile& save) {
  // Clear empties both baselines, so it has to run before they are taken.
  Clear();
  loaded_ = savedImages_ = Snapshot(save);
  started_ = true;
}

void EditHistory::MarkSaved(const SaveFile& save) {
  // Besides marking the saved point, this keeps the next edit with the same merge key from growing
  // the step just saved.
  saved_ = done_;
  savedImages_ = Snapshot(save);
  if (!started_) {
    loaded_ = savedImages_;
    started_ = true;
  }
}

std::vector<Edit> EditHistory::ChangesSince(SaveFile& save, const Images& then) const {
  if (!started_) return {};
  const std::vector<FieldRef> refs = AllFieldRefs(save.ItemCount());
  const std::vector<std::optional<FieldValue>> now = ReadAll(save, refs);
  // The values as the images then show them: put in place for the reading,
  // then taken back.
  Images current = Snapshot(save);
  // The current values must be read before this, and the current images put back after the second
  // reading, as the save itself is used to interpret the old bytes.
  Restore(save, then);
  const std::vector<std::optional<FieldValue>> before = ReadAll(save, refs);
  Restore(save, current);
  return ValueDifferences(refs, before, now);
}

std::vector<Edit> EditHistory::ChangesSinceSaved(SaveFile& save) const {
  return ChangesSince(save, savedImages_);
}

std::vector<Edit> EditHistory::ChangesSinceLoaded(SaveFile& save) const {
  return ChangesSince(save, loaded_);
}

bool EditHistory::ChangedSinceLoaded(const SaveFile& save) const {
  // Compares bytes, not steps, so edits undone or reversed by hand count as no change.
  return started_ && Snapshot(save) != loaded_;
}

}  // namespace karvel
