/*
 * Wraps late-bound IDispatch calls: Create and From produce an AutoObject, and Put, PutBool,
 * PutObject, Get and Call each build a DISPPARAMS and go through Invoke, which first tells any
 * watching observer and then resolves the member by name. A false from any of them means the
 * object was empty or the component refused; the reason is not kept.
 */
#include "late_bound.h"

#include <iterator>
#include <vector>

#include "by_name.h"

namespace tw::win {

AutoObject AutoObject::Create(const wchar_t* progId) {
  CLSID clsid;
  // A ProgID the registry does not know gives an empty object, as does a class without an
  // in-process server.
  if (FAILED(CLSIDFromProgID(progId, &clsid))) return AutoObject();
  IDispatch* d = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&d))))
    return AutoObject();
  return AutoObject(d);
}

AutoObject AutoObject::From(const VARIANT& value) {
  if (value.vt != VT_DISPATCH || !value.pdispVal) return AutoObject();
  // The new AutoObject takes the added reference from Detach, so the VARIANT keeps its own and is
  // still the caller's to clear.
  return AutoObject(com::ComPtr<IDispatch>::Share(value.pdispVal).Detach());
}

bool AutoObject::Invoke(const wchar_t* name, WORD flags, DISPPARAMS& params, VARIANT* result) {
  if (!d_) return false;
  // The observer hears every attempt, including ones that then fail, so a retried put in Put is
  // reported once per form of put.
  if (observer_) observer_->Invoked(name, flags, params);
  return SUCCEEDED(com::InvokeByName(d_.Get(), name, flags, params, result, LOCALE_SYSTEM_DEFAULT));
}

bool AutoObject::Put(const wchar_t* name, const VARIANT& value) {
  // A plain struct copy: arg borrows whatever value holds and is never cleared here.
  VARIANT arg = value;
  // A property put needs its one argument named DISPID_PROPERTYPUT, or the component treats it as
  // a method argument.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&arg, &named, 1, 1};
  if (value.vt != VT_DISPATCH) return Invoke(name, DISPATCH_PROPERTYPUT, params, nullptr);
  // An object goes in as a reference; members typed VARIANT may want both kinds of put
  // named at once, and some components answer only that.
  for (WORD flags : {WORD(DISPATCH_PROPERTYPUTREF), WORD(DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF),
                     WORD(DISPATCH_PROPERTYPUT)})
    if (Invoke(name, flags, params, nullptr)) return true;
  // False only after all three forms of put were refused.
  return false;
}

bool AutoObject::PutBool(const wchar_t* name, bool value) { return Put(name, *Variant(value).Get()); }

bool AutoObject::PutObject(const wchar_t* name, const AutoObject& value) {
  if (!value) return false;
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  // The object is borrowed without a new reference, and v is not cleared, so the reference count
  // stays as it was.
  v.pdispVal = value.Get();
  return Put(name, v);
}

bool AutoObject::Get(const wchar_t* name, Variant& result) {
  DISPPARAMS params{nullptr, nullptr, 0, 0};
  result.Clear();
  return Invoke(name, DISPATCH_PROPERTYGET, params, result.Get());
}

bool AutoObject::Call(const wchar_t* name, std::initializer_list<const Variant*> args, Variant* result) {
  // Automation takes the arguments last first; the copies only borrow the caller's.
  std::vector<VARIANT> reversed;
  // For Call(L"setProperty", {&name, &off}), off lands at index 0 and name at index 1.
  for (auto it = std::rbegin(args); it != std::rend(args); ++it) reversed.push_back(*(*it)->Get());
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  Variant ignored;
  // When the caller wants no result, a local Variant still receives it and frees it.
  Variant& out = result ? *result : ignored;
  out.Clear();
  return Invoke(name, DISPATCH_METHOD, params, out.Get());
}

}  // namespace tw::win
