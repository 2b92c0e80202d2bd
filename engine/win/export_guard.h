#pragma once
// What every export does with its outcome: a code through the caller's error pointer
// (a NULL pointer means the caller wants none) and no exception past the boundary.
#include "failure.h"

namespace tw::win {

inline void Report(long* err, long code) {
  if (err) *err = code;
}

// Runs an export's body; a run-time failure gives 0 and -k through the error pointer.
template <class Body>
long Guarded(long* err, Body&& body) {
  return CatchFailure(body, [&](int number) -> long {
    Report(err, -number);
    return 0;
  });
}

// The same for the exports without an error pointer, which return -k itself.
template <class Body>
long FailureCode(Body&& body) {
  return CatchFailure(body, [](int number) -> long { return -number; });
}

}  // namespace tw::win
