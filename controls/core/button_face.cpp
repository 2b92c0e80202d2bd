/*
 * Picks one look from the state's flags and paints it, then draws the caption in its colour at the
 * places the layout gives.
 */
#include "button_face.h"

namespace tw::controls {

ButtonLook ChooseLook(const ButtonState& s) {
  if (!s.enabled) return ButtonLook::Disabled;
  if (s.pressed && s.hot) return ButtonLook::Pressed;
  if (!s.pressed && s.hot && !s.releasing) return ButtonLook::Hot;
  if (s.hasFocus && !s.releasing) return ButtonLook::Focused;
  return ButtonLook::Normal;
}

void PaintButton(ButtonCanvas& canvas, const ButtonState& state) {
  canvas.Clear();
  PaintLook(ChooseLook(state), canvas, state.winStyle);
  // An empty caption stops after the face, with no text colour set and no line drawn.
  if (state.caption.empty()) return;
  canvas.SetTextColour(state.enabled ? state.foreColor : kDisabledTextColour);
  const auto width = static_cast<float>(canvas.Width());
  const auto height = static_cast<float>(canvas.Height());
  for (const PlacedLine& line : LayoutButtonCaption(state.caption, width, height, canvas))
    canvas.DrawPrefixText(line.text, line.x, line.y);
}

}  // namespace tw::controls
