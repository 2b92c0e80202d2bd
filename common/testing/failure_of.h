#pragma once
// The failure that a call ends with, for tests of calls that must fail.
#include "failure.h"

namespace tw::testing {

// The failure number of what leaves `call`, or 0 when the call returns: a call that should
// have failed and did not compares unequal to every failure number.
template <class Call>
int FailureOf(Call&& call) {
  return CatchFailure(
      [&] {
        call();
        return 0;
      },
      [](int number) { return number; });
}

}  // namespace tw::testing
