/*
 * Registers an object weakly in the running object table under the class its ProgID names, and
 * revokes that registration by its cookie.
 */
#include "active_object.h"

#include <oleauto.h>

namespace tw::com {

DWORD RegisterActive(IUnknown* object, const wchar_t* progId) {
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(progId, &clsid))) return 0;
  DWORD cookie = 0;
  // Both failures, of the ProgID lookup and of the registration, come back as 0, not as an
  // HRESULT.
  if (FAILED(RegisterActiveObject(object, clsid, ACTIVEOBJECT_WEAK, &cookie))) return 0;
  return cookie;
}

void RevokeActive(DWORD cookie) { RevokeActiveObject(cookie, nullptr); }

}  // namespace tw::com
