#pragma once
// Members of an automation object reached by name, as a late-bound caller reaches them.
// A name the object does not know fails with what its GetIDsOfNames said; the texts of an
// exception the member raises are freed, its code is the call's result.
#include <windows.h>
#include <oleauto.h>

namespace tw::com {

inline HRESULT MemberId(IDispatch* object, const wchar_t* name, DISPID* id, LCID locale = LOCALE_USER_DEFAULT) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  return object->GetIDsOfNames(IID_NULL, names, 1, locale, id);
}

inline HRESULT InvokeMember(IDispatch* object, DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result,
                            LCID locale = LOCALE_USER_DEFAULT) {
  EXCEPINFO info{};
  const HRESULT hr = object->Invoke(id, IID_NULL, locale, flags, &params, result, &info, nullptr);
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  return hr;
}

inline HRESULT InvokeByName(IDispatch* object, const wchar_t* name, WORD flags, DISPPARAMS& params, VARIANT* result,
                            LCID locale = LOCALE_USER_DEFAULT) {
  DISPID id = 0;
  const HRESULT hr = MemberId(object, name, &id, locale);
  return FAILED(hr) ? hr : InvokeMember(object, id, flags, params, result, locale);
}

// `value` is cleared first and holds the property's value.
inline HRESULT GetByName(IDispatch* object, const wchar_t* name, VARIANT* value) {
  VariantClear(value);
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  return InvokeByName(object, name, DISPATCH_PROPERTYGET, none, value);
}

inline HRESULT PutByName(IDispatch* object, const wchar_t* name, VARIANT& value) {
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params = {&value, &named, 1, 1};
  return InvokeByName(object, name, DISPATCH_PROPERTYPUT, params, nullptr);
}

}  // namespace tw::com
