// SPDX-License-Identifier: GPL-3.0-or-later
// The chunked table searches run together over one read of the file.
//
// Each search keeps its own chunk frame (first chunk, a chunk every
// ChunkStep bytes, ChunkSize bytes each, its own untested margins) and gives
// the answer it would give reading its chunks one by one. The file is read
// once, front to back, into one window of fixed size, and every position is
// tested once, by one fused pass for all the searches, as soon as the window
// holds the bytes after it that any test needs. The chunks only decide the
// answer: a chunk tests the positions that its predecessor did not (so a
// position belongs to the first chunk that tests it), a match ends a search
// once its chunk has been read whole, and the progression rows found in one
// chunk compete by row number.
#pragma once

#include <cstdint>
#include <functional>

#include "savefile/TableSearch.h"

namespace karvel::tablesearch {

// Reads up to n bytes at a file offset: the count, 0 at the end of the
// file, or -1 when the seek missed or the read failed.
using ReadFn = std::function<int32_t(int64_t offset, uint8_t* to, int32_t n)>;

// Which searches a scan runs.
enum Search : unsigned { SkillsSearch = 1, RowsSearch = 2, TurnsSearch = 4 };

struct ScanRequest {
  unsigned searches = 0;
  const uint8_t* turns = nullptr;  // the turn count as stored, for TurnsSearch
  // TurnsSearch reads only chunks that start before this offset.
  int64_t turnsChunksBefore = 0;
  // Instead, TurnsSearch reads only chunks that start before the skills
  // table that SkillsSearch finds in the same scan (all of them when it
  // finds none; the answer then counts for nothing).
  bool turnsBeforeSkills = false;
};

// A match: the start of the chunk it was found in and its position in that
// chunk (chunk -1: none).
struct Found {
  int64_t chunk = -1;
  int32_t position = -1;
  bool found() const { return chunk >= 0; }
};

struct ScanAnswers {
  Found skills;  // FindSkillsSignature
  Found rows;    // FindProgressionRow, with the row that matched
  int row = -1;
  Found turns;  // FindTurnCountRun
};

// Runs the requested searches. A chunk that yields no bytes ends a search
// without a match, as a failed read does: the searches that still need
// bytes from a read that failed end there.
ScanAnswers Scan(const ReadFn& read, const ScanRequest& request);

// Bytes the scan holds at once; at least ScanWindowMin. Tests and
// benchmarks may change it.
inline constexpr int32_t ScanWindowMin = ChunkSize;
int32_t ScanWindow();
void SetScanWindow(int32_t bytes);

}  // namespace karvel::tablesearch
