#pragma once
// IDispatch for a dual interface, answered from the type library embedded in this module
// (resource 1 of type TYPELIB): names through DispGetIDsOfNames, calls through DispInvoke
// into the interface's own vtable.
#include <windows.h>
#include <oaidl.h>

#include "com_ptr.h"

namespace tw::com {

// The embedded type library of this module, and the type information of one interface in it.
HRESULT LoadModuleTypeLib(ITypeLib** lib);
HRESULT LoadTypeInfo(REFIID iid, ITypeInfo** info);

// DispInvoke on `object` (the interface that `info` describes); a failing method's error
// info reaches the caller as DISP_E_EXCEPTION.
HRESULT InvokeByTypeInfo(ITypeInfo* info, void* object, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* excep, UINT* argError);

template <class Interface>
class Dispatch : public Interface {
 public:
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    typeInfo_->AddRef();
    *info = typeInfo_.Get();
    return S_OK;
  }
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    return DispGetIDsOfNames(typeInfo_.Get(), names, count, ids);
  }
  STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                      UINT* argError) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    return InvokeByTypeInfo(typeInfo_.Get(), static_cast<Interface*>(this), id, flags, params, result, excep, argError);
  }

 protected:
  // Called by the object's creation before the object is handed out: an object whose
  // type information cannot be had is never created.
  HRESULT InitDispatch(REFIID iid) { return LoadTypeInfo(iid, typeInfo_.Put()); }

 private:
  ComPtr<ITypeInfo> typeInfo_;
};

}  // namespace tw::com
