// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/TableSearch.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
#include <immintrin.h>
// Set only where SSE2 is part of the build's baseline, so KernelAvailable can answer true for Sse2
// without asking the processor. Elsewhere it stays undefined, which #if reads as 0.
#define KARVEL_X86 1
#endif

namespace karvel::tablesearch {
namespace {

// ---- the signatures ----

constexpr std::array<std::array<int32_t, 6>, RowCount> kRowValues = {{
    {0, 15, 25, 40, 65, 105},
    {0, 14, 23, 36, 59, 95},
    {0, 12, 20, 32, 52, 84},
    {0, 30, 50, 80, 130, 210},
    {0, 22, 37, 60, 97, 157},
    {0, 28, 46, 72, 118, 190},
    {0, 21, 34, 54, 88, 142},
    {0, 24, 40, 64, 104, 168},
}};

// Writes each value low byte first by shifting, so the patterns match the file's bytes whatever
// the byte order of the host. For example, 210 in row 3 becomes D2 00 00 00.
constexpr std::array<std::array<uint8_t, RowSize>, RowCount> MakeRows() {
  std::array<std::array<uint8_t, RowSize>, RowCount> rows{};
  for (int r = 0; r < RowCount; ++r) {
    for (int i = 0; i < 6; ++i) {
      const auto v = static_cast<uint32_t>(kRowValues[r][i]);
      for (int k = 0; k < 4; ++k) rows[r][4 * i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
  }
  return rows;
}
constexpr auto kRows = MakeRows();

// Every row starts with the value 0 followed by a second value below 256,
// different in each row: its byte tells which row a position can be.
constexpr std::array<int8_t, 256> MakeRowOf() {
  std::array<int8_t, 256> rowOf{};
  for (auto& r : rowOf) r = -1;
  // Byte 4 of a row is the low byte of its second value: entry 15 gets row 0, entry 30 gets row 3.
  // Bytes that name no row keep -1.
  for (int r = 0; r < RowCount; ++r) rowOf[kRows[r][4]] = static_cast<int8_t>(r);
  return rowOf;
}
constexpr auto kRowOf = MakeRowOf();

constexpr uint8_t kRowSecondLow = 12;   // the smallest second value (row 2)
constexpr uint8_t kRowSecondHigh = 30;  // the largest (row 3)

// Proves at compile time what the row filter takes for granted, so an edit of kRowValues that
// breaks it fails the build.
constexpr bool CheckRows() {
  for (int r = 0; r < RowCount; ++r) {
    for (int i = 0; i < 4; ++i) {
      if (kRows[r][i] != 0) return false;
    }
    for (int i = 5; i < 8; ++i) {
      if (kRows[r][i] != 0) return false;
    }
    if (kRows[r][4] < kRowSecondLow || kRows[r][4] > kRowSecondHigh) return false;
    // If two rows shared a second value, the later one would have overwritten the earlier in
    // kRowOf, and the earlier row would fail here.
    if (kRowOf[kRows[r][4]] != r) return false;
  }
  return true;
}
static_assert(CheckRows(), "the row filter relies on the shape of the progression rows");

// ---- full compares at one position ----

inline bool IsSkillsSignature(const uint8_t* b, int32_t p) {
  // The last two compares look back by SkillsSignatureLead, so p must lie at least that far into
  // the buffer, and p + 3 must still be inside it.
  return b[p] == 0xFF && b[p + 1] == 0x00 && b[p + 2] == 0xA0 && b[p + 3] == 0x01 &&
         b[p - SkillsSignatureLead] == 0xFF && b[p - SkillsSignatureLead + 1] == 0x00;
}

// Tries position p for the one row its second value names, unless that row
// was found before (the first position of each row is kept). Returns true
// when it finds row 0: no later position can change the answer.
inline bool TryRow(const uint8_t* b, int32_t p, PassFinds& f) {
  const int row = kRowOf[b[p + 4]];
  if (row < 0 || f.rows[static_cast<size_t>(row)] >= 0) return false;
  const uint8_t* pattern = kRows[static_cast<size_t>(row)].data();
  // One copy of the row is not enough: the same bytes must occur again RowRepeat further on.
  if (std::memcmp(b + p, pattern, RowSize) != 0 ||
      std::memcmp(b + p + RowRepeat, pattern, RowSize) != 0)
    return false;
  f.rows[static_cast<size_t>(row)] = p;
  return row == 0;
}

// The four bytes must stand at the same place in three consecutive records, so the last byte read
// is p + 2 * RecordSize + 3, the distance Reach reports.
inline bool IsTurnCountRun(const uint8_t* b, int32_t p, const uint8_t* turns) {
  return std::memcmp(b + p, turns, 4) == 0 && std::memcmp(b + p + RecordSize, turns, 4) == 0 &&
         std::memcmp(b + p + 2 * RecordSize, turns, 4) == 0;
}

// ---- the plain pass: one position after the other ----

// Also the tail of the vector passes, inlined into each so that it runs as
// their own code (a call from AVX2 code into code built without it would
// leave the upper halves of the registers dirty and slow down SSE code that
// runs later). Each test first looks at one byte.
__attribute__((always_inline)) inline int32_t PlainPass(const uint8_t* b, int32_t p, int32_t end,
                                                        unsigned tests, const uint8_t* turns,
                                                        PassFinds& f) {
  const bool skills = (tests & SkillsTest) != 0;
  const bool rows = (tests & RowsTest) != 0;
  const bool turnsToo = (tests & TurnsTest) != 0;
  for (; p < end; ++p) {
    if (skills && b[p + 3] == 0x01 && IsSkillsSignature(b, p)) {
      f.skills = p;
      // The answer is the first position not yet tested, so a caller can go on from there after a
      // find.
      return p + 1;
    }
    // Both copies of a row carry the same second value, so unequal bytes rule the position out
    // before any table lookup. Finding a row other than row 0 is recorded and the loop goes on.
    if (rows && b[p + 4] == b[p + RowRepeat + 4] && TryRow(b, p, f)) return p + 1;
    if (turnsToo && b[p] == turns[0] && IsTurnCountRun(b, p, turns)) {
      f.turns = p;
      return p + 1;
    }
  }
  // When p starts beyond end, as it can for a tail with nothing left, p itself is returned, so the
  // position never moves backwards.
  return std::max(p, end);
}

namespace portable {

int32_t TestPositions(const uint8_t* b, int32_t begin, int32_t end, unsigned tests,
                      const uint8_t* turns, PassFinds& f) {
  return PlainPass(b, begin, end, tests, turns, f);
}

}  // namespace portable

#if defined(__GNUC__)
#define KARVEL_GENERIC 1

// ---- 16 lanes on the compiler's generic vectors (NEON on ARM, SSE2 on x86) ----

using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words2 = uint64_t __attribute__((vector_size(16)));

// Offers the same names as V128, V256 and V512, so that one kernel text can be compiled for each
// of them through the alias V.
struct VGeneric {
  static constexpr int32_t W = 16;
  // Mask needs two multiplications here, while Any gets by with a single OR of the halves.
  static constexpr bool kMaskCostly = true;
  using Lanes = VGeneric;
  Bytes16 v;
  static VGeneric Load(const uint8_t* p) {
    VGeneric r;
    // Copying through memcpy allows p to have any alignment.
    std::memcpy(&r.v, p, sizeof r.v);
    return r;
  }
  static VGeneric Splat(uint8_t c) {
    VGeneric r{};
    r.v += c;
    return r;
  }
  // Each lane is 0x00 or 0xFF. Masking byte k of a half with bit k and
  // multiplying by 0x0101...01 adds the eight bytes up into the top byte;
  // the bits do not overlap, so nothing carries.
  static uint32_t Mask(VGeneric a) {
    const auto h = (Words2)a.v;
    // The bit order is swapped on big-endian hosts so that the first byte in memory yields bit 0
    // on both. If lanes 0 and 3 of a half are set, the sum is 0x01 + 0x08 = 0x09.
    constexpr uint64_t kBit =
        std::endian::native == std::endian::little ? 0x8040201008040201 : 0x0102040810204080;
    constexpr uint64_t kSum = 0x0101010101010101;
    return static_cast<uint32_t>((((h[0] & kBit) * kSum) >> 56) |
                                 ((((h[1] & kBit) * kSum) >> 56) << 8));
  }
  static bool Any(VGeneric a) {
    const auto h = (Words2)a.v;
    return (h[0] | h[1]) != 0;
  }
};
inline VGeneric Eq(VGeneric a, VGeneric b) {
  return {(Bytes16)(a.v == b.v)};
}
inline VGeneric And(VGeneric a, VGeneric b) {
  return {a.v & b.v};
}
inline VGeneric Or(VGeneric a, VGeneric b) {
  return {a.v | b.v};
}
inline VGeneric InRange(VGeneric x, VGeneric lo, VGeneric span) {
  // The subtraction wraps, so one compare checks both bounds. With lo 12 and span 18, 30 gives 18
  // and passes, 31 gives 19 and fails, and 5 wraps to 249 and fails.
  return {(Bytes16)((x.v - lo.v) <= span.v)};
}

namespace generic {
using V = VGeneric;
}
// Each inclusion builds a separate TestPositions in the namespace named here, and PassOf chooses
// among them. The macros are undefined afterwards so that the next block can set its own.
#define KARVEL_KERNEL_NS generic
#define KARVEL_KERNEL_FN
#define KARVEL_KERNEL_LAMBDA
#include "savefile/TableSearchKernel.inc"
#undef KARVEL_KERNEL_NS
#undef KARVEL_KERNEL_FN
#undef KARVEL_KERNEL_LAMBDA

#endif  // __GNUC__

#if KARVEL_X86

// ---- 16 lanes (SSE2, every x86-64 processor) ----

struct V128 {
  static constexpr int32_t W = 16;
  static constexpr bool kMaskCostly = false;
  using Lanes = V128;
  __m128i v;
  static V128 Load(const uint8_t* p) {
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))};
  }
  static V128 Splat(uint8_t c) { return {_mm_set1_epi8(static_cast<char>(c))}; }
  static uint32_t Mask(V128 a) { return static_cast<uint32_t>(_mm_movemask_epi8(a.v)); }
  static bool Any(V128 a) { return _mm_movemask_epi8(a.v) != 0; }
};
inline V128 Eq(V128 a, V128 b) {
  return {_mm_cmpeq_epi8(a.v, b.v)};
}
inline V128 And(V128 a, V128 b) {
  return {_mm_and_si128(a.v, b.v)};
}
inline V128 Or(V128 a, V128 b) {
  return {_mm_or_si128(a.v, b.v)};
}
// lo <= x <= lo + span (unsigned): x - lo, wrapping, is at most span.
inline V128 InRange(V128 x, V128 lo, V128 span) {
  const __m128i t = _mm_sub_epi8(x.v, lo.v);
  // SSE2 has no unsigned byte compare for "at most", so the minimum of t and span is compared with
  // t: they are equal exactly when t <= span.
  return {_mm_cmpeq_epi8(_mm_min_epu8(t, span.v), t)};
}

namespace sse2 {
using V = V128;
}
#define KARVEL_KERNEL_NS sse2
#define KARVEL_KERNEL_FN
#define KARVEL_KERNEL_LAMBDA
#include "savefile/TableSearchKernel.inc"
#undef KARVEL_KERNEL_NS
#undef KARVEL_KERNEL_FN
#undef KARVEL_KERNEL_LAMBDA

// ---- 32 lanes (AVX2), used only when the processor has it ----

#define KARVEL_AVX2 __attribute__((target("avx2"), always_inline)) inline

struct V256 {
  static constexpr int32_t W = 32;
  static constexpr bool kMaskCostly = false;
  using Lanes = V256;
  __m256i v;
  // The target attribute sits on each function because the file as a whole is built without AVX2,
  // and these intrinsics can only be inlined into code that has it enabled.
  KARVEL_AVX2 static V256 Load(const uint8_t* p) {
    return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))};
  }
  KARVEL_AVX2 static V256 Splat(uint8_t c) { return {_mm256_set1_epi8(static_cast<char>(c))}; }
  KARVEL_AVX2 static uint32_t Mask(V256 a) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(a.v));
  }
  // testz answers 1 when the AND of its operands is all zero, hence the negation.
  KARVEL_AVX2 static bool Any(V256 a) { return !_mm256_testz_si256(a.v, a.v); }
};
KARVEL_AVX2 V256 Eq(V256 a, V256 b) {
  return {_mm256_cmpeq_epi8(a.v, b.v)};
}
KARVEL_AVX2 V256 And(V256 a, V256 b) {
  return {_mm256_and_si256(a.v, b.v)};
}
KARVEL_AVX2 V256 Or(V256 a, V256 b) {
  return {_mm256_or_si256(a.v, b.v)};
}
KARVEL_AVX2 V256 InRange(V256 x, V256 lo, V256 span) {
  const __m256i t = _mm256_sub_epi8(x.v, lo.v);
  return {_mm256_cmpeq_epi8(_mm256_min_epu8(t, span.v), t)};
}

namespace avx2 {
using V = V256;
}
#define KARVEL_KERNEL_NS avx2
#define KARVEL_KERNEL_FN __attribute__((target("avx2")))
// A lambda does not take over the target of the function around it, so it needs the attribute
// itself.
#define KARVEL_KERNEL_LAMBDA __attribute__((target("avx2"), always_inline))
#include "savefile/TableSearchKernel.inc"
#undef KARVEL_KERNEL_NS
#undef KARVEL_KERNEL_FN
#undef KARVEL_KERNEL_LAMBDA

// ---- 64 lanes (AVX-512BW), lane flags in mask registers ----

#define KARVEL_AVX512 __attribute__((target("avx512bw"), always_inline)) inline

// AVX-512 byte compares give one bit per lane instead of a vector of 0x00 and 0xFF, so Lanes is a
// type of its own here and And and Or work on plain masks.
struct M64 {
  __mmask64 m;
};
struct V512 {
  static constexpr int32_t W = 64;
  static constexpr bool kMaskCostly = false;
  using Lanes = M64;
  __m512i v;
  KARVEL_AVX512 static V512 Load(const uint8_t* p) { return {_mm512_loadu_si512(p)}; }
  KARVEL_AVX512 static V512 Splat(uint8_t c) { return {_mm512_set1_epi8(static_cast<char>(c))}; }
  // Sixty-four lanes need a 64-bit result; the narrower types return 32 bits.
  KARVEL_AVX512 static uint64_t Mask(M64 a) { return a.m; }
  KARVEL_AVX512 static bool Any(M64 a) { return a.m != 0; }
};
KARVEL_AVX512 M64 Eq(V512 a, V512 b) {
  return {_mm512_cmpeq_epi8_mask(a.v, b.v)};
}
KARVEL_AVX512 M64 And(M64 a, M64 b) {
  return {static_cast<__mmask64>(a.m & b.m)};
}
KARVEL_AVX512 M64 Or(M64 a, M64 b) {
  return {static_cast<__mmask64>(a.m | b.m)};
}
KARVEL_AVX512 M64 InRange(V512 x, V512 lo, V512 span) {
  // An unsigned "at most" compare exists at this width, so the minimum step of the narrower
  // versions is not needed.
  return {_mm512_cmple_epu8_mask(_mm512_sub_epi8(x.v, lo.v), span.v)};
}

namespace avx512 {
using V = V512;
}
#define KARVEL_KERNEL_NS avx512
#define KARVEL_KERNEL_FN __attribute__((target("avx512bw")))
#define KARVEL_KERNEL_LAMBDA __attribute__((target("avx512bw"), always_inline))
#include "savefile/TableSearchKernel.inc"
#undef KARVEL_KERNEL_NS
#undef KARVEL_KERNEL_FN
#undef KARVEL_KERNEL_LAMBDA

bool HasAvx2() {
  // Fills in the processor data that the next call reads, which matters if a search runs during
  // static initialization.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

bool HasAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512bw");
}

#endif  // KARVEL_X86

using PassFn = int32_t (*)(const uint8_t*, int32_t, int32_t, unsigned, const uint8_t*, PassFinds&);

// Does not ask whether the processor can run the kernel; BestKernel and UseKernel settle that
// before the pass is called.
PassFn PassOf(Kernel kernel) {
  switch (kernel) {
#if KARVEL_X86
    case Kernel::Avx512:
      return avx512::TestPositions;
    case Kernel::Avx2:
      return avx2::TestPositions;
    case Kernel::Sse2:
      return sse2::TestPositions;
#endif
#if KARVEL_GENERIC
    case Kernel::Generic:
      return generic::TestPositions;
#endif
    // Serves Portable and also every kernel that this build leaves out.
    default:
      return portable::TestPositions;
  }
}

Kernel BestKernel() {
#if KARVEL_X86
  // Widest first. Generic may be compiled on x86 too, but there it is used only when UseKernel
  // asks for it.
  if (HasAvx512()) return Kernel::Avx512;
  return HasAvx2() ? Kernel::Avx2 : Kernel::Sse2;
#elif KARVEL_GENERIC
  return Kernel::Generic;
#else
  return Kernel::Portable;
#endif
}

// The two fields are set together, so ActiveKernel reports the kernel whose pass really runs.
struct Active {
  Kernel kernel;
  PassFn pass;
};

Active& Current() {
  // The processor is asked once, at the first use; later calls return the same object, which
  // UseKernel can overwrite.
  static Active active{BestKernel(), PassOf(BestKernel())};
  return active;
}

}  // namespace

const std::array<std::array<uint8_t, RowSize>, RowCount>& ProgressionRows() {
  return kRows;
}

int32_t Reach(unsigned tests) {
  // The first test present decides, so the order must run from the test that reads farthest ahead
  // to the one that reads least.
  if ((tests & TurnsTest) != 0) return 2 * RecordSize + 3;
  if ((tests & RowsTest) != 0) return RowRepeat + RowSize - 1;
  return (tests & SkillsTest) != 0 ? 3 : 0;
}

int32_t TestPositions(const uint8_t* b, int32_t begin, int32_t end, unsigned tests,
                      const uint8_t* turns, PassFinds& finds) {
  // The buffer must hold at least Reach(tests) bytes after the last tested position. finds is not
  // cleared: a row already found in it keeps its position. turns may be null unless TurnsTest is
  // set.
  return Current().pass(b, begin, end, tests, turns, finds);
}

int32_t FindSkillsSignature(const uint8_t* chunk, int32_t n) {
  PassFinds f;
  // Starts at Margin because the signature test looks back. The end leaves room for four bytes:
  // with n = 1000 the last position is 996, which reads up to byte 999.
  TestPositions(chunk, Margin, n - 3, SkillsTest, nullptr, f);
  return f.skills;
}

RowMatch FindProgressionRow(const uint8_t* chunk, int32_t n) {
  PassFinds f;
  TestPositions(chunk, 0, n - Margin, RowsTest, nullptr, f);
  // The lowest row number wins, not the lowest position: row 2 at 500 is preferred to row 5 at
  // 100. That is why only row 0 may end the pass early.
  for (int r = 0; r < RowCount; ++r) {
    if (f.rows[static_cast<size_t>(r)] >= 0) return {f.rows[static_cast<size_t>(r)], r};
  }
  return {};
}

int32_t FindTurnCountRun(const uint8_t* chunk, int32_t n, const uint8_t* turns) {
  PassFinds f;
  // Stops Margin short of the end because each test reads ahead to the third copy.
  TestPositions(chunk, 0, n - Margin, TurnsTest, turns, f);
  return f.turns;
}

bool KernelAvailable(Kernel kernel) {
  switch (kernel) {
    case Kernel::Portable:
      return true;
#if KARVEL_GENERIC
    case Kernel::Generic:
      return true;
#endif
#if KARVEL_X86
    case Kernel::Sse2:
      return true;
    case Kernel::Avx2:
      return HasAvx2();
    case Kernel::Avx512:
      return HasAvx512();
#endif
    // A kernel left out of the build is refused here, although PassOf would answer it with the
    // portable pass.
    default:
      return false;
  }
}

Kernel ActiveKernel() {
  return Current().kernel;
}

bool UseKernel(Kernel kernel) {
  // A refused kernel leaves the current choice in force.
  if (!KernelAvailable(kernel)) return false;
  Current() = {kernel, PassOf(kernel)};
  return true;
}

}  // namespace karvel::tablesearch
