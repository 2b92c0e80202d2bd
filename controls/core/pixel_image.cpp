/*
 * A raster in memory that stores one colour per pixel, row by row. The constructor fills it with a
 * background, and Line and Pixel draw on it. Pixel ignores coordinates outside the image, and Line
 * draws each of its points through Pixel.
 */
#include "pixel_image.h"

#include <algorithm>
#include <cstdlib>

namespace tw::controls {

// Negative sizes become 0, giving an empty image.
PixelImage::PixelImage(int width, int height, Colour background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, background) {}

void PixelImage::Fill(Colour colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void PixelImage::Pixel(int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Row-major: pixel (x, y) is at y * width + x.
  pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
}

void PixelImage::Line(int x1, int y1, int x2, int y2, Colour colour) {
  // Bresenham's walk, stopped one step before the end point.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  int x = x1, y = y1;
  // Equal end points draw nothing, so callers pass one past the last pixel, as Outline does.
  while (x != x2 || y != y2) {
    Pixel(x, y, colour);
    const int twice = 2 * error;
    // Both branches can run in one pass, which makes a diagonal step.
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

}  // namespace tw::controls
