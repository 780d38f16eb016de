// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes as a savefile through the whole load and a save,
// once cleanly and once with one file call failing, and aborts when
//  - a table buffer and its flag disagree, or a loaded table is not the
//    file's bytes at its offset,
//  - the save writes a byte outside the loaded blocks and tables, or changes
//    the file's size, or a clean save leaves the file other than the images
//    and tables written in their order (later ones over earlier ones where a
//    malformed file makes them overlap),
//  - a clean save reports a failure, or a failed call goes unreported.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fixtures/TableBuilder.h"
#include "savefile/Blocks.h"
#include "savefile/FileAccess.h"
#include "savefile/SaveFile.h"
#include "savefile/SkillTables.h"
#include "savefile/TableSearch.h"
#include "savefile/TableSearchScan.h"
#include "testing/ForwardingFileAccess.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace {

using karvel::MemoryFileAccess;
using karvel::RecordingDialogs;
using karvel::SaveFile;
using karvel::TableId;
using Bytes = std::vector<uint8_t>;

const char* const kPath = "/fuzz.svg";
const std::string kBackup = std::string(kPath) + ".bak";

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "karvel16 fuzz: %s\n", what);
  std::abort();
}

// Whole-range compares only: byte loops here would drown the fuzzer's
// view of the core in comparisons of its own.
bool SameAt(const Bytes& file, int64_t at, const Bytes& table, size_t n) {
  if (at < 0 || at + static_cast<int64_t>(n) > static_cast<int64_t>(file.size()) ||
      table.size() < n)
    return false;
  return n == 0 || std::memcmp(file.data() + at, table.data(), n) == 0;
}

// The file after a clean save: every loaded block and table written over
// the input in the save's order.
Bytes AfterCleanSave(const Bytes& input, const SaveFile& s) {
  Bytes out = input;
  const auto put = [&](int64_t at, const uint8_t* from, int64_t n) {
    if (at >= 0 && n > 0 && at + n <= static_cast<int64_t>(out.size()))
      std::memcpy(out.data() + at, from, static_cast<size_t>(n));
  };
  const auto block = [&](const karvel::BlockLayout& layout) {
    const auto& b = s.BlockOf(layout.id);
    if (!b.Loaded) return;
    int32_t place = 0;
    for (const auto& piece : layout.pieces) {
      put(piece.offset, b.image.data() + place, piece.size);
      place += piece.size;
    }
  };
  for (const auto& layout : karvel::BlockLayouts())
    if (layout.id != karvel::BlockId::ExplorationMode) block(layout);
  if (s.TableOf(TableId::Skills).Loaded)
    put(s.TableOf(TableId::Skills).offset, s.TableOf(TableId::Skills).bytes.data(),
        karvel::SkillsTableSize);
  if (s.TableOf(TableId::WeaponSkills).Loaded)
    put(s.TableOf(TableId::WeaponSkills).offset, s.TableOf(TableId::WeaponSkills).bytes.data(),
        karvel::WeaponSkillsTableSize);
  if (s.TableOf(TableId::Spells).Loaded)
    put(s.TableOf(TableId::Spells).offset, s.TableOf(TableId::Spells).bytes.data(),
        karvel::SpellsTableWrittenSize);
  if (s.TableOf(TableId::Equipment).Loaded)
    put(s.TableOf(TableId::Equipment).offset, s.TableOf(TableId::Equipment).bytes.data(),
        int64_t{s.ItemCount()} * karvel::EquipmentItemSize);
  block(karvel::LayoutOf(karvel::BlockId::ExplorationMode));
  return out;
}

void CheckTables(const SaveFile& s, const Bytes& file) {
  Check(s.TableOf(TableId::Skills).Loaded == !s.TableOf(TableId::Skills).bytes.empty(),
        "skills buffer and flag disagree");
  Check(s.TableOf(TableId::WeaponSkills).Loaded == !s.TableOf(TableId::WeaponSkills).bytes.empty(),
        "weapon buffer and flag disagree");
  Check(s.TableOf(TableId::Spells).Loaded == !s.TableOf(TableId::Spells).bytes.empty(),
        "spells buffer and flag disagree");
  Check(s.TableOf(TableId::Equipment).Loaded == !s.TableOf(TableId::Equipment).bytes.empty(),
        "equipment buffer and flag disagree");
  if (s.TableOf(TableId::Skills).Loaded)
    Check(SameAt(file, s.TableOf(TableId::Skills).offset, s.TableOf(TableId::Skills).bytes, 840),
          "skills table is not the file's");
  if (s.TableOf(TableId::WeaponSkills).Loaded)
    Check(SameAt(file, s.TableOf(TableId::WeaponSkills).offset,
                 s.TableOf(TableId::WeaponSkills).bytes, 1440),
          "weapon-skills table is not the file's");
  if (s.TableOf(TableId::Spells).Loaded)
    Check(SameAt(file, s.TableOf(TableId::Spells).offset, s.TableOf(TableId::Spells).bytes, 768),
          "spells table is not the file's");
  if (s.TableOf(TableId::Equipment).Loaded) {
    Check(s.ItemCount() >= 1 && s.ItemCount() <= 430, "ItemCount out of range");
    Check(SameAt(file, s.TableOf(TableId::Equipment).offset, s.TableOf(TableId::Equipment).bytes,
                 static_cast<size_t>(s.ItemCount()) * 152),
          "equipment table is not the file's");
  }
}

// Changes every image and table the way the editor may: the skills table is
// spread, edited and packed; everything else gets new bytes.
void Edit(SaveFile& s, uint8_t seed) {
  for (const auto& layout : karvel::BlockLayouts())
    for (auto& b : s.BlockOf(layout.id).image) b = static_cast<uint8_t>(b ^ (seed | 1));
  if (s.TableOf(TableId::Skills).Loaded) {
    karvel::SpreadSkillsTable(s.TableOf(TableId::Skills).bytes);
    karvel::SetSkillValue(s.TableOf(TableId::Skills).bytes, seed % 41,
                          seed % 3 == 0 ? 0 : seed % 128 + 1);
    karvel::PackSkillsTable(s.TableOf(TableId::Skills).bytes);
  }
  if (s.TableOf(TableId::WeaponSkills).Loaded)
    karvel::SetWeaponSkillLevel(s.TableOf(TableId::WeaponSkills).bytes, seed % 19, seed % 16);
  for (auto* t : {&s.TableOf(TableId::Spells).bytes, &s.TableOf(TableId::Equipment).bytes})
    for (auto& b : *t) b = static_cast<uint8_t>(b + 1);
}

void Run(const Bytes& input, int64_t failCall, MemoryFileAccess::Failure how) {
  MemoryFileAccess files;
  files.files[kPath] = input;
  RecordingDialogs dialogs;
  SaveFile save(files, dialogs);
  if (failCall > 0) files.FailCall(failCall, how);
  if (!save.OpenAndCheck(kPath)) return;
  save.ReadEverything();
  CheckTables(save, input);

  const auto writable = karvel::fixtures::WritableRanges(save);
  Edit(save, input.empty() ? 0 : input[input.size() / 2]);
  const bool failedBefore = files.FailureHappened();
  dialogs.Clear();
  const bool saved = save.WriteAllBlocks();
  const Bytes& after = files.files[kPath];
  Check(after.size() == input.size(), "the save changed the file's size");
  Check(karvel::fixtures::FirstChangeOutside(input, after, writable) < 0,
        "the save wrote outside the loaded data");
  const bool failedInSave = files.FailureHappened() && !failedBefore;
  Check(saved != failedInSave, "a save failure went unreported, or a clean save reported one");
  Check(saved == dialogs.boxes.empty(), "the save's error box does not match its result");
  if (saved) Check(after == AfterCleanSave(input, save), "a clean save wrote something else");
  save.CloseFile();
  Check(files.OpenHandles() == 0, "a handle stayed open");
}

// Stops the program, as a kill would, at one write into the savefile.
struct Killed {};
class KilledAtWrite final : public karvel::ForwardingFileAccess {
 public:
  KilledAtWrite(karvel::FileAccess& inner, int at) : ForwardingFileAccess(inner), at_(at) {}
  int32_t Open(const std::string& path, karvel::OpenMode mode) override {
    const int32_t h = inner_.Open(path, mode);
    if (path == kPath && mode == karvel::OpenMode::ReadWrite) savefile_ = h;
    return h;
  }
  int32_t Write(int32_t handle, const uint8_t* buffer, int32_t n) override {
    if (handle == savefile_ && --at_ == 0) throw Killed{};
    return inner_.Write(handle, buffer, n);
  }

 private:
  int at_;
  int32_t savefile_ = -1;
};

// The save both front ends use, with a backup, a call failing or the program
// stopped at a write: the backup is the file before, nothing outside the
// loaded data changes, no temporary is left, and after the next open the
// file is all as before or all as the save meant it.
void RunCheckedSave(const Bytes& input, int64_t failCall, MemoryFileAccess::Failure how,
                    int killAt) {
  MemoryFileAccess memory;
  memory.files[kPath] = input;
  KilledAtWrite files(memory, killAt);
  RecordingDialogs dialogs;
  SaveFile save(files, dialogs);
  if (!save.OpenAndCheck(kPath)) return;
  if (!save.ReadEverything()) return;
  const auto writable = karvel::fixtures::WritableRanges(save);
  Edit(save, input.empty() ? 0 : input[input.size() / 3]);
  const Bytes meant = AfterCleanSave(input, save);
  // Only a malformed file places two pieces over the same bytes; a save
  // stopped between them leaves bytes that are neither of one piece.
  bool overlapping = false;
  const auto plan = save.WritePlan();
  for (size_t i = 0; i < plan.size(); ++i)
    for (size_t j = i + 1; j < plan.size(); ++j)
      overlapping =
          overlapping || (std::max(plan[i].offset, plan[j].offset) <
                          std::min(plan[i].offset + plan[i].size, plan[j].offset + plan[j].size));
  if (failCall > 0) memory.FailCall(memory.CallCount() + failCall, how);
  dialogs.Clear();
  bool killed = false;
  karvel::SaveOutcome outcome = karvel::SaveOutcome::Failed;
  try {
    outcome = save.SaveChecked(true, 0);
  } catch (const Killed&) {
    killed = true;
  }
  const Bytes after = memory.files[kPath];
  Check(after.size() == input.size(), "the checked save changed the file's size");
  Check(karvel::fixtures::FirstChangeOutside(input, after, writable) < 0,
        "the checked save wrote outside the loaded data");
  if (memory.files.count(kBackup))
    Check(memory.files[kBackup] == input, "the backup is not the file before");
  if (!killed) {
    Check(outcome != karvel::SaveOutcome::Saved || dialogs.boxes.empty(),
          "a save that went through showed a box");
    if (outcome == karvel::SaveOutcome::Saved)
      Check(after == meant, "a clean save wrote something else");
    for (const std::string& left : memory.Created())
      Check(left == kBackup, "a save left a temporary file or its record behind");
  }
  save.CloseFile();
  // The next open settles what a stopped save left.
  memory.FailCall(0, MemoryFileAccess::Failure::None);
  RecordingDialogs next;
  SaveFile again(memory, next);
  again.interruptedSave = SaveFile::InterruptedSave::Later;
  if (!again.OpenAndCheck(kPath)) return;
  Check(memory.Lock(again.SaveFileHandle(), 0), "the lock of the next open");
  again.SettleRecord(karvel::Settle::Finish, 0, true);
  const Bytes settled = memory.files[kPath];
  if (killed && !overlapping)
    Check(settled == input || settled == meant, "a stopped save left the file torn");
  Check(memory.files.count(std::string(kPath) + ".jnl") == 0,
        "the record of a save outlived the next open");
  again.CloseFile();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes input(data, data + size);
  // The last byte picks the search kernel and the scan window (one chunk, a
  // chunk and a bit, or the default), so that every kernel is fuzzed and
  // windows slide within the inputs' sizes.
  namespace ts = karvel::tablesearch;
  const unsigned pick = size == 0 ? 0 : data[size - 1];
  const ts::Kernel kernels[] = {ts::Kernel::Portable, ts::Kernel::Generic, ts::Kernel::Sse2,
                                ts::Kernel::Avx2, ts::Kernel::Avx512};
  const ts::Kernel kernel = kernels[pick % 5];
  const ts::Kernel savedKernel = ts::ActiveKernel();
  const int32_t savedWindow = ts::ScanWindow();
  ts::UseKernel(ts::KernelAvailable(kernel) ? kernel : ts::Kernel::Portable);
  const int32_t windows[] = {ts::ScanWindowMin, ts::ScanWindowMin + 40000, savedWindow};
  ts::SetScanWindow(windows[pick / 5 % 3]);
  Run(input, 0, MemoryFileAccess::Failure::None);
  // Then with one call failing, chosen by the input.
  unsigned h = 2166136261u;
  for (size_t i = 0; i < size && i < 64; ++i) h = (h ^ data[i]) * 16777619u;
  Run(input, 1 + h % 160,
      h & 0x100 ? MemoryFileAccess::Failure::Short : MemoryFileAccess::Failure::Error);
  // Either a call fails or the program is stopped at a write, not both.
  const bool kill = h & 0x400;
  RunCheckedSave(input, kill ? 0 : 1 + (h >> 9) % 40,
                 h & 0x200 ? MemoryFileAccess::Failure::Short : MemoryFileAccess::Failure::Error,
                 kill ? 1 + static_cast<int>((h >> 13) % 12) : 0);
  ts::UseKernel(savedKernel);
  ts::SetScanWindow(savedWindow);
  return 0;
}
