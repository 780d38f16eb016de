// SPDX-License-Identifier: GPL-3.0-or-later
// The signatures of the variable-offset tables and the tests that find them
// inside one chunk of the chunked search (TableSearchScan.h runs the frame).
//
// Each test gives the same answer as trying every candidate position in
// order with a full compare, but looks at the chunk a vector of bytes at a
// time and only compares in full where a cheap filter lets a position
// through.
#pragma once

#include <array>
#include <cstdint>

namespace karvel::tablesearch {

// The search frame: chunks of at most ChunkSize bytes, one every ChunkStep
// bytes (so neighbouring chunks overlap by 4096 bytes).
inline constexpr int32_t ChunkSize = 65534;
inline constexpr int32_t ChunkStep = 61438;
// Positions left untested at the start (skills) or end (the others) of a chunk.
inline constexpr int32_t Margin = 1280;
inline constexpr int32_t SkillsFirstChunk = 45056;
inline constexpr int32_t WeaponSkillsFirstChunk = 94208;
inline constexpr int32_t EquipmentFirstChunk = 32768;

// Skills: FF 00 A0 01 at p and FF 00 at p - 20; the table starts 818 bytes before p.
inline constexpr int32_t SkillsSignatureAt = 818;
inline constexpr int32_t SkillsSignatureLead = 20;
// Weapon skills: one progression row at p and again at p + 72; the table
// starts 8 bytes before p.
inline constexpr int RowCount = 8;
inline constexpr int32_t RowSize = 24;
inline constexpr int32_t RowRepeat = 72;
inline constexpr int32_t RowAt = 8;
// Equipment: the turn count at p, p + 152 and p + 304; the table starts 140
// bytes before p.
inline constexpr int32_t RecordSize = 152;
inline constexpr int32_t TurnCountCopyAt = 140;

// The eight progression rows, in the order they are tried, as stored in a file.
const std::array<std::array<uint8_t, RowSize>, RowCount>& ProgressionRows();

// The fused pass: the tests that `tests` names, run together over the
// positions begin to end - 1 of b, in the order of the positions. It starts
// from what `finds` holds, fills in each first match and stops right after
// a match that ends a test (the skills signature, a turn-count run, row 0):
// the position after it, or end. Positions of one test that its find ends
// are not looked at again; a row other than 0 is kept only where that row
// was not found before, and the pass goes on. Every byte from b[begin - 20]
// to b[end - 1 + Reach(tests)] must be readable.
enum Test : unsigned { SkillsTest = 1, RowsTest = 2, TurnsTest = 4 };
struct PassFinds {
  int32_t skills = -1;
  std::array<int32_t, RowCount> rows = {-1, -1, -1, -1, -1, -1, -1, -1};
  int32_t turns = -1;
};
// The furthest a test looks past a position: 3, 95 or 307 bytes.
int32_t Reach(unsigned tests);
int32_t TestPositions(const uint8_t* b, int32_t begin, int32_t end, unsigned tests,
                      const uint8_t* turns, PassFinds& finds);

// The tests on one chunk of n bytes, built on the pass. Positions count from
// the chunk start; -1 when no candidate position matches.
//
// Skills: candidates p = 1280 upward while p + 4 <= n; the lowest match.
int32_t FindSkillsSignature(const uint8_t* chunk, int32_t n);
// Weapon skills: rows 0..7 in turn, each over p = 0 upward while
// p < n - 1280; a lower row beats a lower position.
struct RowMatch {
  int32_t position = -1;
  int row = -1;
};
RowMatch FindProgressionRow(const uint8_t* chunk, int32_t n);
// Equipment: p = 0 upward while p < n - 1280; the lowest position where the
// 4 bytes `turns` occur at p, p + 152 and p + 304.
int32_t FindTurnCountRun(const uint8_t* chunk, int32_t n, const uint8_t* turns);

// Which implementation of the pass runs. The fastest one the processor
// has is chosen at start; tests and benchmarks may pick another. Portable
// is the plain loop, the reference of the others; Generic is the vector
// pass on the compiler's 16-byte vectors, the choice on processors without
// an x86 kernel.
enum class Kernel { Portable, Generic, Sse2, Avx2, Avx512 };
bool KernelAvailable(Kernel kernel);
Kernel ActiveKernel();
// Returns false (and changes nothing) when the kernel is not available.
bool UseKernel(Kernel kernel);

}  // namespace karvel::tablesearch
