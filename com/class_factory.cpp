/*
 * Implements the shared class factory: CreateInstance clears the out-pointer, refuses any outer
 * object and hands creation to the stored function, while LockServer raises or lowers the module's
 * lock count.
 */
#include "class_factory.h"

#include "query_interface.h"

namespace tw::com {

STDMETHODIMP ClassFactory::QueryInterface(REFIID riid, void** out) {
  return QueryInterfaceOf<IClassFactory>(this, riid, out);
}

STDMETHODIMP ClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  return create_(riid, out);
}

STDMETHODIMP ClassFactory::LockServer(BOOL lock) {
  if (lock)
    LockModule();
  else
    UnlockModule();
  return S_OK;
}

}  // namespace tw::com
