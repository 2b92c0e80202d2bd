#pragma once
// What the button painters draw on: the control's image in whole pixels, (0, 0) at the top
// left, with a line and a pixel primitive. The same painters draw into a raster in memory
// (PixelImage) and into the control's image on Windows.
#include <cstdint>

namespace tw::controls {

// 0x00BBGGRR, red in the low byte.
using Colour = std::uint32_t;

class Surface {
 public:
  virtual ~Surface() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // A solid line one pixel wide from (x1, y1) towards (x2, y2), the end point excluded: a
  // line may run leftwards or upwards, and one whose ends coincide sets nothing. Pixels
  // off the surface are clipped.
  virtual void Line(int x1, int y1, int x2, int y2, Colour colour) = 0;
  virtual void Pixel(int x, int y, Colour colour) = 0;
};

}  // namespace tw::controls
