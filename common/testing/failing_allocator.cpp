/*
 * Replaces the global operator new and delete with malloc and free, and makes every allocation
 * from a chosen index on throw bad_alloc. Arming resets the count and the failed flag. Disarming
 * stops the failures and reports both, so each run is counted from its own arming.
 */
#include "failing_allocator.h"

#include <cstdlib>
#include <new>

namespace {

// Counted apart from the decision to fail, so that a decision that never fails shows.
long long g_allocations = 0;
long long g_failFrom = -1;
bool g_failed = false;

void* Allocate(std::size_t n) {
  // While disarmed, g_failFrom is -1 and nothing is counted.
  if (g_failFrom >= 0) {
    // The count rises even for allocations that then fail: armed at 2, the third call and each
    // later one throw, and all of them are counted in made.
    const long long index = g_allocations++;
    if (index >= g_failFrom) {
      g_failed = true;
      throw std::bad_alloc();
    }
  }
  // malloc(0) may return null, so a zero size asks for one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t n) noexcept {
  try {
    return Allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
// The nothrow forms turn the thrown bad_alloc into a null result.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return AllocateOrNull(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return AllocateOrNull(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tw::testing {

void ArmAllocationFailure(long long from) {
  g_allocations = 0;
  g_failed = false;
  g_failFrom = from;
}

AllocationRun DisarmAllocationFailure() {
  g_failFrom = -1;
  return {g_failed, g_allocations};
}

}  // namespace tw::testing
