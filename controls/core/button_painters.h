#pragma once
// The command button's five looks. Every look draws one figure: a frame with softened
// corners, three shade rows along the bottom, a body of colour rows, in two looks a glow
// down both sides, and 28 corner pixels; the looks differ only in their colours. The
// painters draw over a surface already cleared to the background and draw no text.
#include <cstdint>

#include "surface.h"

namespace tw::controls {

// `WinStyle`: the two colour schemes. A button stores any value.
inline constexpr std::int32_t kWinStyleClassic = 1;
inline constexpr std::int32_t kWinStyleXP = 2;

enum class ButtonLook { Normal, Hot, Pressed, Focused, Disabled };

// The focused look is XP only for `winStyle` 2; the normal, hot and pressed looks are
// classic only for 1. Any other value so gives the classic focused look beside the XP
// others. The disabled look has one set of colours.
void PaintNormal(Surface& surface, std::int32_t winStyle);
void PaintHot(Surface& surface, std::int32_t winStyle);
void PaintPressed(Surface& surface, std::int32_t winStyle);
void PaintFocused(Surface& surface, std::int32_t winStyle);
void PaintDisabled(Surface& surface);

void PaintLook(ButtonLook look, Surface& surface, std::int32_t winStyle);

}  // namespace tw::controls
