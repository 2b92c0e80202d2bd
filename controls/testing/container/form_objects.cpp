// The form's side of the test container: its frame and enumeration of controls, the form as
// parent object, the extenders and the event sinks.
#include <cstdio>

#include "failure_boundary.h"
#include "container_parts.h"
#include "query_interface.h"
#include "enumerator.h"

namespace tw::container {
namespace {

// Dispatch identifiers of what the container adds: the extender's own properties stand
// apart from any the control may have.
constexpr DISPID kName = 0x80010000;
// kFont and kBackColor are the ids FormObject hands out; FormObject also answers the shared kName.
constexpr DISPID kParent = 0x80010008;
constexpr DISPID kFont = 1;
constexpr DISPID kBackColor = 2;

// Compares case-insensitively; a null name never matches.
bool NameIs(LPOLESTR name, const wchar_t* wanted) { return name && lstrcmpiW(name, wanted) == 0; }

HRESULT GetIdOfName(IDispatch* object, const wchar_t* name, DISPID* id) {
  // The const_cast is needed only because GetIDsOfNames takes a non-const array.
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  return object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, id);
}

HRESULT ReturnString(VARIANT* result, const std::wstring& text) {
  // A null result means the caller wants no value, and that still counts as success.
  if (!result) return S_OK;
  VariantInit(result);
  result->vt = VT_BSTR;
  result->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return result->bstrVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT ReturnObject(VARIANT* result, IDispatch* object) {
  if (!result) return S_OK;
  VariantInit(result);
  result->vt = VT_DISPATCH;
  result->pdispVal = object;
  // The VARIANT gets a reference of its own, which the caller releases when it clears the VARIANT.
  if (object) object->AddRef();
  return S_OK;
}

std::string FormatArgument(const VARIANT& v) {
  char text[64];
  // The VT_BYREF bit is masked off to pick the type, then the value is read through the pointer
  // when the bit is set. Unknown types print the full vt, flag included.
  const VARTYPE type = v.vt & ~VT_BYREF;
  const bool ref = (v.vt & VT_BYREF) != 0;
  switch (type) {
    case VT_I2: std::snprintf(text, sizeof text, "%d", ref ? *v.piVal : v.iVal); return text;
    case VT_I4: std::snprintf(text, sizeof text, "%ld", static_cast<long>(ref ? *v.plVal : v.lVal)); return text;
    case VT_R4: std::snprintf(text, sizeof text, "%g", static_cast<double>(ref ? *v.pfltVal : v.fltVal)); return text;
    case VT_BOOL: return (ref ? *v.pboolVal : v.boolVal) ? "True" : "False";
    case VT_BSTR: return Narrow(std::wstring(ref ? *v.pbstrVal : v.bstrVal));
    default: std::snprintf(text, sizeof text, "vt%d", v.vt); return text;
  }
}

}  // namespace

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  // The first call only measures the UTF-8 length; the second call fills a string of exactly that
  // size.
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

HRESULT GetByName(IDispatch* object, const wchar_t* name, VARIANT* value) {
  // value is initialised before the lookup, so it is left empty when the name is unknown.
  VariantInit(value);
  DISPID id = 0;
  HRESULT hr = GetIdOfName(object, name, &id);
  if (FAILED(hr)) return hr;
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value, nullptr, nullptr);
}

HRESULT PutByName(IDispatch* object, const wchar_t* name, const VARIANT& value, WORD kind) {
  DISPID id = 0;
  HRESULT hr = GetIdOfName(object, name, &id);
  if (FAILED(hr)) return hr;
  VARIANT arg = value;
  // A property put passes its value as one argument named DISPID_PROPERTYPUT. kind chooses between
  // DISPATCH_PROPERTYPUT and DISPATCH_PROPERTYPUTREF.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params = {&arg, &named, 1, 1};
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, nullptr, nullptr, nullptr);
}

// ---- FormFrame

STDMETHODIMP FormFrame::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // IOleInPlaceFrame derives from IOleInPlaceUIWindow and IOleWindow, and IOleContainer from
  // IParseDisplayName, so each group is answered by one base. IUnknown always goes through the
  // frame base, which gives the object a single identity.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceUIWindow) ||
      IsEqualIID(riid, IID_IOleInPlaceFrame))
    *out = static_cast<IOleInPlaceFrame*>(this);
  else if (IsEqualIID(riid, IID_IParseDisplayName) || IsEqualIID(riid, IID_IOleContainer))
    *out = static_cast<IOleContainer*>(this);
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

STDMETHODIMP FormFrame::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = container_ ? container_->Form() : nullptr;
  // After Detach, or while the form has no window, the call fails rather than return a null HWND.
  return *window ? S_OK : E_FAIL;
}

STDMETHODIMP FormFrame::SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) {
  // A null object clears the stored active object. After Detach the call is accepted but ignored.
  if (container_) container_->activeObject_ = com::ComPtr<IOleInPlaceActiveObject>::Share(object);
  return S_OK;
}

STDMETHODIMP FormFrame::EnumObjects(DWORD flags, IEnumUnknown** objects) {
  if (!objects) return E_POINTER;
  *objects = nullptr;
  return FailureAsHresult("FormFrame::EnumObjects", [&]() -> HRESULT {
    std::vector<IUnknown*> items;
    // Only OLECONTF_EMBEDDINGS lists the placed controls; any other flags, or a detached frame,
    // give an empty enumerator.
    if (container_ && (flags & OLECONTF_EMBEDDINGS))
      for (PlacedControl* control : container_->Controls()) items.push_back(control->Object());
    *objects = new com::Enumerator<IEnumUnknown, IUnknown*, &IID_IEnumUnknown>(std::move(items));
    return S_OK;
  });
}

// ---- FormObject

STDMETHODIMP FormObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  // Every id starts as DISPID_UNKNOWN. Only names[0] is resolved, so passing argument names as
  // well still sets ids[0] but returns DISP_E_UNKNOWNNAME.
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  const bool font = container_ && container_->Options().parentFont;
  if (NameIs(names[0], L"Name"))
    ids[0] = kName;
  else if (NameIs(names[0], L"Font") && font)
    ids[0] = kFont;
  else if (NameIs(names[0], L"BackColor"))
    ids[0] = kBackColor;
  else
    return DISP_E_UNKNOWNNAME;
  return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

STDMETHODIMP FormObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                UINT*) {
  if (!container_) return E_UNEXPECTED;
  // Any call without the DISPATCH_PROPERTYGET bit is handled as a put.
  const bool get = (flags & DISPATCH_PROPERTYGET) != 0;
  // A value is taken only when exactly one argument is passed.
  const VARIANT* arg = params && params->cArgs == 1 ? &params->rgvarg[0] : nullptr;
  switch (id) {
    case kName: return get ? ReturnString(result, L"Form1") : DISP_E_MEMBERNOTFOUND;
    case kFont:
      if (!container_->Options().parentFont) return DISP_E_MEMBERNOTFOUND;
      if (get) return ReturnObject(result, container_->FormFont());
      // The new font must be a non-null object that answers IFontDisp; otherwise the call returns
      // DISP_E_TYPEMISMATCH or the failure from QueryInterface.
      if (!arg || (arg->vt != VT_DISPATCH && arg->vt != VT_UNKNOWN) || !arg->punkVal) return DISP_E_TYPEMISMATCH;
      {
        com::ComPtr<IFontDisp> font;
        HRESULT hr = arg->punkVal->QueryInterface(IID_IFontDisp, font.PutVoid());
        if (FAILED(hr)) return hr;
        container_->SetFormFont(font.Get());
      }
      return S_OK;
    case kBackColor:
      if (get) {
        if (result) {
          VariantInit(result);
          result->vt = VT_I4;
          result->lVal = static_cast<LONG>(container_->FormBackColor());
        }
        return S_OK;
      }
      {
        VARIANT colour;
        VariantInit(&colour);
        // Any value VariantChangeType can make into VT_I4 is accepted; for example, the string
        // "255" becomes 255.
        HRESULT hr = arg ? VariantChangeType(&colour, const_cast<VARIANT*>(arg), 0, VT_I4) : DISP_E_PARAMNOTFOUND;
        if (FAILED(hr)) return hr;
        container_->SetFormBackColor(static_cast<OLE_COLOR>(colour.lVal));
      }
      return S_OK;
    default: return DISP_E_MEMBERNOTFOUND;
  }
}

// ---- Extender

Extender::Extender(std::wstring name, IDispatch* parent, IDispatch* control)
    : name_(std::move(name)),
      parent_(com::ComPtr<IDispatch>::Share(parent)),
      control_(com::ComPtr<IDispatch>::Share(control)) {}

STDMETHODIMP Extender::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  // Name and Parent are answered only for a single-name lookup, and Parent only when a parent was
  // given. Every other lookup goes to the control, so the control's own Name is hidden behind the
  // extender's.
  if (count == 1 && NameIs(names[0], L"Name")) {
    ids[0] = kName;
    return S_OK;
  }
  if (count == 1 && NameIs(names[0], L"Parent") && parent_) {
    ids[0] = kParent;
    return S_OK;
  }
  return control_ ? control_->GetIDsOfNames(riid, names, count, lcid, ids) : DISP_E_UNKNOWNNAME;
}

STDMETHODIMP Extender::Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* excep, UINT* argError) {
  // The extender's Name is read-only.
  if (id == kName) return (flags & DISPATCH_PROPERTYGET) ? ReturnString(result, name_) : DISP_E_MEMBERNOTFOUND;
  if (id == kParent && parent_)
    return (flags & DISPATCH_PROPERTYGET) ? ReturnObject(result, parent_.Get()) : DISP_E_MEMBERNOTFOUND;
  return control_ ? control_->Invoke(id, riid, lcid, flags, params, result, excep, argError) : DISP_E_MEMBERNOTFOUND;
}

// ---- PropertySink

PropertySink::PropertySink(TestContainer& container, std::wstring control, IDispatch* object)
    : container_(&container), control_(std::move(control)) {
  // If the type information cannot be had, info_ stays null and OnChanged logs the numeric DISPID
  // instead of a name.
  if (object) object->GetTypeInfo(0, LOCALE_USER_DEFAULT, info_.Put());
}

STDMETHODIMP PropertySink::QueryInterface(REFIID riid, void** out) {
  return com::QueryInterfaceOf<IPropertyNotifySink>(this, riid, out);
}

STDMETHODIMP PropertySink::OnChanged(DISPID id) {
  if (!container_) return S_OK;
  std::wstring name = std::to_wstring(id);
  BSTR found = nullptr;
  UINT count = 0;
  // The first name GetNames returns is the member's own name. With no type information, id 7 is
  // logged as "PropertyChanged(7)".
  if (info_ && SUCCEEDED(info_->GetNames(id, &found, 1, &count)) && count == 1) name.assign(found, SysStringLen(found));
  SysFreeString(found);
  container_->log_.push_back(Narrow(control_) + ".PropertyChanged(" + Narrow(name) + ")");
  return S_OK;
}

// ---- EventSink

EventSink::EventSink(TestContainer& container, std::wstring control, REFIID events, ITypeInfo* eventInfo)
    : container_(&container),
      control_(std::move(control)),
      events_(events),
      eventInfo_(com::ComPtr<ITypeInfo>::Share(eventInfo)) {}

STDMETHODIMP EventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  if (!container_) return S_OK;
  // Without a name from the type information, event 7 is logged as "event7".
  std::string event = "event" + std::to_string(id);
  BSTR name = nullptr;
  UINT got = 0;
  if (eventInfo_ && SUCCEEDED(eventInfo_->GetNames(id, &name, 1, &got)) && got == 1) {
    event = Narrow(std::wstring(name, SysStringLen(name)));
    SysFreeString(name);
  }
  std::string text = Narrow(control_) + "." + event;
  if (params && params->cArgs > 0) {
    text += "(";
    // rgvarg holds arguments last-first, so walking down from cArgs gives declaration order. For
    // example, rgvarg {2, 1} is logged as "(1,2)".
    for (UINT i = params->cArgs; i-- > 0;) {
      text += FormatArgument(params->rgvarg[i]);
      if (i > 0) text += ",";
    }
    text += ")";
  }
  // LogEvent receives the formatted line, the bare event name and the raw arguments.
  container_->LogEvent(control_, text, event, params);
  return S_OK;
}

}  // namespace tw::container
