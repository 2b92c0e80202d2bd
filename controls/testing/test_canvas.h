/*
 * Gives ButtonCanvas a PixelImage for pixels, while text is not rasterised but recorded as
 * DrawnLine entries with their position and the colour set last, so tests can check the picture
 * and the text calls apart. Clear fills with the background and empties the recorded lines, so
 * only text drawn since the last Clear remains.
 */
#pragma once
// What the core's tests draw on: a raster with a fixed-width font. Every character is
// 7 pixels wide and a line 13 high, so a layout's positions can be worked out by hand.
#include <string>
#include <vector>

#include "button_face.h"
#include "pixel_image.h"

namespace tw::controls::test {

inline constexpr float kCharWidth = 7;
inline constexpr float kLineHeight = 13;

class FixedWidthMeasure : public TextMeasure {
 public:
  // Width is 7 per UTF-16 unit, e.g. "Save" is 28; a surrogate pair counts as 14.
  float LineWidth(std::u16string_view line) override { return kCharWidth * static_cast<float>(line.size()); }
  float LineHeight() override { return kLineHeight; }
};

struct DrawnLine {
  std::u16string text;
  int x;
  int y;
  std::uint32_t colour;
  // Defaulted equality lets tests compare whole Lines() vectors.
  bool operator==(const DrawnLine&) const = default;
};

class TestCanvas final : public ButtonCanvas {
 public:
  // The image starts as 0xFF00FF, not the background, so pixels read before the first Clear are
  // 0xFF00FF.
  TestCanvas(int width, int height, Colour background) : image_(width, height, 0xFF00FF), background_(background) {}

  int Width() const override { return image_.Width(); }
  int Height() const override { return image_.Height(); }
  void Line(int x1, int y1, int x2, int y2, Colour colour) override { image_.Line(x1, y1, x2, y2, colour); }
  void Pixel(int x, int y, Colour colour) override { image_.Pixel(x, y, colour); }
  float LineWidth(std::u16string_view line) override { return measure_.LineWidth(line); }
  float LineHeight() override { return measure_.LineHeight(); }
  void Clear() override {
    image_.Fill(background_);
    lines_.clear();
  }
  void SetTextColour(std::uint32_t colour) override { textColour_ = colour; }
  void DrawPrefixText(std::u16string_view line, int x, int y) override {
    lines_.push_back({std::u16string(line), x, y, textColour_});
  }

  const PixelImage& Image() const { return image_; }
  const std::vector<DrawnLine>& Lines() const { return lines_; }

 private:
  PixelImage image_;
  Colour background_;
  FixedWidthMeasure measure_;
  // Text drawn before any SetTextColour is recorded with 0xFFFFFFFF.
  std::uint32_t textColour_ = 0xFFFFFFFF;
  std::vector<DrawnLine> lines_;
};

}  // namespace tw::controls::test
