#include "savefile/TableSearchScan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>

namespace karvel::tablesearch {
namespace {

// Offsets are signed 32-bit: a chunk is read only while every position in it
// still has one.
constexpr int64_t kNoChunkFrom =
    static_cast<int64_t>(std::numeric_limits<int32_t>::max()) - ChunkSize + 1;

int32_t gWindow = 1 << 18;

// One search: its chunk frame, where it stands, and its test. A chunk of n
// bytes tests the positions lo to n - hi.
struct Runner {
  Search search;
  int64_t first;
  int32_t lo, hi;
  int64_t end = 0;    // chunks start before this
  int64_t chunk = 0;  // the next chunk to test
  int64_t from = 0;   // the first file position not tested yet
  bool active = false;
};

// Tests the `count` file positions from `at` (a pointer to the first of
// them in the window) for one search; the index of the match among them,
// or -1. Every byte a test looks at lies in the chunk that holds them.
int32_t Test(const Runner& r, const uint8_t* at, int32_t count, const ScanRequest& request,
             int& row) {
  switch (r.search) {
    case SkillsSearch: {
      // FindSkillsSignature tests from Margin on and looks 20 bytes back.
      const int32_t q = FindSkillsSignature(at - Margin, count + Margin + 3);
      return q < 0 ? -1 : q - Margin;
    }
    case RowsSearch: {
      const RowMatch m = FindProgressionRow(at, count + Margin);
      row = m.row;
      return m.position;
    }
    case TurnsSearch:
      return FindTurnCountRun(at, count + Margin, request.turns);
  }
  return -1;
}

}  // namespace

int32_t ScanWindow() {
  return gWindow;
}

void SetScanWindow(int32_t bytes) {
  gWindow = std::max(bytes, ScanWindowMin);
}

ScanAnswers Scan(const ReadFn& read, const ScanRequest& request) {
  ScanAnswers answers;
  std::array<Runner, 3> runners = {{
      {SkillsSearch, SkillsFirstChunk, Margin, 4},
      {RowsSearch, WeaponSkillsFirstChunk, 0, Margin + 1},
      {TurnsSearch, EquipmentFirstChunk, 0, Margin + 1},
  }};
  int64_t wb = std::numeric_limits<int64_t>::max();  // the window holds [wb, we)
  for (Runner& r : runners) {
    r.end =
        r.search == TurnsSearch ? std::min(request.turnsChunksBefore, kNoChunkFrom) : kNoChunkFrom;
    r.chunk = r.first;
    r.from = r.first + r.lo;
    r.active = (request.searches & r.search) != 0 && r.chunk < r.end;
    if (r.active) wb = std::min(wb, r.chunk);
  }
  if (wb == std::numeric_limits<int64_t>::max()) return answers;

  const int32_t cap = std::max(gWindow, ScanWindowMin);
  const std::unique_ptr<uint8_t[]> window(new uint8_t[static_cast<size_t>(cap)]);
  int64_t we = wb;
  bool atEnd = false, failed = false;
  for (;;) {
    // One read at a time, so that searches that end early end the reading.
    if (!atEnd && !failed) {
      const auto want = static_cast<int32_t>(std::min<int64_t>(ChunkSize, cap - (we - wb)));
      const int32_t got = read(we, window.get() + (we - wb), want);
      if (got < 0) {
        failed = true;
      } else if (got == 0) {
        atEnd = true;
      } else {
        we += got;
      }
    }

    int64_t keep = std::numeric_limits<int64_t>::max();
    for (Runner& r : runners) {
      while (r.active) {
        if (r.chunk >= r.end) {
          r.active = false;
          break;
        }
        // The chunk's bytes, as a read of it would give them; a chunk that
        // would give none ends the search.
        const int64_t held = we - r.chunk;
        int32_t n = ChunkSize;
        if (held < ChunkSize) {
          if (!atEnd && !failed) break;  // a later read completes it
          if (failed || held <= 0) {
            r.active = false;
            break;
          }
          n = static_cast<int32_t>(held);
        }
        const int64_t top = r.chunk + n - r.hi;  // the last position it tests
        if (r.from <= top) {
          int row = -1;
          const int32_t hit = Test(r, window.get() + (r.from - wb),
                                   static_cast<int32_t>(top - r.from + 1), request, row);
          if (hit >= 0) {
            const Found f{r.chunk, static_cast<int32_t>(r.from + hit - r.chunk)};
            if (r.search == SkillsSearch) answers.skills = f;
            if (r.search == RowsSearch) answers.rows = f, answers.row = row;
            if (r.search == TurnsSearch) answers.turns = f;
            r.active = false;
            break;
          }
          r.from = top + 1;
        }
        r.chunk += ChunkStep;
        r.from = std::max(r.from, r.chunk + r.lo);
      }
      if (r.active) keep = std::min(keep, r.chunk);
    }
    if (keep == std::numeric_limits<int64_t>::max()) break;

    // When the window is full, keep from the first chunk still to come.
    if (keep >= we) {
      wb = we = keep;
    } else if (we - wb == cap) {
      std::memmove(window.get(), window.get() + (keep - wb), static_cast<size_t>(we - keep));
      wb = keep;
    }
  }
  return answers;
}

}  // namespace karvel::tablesearch
