#pragma once
// The arguments of a control's mouse events: the button (1 left, 2 right, 4 middle; for a
// move, those held down), the shift keys (1 Shift, 2 Ctrl, 4 Alt) and the position in
// pixels of the surface.
#include <cstdint>

namespace tw::controls {

struct MouseArgs {
  std::int16_t button = 0;
  std::int16_t shift = 0;
  float x = 0;
  float y = 0;
};

}  // namespace tw::controls
