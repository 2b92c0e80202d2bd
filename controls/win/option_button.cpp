#include "option_button.h"

#include <vector>

#include "by_name.h"
#include "failure_boundary.h"
#include "variant.h"

namespace tw::controls {
namespace {

// Dispatch identifiers of the properties, in the order of _OptionButtonC.
constexpr DISPID kForeColor = 1;
constexpr DISPID kCaption = 2;
constexpr DISPID kEnabled = 3;
constexpr DISPID kValue = 4;
constexpr DISPID kFont = 5;
constexpr DISPID kBackColor = 6;

// Dispatch identifiers of the events, in the order of __OptionButtonC.
constexpr DISPID kMouseMove = 1;
constexpr DISPID kClick = 2;

// The form's controls, each as the container hands it out (its extender where there is
// one) together with the control object itself, which tells its kind.
class FormControls final : public ControlList {
 public:
  FormControls(std::vector<ParentControl> controls, IUnknown* caller)
      : controls_(std::move(controls)), caller_(Identity(caller)) {}
  int Count() override { return static_cast<int>(controls_.size()); }
  bool IsOptionButton(int i) override {
    const ParentControl& c = controls_[static_cast<std::size_t>(i)];
    com::ComPtr<_OptionButtonC> option;
    return (c.object && SUCCEEDED(c.object->QueryInterface(IID__OptionButtonC, option.PutVoid()))) ||
           (c.control && SUCCEEDED(c.control->QueryInterface(IID__OptionButtonC, option.PutVoid())));
  }
  // Handed out as itself, a control is its own IDispatch: the same object as the item.
  bool HasExtender(int i) override {
    const ParentControl& c = controls_[static_cast<std::size_t>(i)];
    return Identity(c.control.Get()) != Identity(c.object.Get());
  }
  bool IsCaller(int i) override { return Identity(controls_[static_cast<std::size_t>(i)].object.Get()) == caller_; }
  std::int32_t Name(int i, std::u16string& name) override {
    com::Variant value;
    HRESULT hr = com::GetByName(controls_[static_cast<std::size_t>(i)].control.Get(), L"Name", value.Get());
    if (SUCCEEDED(hr)) hr = VariantChangeType(value.Get(), value.Get(), 0, VT_BSTR);
    if (SUCCEEDED(hr)) name = CaptionOf(value->bstrVal);
    return hr;
  }
  std::int32_t ClearValue(int i) override {
    com::Variant cleared(false);
    return com::PutByName(controls_[static_cast<std::size_t>(i)].control.Get(), L"Value", *cleared.Get());
  }

 private:
  // COM's identity of an object: its IUnknown, compared as an address only.
  static IUnknown* Identity(IUnknown* object) {
    com::ComPtr<IUnknown> unknown;
    if (!object || FAILED(object->QueryInterface(IID_IUnknown, unknown.PutVoid()))) return nullptr;
    return unknown.Get();
  }

  std::vector<ParentControl> controls_;
  IUnknown* caller_;
};

}  // namespace

const ControlClass kOptionButtonClass = {&CLSID_OptionButtonC, &IID__OptionButtonC, &DIID___OptionButtonC,
                                         kControlMiscStatus};

OptionButton::OptionButton() : CheckOptionControl(kOptionButtonClass) {}

// ---- Properties

STDMETHODIMP OptionButton::get_Value(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = behaviour_.State().value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP OptionButton::put_Value(VARIANT_BOOL value) {
  // Clearing the others runs their setters, and through them the host's code.
  KeepAlive alive(*this);
  clearing_ = S_OK;
  if (Loading())
    behaviour_.LoadValue(value != VARIANT_FALSE);
  else
    behaviour_.SetValue(value != VARIANT_FALSE);
  return std::exchange(clearing_, S_OK);
}

STDMETHODIMP OptionButton::put_BackColor(OLE_COLOR value) {
  // The pending messages may run the host's code, which may let go of the control.
  KeepAlive alive(*this);
  Surface().SetBackColor(value);
  for (int i = 0; i < holders_.Count(); ++i) {
    holders_.SetBackColor(i, value);
    PassPendingMessages();
  }
  view_.Repaint();
  return S_OK;
}

// ---- Persistence

// Selected by the load: the others are cleared now, as the setter clears them.
HRESULT OptionButton::OnLoaded() { return behaviour_.State().value ? put_Value(VARIANT_TRUE) : S_OK; }

const CheckOptionIds OptionButton::kStoredIds = {kCaption, kEnabled, kValue, kFont, kForeColor, kBackColor};

// ---- The behaviour's view

void OptionButton::View::Repaint() { option_.PaintFace(); }

void OptionButton::View::RaiseClick() { option_.RaiseEvent(kClick); }
void OptionButton::View::RaiseMouseMove(MouseArgs& args) { option_.RaiseMouseEvent(kMouseMove, args); }

void OptionButton::View::ClearOtherOptionButtons() {
  // A container that gives no collection of its controls leaves the others alone.
  std::vector<ParentControl> controls;
  if (FAILED(option_.ParentControls(controls))) return;
  std::u16string displayName;
  option_.AmbientDisplayName(displayName);
  FormControls list(std::move(controls), option_.Unknown());
  const HRESULT hr = tw::controls::ClearOtherOptionButtons(list, displayName);
  if (FAILED(hr) && SUCCEEDED(option_.clearing_)) option_.clearing_ = hr;
}

}  // namespace tw::controls
