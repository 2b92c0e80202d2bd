#pragma once
// The 13 by 13 state pictures of the check box and the option button, drawn pixel by pixel.
// A check box picture covers its whole square; an option button picture leaves its
// transparent pixels (the corners outside the circle, and the open centres of the hot
// unselected and the disabled pictures) as it finds them, so that a holder cleared to its
// background colour shows that colour there.
#include "surface.h"

namespace tw::controls {

inline constexpr int kPictureSize = 13;
inline constexpr int kCheckBoxPictureCount = 12;
inline constexpr int kOptionPictureCount = 8;

// The pictures' colours are written 0xRRGGBB, as a person reads them; the surface takes
// 0x00BBGGRR.
constexpr Colour Rgb(std::uint32_t rrggbb) {
  return ((rrggbb & 0xFF) << 16) | (rrggbb & 0xFF00) | ((rrggbb >> 16) & 0xFF);
}

// Index 0 to 11: disabled checked, disabled mixed, normal checked, normal mixed, normal
// unchecked, hot checked, hot mixed, hot unchecked, disabled unchecked, pressed checked,
// pressed mixed, pressed unchecked. Any other index draws nothing.
void DrawCheckBoxPicture(int index, Surface& holder);

// Index 0 to 7: pressed selected, pressed not selected, hot selected, hot not selected,
// normal selected, normal not selected, disabled selected, disabled not selected. Any other
// index draws nothing.
void DrawOptionPicture(int index, Surface& holder);

// Where a picture's colour runs from `from` at (first, first) to `to` at (last, last): the
// colour of (x, y) by its distance along the diagonal, each channel rounded to the nearest
// integer. Points before the start or past the end keep the end colours.
Colour DiagonalShade(Colour from, Colour to, int x, int y, int first, int last);

}  // namespace tw::controls
