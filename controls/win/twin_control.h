#pragma once
// What the check box and the option button share on the framework: their six stored
// properties, read and written under the same keys in the same order, and the parent's
// colour that a loaded twin falls back to.
#include <string>

#include "com_guard.h"
#include "ole_control.h"
#include "property_io.h"
#include "variant.h"

namespace tw::controls {

// A caption as the controls keep it, and back as a new COM string.
inline std::u16string CaptionOf(BSTR value) {
  return std::u16string(reinterpret_cast<const char16_t*>(value ? value : L""), SysStringLen(value));
}

inline HRESULT GetCaption(const std::u16string& caption, BSTR* value) {
  if (!value) return E_POINTER;
  *value = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(caption.data()), static_cast<UINT>(caption.size()));
  return *value ? S_OK : E_OUTOFMEMORY;
}

// `Interface` has Caption, Enabled, Value, Font, ForeColor and BackColor; the control gives
// its Value's type, default and setter.
template <class Interface>
class TwinControl : public ControlObject<Interface> {
 protected:
  explicit TwinControl(const ControlClass& cls) : ControlObject<Interface>(cls) {}

  virtual HRESULT PutStoredValue(const VARIANT& value) = 0;

  std::u16string DisplayName() {
    std::u16string name;
    this->AmbientDisplayName(name);  // a container without one gives an empty caption
    return name;
  }

  // The parent's BackColor; where there is no parent or it has none, the container's
  // ambient background colour, and failing that the system's button face.
  HRESULT ParentBackColor(OLE_COLOR& colour) {
    com::Variant value;
    HRESULT hr = this->ParentProperty(L"BackColor", value.Get());
    if (hr == S_OK) {
      hr = VariantChangeType(value.Get(), value.Get(), 0, VT_I4);
      if (SUCCEEDED(hr)) colour = static_cast<OLE_COLOR>(value->lVal);
      return hr;
    }
    if (hr != S_FALSE && hr != DISP_E_UNKNOWNNAME) return hr;
    if (!this->AmbientColour(DISPID_AMBIENT_BACKCOLOR, colour)) colour = kDefaultBackColor;
    return S_OK;
  }

  // "Caption", "Enabled", "Value", "Font", "ForeColor", "BackColor", each through its
  // setter in this order, with its default where the bag has nothing.
  HRESULT ReadTwinProperties(PropertyReader& bag, const VARIANT& valueDefault) {
    com::Variant fallback, value;
    HRESULT hr = MakeString(fallback.Get(), DisplayName());
    if (SUCCEEDED(hr)) hr = ReadProperty(bag, L"Caption", *fallback.Get(), value.Get());
    if (SUCCEEDED(hr)) hr = this->put_Caption(value->bstrVal);
    MakeBool(fallback.Get(), true);
    if (SUCCEEDED(hr)) hr = ReadProperty(bag, L"Enabled", *fallback.Get(), value.Get());
    if (SUCCEEDED(hr)) hr = this->put_Enabled(value->boolVal);
    if (SUCCEEDED(hr)) hr = ReadProperty(bag, L"Value", valueDefault, value.Get());
    if (SUCCEEDED(hr)) hr = PutStoredValue(*value.Get());
    if (FAILED(hr)) return hr;

    // The parent's font is asked for only when the bag has none of its own.
    com::ComPtr<IFontDisp> font;
    hr = ReadFontProperty(bag, L"Font", font.Put());
    if (hr == S_FALSE) hr = this->ParentFont(font.Put());
    if (SUCCEEDED(hr)) hr = this->putref_Font(font.Get());

    MakeLong(fallback.Get(), 0);
    if (SUCCEEDED(hr)) hr = ReadProperty(bag, L"ForeColor", *fallback.Get(), value.Get());
    if (SUCCEEDED(hr)) hr = this->put_ForeColor(static_cast<OLE_COLOR>(value->lVal));
    if (FAILED(hr)) return hr;

    value.Clear();
    hr = bag.Read(L"BackColor", VT_I4, value.Get());
    if (FAILED(hr)) return hr;
    OLE_COLOR back = 0;
    if (hr == S_OK)
      back = static_cast<OLE_COLOR>(value->lVal);
    else
      hr = ParentBackColor(back);
    if (SUCCEEDED(hr)) hr = this->put_BackColor(back);
    return hr;
  }

  // The same keys in the same order, each with its current value against its default.
  HRESULT WriteTwinProperties(PropertyWriter& bag, const std::u16string& caption, bool enabled,
                              const VARIANT& storedValue, const VARIANT& valueDefault, OLE_COLOR foreColor) {
    com::Variant value, fallback;
    HRESULT hr = MakeString(value.Get(), caption);
    if (SUCCEEDED(hr)) hr = MakeString(fallback.Get(), DisplayName());
    if (SUCCEEDED(hr)) hr = WriteProperty(bag, L"Caption", *value.Get(), *fallback.Get());
    MakeBool(value.Get(), enabled);
    MakeBool(fallback.Get(), true);
    if (SUCCEEDED(hr)) hr = WriteProperty(bag, L"Enabled", *value.Get(), *fallback.Get());
    if (SUCCEEDED(hr)) hr = WriteProperty(bag, L"Value", storedValue, valueDefault);
    if (FAILED(hr)) return hr;

    com::ComPtr<IFontDisp> font;
    hr = this->Surface().Font(font.Put());
    if (FAILED(hr)) return hr;
    MakeObject(value.Get(), font.Get());
    fallback.Clear();
    hr = WriteProperty(bag, L"Font", *value.Get(), *fallback.Get());

    MakeLong(value.Get(), static_cast<LONG>(foreColor));
    MakeLong(fallback.Get(), 0);
    if (SUCCEEDED(hr)) hr = WriteProperty(bag, L"ForeColor", *value.Get(), *fallback.Get());
    OLE_COLOR parentBack = 0;
    if (SUCCEEDED(hr)) hr = ParentBackColor(parentBack);
    MakeLong(value.Get(), static_cast<LONG>(this->Surface().BackColor()));
    MakeLong(fallback.Get(), static_cast<LONG>(parentBack));
    if (SUCCEEDED(hr)) hr = WriteProperty(bag, L"BackColor", *value.Get(), *fallback.Get());
    return hr;
  }
};

}  // namespace tw::controls
