#pragma once
// A raster in memory that keeps the surface's drawing rules: the painters' reference in the
// tests, and what the tests compare a control's image with.
#include <vector>

#include "surface.h"

namespace tw::controls {

class PixelImage final : public Surface {
 public:
  PixelImage(int width, int height, Colour background);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Line(int x1, int y1, int x2, int y2, Colour colour) override;
  void Pixel(int x, int y, Colour colour) override;

  void Fill(Colour colour);
  Colour At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const std::vector<Colour>& Pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<Colour> pixels_;
};

}  // namespace tw::controls
