#include "FailingAlloc.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> Countdown{0};  // 0: no allocation fails
std::atomic<bool> HasFired{false};

void* Take(std::size_t N) {
  if (Countdown.load() > 0 && --Countdown == 0) {
    HasFired = true;
    throw std::bad_alloc();
  }
  if (void* P = std::malloc(N ? N : 1)) return P;
  throw std::bad_alloc();
}

void* TakeOrNull(std::size_t N) noexcept {
  try {
    return Take(N);
  } catch (...) {
    // The no-throw forms report a failed allocation by a null pointer.
    return nullptr;
  }
}
}  // namespace

TFailingAlloc::TFailingAlloc(long N) {
  HasFired = false;
  Countdown = N;
}

TFailingAlloc::~TFailingAlloc() { Countdown = 0; }

bool TFailingAlloc::Fired() const { return HasFired; }

// Every form that pairs with plain delete; the aligned forms stay the
// library's, since they pair only among themselves.
void* operator new(std::size_t N) { return Take(N); }
void* operator new[](std::size_t N) { return Take(N); }
void* operator new(std::size_t N, const std::nothrow_t&) noexcept { return TakeOrNull(N); }
void* operator new[](std::size_t N, const std::nothrow_t&) noexcept { return TakeOrNull(N); }
void operator delete(void* P) noexcept { std::free(P); }
void operator delete[](void* P) noexcept { std::free(P); }
void operator delete(void* P, std::size_t) noexcept { std::free(P); }
void operator delete[](void* P, std::size_t) noexcept { std::free(P); }
void operator delete(void* P, const std::nothrow_t&) noexcept { std::free(P); }
void operator delete[](void* P, const std::nothrow_t&) noexcept { std::free(P); }
