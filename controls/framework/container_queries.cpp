// What a control asks of its container: the ambient properties, the extender, the parent
// and its properties, and the other controls of the parent.
#include "by_name.h"
#include "failure_boundary.h"
#include "font_object.h"
#include "ole_control.h"
#include "variant.h"

namespace tw::controls {
namespace {

// A variant holding an object that is there.
bool IsObject(const VARIANT& value) { return (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) && value.punkVal; }

}  // namespace

// Returns null when there is no site or when the site does not expose IOleControlSite; callers
// check the pointer before use.
com::ComPtr<IOleControlSite> OleControl::ControlSite() {
  com::ComPtr<IOleControlSite> site;
  if (site_) site_->QueryInterface(IID_IOleControlSite, site.PutVoid());
  return site;
}

HRESULT OleControl::Ambient(DISPID id, VARIANT* value) {
  // The value is cleared first, so it is empty after every early return and any earlier contents
  // are released. `value` must therefore already be an initialised variant.
  VariantClear(value);
  if (!site_) return E_NOINTERFACE;
  com::ComPtr<IDispatch> ambient;
  HRESULT hr = site_->QueryInterface(IID_IDispatch, ambient.PutVoid());
  if (FAILED(hr)) return hr;
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  // The ambient property is read as a property get with no arguments; the HRESULT from Invoke is
  // passed back unchanged.
  return ambient->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value, nullptr, nullptr);
}

bool OleControl::AmbientDisplayName(std::u16string& name) {
  com::Variant value;
  if (FAILED(Ambient(DISPID_AMBIENT_DISPLAYNAME, value.Get()))) return false;
  // The value is converted in place to a string. When either the read or the conversion fails,
  // `name` is left as it was.
  const bool ok = SUCCEEDED(VariantChangeType(value.Get(), value.Get(), 0, VT_BSTR));
  if (ok) name.assign(reinterpret_cast<const char16_t*>(value->bstrVal), SysStringLen(value->bstrVal));
  return ok;
}

std::u16string OleControl::DisplayName() {
  std::u16string name;
  AmbientDisplayName(name);
  return name;
}

bool OleControl::AmbientUserMode() {
  com::Variant value;
  if (SUCCEEDED(Ambient(DISPID_AMBIENT_USERMODE, value.Get())) &&
      SUCCEEDED(VariantChangeType(value.Get(), value.Get(), 0, VT_BOOL)))
    return value->boolVal != VARIANT_FALSE;
  // If the ambient cannot be read or converted to a boolean, the control counts as being in user
  // mode.
  return true;
}

HRESULT OleControl::AmbientFont(IFontDisp** font) {
  if (!font) return E_POINTER;
  *font = nullptr;
  com::Variant value;
  HRESULT hr = Ambient(DISPID_AMBIENT_FONT, value.Get());
  if (FAILED(hr)) return hr;
  // Only a non-null dispatch or unknown object is asked for IFontDisp; any other type gives
  // E_NOINTERFACE. Because *font was set to null above, it stays null on every failure.
  return IsObject(*value.Get()) ? value->punkVal->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(font))
                                : E_NOINTERFACE;
}

bool OleControl::AmbientColour(DISPID id, OLE_COLOR& colour) {
  com::Variant value;
  const bool ok =
      SUCCEEDED(Ambient(id, value.Get())) && SUCCEEDED(VariantChangeType(value.Get(), value.Get(), 0, VT_UI4));
  // `colour` changes only when both the read and the conversion to a 32-bit unsigned value
  // succeed.
  if (ok) colour = value->ulVal;
  return ok;
}

com::ComPtr<IDispatch> OleControl::Extender() {
  com::ComPtr<IDispatch> extender;
  if (com::ComPtr<IOleControlSite> site = ControlSite()) site->GetExtendedControl(extender.Put());
  return extender;
}

com::ComPtr<IDispatch> OleControl::Parent() {
  com::ComPtr<IDispatch> parent;
  com::ComPtr<IDispatch> extender = Extender();
  if (!extender) return parent;
  com::Variant value;
  // The extender's "Parent" is used only if it is a non-null object; otherwise the returned
  // pointer stays null.
  if (SUCCEEDED(com::GetByName(extender.Get(), L"Parent", value.Get())) && IsObject(*value.Get()))
    value->punkVal->QueryInterface(IID_IDispatch, parent.PutVoid());
  return parent;
}

HRESULT OleControl::ParentProperty(const wchar_t* name, VARIANT* value) {
  VariantClear(value);
  com::ComPtr<IDispatch> parent = Parent();
  // S_FALSE marks the case of no parent at all, and ParentFont treats it as a fallback case rather
  // than an error.
  if (!parent) return S_FALSE;
  // Whatever keeps the parent from naming the property, it has none to give.
  DISPID id = 0;
  if (FAILED(com::MemberId(parent.Get(), name, &id))) return DISP_E_UNKNOWNNAME;
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  return com::InvokeMember(parent.Get(), id, DISPATCH_PROPERTYGET, none, value);
}

HRESULT OleControl::ParentFont(IFontDisp** font) {
  if (!font) return E_POINTER;
  *font = nullptr;
  com::Variant value;
  HRESULT hr = ParentProperty(L"Font", value.Get());
  // Many containers have no parent object, or one without a Font: the placement goes on
  // with the container's ambient font, or failing that the system's.
  const bool none = hr == S_FALSE || hr == DISP_E_UNKNOWNNAME ||
                    (hr == S_OK && (value->vt == VT_EMPTY || value->vt == VT_NULL ||
                                    ((value->vt == VT_DISPATCH || value->vt == VT_UNKNOWN) && !value->punkVal)));
  // Any other failure, such as the property get itself failing, is returned as it is.
  if (FAILED(hr) && !none) return hr;
  if (!none)
    return IsObject(*value.Get()) ? value->punkVal->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(font))
                                  : DISP_E_TYPEMISMATCH;
  if (SUCCEEDED(AmbientFont(font))) return S_OK;
  return DefaultGuiFont(font);
}

HRESULT OleControl::ParentControls(std::vector<ParentControl>& controls) {
  controls.clear();
  if (!site_) return E_UNEXPECTED;
  com::ComPtr<IOleContainer> container;
  HRESULT hr = site_->GetContainer(container.Put());
  if (FAILED(hr)) return hr;
  com::ComPtr<IEnumUnknown> items;
  hr = container->EnumObjects(OLECONTF_EMBEDDINGS, items.Put());
  if (FAILED(hr)) return hr;
  // The enumeration loop runs inside FailureAsHresult, and its result is what this method returns.
  return FailureAsHresult("OleControl::ParentControls", [&]() -> HRESULT {
    for (;;) {
      com::ComPtr<IUnknown> item;
      ULONG got = 0;
      // Enumeration stops on any result other than S_OK with exactly one item, and that stop
      // counts as success.
      if (items->Next(1, item.Put(), &got) != S_OK || got != 1) return S_OK;
      // Each control as its extender where its site gives one, else as itself.
      com::ComPtr<IDispatch> control;
      com::ComPtr<IOleObject> object;
      com::ComPtr<IOleClientSite> site;
      com::ComPtr<IOleControlSite> controlSite;
      if (SUCCEEDED(item->QueryInterface(IID_IOleObject, object.PutVoid())) &&
          SUCCEEDED(object->GetClientSite(site.Put())) && site &&
          SUCCEEDED(site->QueryInterface(IID_IOleControlSite, controlSite.PutVoid())))
        controlSite->GetExtendedControl(control.Put());
      if (!control) item->QueryInterface(IID_IDispatch, control.PutVoid());
      // An item that yields neither an extender nor IDispatch is skipped. Each entry pairs the raw
      // item with the dispatch object found for it.
      if (control) controls.push_back({item, control});
    }
  });
}

}  // namespace tw::controls
