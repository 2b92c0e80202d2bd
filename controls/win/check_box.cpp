#include "check_box.h"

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

const CheckOptionIds CheckBox::kStoredIds = {kCaption, kEnabled, kValue, kFont, kForeColor, kBackColor};

// ---- The behaviour's view

void CheckBox::View::Repaint() { box_.PaintFace(); }

void CheckBox::View::RaiseClick() { box_.RaiseEvent(kClick); }
void CheckBox::View::RaiseMouseMove(MouseArgs& args) { box_.RaiseMouseEvent(kMouseMove, args); }

}  // namespace tw::controls
