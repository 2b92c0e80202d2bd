#pragma once
// The option button: a state picture for its selection and its caption beside it; selecting
// one clears every other option button of the form. What it does lives in the core
// (OptionButtonBehaviour); this class is its COM shell on the control framework.
#include "twXPControls_h.h"

#include "state_holders.h"
#include "twin_behaviour.h"
#include "check_option_control.h"

namespace tw::controls {

extern const ControlClass kOptionButtonClass;

class OptionButton final : public CheckOptionControl<_OptionButtonC, OptionButton> {
 public:
  OptionButton();

  // _OptionButtonC: Value and BackColor; the rest is the base's
  STDMETHODIMP get_Value(VARIANT_BOOL* value) override;
  STDMETHODIMP put_Value(VARIANT_BOOL value) override;
  STDMETHODIMP put_BackColor(OLE_COLOR value) override;

 private:
  friend class CheckOptionControl<_OptionButtonC, OptionButton>;
  ~OptionButton() override = default;

  // What the base's stored properties take of the option button.
  static const CheckOptionIds kStoredIds;
  static constexpr VARIANT_BOOL kNewValue = VARIANT_FALSE;
  HRESULT OnLoaded() override;

  void OnMouseDown(MouseArgs& args) override { behaviour_.OnMouseDown(args); }
  void OnMouseMove(MouseArgs& args) override { behaviour_.OnMouseMove(args); }
  void OnMouseUp(MouseArgs& args) override { behaviour_.OnMouseUp(args); }
  void OnResize() override { view_.Repaint(); }

  class View final : public OptionButtonView {
   public:
    explicit View(OptionButton& option) : option_(option) {}
    float ScaleWidth() override { return option_.Surface().ScaleWidth(); }
    float ScaleHeight() override { return option_.Surface().ScaleHeight(); }
    void Repaint() override;
    void CaptureMouse() override { option_.CaptureMouse(); }
    void ReleaseMouse() override { option_.ReleaseMouse(); }
    void RaiseClick() override;
    void RaiseMouseMove(MouseArgs& args) override;
    void ClearOtherOptionButtons() override;

   private:
    OptionButton& option_;
  };

  StateHolders holders_{StateHolders::Kind::OptionButton};
  View view_{*this};
  OptionButtonBehaviour behaviour_{view_};
  // The first failure of setting another option button while the last clearing ran; the
  // write or the release that cleared reports it.
  HRESULT clearing_ = S_OK;
};

}  // namespace tw::controls
