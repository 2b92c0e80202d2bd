#pragma once
// No C++ exception may cross a COM boundary: every method body that can throw runs
// through Guarded, which turns the exception into the HRESULT a client understands.
#include <windows.h>
#include <objbase.h>

#include "failure.h"

namespace tw::com {

template <class Body>
HRESULT Guarded(Body&& body) noexcept {
  return CatchFailure(body, [](int number) { return number == kOutOfMemory ? E_OUTOFMEMORY : E_UNEXPECTED; });
}

}  // namespace tw::com
