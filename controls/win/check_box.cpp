#include "check_box.h"

#include "failure_boundary.h"

namespace tw::controls {
namespace {

// Dispatch identifiers of the properties, in the order of _CheckBox.
constexpr DISPID kCaption = 1;
constexpr DISPID kForeColor = 2;
constexpr DISPID kEnabled = 3;
constexpr DISPID kValue = 4;
constexpr DISPID kFont = 5;
constexpr DISPID kBackColor = 6;

// Dispatch identifiers of the events, in the order of __CheckBox.
constexpr DISPID kMouseMove = 1;
constexpr DISPID kClick = 2;

}  // namespace

const ControlClass kCheckBoxClass = {&CLSID_CheckBox, &IID__CheckBox, &DIID___CheckBox, kControlMiscStatus};

CheckBox::CheckBox() : CheckOptionControl(kCheckBoxClass) {}

// ---- Properties

STDMETHODIMP CheckBox::get_Value(Values* value) {
  if (!value) return E_POINTER;
  *value = static_cast<Values>(behaviour_.State().value);
  return S_OK;
}

STDMETHODIMP CheckBox::put_Value(Values value) {
  behaviour_.SetValue(static_cast<std::int32_t>(value));
  return S_OK;
}

STDMETHODIMP CheckBox::put_BackColor(OLE_COLOR value) {
  Surface().SetBackColor(value);
  view_.Repaint();
  return S_OK;
}

// ---- Persistence

StoredProperties<CheckBox> CheckBox::Stored() {
  using C = CheckBox;
  static const auto table = CheckOptionProperties(
      kCaption, kEnabled,
      StoredProperty<C>{L"Value", kValue, VT_I4, [](C&, VARIANT* v) { return LongValue(v, Unchecked); },
                        [](C& c, VARIANT* v) { return LongValue(v, c.behaviour_.State().value); },
                        [](C& c, const VARIANT& v) { return c.put_Value(static_cast<Values>(v.lVal)); }},
      kFont, kForeColor, kBackColor);
  return table;
}

HRESULT CheckBox::InitProperties() { return InitStoredProperties(Stored(), *this); }
HRESULT CheckBox::ReadProperties(PropertyReader& bag) { return ReadStoredProperties(Stored(), *this, bag); }
HRESULT CheckBox::WriteProperties(PropertyWriter& bag) { return WriteStoredProperties(Stored(), *this, bag); }

// ---- The behaviour's view

void CheckBox::View::Repaint() {
  ControlSurface::Painting painting(box_.Surface());
  TwinSurfaceCanvas canvas(box_.Surface(), box_.holders_);
  const CheckBoxState& s = box_.behaviour_.State();
  PaintTwin(canvas, box_.behaviour_.Picture(), s.caption, s.enabled, s.foreColor);
}

void CheckBox::View::RaiseClick() { box_.RaiseEvent(kClick); }
void CheckBox::View::RaiseMouseMove(MouseArgs& args) { box_.RaiseMouseEvent(kMouseMove, args); }

}  // namespace tw::controls
