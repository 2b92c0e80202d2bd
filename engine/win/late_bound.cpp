#include "late_bound.h"

#include <vector>

namespace tw::win {

AutoObject AutoObject::Create(const wchar_t* progId) {
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(progId, &clsid))) return AutoObject();
  IDispatch* d = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&d))))
    return AutoObject();
  return AutoObject(d);
}

bool AutoObject::Invoke(const wchar_t* name, WORD flags, DISPPARAMS& params, VARIANT* result) {
  if (!d_) return false;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = 0;
  if (FAILED(d_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id))) return false;
  EXCEPINFO info{};
  HRESULT hr = d_->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, flags, &params, result, &info, nullptr);
  // An exception's texts are ours to free; their content is of no use here.
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  return SUCCEEDED(hr);
}

bool AutoObject::Put(const wchar_t* name, const VARIANT& value) {
  VARIANT arg = value;
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&arg, &named, 1, 1};
  if (value.vt != VT_DISPATCH) return Invoke(name, DISPATCH_PROPERTYPUT, params, nullptr);
  // An object goes in as a reference; members typed VARIANT may want both kinds of put
  // named at once, and some components answer only that.
  for (WORD flags : {WORD(DISPATCH_PROPERTYPUTREF), WORD(DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF),
                     WORD(DISPATCH_PROPERTYPUT)})
    if (Invoke(name, flags, params, nullptr)) return true;
  return false;
}

bool AutoObject::PutBool(const wchar_t* name, bool value) {
  VARIANT v;
  Variant::Bool(v, value);
  return Put(name, v);
}

bool AutoObject::PutObject(const wchar_t* name, const AutoObject& value) {
  if (!value) return false;
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = value.Get();
  return Put(name, v);
}

bool AutoObject::Get(const wchar_t* name, VARIANT& result) {
  DISPPARAMS params{nullptr, nullptr, 0, 0};
  return Invoke(name, DISPATCH_PROPERTYGET, params, &result);
}

bool AutoObject::Call(const wchar_t* name, std::initializer_list<VARIANT> args, VARIANT* result) {
  // Automation takes the arguments last first.
  std::vector<VARIANT> reversed(args.begin(), args.end());
  for (std::size_t i = 0, j = reversed.size(); i + 1 < j; ++i, --j) std::swap(reversed[i], reversed[j - 1]);
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  Variant ignored;
  return Invoke(name, DISPATCH_METHOD, params, result ? result : &ignored);
}

}  // namespace tw::win
