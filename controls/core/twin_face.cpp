/*
 * Picks the state picture a check box or option button shows, works out its next value on a click
 * or Enter, and lays out its caption lines. A caller gets the picture index from CheckBoxPicture
 * or OptionButtonPicture and passes it to PaintTwin, which clears the canvas, places the picture
 * with PictureTop and prints the lines from LayoutTwinCaption.
 */
#include "twin_face.h"

#include "button_face.h"
#include "gradient.h"
#include "state_pictures.h"

namespace tw::controls {
namespace {

// The picture's width and the two pixels after it.
constexpr float kCaptionLeft = 15;

// A value other than kChecked, kUnchecked or kMixed gives kNoPicture, so PaintTwin copies no
// picture for it.
int ByValue(std::int32_t value, int checked, int unchecked, int mixed) {
  switch (value) {
    case kChecked: return checked;
    case kUnchecked: return unchecked;
    case kMixed: return mixed;
    default: return kNoPicture;
  }
}

}  // namespace

int CheckBoxPicture(const CheckBoxState& s) {
  // The checks run in a fixed order: disabled, then focus, then pressed, then hot. The first one
  // that holds picks the triple, so a focused box that is pressed gets 5, 7 or 6.
  if (!s.enabled) return ByValue(s.value, 0, 8, 1);
  if (s.hasFocus) return ByValue(s.value, 5, 7, 6);
  if (s.pressed) return ByValue(s.value, 9, 11, 10);
  if (s.hot) return ByValue(s.value, 5, 7, 6);
  return ByValue(s.value, 2, 4, 3);
}

int OptionButtonPicture(const OptionButtonState& s) {
  if (!s.enabled) return s.value ? 6 : 7;
  if (s.pressed) return s.value ? 0 : 1;
  if (s.hot) return s.value ? 2 : 3;
  return s.value ? 4 : 5;
}

std::int32_t ToggledByMouse(std::int32_t value) { return value == kChecked || value == kMixed ? kUnchecked : kChecked; }

std::int32_t ToggledByKeyboard(std::int32_t value) {
  switch (value) {
    case kChecked: return kUnchecked;
    case kUnchecked: return kChecked;
    case kMixed: return kUnchecked;
    default: return value;
  }
}

std::vector<PrintedLine> LayoutTwinCaption(std::u16string_view caption, float width, float height,
                                           TextMeasure& measure) {
  const std::u16string text = WrapCaption(caption, width - kCaptionLeft, measure);
  // With height 17 and one 13-pixel line, y = 8.5 - 6.5 - 1 = 1; each further line moves down by
  // LineHeight.
  float y = height / 2.0f - TextHeight(text, measure) / 2.0f - 1.0f;
  std::vector<PrintedLine> lines;
  for (std::u16string& line : SplitLines(text)) {
    lines.push_back({std::move(line), kCaptionLeft, y});
    y += measure.LineHeight();
  }
  return lines;
}

// Height 17 gives 8.5 - 6.5 = 2. Height 16 gives 1.5, which rounds to 2, and height 14 gives 0.5,
// which rounds to 0.
int PictureTop(float height) { return RoundHalfEven(static_cast<double>(height) / 2.0 - kPictureSize / 2.0); }

void PaintTwin(TwinCanvas& canvas, int picture, std::u16string_view caption, bool enabled, std::uint32_t foreColor) {
  canvas.Clear();
  const float height = canvas.ScaleHeight();
  if (picture != kNoPicture) canvas.CopyPicture(picture, 0, PictureTop(height));
  // With an empty caption the text colour is never set, so only the clear and the picture happen.
  if (caption.empty()) return;
  canvas.SetTextColour(enabled ? foreColor : kDisabledTextColour);
  for (const PrintedLine& line : LayoutTwinCaption(caption, canvas.ScaleWidth(), height, canvas))
    canvas.Print(line.text, line.x, line.y);
}

}  // namespace tw::controls
