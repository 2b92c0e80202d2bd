#pragma once
// The check box: a state picture for its three values and its caption beside it. What it
// does lives in the core (CheckBoxBehaviour); this class is its COM shell on the control
// framework.
#include "twXPControls_h.h"

#include "state_holders.h"
#include "check_option_control.h"
#include "twin_behaviour.h"

namespace tw::controls {

extern const ControlClass kCheckBoxClass;

class CheckBox final : public CheckOptionControl<_CheckBox, CheckBox> {
 public:
  CheckBox();

  // _CheckBox: Value and BackColor; the rest is the base's
  STDMETHODIMP get_Value(Values* value) override;
  STDMETHODIMP put_Value(Values value) override;
  STDMETHODIMP put_BackColor(OLE_COLOR value) override;

 private:
  friend class CheckOptionControl<_CheckBox, CheckBox>;
  ~CheckBox() override = default;

  // What the base's stored properties take of the check box.
  static const CheckOptionIds kStoredIds;
  static constexpr Values kNewValue = Unchecked;
  // Enter toggles a check box that has the focus.
  DWORD ControlInfoFlags() override { return CTRLINFO_EATS_RETURN; }

  void OnMouseDown(MouseArgs& args) override { behaviour_.OnMouseDown(args); }
  void OnMouseMove(MouseArgs& args) override { behaviour_.OnMouseMove(args); }
  void OnMouseUp(MouseArgs& args) override { behaviour_.OnMouseUp(args); }
  void OnEnterFocus() override { behaviour_.OnEnterFocus(); }
  void OnExitFocus() override { behaviour_.OnExitFocus(); }
  void OnKeyDown(short keyCode, short) override { behaviour_.OnKeyDown(keyCode); }
  void OnResize() override { view_.Repaint(); }

  class View final : public TwinView {
   public:
    explicit View(CheckBox& box) : box_(box) {}
    float ScaleWidth() override { return box_.Surface().ScaleWidth(); }
    float ScaleHeight() override { return box_.Surface().ScaleHeight(); }
    void Repaint() override;
    void CaptureMouse() override { box_.CaptureMouse(); }
    void ReleaseMouse() override { box_.ReleaseMouse(); }
    void RaiseClick() override;
    void RaiseMouseMove(MouseArgs& args) override;

   private:
    CheckBox& box_;
  };

  StateHolders holders_{StateHolders::Kind::CheckBox};
  View view_{*this};
  CheckBoxBehaviour behaviour_{view_};
};

}  // namespace tw::controls
