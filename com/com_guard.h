#pragma once
// The name by which the control framework still runs its COM methods; new code calls
// FailureAsHresult (failure_boundary.h) with the method's name.
#include <windows.h>

#include "failure_boundary.h"

namespace tw::com {

template <class Body>
HRESULT Guarded(Body&& body) noexcept {
  return FailureAsHresult("a control's COM method", body);
}

}  // namespace tw::com
