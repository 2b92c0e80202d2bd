#pragma once
// What every export does with its outcome: a code through the caller's error pointer
// (a NULL pointer means the caller wants none) and no exception past the boundary.
#include <new>

#include "engine_failure.h"

namespace tw::win {

inline void Report(long* err, long code) {
  if (err) *err = code;
}

// Runs an export's body; a run-time failure gives 0 and -k through the error pointer.
template <class Body>
long Guarded(long* err, Body&& body) {
  try {
    return body();
  } catch (const EngineFailure& f) {
    Report(err, -f.number);
  } catch (const std::bad_alloc&) {
    Report(err, -kOutOfMemory);
  } catch (...) {
    Report(err, -kInternal);
  }
  return 0;
}

}  // namespace tw::win
