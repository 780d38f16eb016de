// SPDX-License-Identifier: GPL-3.0-or-later
// Whole loads of synthetic savefiles through MemoryFileAccess, each timed
// beside one memchr pass over the same bytes in the same iteration, with the
// heap the load needed at its peak.
//
// Counters: load_ms and memchr_ms (means per iteration), x_memchr (load time
// over memchr time), peak_heap (most bytes allocated at once during a load).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "HeapCount.h"
#include "fixtures/SaveBuilder.h"
#include "fixtures/TableBuilder.h"
#include "savefile/SaveFile.h"
#include "savefile/TableSearch.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"

namespace karvel {
namespace {

using Bytes = std::vector<uint8_t>;
namespace fx = fixtures;
namespace ts = tablesearch;

constexpr size_t kMiB = 1 << 20;
// No synthetic file holds this byte (it is replaced when a file is made), so
// memchr for it reads every byte.
constexpr uint8_t kAbsent = 0xEE;

void Header(Bytes& f) {
  f[0] = 0x00;
  f[1] = 0x09;
  f[2] = 0x09;
  PutInt32(&f[TurnCountOffset], fx::kTurns);
}

Bytes Random(size_t size) {
  Bytes f(size);
  std::mt19937_64 rng(20240611);
  for (size_t i = 0; i < size; i += 8) {
    uint64_t v = rng();
    for (size_t k = 0; k < 8 && i + k < size; ++k, v >>= 8) f[i + k] = static_cast<uint8_t>(v);
  }
  Header(f);
  return f;
}

Bytes Repeat(size_t size, const Bytes& unit) {
  Bytes f(size);
  for (size_t i = 0; i < size; ++i) f[i] = unit[i % unit.size()];
  Header(f);
  return f;
}

// A skills table near the end: the skills search and the equipment search
// (which stops at the skills table) both cover the whole file.
Bytes WithSkillsAtEnd(Bytes f) {
  const Bytes skills = fx::SkillsTable();
  std::copy(skills.begin(), skills.end(), f.end() - 2000);
  return f;
}

Bytes TablesPresent() {
  Bytes f = Random(kMiB);
  fx::SaveBuilder b(0);
  b.Data() = std::move(f);
  fx::PutEquipment(b, fx::kEquipmentAt, 20);
  fx::PutSkills(b, fx::kSkillsAt, fx::SkillsTable());
  fx::PutSpells(b, fx::kSkillsAt);
  fx::PutWeaponSkills(b, fx::kWeaponSkillsAt);
  b.Int32(fx::kEquipmentAt + 152 * 20 + 140, fx::kTurns + 1);
  return b.Data();
}

Bytes TurnCountRuns() {
  // Runs of 76 turn counts, each followed by one stray byte: the turn count
  // at p and p + 152 nearly everywhere, never at p + 304 as well.
  Bytes unit;
  for (int i = 0; i < 76; ++i) {
    const Bytes t = fx::Int32Bytes(fx::kTurns);
    unit.insert(unit.end(), t.begin(), t.end());
  }
  unit.push_back(0x5C);
  return WithSkillsAtEnd(Repeat(64 * kMiB, unit));
}

Bytes RowPrefixRuns() {
  Bytes row = fx::RowBytes(0);
  row.resize(20);
  return WithSkillsAtEnd(Repeat(64 * kMiB, row));
}

struct FileCase {
  const char* name;
  std::function<Bytes()> make;
};

const std::vector<FileCase>& Cases() {
  static const std::vector<FileCase> cases = {
      {"tables_1MiB", TablesPresent},
      {"none_64MiB_random", [] { return Random(64 * kMiB); }},
      {"none_64MiB_zeros", [] { return Repeat(64 * kMiB, {0x00}); }},
      {"adversarial_64MiB_FF00",
       [] {
         return WithSkillsAtEnd(Repeat(64 * kMiB, {0xFF, 0x00}));
       }},
      {"adversarial_64MiB_row_prefix", RowPrefixRuns},
      {"adversarial_64MiB_turn_count", TurnCountRuns},
  };
  return cases;
}

// One MemoryFileAccess per case, filled on first use and kept.
MemoryFileAccess& FilesOf(size_t index) {
  static std::vector<std::unique_ptr<MemoryFileAccess>> files(Cases().size());
  if (!files[index]) {
    files[index] = std::make_unique<MemoryFileAccess>();
    Bytes bytes = Cases()[index].make();
    // Keep the memchr pass a whole pass (the tables may hold the byte).
    std::replace(bytes.begin(), bytes.end(), kAbsent, static_cast<uint8_t>(kAbsent + 1));
    files[index]->files["/bench.svg"] = std::move(bytes);
  }
  return *files[index];
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void BM_Load(benchmark::State& state) {
  const auto index = static_cast<size_t>(state.range(0));
  const auto kernel = static_cast<ts::Kernel>(state.range(1));
  const ts::Kernel saved = ts::ActiveKernel();
  if (!ts::UseKernel(kernel)) {
    state.SkipWithError("kernel not available");
    return;
  }
  MemoryFileAccess& files = FilesOf(index);
  const Bytes& data = files.files["/bench.svg"];
  double memchrTotal = 0, loadTotal = 0;
  size_t peak = 0;
  bool tablesAsExpected = true;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(std::memchr(data.data(), kAbsent, data.size()));
    auto t1 = std::chrono::steady_clock::now();
    {
      const size_t before = HeapLive();
      ResetHeapPeak();
      RecordingDialogs dialogs;
      SaveFile save(files, dialogs);
      if (save.OpenAndCheck("/bench.svg")) {
        save.ReadEverything();
        tablesAsExpected &= (index == 0) == save.TableOf(TableId::Equipment).Loaded;
        save.CloseFile();
      }
      peak = std::max(peak, HeapPeak() - before);
    }
    auto t2 = std::chrono::steady_clock::now();
    memchrTotal += Seconds(t1 - t0);
    loadTotal += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t2 - t1));
  }
  if (!tablesAsExpected) state.SkipWithError("the tables were not found as built");
  const double n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = 1e3 * loadTotal / n;
  state.counters["memchr_ms"] = 1e3 * memchrTotal / n;
  state.counters["x_memchr"] = loadTotal / memchrTotal;
  state.counters["peak_heap"] = static_cast<double>(peak);
  state.SetBytesProcessed(static_cast<int64_t>(data.size()) * state.iterations());
  state.SetLabel(std::string(Cases()[index].name));
  ts::UseKernel(saved);
}

// The chunk reads alone that the skills and weapon-skills searches make on a
// file without tables, with no test at all: the floor under such a load.
void BM_ChunkReads(benchmark::State& state) {
  MemoryFileAccess& files = FilesOf(static_cast<size_t>(state.range(0)));
  const Bytes& data = files.files["/bench.svg"];
  const std::unique_ptr<uint8_t[]> buffer(new uint8_t[ts::ChunkSize]);
  const int32_t h = files.Open("/bench.svg", OpenMode::ReadOnly);
  double memchrTotal = 0, readTotal = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(std::memchr(data.data(), kAbsent, data.size()));
    auto t1 = std::chrono::steady_clock::now();
    for (int64_t first : {ts::SkillsFirstChunk, ts::WeaponSkillsFirstChunk}) {
      for (int64_t at = first;; at += ts::ChunkStep) {
        if (files.Seek(h, at) != at || files.Read(h, buffer.get(), ts::ChunkSize) <= 0) break;
      }
    }
    benchmark::DoNotOptimize(buffer.get());
    auto t2 = std::chrono::steady_clock::now();
    memchrTotal += Seconds(t1 - t0);
    readTotal += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t2 - t1));
  }
  files.Close(h);
  const double n = static_cast<double>(state.iterations());
  state.counters["reads_ms"] = 1e3 * readTotal / n;
  state.counters["memchr_ms"] = 1e3 * memchrTotal / n;
  state.counters["x_memchr"] = readTotal / memchrTotal;
}

void Register() {
  benchmark::RegisterBenchmark("ChunkReads/none_64MiB_random", BM_ChunkReads)
      ->Arg(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  const struct {
    ts::Kernel kernel;
    const char* name;
  } kernels[] = {{ts::Kernel::Avx512, "avx512"},
                 {ts::Kernel::Avx2, "avx2"},
                 {ts::Kernel::Sse2, "sse2"},
                 {ts::Kernel::Generic, "generic"},
                 {ts::Kernel::Portable, "portable"}};
  for (const auto& k : kernels) {
    if (!ts::KernelAvailable(k.kernel)) continue;
    for (size_t i = 0; i < Cases().size(); ++i) {
      const std::string name = std::string("Load/") + Cases()[i].name + "/" + k.name;
      benchmark::RegisterBenchmark(name.c_str(), BM_Load)
          ->Args({static_cast<int64_t>(i), static_cast<int64_t>(k.kernel)})
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace
}  // namespace karvel

int main(int argc, char** argv) {
  karvel::Register();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
