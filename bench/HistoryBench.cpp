// SPDX-License-Identifier: GPL-3.0-or-later
// A long session: edits of items' objects (each resets the item to the new
// object's defaults) on a file of 430 items, every one a step of the record
// of changes, as the window makes them.
//
// Counters: us_per_edit (time of one edit, the step kept included),
// steps_kept and steps_dropped (the record's bound), changed_per_step (bytes
// a step's spans hold, before and after), heap_per_step (what the record
// holds per kept step, all its bookkeeping included) and heap_held (the
// record's whole heap after the session).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "HeapCount.h"
#include "fixtures/SaveBuilder.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Codes.h"
#include "savefile/EditHistory.h"
#include "savefile/FieldAccess.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace karvel {
namespace {

namespace fx = fixtures;

constexpr int kItems = 430;

// A file of kItems items, its tables after the equipment.
std::vector<uint8_t> ManyItems() {
  constexpr int32_t kWeaponSkillsAt = 110000, kSkillsAt = 130000;
  fx::SaveBuilder b(140000);
  b.Name("Hero");
  fx::PutEquipment(b, fx::kEquipmentAt, kItems);
  b.Int32(static_cast<size_t>(fx::kEquipmentAt + 152 * kItems + 140), fx::kTurns + 1);
  fx::PutWeaponSkills(b, kWeaponSkillsAt);
  fx::PutSkills(b, kSkillsAt, fx::SkillsTable());
  fx::PutSpells(b, kSkillsAt);
  return b.Data();
}

void BM_ItemObjectEdits(benchmark::State& state) {
  const auto edits = static_cast<int>(state.range(0));
  MemoryFileAccess files;
  files.files["/bench.svg"] = ManyItems();
  RecordingDialogs dialogs;
  SaveFile save(files, dialogs);
  if (!save.OpenAndCheck("/bench.svg") || !save.ReadEverything() || save.ItemCount() != kItems) {
    state.SkipWithError("the file of 430 items did not load");
    return;
  }
  const ItemFieldDef& object = *FindItemField("object");
  const CodeTable& objects = ObjectTable();
  double seconds = 0;
  size_t held = 0, kept = 0, dropped = 0, changed = 0;
  for (auto _ : state) {
    const size_t heapBefore = HeapLive();
    auto history = std::make_unique<EditHistory>();
    history->Start(save);
    const size_t heapStarted = HeapLive();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < edits; ++i) {
      const int64_t item = 1 + i % kItems;
      const int32_t code = CodeValueAt(objects, static_cast<size_t>(i * 7 + 1) % objects.size());
      history->Apply(save, FieldRef::Item(item, object), Code{code, &objects}, WritePolicy::Keep,
                     {3, static_cast<int>(item)});
      history->NameLast("Item " + std::to_string(item) + ": object");
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    held = HeapLive() - heapStarted;
    kept = history->StepCount();
    dropped = history->Dropped();
    changed = 0;
    for (size_t s = 0; s < kept; ++s)
      for (const EditHistory::Span& span : history->SpansOf(s))
        changed += span.before.size() + span.after.size();
    history.reset();
    benchmark::DoNotOptimize(heapBefore);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["us_per_edit"] = seconds / runs / edits * 1e6;
  state.counters["steps_kept"] = static_cast<double>(kept);
  state.counters["steps_dropped"] = static_cast<double>(dropped);
  const double steps = static_cast<double>(kept);
  state.counters["changed_per_step"] = kept ? static_cast<double>(changed) / steps : 0;
  state.counters["heap_per_step"] = kept ? static_cast<double>(held) / steps : 0;
  state.counters["heap_held"] = static_cast<double>(held);
}
BENCHMARK(BM_ItemObjectEdits)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace karvel
