// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeapCount.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {
// Replaces the global operator new and delete forms below so that benchmarks can read the bytes in
// use and their peak.
size_t gLive = 0;
size_t gPeak = 0;

void* Allocate(size_t n) {
  // malloc(0) may return null, which would look like a failure here, so one byte is asked for.
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  gLive += malloc_usable_size(p);
  if (gLive > gPeak) gPeak = gLive;
  return p;
}
void Free(void* p) noexcept {
  if (p == nullptr) return;
  // Measured before the block is freed, and as Allocate measured it, so the two cancel out.
  gLive -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

void* operator new(size_t n) {
  return Allocate(n);
}
void* operator new[](size_t n) {
  return Allocate(n);
}
void operator delete(void* p) noexcept {
  Free(p);
}
void operator delete[](void* p) noexcept {
  Free(p);
}
void operator delete(void* p, size_t) noexcept {
  Free(p);
}
void operator delete[](void* p, size_t) noexcept {
  Free(p);
}

namespace karvel {

size_t HeapLive() {
  return gLive;
}

size_t HeapPeak() {
  return gPeak;
}

void ResetHeapPeak() {
  gPeak = gLive;
}

}  // namespace karvel
