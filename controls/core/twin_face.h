#pragma once
// What the check box and the option button show: a 13 by 13 state picture at the left
// edge, centred vertically, chosen by the value and the state, and the caption to its
// right, word-wrapped and printed literally ("&" is no marker on these controls).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "caption_layout.h"
#include "surface.h"

namespace tw::controls {

// `Values` of the check box. Any 32-bit value can be stored; one outside 0 to 2 shows no
// picture.
inline constexpr std::int32_t kChecked = 0;
inline constexpr std::int32_t kUnchecked = 1;
inline constexpr std::int32_t kMixed = 2;

// No picture to copy.
inline constexpr int kNoPicture = -1;

struct CheckBoxState {
  std::u16string caption;
  std::uint32_t foreColor = 0;  // an OLE colour: the high bit names a system colour
  bool enabled = false;
  std::int32_t value = 0;
  bool hasFocus = false;
  bool hot = false;
  bool pressed = false;
};

struct OptionButtonState {
  std::u16string caption;
  std::uint32_t foreColor = 0;
  bool enabled = false;
  bool value = false;
  bool hot = false;
  bool pressed = false;
};

// The focused check box shows the hot pictures, so its pressed pictures show only while it
// lacks the focus.
int CheckBoxPicture(const CheckBoxState& state);
int OptionButtonPicture(const OptionButtonState& state);

// A click: Checked and Mixed become Unchecked, everything else (values outside 0 to 2 too)
// Checked. Enter: Checked and Unchecked swap, Mixed becomes Unchecked, any other value
// stays.
std::int32_t ToggledByMouse(std::int32_t value);
std::int32_t ToggledByKeyboard(std::int32_t value);

struct PrintedLine {
  std::u16string text;
  float x;
  float y;
};

// The caption on a surface of `width` by `height` pixels: wrapped within width - 15, each
// line printed from x 15, the first with its top at height / 2 - (text height) / 2 - 1 and
// each next one a line height lower. The picture and the two pixels after it so stay free
// of text.
std::vector<PrintedLine> LayoutTwinCaption(std::u16string_view caption, float width, float height,
                                           TextMeasure& measure);

// Where the picture's top stands on a surface `height` pixels high.
int PictureTop(float height);

// The control's image as the twins draw on it.
class TwinCanvas : public TextMeasure {
 public:
  virtual float ScaleWidth() = 0;
  virtual float ScaleHeight() = 0;
  // Fills the image with the background colour.
  virtual void Clear() = 0;
  // Copies state picture `index`, 13 by 13 pixels, to (x, y); clipped at the edges.
  virtual void CopyPicture(int index, int x, int y) = 0;
  virtual void SetTextColour(std::uint32_t oleColour) = 0;
  // Prints the line literally with its top left at (x, y).
  virtual void Print(std::u16string_view line, float x, float y) = 0;
};

// Clears the canvas, copies the picture (none for kNoPicture) and prints the caption.
void PaintTwin(TwinCanvas& canvas, int picture, std::u16string_view caption, bool enabled, std::uint32_t foreColor);

}  // namespace tw::controls
