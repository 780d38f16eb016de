// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/TableSearchScan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>

namespace karvel::tablesearch {
namespace {

constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
// Offsets are signed 32-bit: a chunk is read only while every position in it
// still has one.
constexpr int64_t kNoChunkFrom =
    static_cast<int64_t>(std::numeric_limits<int32_t>::max()) - ChunkSize + 1;
// Every position tested needs this many bytes after it: the most any test
// looks ahead, and all that the rows and turn-count tests leave untested at
// the end of a chunk.
constexpr int32_t kAhead = Margin + 1;
// The skills test looks this far back.
constexpr int32_t kBehind = SkillsSignatureLead;
constexpr int32_t kLine = 64;

int32_t gWindow = 1 << 18;

// The chunk frame of one search. A chunk from c of n bytes tests the
// positions c + lo to c + n - hi; the first chunk that tests a position is
// the one its answer names.
struct Frame {
  int64_t first;
  int32_t lo, hi;
  // The first chunk that tests position x (the frames overlap by more than
  // lo + hi, so the chunks before it end before x).
  int64_t ChunkOf(int64_t x) const {
    const int64_t past = x - (first + ChunkSize - hi);
    return first + (past <= 0 ? 0 : (past + ChunkStep - 1) / ChunkStep) * ChunkStep;
  }
  int64_t Top(int64_t chunk) const { return chunk + ChunkSize - hi; }
  // One past the last position that the chunks starting before `before`
  // test, when the file is long enough; the first position when none does.
  int64_t End(int64_t before) const {
    if (before <= first) return first + lo;
    return Top(first + (before - 1 - first) / ChunkStep * ChunkStep) + 1;
  }
};

constexpr Frame kSkillsFrame{SkillsFirstChunk, Margin, 4};
constexpr Frame kRowsFrame{WeaponSkillsFirstChunk, 0, Margin + 1};
constexpr Frame kTurnsFrame{EquipmentFirstChunk, 0, Margin + 1};

// One search as the scan runs it: the positions from `from` to `end` - 1,
// what it found (file offsets), and whether it still tests positions.
struct Runner {
  Frame frame;
  Test test;
  int64_t end = 0;
  bool open = false;
  int64_t skills = -1, turns = -1;
  std::array<int64_t, RowCount> rows = {-1, -1, -1, -1, -1, -1, -1, -1};

  int64_t from() const { return frame.first + frame.lo; }
  // The first row position found, or -1.
  int64_t FirstRow() const {
    int64_t first = -1;
    for (int64_t at : rows)
      if (at >= 0 && (first < 0 || at < first)) first = at;
    return first;
  }
  // The position of the answer, or -1.
  int64_t Answer() const {
    if (test == SkillsTest) return skills;
    if (test == TurnsTest) return turns;
    return FirstRow();
  }
};

}  // namespace

int32_t ScanWindow() {
  return gWindow;
}

void SetScanWindow(int32_t bytes) {
  gWindow = std::max(bytes, ScanWindowMin);
}

ScanAnswers Scan(const ReadFn& read, const ScanRequest& request) {
  ScanAnswers answers;
  std::array<Runner, 3> searches = {{
      {kSkillsFrame, SkillsTest},
      {kRowsFrame, RowsTest},
      {kTurnsFrame, TurnsTest},
  }};
  Runner& skills = searches[0];
  Runner& rows = searches[1];
  Runner& turns = searches[2];
  const unsigned asked[] = {SkillsSearch, RowsSearch, TurnsSearch};
  int64_t wb = kNever;  // the window holds the file's bytes [wb, we)
  for (size_t i = 0; i < searches.size(); ++i) {
    Runner& s = searches[i];
    const int64_t before = s.test == TurnsTest && !request.turnsBeforeSkills
                               ? std::min(request.turnsChunksBefore, kNoChunkFrom)
                               : kNoChunkFrom;
    s.end = s.frame.End(before);
    s.open = (request.searches & asked[i]) != 0 && s.end > s.from();
    if (s.open) wb = std::min(wb, s.frame.first);
  }
  if (wb == kNever) return answers;
  const bool turnsWait = request.turnsBeforeSkills && skills.open && turns.open;

  const int32_t cap = std::max(gWindow, ScanWindowMin);
  // Reads land on whole cache lines of the window: a multiple of 64 bytes
  // each, after a multiple of 64 kept.
  const std::unique_ptr<uint8_t[]> storage(new uint8_t[static_cast<size_t>(cap) + kLine]);
  uint8_t* const window =
      storage.get() + (-reinterpret_cast<uintptr_t>(storage.get()) & (kLine - 1));
  int64_t we = wb;
  int64_t at = kNever;  // the next position to test, the same for every search
  for (const Runner& s : searches)
    if (s.open) at = std::min(at, s.from());
  bool atEnd = false, failed = false;

  // Tests positions [at, limit) for the open searches `which` may run, each
  // only on its own positions, and closes the searches that are answered.
  const auto pass = [&](int64_t limit, unsigned which) {
    while (at < limit) {
      unsigned tests = 0;
      int64_t stop = limit;
      for (Runner& s : searches) {
        if (!s.open || (which & s.test) == 0) continue;
        if (at >= s.end) {
          s.open = false;
          continue;
        }
        if (at < s.from()) {
          stop = std::min(stop, s.from());
          continue;
        }
        tests |= s.test;
        stop = std::min(stop, s.end);
        // The rows of one chunk compete: the first row found fixes the
        // chunk, whose last position ends the search.
        if (s.test == RowsTest && s.FirstRow() >= 0)
          stop = std::min(stop, s.frame.Top(s.frame.ChunkOf(s.FirstRow())) + 1);
      }
      if (tests == 0) {
        at = stop;
        continue;
      }
      PassFinds f;
      for (size_t r = 0; r < rows.rows.size(); ++r)
        if (rows.rows[r] >= 0) f.rows[r] = 0;
      const auto begin = static_cast<int32_t>(at - wb);
      const int32_t next =
          TestPositions(window, begin, static_cast<int32_t>(stop - wb), tests, request.turns, f);
      at = wb + next;
      if (f.skills >= 0) {
        skills.skills = wb + f.skills;
        skills.open = false;
        if (turnsWait) {
          // Only chunks that start before the skills table can give the
          // equipment table.
          const int64_t table = skills.skills - SkillsSignatureAt;
          turns.end = std::min(turns.end, kTurnsFrame.End(table));
        }
      }
      if (f.turns >= 0) {
        turns.turns = wb + f.turns;
        turns.open = false;
      }
      for (size_t r = 0; r < rows.rows.size(); ++r)
        if (rows.rows[r] < 0 && f.rows[r] >= 0) rows.rows[r] = wb + f.rows[r];
      if (rows.rows[0] >= 0) rows.open = false;
      if (rows.open && rows.FirstRow() >= 0 &&
          at > rows.frame.Top(rows.frame.ChunkOf(rows.FirstRow())))
        rows.open = false;
    }
  };

  for (;;) {
    // One read at a time, so that searches that end early end the reading.
    const auto want =
        static_cast<int32_t>(std::min<int64_t>(ChunkSize, cap - (we - wb)) & -int64_t{kLine});
    const int32_t got = read(we, window + (we - wb), want);
    if (got < 0) {
      failed = true;
    } else if (got == 0) {
      atEnd = true;
    } else {
      we += got;
    }
    pass(we - kAhead + 1, SkillsTest | RowsTest | TurnsTest);
    if (atEnd) {
      // The last chunk of the skills search tests up to the last 4 bytes.
      pass(we - 3, SkillsTest);
    } else if (failed && skills.open && we >= kSkillsFrame.first + ChunkSize) {
      // The skills search tests what its chunks read whole hold.
      const int64_t whole =
          kSkillsFrame.first + (we - ChunkSize - kSkillsFrame.first) / ChunkStep * ChunkStep;
      pass(std::min(kSkillsFrame.Top(whole) + 1, we - 3), SkillsTest);
    }
    bool waiting = false;
    for (const Runner& s : searches) {
      // An answer stands once its chunk has been read whole.
      const int64_t answer = s.Answer();
      waiting |= s.open || (answer >= 0 && s.frame.ChunkOf(answer) + ChunkSize > we);
    }
    if (!waiting || atEnd || failed) break;

    // Keep what the next positions need; when the window has no room for
    // a whole read, move it to the front.
    const int64_t held = std::min(we - wb, (we - (at - kBehind) + kLine - 1) & -int64_t{kLine});
    const int64_t keep = we - std::max<int64_t>(held, 0);
    if (cap - (we - wb) < ChunkSize) {
      std::memmove(window, window + (keep - wb), static_cast<size_t>(we - keep));
      wb = keep;
    }
  }

  for (Runner& s : searches) {
    const int64_t answer = s.Answer();
    if (answer < 0) continue;
    const int64_t chunk = s.frame.ChunkOf(answer);
    // A chunk that could not be read whole gives no answer.
    if (!atEnd && chunk + ChunkSize > we) continue;
    const Found found{chunk, static_cast<int32_t>(answer - chunk)};
    if (s.test == SkillsTest) answers.skills = found;
    if (s.test == TurnsTest) answers.turns = found;
    if (s.test == RowsTest) {
      const int64_t top = s.frame.Top(chunk);
      for (int r = 0; r < RowCount; ++r) {
        const int64_t p = s.rows[static_cast<size_t>(r)];
        if (p >= 0 && p <= top) {
          answers.rows = {chunk, static_cast<int32_t>(p - chunk)};
          answers.row = r;
          break;
        }
      }
    }
  }
  return answers;
}

}  // namespace karvel::tablesearch
