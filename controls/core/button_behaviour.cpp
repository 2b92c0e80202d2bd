#include "button_behaviour.h"

#include <utility>

#include "scope_exit.h"

namespace tw::controls {

void ButtonBehaviour::SetCaption(std::u16string caption) {
  state_.caption = std::move(caption);
  view_.SetAccessKeys(AccessKeyOf(state_.caption));
  view_.Repaint();
}

void ButtonBehaviour::SetForeColor(std::uint32_t colour) {
  state_.foreColor = colour;
  view_.Repaint();
}

void ButtonBehaviour::SetEnabled(bool enabled) {
  state_.enabled = enabled;
  view_.Repaint();
}

void ButtonBehaviour::OnAccessKey() {
  if (state_.enabled) view_.RaiseClick();
}

void ButtonBehaviour::OnEnterFocus() {
  state_.hasFocus = true;
  view_.Repaint();
}

void ButtonBehaviour::OnExitFocus() {
  state_.hasFocus = false;
  view_.Repaint();
}

void ButtonBehaviour::OnKeyPress(int character) {
  if (character == 13 && state_.enabled) view_.RaiseClick();
}

void ButtonBehaviour::OnMouseDown(MouseArgs args) {
  state_.pressed = true;
  view_.Repaint();
  view_.RaiseMouseDown(args);
}

void ButtonBehaviour::OnMouseMove(MouseArgs args) { TrackPointer(args, false); }

void ButtonBehaviour::TrackPointer(MouseArgs args, bool afterRelease) {
  view_.CaptureMouse();
  // The right and bottom edges count as inside.
  if (args.x < 0 || args.x > view_.ScaleWidth() || args.y < 0 || args.y > view_.ScaleHeight()) {
    view_.ReleaseMouse();
    state_.hot = false;
    state_.pressed = false;  // leaving the button cancels a press
    view_.Repaint();
  } else if (!state_.hot || afterRelease) {
    state_.hot = true;
    view_.Repaint();
  }
  view_.RaiseMouseMove(args);
}

void ButtonBehaviour::OnMouseUp(MouseArgs args) {
  // Every release ends a press, so a button pressed while disabled does not come back
  // pressed once it is enabled again; only the events wait for Enabled.
  state_.pressed = false;
  if (!state_.enabled) return;
  state_.releasing = true;
  {
    // A failure that passes through the messages must not leave the button showing its
    // normal look for good.
    ScopeExit released([&] { state_.releasing = false; });
    view_.Repaint();
    // The normal look is on the screen before the host's handlers run.
    view_.PassPendingMessages();
  }
  view_.RaiseClick();
  // A handler may write into the arguments; what the control goes on with is what it got.
  MouseArgs up = args;
  view_.RaiseMouseUp(up);
  // The release's repaint showed the normal look whatever Hot said: the pointer still over
  // the button brings the hot look back at once, not only when it leaves and returns.
  TrackPointer(args, true);
}

}  // namespace tw::controls
