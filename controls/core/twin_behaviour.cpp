#include "twin_behaviour.h"

namespace tw::controls {
namespace {

// The hot tracking of every mouse move, as the command button does it: the mouse stays
// captured while the pointer is over the control, and leaving it drops Hot and cancels a
// press. The right and bottom edges count as inside.
void TrackPointer(TwinView& view, bool& hot, bool& pressed, MouseArgs& args) {
  view.CaptureMouse();
  if (args.x < 0 || args.x > view.ScaleWidth() || args.y < 0 || args.y > view.ScaleHeight()) {
    view.ReleaseMouse();
    hot = false;
    pressed = false;
    view.Repaint();
  } else if (!hot) {
    hot = true;
    view.Repaint();
  }
  view.RaiseMouseMove(args);
}

}  // namespace

// ---- The check box.

void CheckBoxBehaviour::SetValue(std::int32_t value) {
  state_.value = value;
  view_.Repaint();
}

void CheckBoxBehaviour::OnEnterFocus() {
  state_.hasFocus = true;
  view_.Repaint();
}

void CheckBoxBehaviour::OnExitFocus() {
  state_.hasFocus = false;
  view_.Repaint();
}

void CheckBoxBehaviour::OnKeyDown(int keyCode) {
  if (keyCode != 13 || !state_.hasFocus || !state_.enabled) return;
  state_.value = ToggledByKeyboard(state_.value);
  view_.Repaint();
}

void CheckBoxBehaviour::OnMouseDown(MouseArgs) {
  state_.pressed = true;
  view_.Repaint();
}

void CheckBoxBehaviour::OnMouseMove(MouseArgs args) { TrackPointer(view_, state_.hot, state_.pressed, args); }

void CheckBoxBehaviour::OnMouseUp(MouseArgs) {
  state_.pressed = false;
  if (state_.enabled) {
    state_.value = ToggledByMouse(state_.value);
    view_.RaiseClick();
  }
  view_.Repaint();
}

// ---- The option button.

void OptionButtonBehaviour::SetValue(bool value) {
  if (value) view_.ClearOtherOptionButtons();
  LoadValue(value);
}

void OptionButtonBehaviour::LoadValue(bool value) {
  state_.value = value;
  view_.Repaint();
}

void OptionButtonBehaviour::OnMouseDown(MouseArgs args) {
  state_.pressed = true;
  view_.Repaint();
  // The option button has no event of its own for a press.
  view_.RaiseMouseMove(args);
}

void OptionButtonBehaviour::OnMouseMove(MouseArgs args) { TrackPointer(view_, state_.hot, state_.pressed, args); }

void OptionButtonBehaviour::OnMouseUp(MouseArgs) {
  state_.pressed = false;
  if (state_.enabled) {
    view_.ClearOtherOptionButtons();
    // Selected without the setter: the others are cleared already.
    state_.value = true;
    view_.RaiseClick();
  }
  view_.Repaint();
}

std::int32_t ClearOtherOptionButtons(ControlList& controls, std::u16string_view displayName) {
  const int count = controls.Count();
  for (int i = 0; i < count; ++i) {
    if (!controls.IsOptionButton(i)) continue;
    if (!controls.HasExtender(i)) {
      // Without a Name to compare, a failed read would leave the others selected beside
      // the caller.
      if (controls.IsCaller(i)) continue;
      if (const std::int32_t failure = controls.ClearValue(i); failure < 0) return failure;
      continue;
    }
    std::u16string name;
    if (const std::int32_t failure = controls.Name(i, name); failure < 0) return failure;
    if (name == displayName) continue;
    if (const std::int32_t failure = controls.ClearValue(i); failure < 0) return failure;
  }
  return 0;
}

}  // namespace tw::controls
