#pragma once
// No C++ exception may cross a COM boundary: every method body that can throw runs
// through Guarded, which turns the exception into the HRESULT a client understands.
#include <windows.h>
#include <objbase.h>

#include <new>

namespace tw::com {

template <class Body>
HRESULT Guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace tw::com
