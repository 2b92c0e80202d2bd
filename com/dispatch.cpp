#include "dispatch.h"

#include "bstr.h"
#include "error_info.h"
#include "module.h"

namespace tw::com {

HRESULT LoadModuleTypeLib(ITypeLib** lib) {
  if (!lib) return E_POINTER;
  *lib = nullptr;
  std::string path = ModulePath();
  if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
  Bstr widePath = Bstr::FromAnsi(path);
  if (!widePath.Get()) return E_OUTOFMEMORY;
  // The module's path alone names its resource 1 of type TYPELIB.
  return LoadTypeLibEx(widePath.Get(), REGKIND_NONE, lib);
}

HRESULT LoadTypeInfo(REFIID iid, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  ComPtr<ITypeLib> lib;
  HRESULT hr = LoadModuleTypeLib(lib.Put());
  if (FAILED(hr)) return hr;
  return lib->GetTypeInfoOfGuid(iid, info);
}

HRESULT InvokeByTypeInfo(ITypeInfo* info, void* object, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* excep, UINT* argError) {
  if (!info) return E_UNEXPECTED;
  // An error info left over from an earlier call must not be reported for this one.
  SetErrorInfo(0, nullptr);
  HRESULT hr = DispInvoke(object, info, id, flags, params, result, excep, argError);
  return ToDispException(hr, excep);
}

}  // namespace tw::com
