#pragma once
// An object made findable by other clients through the running object table: registered
// weakly (the table does not keep it alive) under the class that its ProgID names.
#include <windows.h>
#include <objbase.h>

namespace tw::com {

// The registration number, or 0 when the ProgID names no class or the table refused.
DWORD RegisterActive(IUnknown* object, const wchar_t* progId);
// Revokes a registration; a failure (a number already revoked, 0) is ignored.
void RevokeActive(DWORD cookie);

}  // namespace tw::com
