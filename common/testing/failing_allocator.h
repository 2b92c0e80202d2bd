#pragma once
// An allocator for a test program of its own that makes memory run out on demand: linked
// in, it takes the place of the program's operator new and delete.
#include <gtest/gtest.h>

namespace tw::testing {

// From now on, allocation number `from` (counted from 0) and every later one fail.
void ArmAllocationFailure(long long from);

// Allocations succeed again; answers whether one failed since the arming.
bool DisarmAllocationFailure();

// Runs `attempt` with memory running out at its first allocation and every later one, then
// at its second, and so on, until a run makes no more allocations than it was allowed;
// `judge(outcome, ranOut, n)` looks at each run's outcome with the allocator disarmed.
template <class Attempt, class Judge>
void ExhaustEachAllocation(const char* what, Attempt&& attempt, Judge&& judge) {
  for (long long n = 0;; ++n) {
    ArmAllocationFailure(n);
    auto outcome = attempt();
    const bool ranOut = DisarmAllocationFailure();
    judge(outcome, ranOut, n);
    if (!ranOut) return;
    if (n > 20000) {
      ADD_FAILURE() << what << ": more allocations than a small input should need";
      return;
    }
  }
}

}  // namespace tw::testing
