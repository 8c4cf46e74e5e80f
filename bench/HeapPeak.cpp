// Counts the heap the benchmarks' code takes between HeapPeakStart and
// HeapPeakStop (glibc: real block sizes; elsewhere nothing is counted).
#include <cstdlib>
#include <new>

#include "HeapPeak.h"

#ifdef __GLIBC__
#include <malloc.h>

namespace {
bool Counting = false;
long long Live = 0;
long long Peak = 0;

// Allocates at least one byte, so a zero-size new still gets its own block, and counts the block's
// usable size, which can exceed N, so Live matches what Give later subtracts.
void* Take(std::size_t N) {
  void* P = std::malloc(N ? N : 1);
  if (!P) throw std::bad_alloc();
  if (Counting) {
    Live += static_cast<long long>(malloc_usable_size(P));
    if (Live > Peak) Peak = Live;
  }
  return P;
}

void Give(void* P) noexcept {
  if (!P) return;
  // A block taken before HeapPeakStart and freed while counting lowers Live below zero, which is
  // why the peak is relative to the start.
  if (Counting) Live -= static_cast<long long>(malloc_usable_size(P));
  std::free(P);
}
}  // namespace

void* operator new(std::size_t N) { return Take(N); }
void* operator new[](std::size_t N) { return Take(N); }
void operator delete(void* P) noexcept { Give(P); }
void operator delete[](void* P) noexcept { Give(P); }
// The sized forms ignore the size and subtract the usable size, like the others.
void operator delete(void* P, std::size_t) noexcept { Give(P); }
void operator delete[](void* P, std::size_t) noexcept { Give(P); }

void HeapPeakStart() {
  // Resetting both makes Peak measure only what is taken after this call.
  Live = Peak = 0;
  Counting = true;
}

long long HeapPeakStop() {
  Counting = false;
  return Peak;
}
#else
void HeapPeakStart() {}
long long HeapPeakStop() { return 0; }
#endif
