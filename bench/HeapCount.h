// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' count of the heap: every operator new and delete of the
// program goes through it.
#pragma once

#include <cstddef>

namespace karvel {

// Bytes allocated now (as malloc_usable_size counts them).
size_t HeapLive();
// The most bytes allocated at once since the last reset.
size_t HeapPeak();
// Starts a new peak at what is allocated now.
void ResetHeapPeak();

}  // namespace karvel
