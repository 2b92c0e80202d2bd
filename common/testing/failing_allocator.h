#pragma once
// An allocator for a test program of its own that makes memory run out on demand: linked
// in, it takes the place of the program's operator new and delete.
#include <gtest/gtest.h>

namespace tw::testing {

// From now on, allocation number `from` (counted from 0) and every later one fail.
void ArmAllocationFailure(long long from);

// What the allocator saw between the arming and the disarming.
struct AllocationRun {
  bool ranOut = false;  // an allocation failed
  long long made = 0;   // allocations asked for, failed ones included
};

// Allocations succeed again.
AllocationRun DisarmAllocationFailure();

// Runs `attempt` with memory running out at its first allocation and every later one, then
// at its second, and so on, until a run makes no more allocations than it was allowed;
// `judge(outcome, ranOut, n)` looks at each run's outcome with the allocator disarmed. A run
// that asked for more allocations than it was allowed and never ran out means the allocator
// did not fail them, so nothing was tried: that fails the test, as does a first run that
// asks for no memory at all.
template <class Attempt, class Judge>
void ExhaustEachAllocation(const char* what, Attempt&& attempt, Judge&& judge) {
  for (long long n = 0;; ++n) {
    ArmAllocationFailure(n);
    auto outcome = attempt();
    const AllocationRun run = DisarmAllocationFailure();
    judge(outcome, run.ranOut, n);
    if (!run.ranOut && run.made > n) {
      ADD_FAILURE() << what << ": " << run.made << " allocations with memory out from allocation " << n
                    << ", and none failed";
      return;
    }
    if (n == 0 && run.made == 0) {
      ADD_FAILURE() << what << ": no allocation at all, so memory never ran out";
      return;
    }
    if (!run.ranOut) return;
    if (n > 20000) {
      ADD_FAILURE() << what << ": more allocations than a small input should need";
      return;
    }
  }
}

}  // namespace tw::testing
