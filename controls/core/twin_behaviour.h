#pragma once
// What the check box and the option button do with their properties and with each
// notification of their surface: the hot tracking they share with the command button, the
// check box's two toggle rules, and the option button's selection, which clears every
// other option button of the form.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "button_behaviour.h"
#include "twin_face.h"

namespace tw::controls {

// The control around the behaviour. Every call that raises an event, lets window messages
// run or sets another control's property may come back into the behaviour (a handler of
// the host sets a property, or even removes the control): the view keeps the control alive
// meanwhile.
class TwinView {
 public:
  virtual ~TwinView() = default;
  virtual float ScaleWidth() = 0;
  virtual float ScaleHeight() = 0;
  // Draws the face for the behaviour's current state into the kept image.
  virtual void Repaint() = 0;
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
  virtual void RaiseClick() = 0;
  virtual void RaiseMouseMove(MouseArgs& args) = 0;
};

class OptionButtonView : public TwinView {
 public:
  // Clears the other option buttons of the form (ClearOtherOptionButtons).
  virtual void ClearOtherOptionButtons() = 0;
};

// What the twins share: their state, and the property writes that store and repaint.
// Values are stored as they come.
template <class StateType, class ViewType>
class TwinBehaviour {
 public:
  explicit TwinBehaviour(ViewType& view) : view_(view) {}
  TwinBehaviour(const TwinBehaviour&) = delete;
  TwinBehaviour& operator=(const TwinBehaviour&) = delete;

  const StateType& State() const { return state_; }

  void SetCaption(std::u16string caption) {
    state_.caption = std::move(caption);
    view_.Repaint();
  }
  void SetForeColor(std::uint32_t colour) {
    state_.foreColor = colour;
    view_.Repaint();
  }
  void SetEnabled(bool enabled) {
    state_.enabled = enabled;
    view_.Repaint();
  }

 protected:
  ViewType& view_;
  StateType state_;
};

class CheckBoxBehaviour : public TwinBehaviour<CheckBoxState, TwinView> {
 public:
  using TwinBehaviour::TwinBehaviour;

  int Picture() const { return CheckBoxPicture(state_); }
  void SetValue(std::int32_t value);

  void OnEnterFocus();
  void OnExitFocus();
  void OnKeyDown(int keyCode);
  void OnMouseDown(MouseArgs args);
  void OnMouseMove(MouseArgs args);
  void OnMouseUp(MouseArgs args);
};

class OptionButtonBehaviour : public TwinBehaviour<OptionButtonState, OptionButtonView> {
 public:
  using TwinBehaviour::TwinBehaviour;

  int Picture() const { return OptionButtonPicture(state_); }
  // Selecting clears the other option buttons first, each with its own repaint.
  void SetValue(bool value);
  // A value read by a load leaves the others alone: the load may still fail, and must then
  // leave the form as it was. SetValue(true), once the load has succeeded, clears them.
  void LoadValue(bool value);

  void OnMouseDown(MouseArgs args);
  void OnMouseMove(MouseArgs args);
  void OnMouseUp(MouseArgs args);
};

// The controls of the form, as the option button sees them: each item's kind, its
// extender's Name, and its Value set to False by name. Failures are HRESULTs (negative).
class ControlList {
 public:
  virtual ~ControlList() = default;
  virtual int Count() = 0;
  virtual bool IsOptionButton(int index) = 0;
  // Whether the container handed the item out in an extender, which has the Name; one it
  // handed out as the control itself has none, and is told from the caller by being it.
  virtual bool HasExtender(int index) = 0;
  virtual bool IsCaller(int index) = 0;
  virtual std::int32_t Name(int index, std::u16string& name) = 0;
  virtual std::int32_t ClearValue(int index) = 0;
};

// Every option button of the form whose Name differs from `displayName` is cleared, in the
// collection's order; the count is taken once. All option buttons of a form so make one
// group. The display name of an element of a control array carries its index ("Choice(2)"),
// which no Name equals: there every option button, the caller included, is cleared, and the
// caller then selects itself. A container that gives no extenders gives no Names either:
// there every option button but the caller is cleared. Stops at the first failure and
// returns it; 0 otherwise.
std::int32_t ClearOtherOptionButtons(ControlList& controls, std::u16string_view displayName);

}  // namespace tw::controls
