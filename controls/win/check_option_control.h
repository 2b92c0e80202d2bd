#pragma once
// What the check box and the option button share on the framework: their accessors, their
// six stored properties, read and written under the same keys in the same order, the
// parent's colour that a loaded one falls back to, and their face. (The core calls the two
// of them "twins".)
#include <array>
#include <string>
#include <type_traits>

#include "failure_boundary.h"
#include "ole_control.h"
#include "property_io.h"
#include "state_holders.h"
#include "stored_properties.h"
#include "variant.h"

namespace tw::controls {

// The dispatch ids of the stored properties, which the two interfaces give in orders of
// their own.
struct CheckOptionIds {
  DISPID caption, enabled, value, font, foreColor, backColor;
};

// `Interface` has Caption, Enabled, Value, Font, ForeColor and BackColor; `Control` (a friend)
// has `behaviour_`, `view_` and `holders_`, and gives Value and the setting of BackColor,
// which differ, with the ids of its interface (kStoredIds) and the Value a new one takes
// (kNewValue): a Values number for the check box, a VARIANT_BOOL flag for the option button.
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

  // The face for the behaviour's state: the state picture it chooses, the caption beside it.
  void PaintFace() {
    ControlSurface::Painting painting(this->Surface());
    TwinSurfaceCanvas canvas(this->Surface(), Self().holders_);
    const auto& state = Self().behaviour_.State();
    PaintTwin(canvas, Self().behaviour_.Picture(), state.caption, state.enabled, state.foreColor);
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

  HRESULT InitProperties() override { return InitStoredProperties(Stored(), Self()); }
  HRESULT ReadProperties(PropertyReader& bag) override { return ReadStoredProperties(Stored(), Self(), bag); }
  HRESULT WriteProperties(PropertyWriter& bag) override { return WriteStoredProperties(Stored(), Self(), bag); }

 private:
  // "Caption", "Enabled", "Value", "Font", "ForeColor", "BackColor" in this order, each
  // through the control's own accessors, under the control's dispatch ids; the control
  // gives its Value. A loaded control without a stored font takes the parent's, and without a
  // stored BackColor the parent's colour; a new one keeps the background it was made with.
  static StoredProperties<Control> Stored() {
    static const std::array<StoredProperty<Control>, 6> table = CheckOptionProperties(Control::kStoredIds);
    return table;
  }

  // The Value, stored as the number or the flag it is.
  template <class Value>
  static HRESULT StoredValue(VARIANT* v, Value value) {
    if constexpr (std::is_same_v<Value, VARIANT_BOOL>)
      return BoolValue(v, value != VARIANT_FALSE);
    else
      return LongValue(v, static_cast<LONG>(value));
  }

  static std::array<StoredProperty<Control>, 6> CheckOptionProperties(const CheckOptionIds& ids) {
    using C = Control;
    using Value = std::remove_cv_t<decltype(C::kNewValue)>;
    constexpr bool flag = std::is_same_v<Value, VARIANT_BOOL>;
    const StoredProperty<C> value = {
        L"Value",
        ids.value,
        flag ? VT_BOOL : VT_I4,
        [](C&, VARIANT* v) { return StoredValue(v, C::kNewValue); },
        [](C& c, VARIANT* v) {
          Value now{};
          HRESULT hr = c.get_Value(&now);
          return SUCCEEDED(hr) ? StoredValue(v, now) : hr;
        },
        [](C& c, const VARIANT& v) { return c.put_Value(static_cast<Value>(flag ? v.boolVal : v.lVal)); }};
    return {{
        {L"Caption", ids.caption, VT_BSTR, [](C& c, VARIANT* v) { return MakeString(v, c.DisplayName()); },
         [](C& c, VARIANT* v) {
           VariantClear(v);
           HRESULT hr = c.get_Caption(&v->bstrVal);
           if (SUCCEEDED(hr)) v->vt = VT_BSTR;
           return hr;
         },
         [](C& c, const VARIANT& v) { return c.put_Caption(v.bstrVal); }},
        {L"Enabled", ids.enabled, VT_BOOL, [](C&, VARIANT* v) { return BoolValue(v, true); },
         [](C& c, VARIANT* v) {
           VARIANT_BOOL on = VARIANT_FALSE;
           HRESULT hr = c.get_Enabled(&on);
           return SUCCEEDED(hr) ? BoolValue(v, on != VARIANT_FALSE) : hr;
         },
         [](C& c, const VARIANT& v) { return c.put_Enabled(v.boolVal); }},
        value,
        {L"Font", ids.font, VT_DISPATCH,
         [](C& c, VARIANT* v) {
           com::ComPtr<IFontDisp> f;
           return FontValue(v, c.ParentFont(f.Put()), f);
         },
         [](C& c, VARIANT* v) {
           com::ComPtr<IFontDisp> f;
           return FontValue(v, c.get_Font(f.Put()), f);
         },
         [](C& c, const VARIANT& v) { return c.putref_Font(FontOf(v)); }},
        {L"ForeColor", ids.foreColor, VT_I4, [](C&, VARIANT* v) { return LongValue(v, 0); },
         [](C& c, VARIANT* v) {
           OLE_COLOR colour = 0;
           HRESULT hr = c.get_ForeColor(&colour);
           return SUCCEEDED(hr) ? LongValue(v, static_cast<LONG>(colour)) : hr;
         },
         [](C& c, const VARIANT& v) { return c.put_ForeColor(static_cast<OLE_COLOR>(v.lVal)); }},
        {L"BackColor", ids.backColor, VT_I4,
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
