#pragma once
// What the check box and the option button share on the framework: their six stored
// properties, read and written under the same keys in the same order, and the parent's
// colour that a loaded one falls back to. (The core calls the two of them "twins".)
#include <array>
#include <string>

#include "failure_boundary.h"
#include "ole_control.h"
#include "property_io.h"
#include "stored_properties.h"
#include "variant.h"

namespace tw::controls {

// `Interface` has Caption, Enabled, Value, Font, ForeColor and BackColor; `Control` (a friend)
// has `behaviour_` and `view_`, and gives Value and the setting of BackColor, which differ.
template <class Interface, class Control>
class CheckOptionControl : public ControlObject<Interface> {
 public:
  STDMETHODIMP get_Caption(BSTR* value) override { return GetCaption(Self().behaviour_.State().caption, value); }
  STDMETHODIMP put_Caption(BSTR value) override {
    return FailureAsHresult("CheckOptionControl::put_Caption", [&] {
      Self().behaviour_.SetCaption(CaptionOf(value));
      return S_OK;
    });
  }
  STDMETHODIMP get_ForeColor(OLE_COLOR* value) override {
    if (!value) return E_POINTER;
    *value = Self().behaviour_.State().foreColor;
    return S_OK;
  }
  STDMETHODIMP put_ForeColor(OLE_COLOR value) override {
    Self().behaviour_.SetForeColor(value);
    return S_OK;
  }
  STDMETHODIMP get_Enabled(VARIANT_BOOL* value) override {
    if (!value) return E_POINTER;
    *value = Self().behaviour_.State().enabled ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  STDMETHODIMP put_Enabled(VARIANT_BOOL value) override {
    Self().behaviour_.SetEnabled(value != VARIANT_FALSE);
    return S_OK;
  }
  STDMETHODIMP get_Font(IFontDisp** value) override { return this->Surface().Font(value); }
  STDMETHODIMP putref_Font(IFontDisp* value) override {
    if (!value) return CTL_E_INVALIDPROPERTYVALUE;
    HRESULT hr = this->Surface().SetFont(value);
    if (SUCCEEDED(hr)) Self().view_.Repaint();
    return hr;
  }
  STDMETHODIMP get_BackColor(OLE_COLOR* value) override {
    if (!value) return E_POINTER;
    *value = this->Surface().BackColor();
    return S_OK;
  }

 protected:
  explicit CheckOptionControl(const ControlClass& cls) : ControlObject<Interface>(cls) {}

  Control& Self() { return static_cast<Control&>(*this); }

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

  // "Caption", "Enabled", "Value", "Font", "ForeColor", "BackColor" in this order, each
  // through the control's own accessors, under the control's dispatch ids; the control
  // gives its Value. A loaded control without a stored font takes the parent's, and without a
  // stored BackColor the parent's colour; a new one keeps the background it was made with.
  static std::array<StoredProperty<Control>, 6> CheckOptionProperties(DISPID caption, DISPID enabled,
                                                                      StoredProperty<Control> value, DISPID font,
                                                                      DISPID foreColor, DISPID backColor) {
    using C = Control;
    return {{
        {L"Caption", caption, VT_BSTR, [](C& c, VARIANT* v) { return MakeString(v, c.DisplayName()); },
         [](C& c, VARIANT* v) {
           VariantClear(v);
           HRESULT hr = c.get_Caption(&v->bstrVal);
           if (SUCCEEDED(hr)) v->vt = VT_BSTR;
           return hr;
         },
         [](C& c, const VARIANT& v) { return c.put_Caption(v.bstrVal); }},
        {L"Enabled", enabled, VT_BOOL, [](C&, VARIANT* v) { return BoolValue(v, true); },
         [](C& c, VARIANT* v) {
           VARIANT_BOOL on = VARIANT_FALSE;
           HRESULT hr = c.get_Enabled(&on);
           return SUCCEEDED(hr) ? BoolValue(v, on != VARIANT_FALSE) : hr;
         },
         [](C& c, const VARIANT& v) { return c.put_Enabled(v.boolVal); }},
        value,
        {L"Font", font, VT_DISPATCH,
         [](C& c, VARIANT* v) {
           com::ComPtr<IFontDisp> f;
           return FontValue(v, c.ParentFont(f.Put()), f);
         },
         [](C& c, VARIANT* v) {
           com::ComPtr<IFontDisp> f;
           return FontValue(v, c.get_Font(f.Put()), f);
         },
         [](C& c, const VARIANT& v) { return c.putref_Font(FontOf(v)); }},
        {L"ForeColor", foreColor, VT_I4, [](C&, VARIANT* v) { return LongValue(v, 0); },
         [](C& c, VARIANT* v) {
           OLE_COLOR colour = 0;
           HRESULT hr = c.get_ForeColor(&colour);
           return SUCCEEDED(hr) ? LongValue(v, static_cast<LONG>(colour)) : hr;
         },
         [](C& c, const VARIANT& v) { return c.put_ForeColor(static_cast<OLE_COLOR>(v.lVal)); }},
        {L"BackColor", backColor, VT_I4,
         [](C& c, VARIANT* v) {
           OLE_COLOR colour = 0;
           HRESULT hr = c.ParentBackColor(colour);
           return SUCCEEDED(hr) ? LongValue(v, static_cast<LONG>(colour)) : hr;
         },
         [](C& c, VARIANT* v) {
           OLE_COLOR colour = 0;
           HRESULT hr = c.get_BackColor(&colour);
           return SUCCEEDED(hr) ? LongValue(v, static_cast<LONG>(colour)) : hr;
         },
         [](C& c, const VARIANT& v) { return c.put_BackColor(static_cast<OLE_COLOR>(v.lVal)); }, false},
    }};
  }
};

}  // namespace tw::controls
