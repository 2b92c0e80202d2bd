#pragma once
// QueryInterface of an automation object: its dual interface (also as IUnknown and
// IDispatch), its error info and, when it raises events, its connection points.
#include <windows.h>
#include <ocidl.h>
#include <oaidl.h>

namespace tw::com {

template <class Interface>
HRESULT QueryAutomation(Interface* object, REFIID iid, REFIID riid, void** out, ISupportErrorInfo* errorInfo,
                        IConnectionPointContainer* points = nullptr) {
  if (!out) return E_POINTER;
  IUnknown* found = nullptr;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, iid))
    found = object;
  else if (IsEqualIID(riid, IID_ISupportErrorInfo))
    found = errorInfo;
  else if (points && IsEqualIID(riid, IID_IConnectionPointContainer))
    found = points;
  *out = found;
  if (!found) return E_NOINTERFACE;
  found->AddRef();
  return S_OK;
}

// QueryInterface of an object that answers for `Interfaces` and nothing else; the first of
// them is also its IUnknown.
template <class First, class... Rest, class Object>
HRESULT QueryInterfaceOf(Object* object, REFIID riid, void** out) {
  if (!out) return E_POINTER;
  IUnknown* found = nullptr;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(First)))
    found = static_cast<First*>(object);
  else
    static_cast<void>(((IsEqualIID(riid, __uuidof(Rest)) && (found = static_cast<Rest*>(object))) || ...));
  *out = found;
  if (!found) return E_NOINTERFACE;
  found->AddRef();
  return S_OK;
}

}  // namespace tw::com
