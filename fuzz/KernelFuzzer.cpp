// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the three chunk tests of every kernel the processor has on the same
// bytes, and the pass with all three tests at once (resumed after each stop,
// as the scan runs it), and aborts when two kernels disagree. The input is the turn count
// (4 bytes) followed by the chunk; the chunk is copied into a buffer of
// exactly its length, so a test that reads past the bytes read is caught.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "savefile/TableSearch.h"

namespace {

namespace ts = karvel::tablesearch;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "karvel16 kernel fuzz: %s\n", what);
  std::abort();
}

struct Answers {
  int32_t skills;
  ts::RowMatch rows;
  int32_t turns;
  ts::PassFinds fused;
};

ts::PassFinds Fused(const uint8_t* chunk, int32_t n, const uint8_t* turns) {
  ts::PassFinds f;
  unsigned tests = ts::SkillsTest | ts::RowsTest | ts::TurnsTest;
  const int32_t end = n - ts::Reach(tests);
  for (int32_t at = 20; at < end && tests != 0;) {
    at = ts::TestPositions(chunk, at, end, tests, turns, f);
    if (f.skills >= 0) tests &= ~unsigned{ts::SkillsTest};
    if (f.turns >= 0) tests &= ~unsigned{ts::TurnsTest};
    if (f.rows[0] >= 0) tests &= ~unsigned{ts::RowsTest};
  }
  return f;
}

Answers Run(ts::Kernel kernel, const uint8_t* chunk, int32_t n, const uint8_t* turns) {
  Check(ts::UseKernel(kernel), "an available kernel was refused");
  return {ts::FindSkillsSignature(chunk, n), ts::FindProgressionRow(chunk, n),
          ts::FindTurnCountRun(chunk, n, turns), Fused(chunk, n, turns)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  uint8_t turns[4];
  std::memcpy(turns, data, 4);
  const auto n = static_cast<int32_t>(std::min<size_t>(size - 4, ts::ChunkSize));
  const std::vector<uint8_t> chunk(data + 4, data + 4 + n);
  const ts::Kernel saved = ts::ActiveKernel();
  const Answers want = Run(ts::Kernel::Portable, chunk.data(), n, turns);
  for (ts::Kernel k :
       {ts::Kernel::Generic, ts::Kernel::Sse2, ts::Kernel::Avx2, ts::Kernel::Avx512}) {
    if (!ts::KernelAvailable(k)) continue;
    const Answers got = Run(k, chunk.data(), n, turns);
    Check(got.skills == want.skills, "the skills tests disagree");
    Check(got.rows.position == want.rows.position && got.rows.row == want.rows.row,
          "the progression-row tests disagree");
    Check(got.turns == want.turns, "the turn-count tests disagree");
    Check(got.fused.skills == want.fused.skills && got.fused.rows == want.fused.rows &&
              got.fused.turns == want.fused.turns,
          "the fused passes disagree");
  }
  ts::UseKernel(saved);
  return 0;
}
