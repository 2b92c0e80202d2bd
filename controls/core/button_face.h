#pragma once
// The command button's whole face: which look its state shows, the look itself, and the
// caption over it.
#include <cstdint>
#include <string>
#include <string_view>

#include "button_painters.h"
#include "caption_layout.h"

namespace tw::controls {

// The caption's colour on a disabled button.
inline constexpr std::uint32_t kDisabledTextColour = 0x94A2A5;

struct ButtonState {
  std::u16string caption;
  std::uint32_t foreColor = 0;  // an OLE colour: the high bit names a system colour
  bool enabled = false;
  std::int32_t winStyle = 0;
  bool hasFocus = false;
  bool hot = false;
  bool pressed = false;
  // Only during the repaint of a release: that repaint shows the normal look whatever the
  // pointer and the focus say.
  bool releasing = false;
};

ButtonLook ChooseLook(const ButtonState& state);

// The control's image as the button draws on it: the painters' surface, the caption's
// measuring, clearing to the background colour, and text drawn with "&" markers taken as
// the underline of the next character ("&&" draws one "&").
class ButtonCanvas : public Surface, public TextMeasure {
 public:
  virtual void Clear() = 0;
  virtual void SetTextColour(std::uint32_t oleColour) = 0;
  virtual void DrawPrefixText(std::u16string_view line, int x, int y) = 0;
};

// Clears the canvas, paints the look of `state` and draws the caption over it.
void PaintButton(ButtonCanvas& canvas, const ButtonState& state);

}  // namespace tw::controls
