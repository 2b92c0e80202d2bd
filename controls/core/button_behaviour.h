#pragma once
// What the command button does with its properties and with each notification of its
// surface: the flags behind its looks, hot tracking with the mouse captured, and the
// release that shows the normal look before it raises Click.
#include <cstdint>
#include <string>

#include "button_face.h"
#include "mouse_args.h"

namespace tw::controls {

// The control around the behaviour. Every call that raises an event or lets window
// messages run may come back into the behaviour (a handler of the host sets a property,
// or even removes the control): the view keeps the control alive meanwhile.
class ButtonView {
 public:
  virtual ~ButtonView() = default;
  // The surface's size in pixels.
  virtual float ScaleWidth() = 0;
  virtual float ScaleHeight() = 0;
  // Draws the face for the behaviour's current state (PaintButton) into the kept image.
  virtual void Repaint() = 0;
  // The characters that, with Alt, activate the control; empty for none.
  virtual void SetAccessKeys(const std::u16string& keys) = 0;
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
  virtual void PassPendingMessages() = 0;
  virtual void RaiseClick() = 0;
  virtual void RaiseMouseDown(MouseArgs& args) = 0;
  virtual void RaiseMouseMove(MouseArgs& args) = 0;
  virtual void RaiseMouseUp(MouseArgs& args) = 0;
};

class ButtonBehaviour {
 public:
  explicit ButtonBehaviour(ButtonView& view) : view_(view) {}
  ButtonBehaviour(const ButtonBehaviour&) = delete;
  ButtonBehaviour& operator=(const ButtonBehaviour&) = delete;

  const ButtonState& State() const { return state_; }

  // Property writes. The caption names the access key afresh each time: a caption without
  // a marker leaves the button without one, so no invisible shortcut outlives its text.
  void SetCaption(std::u16string caption);
  void SetForeColor(std::uint32_t colour);
  void SetEnabled(bool enabled);
  // Shows at the next repaint.
  void SetWinStyle(std::int32_t winStyle) { state_.winStyle = winStyle; }
  // After a change the surface keeps itself (font, background colour, size).
  void Repaint() { view_.Repaint(); }

  // Notifications.
  void OnAccessKey();
  void OnEnterFocus();
  void OnExitFocus();
  void OnKeyPress(int character);
  void OnMouseDown(MouseArgs args);
  void OnMouseMove(MouseArgs args);
  void OnMouseUp(MouseArgs args);

 private:
  // The hot tracking of every mouse move; after a release it repaints even when the
  // pointer was over the button already.
  void TrackPointer(MouseArgs args, bool afterRelease);

  ButtonView& view_;
  ButtonState state_;
};

}  // namespace tw::controls
