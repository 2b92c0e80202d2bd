#include "state_pictures.h"

#include <algorithm>
#include <array>

namespace tw::controls {
namespace {

constexpr int kLast = kPictureSize - 1;

// ---- The check box.

constexpr Colour kBoxBorder = Rgb(0x1C5180);
constexpr Colour kBoxBorderDisabled = Rgb(0xCBC7BB);
constexpr Colour kWhite = Rgb(0xFFFFFF);
constexpr Colour kNearWhite = Rgb(0xFDFDFD);
constexpr Colour kGreen = Rgb(0x21A121);
constexpr Colour kDarkGreen = Rgb(0x1C851C);

enum class Inside { White, Normal, Hot, HotGreyCentre, Pressed };
enum class Mark { None, Check, Square };

struct BoxPicture {
  Colour border;
  Inside inside;
  Mark mark;
  Colour markColour;
};

// clang-format off
constexpr std::array<BoxPicture, kCheckBoxPictureCount> kBoxPictures = {{
    {kBoxBorderDisabled, Inside::White, Mark::Check, Rgb(0xC8C8BC)},   // 0 disabled, checked
    {kBoxBorderDisabled, Inside::White, Mark::Square, Rgb(0xCAC8BB)},  // 1 disabled, mixed
    {kBoxBorder, Inside::Normal, Mark::Check, kGreen},                  // 2 normal, checked
    {kBoxBorder, Inside::Normal, Mark::Square, Rgb(0x72C070)},          // 3 normal, mixed
    {kBoxBorder, Inside::Normal, Mark::None, 0},                        // 4 normal, unchecked
    {kBoxBorder, Inside::Hot, Mark::Check, kGreen},                     // 5 hot, checked
    {kBoxBorder, Inside::Hot, Mark::Square, kGreen},                    // 6 hot, mixed
    {kBoxBorder, Inside::HotGreyCentre, Mark::None, 0},                 // 7 hot, unchecked
    {kBoxBorderDisabled, Inside::White, Mark::None, 0},                 // 8 disabled, unchecked
    {kBoxBorder, Inside::Pressed, Mark::Check, kDarkGreen},             // 9 pressed, checked
    {kBoxBorder, Inside::Pressed, Mark::Square, kDarkGreen},            // 10 pressed, mixed
    {kBoxBorder, Inside::Pressed, Mark::None, 0},                       // 11 pressed, unchecked
}};
// clang-format on

// The check mark, row by row: the first and last x of each run.
struct Run {
  int y;
  int x1;
  int x2;
};
constexpr Run kCheckMark[] = {{3, 9, 9}, {4, 8, 9}, {5, 3, 3}, {5, 7, 9}, {6, 3, 4},
                              {6, 6, 8}, {7, 3, 7}, {8, 4, 6}, {9, 5, 5}};

Colour BoxInside(Inside inside, int x, int y) {
  switch (inside) {
    case Inside::White: return kWhite;
    case Inside::Normal: return DiagonalShade(Rgb(0xE0E3DA), kWhite, x, y, 1, kLast - 1);
    case Inside::Pressed: return DiagonalShade(Rgb(0xAFB0AA), Rgb(0xF0EFDD), x, y, 1, kLast - 1);
    case Inside::Hot:
    case Inside::HotGreyCentre: {
      // A frame two pixels wide inside the border, and a centre of one colour.
      const bool frame = x <= 2 || y <= 2 || x >= kLast - 2 || y >= kLast - 2;
      if (frame) return DiagonalShade(Rgb(0xFFF1D0), Rgb(0xF7B230), x, y, 1, kLast - 1);
      return inside == Inside::Hot ? kNearWhite : Rgb(0xE7E7E2);
    }
  }
  return kWhite;
}

// ---- The option button.

constexpr Colour kRing = Rgb(0x215481);
// The ring's diagonal steps, half way between the ring and white: the circle's edge passes
// through these pixels.
constexpr Colour kRingSoft = Rgb(0x90A9C0);

// How many pixels at each end of a row lie outside the circle.
constexpr int CornerCut(int y) {
  constexpr std::array<int, kPictureSize> cut = {3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3};
  return cut[static_cast<std::size_t>(y)];
}

bool InCircle(int x, int y) {
  if (x < 0 || y < 0 || x > kLast || y > kLast) return false;
  return x >= CornerCut(y) && x <= kLast - CornerCut(y);
}

// The ring: the circle's pixels with a side outside it.
bool OnRing(int x, int y) {
  return InCircle(x, y) && (!InCircle(x - 1, y) || !InCircle(x + 1, y) || !InCircle(x, y - 1) || !InCircle(x, y + 1));
}

// A diagonal step of the ring: a ring pixel between two ring pixels that meet only at
// their corners, as (2, 1) between (3, 0) and (1, 2).
bool OnRingStep(int x, int y) {
  const int fromEdgeX = std::min(x, kLast - x);
  const int fromEdgeY = std::min(y, kLast - y);
  return OnRing(x, y) && ((fromEdgeX == 1 && fromEdgeY == 2) || (fromEdgeX == 2 && fromEdgeY == 1));
}

// The inner ring of the hot pictures: the circle's pixels inside the ring that touch it.
bool OnInnerRing(int x, int y) {
  return InCircle(x, y) && !OnRing(x, y) &&
         (OnRing(x - 1, y) || OnRing(x + 1, y) || OnRing(x, y - 1) || OnRing(x, y + 1));
}

// The dot: 5 by 5 with its corners cut.
bool InDot(int x, int y) {
  if (y == 4 || y == 8) return x >= 5 && x <= 7;
  return y >= 5 && y <= 7 && x >= 4 && x <= 8;
}

Colour GreenDot(int x, int y) {
  const int towardsBottomRight = (x - 6) + (y - 6);
  if (towardsBottomRight <= -2) return Rgb(0x55D551);
  if (towardsBottomRight >= 2) return Rgb(0x139210);
  return kGreen;
}

enum class OptionInside { PressedShade, Light, OpenCentre, NormalShade, Open };

struct OptionPicture {
  bool disabledRing;
  bool innerRing;
  OptionInside inside;
  bool dot;
};

constexpr std::array<OptionPicture, kOptionPictureCount> kOptionPictures = {{
    {false, false, OptionInside::PressedShade, true},   // 0 pressed, selected
    {false, false, OptionInside::PressedShade, false},  // 1 pressed, not selected
    {false, true, OptionInside::Light, true},           // 2 hot, selected
    {false, true, OptionInside::OpenCentre, false},     // 3 hot, not selected
    {false, false, OptionInside::NormalShade, true},    // 4 normal, selected
    {false, false, OptionInside::NormalShade, false},   // 5 normal, not selected
    {true, false, OptionInside::Open, true},            // 6 disabled, selected
    {true, false, OptionInside::Open, false},           // 7 disabled, not selected
}};

Colour NormalShade(int x, int y) { return DiagonalShade(Rgb(0xE5E5E1), kNearWhite, x, y, 1, kLast - 1); }

}  // namespace

Colour DiagonalShade(Colour from, Colour to, int x, int y, int first, int last) {
  const int span = 2 * (last - first);
  const int along = std::clamp(x + y - 2 * first, 0, span);
  Colour shade = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = static_cast<int>((from >> shift) & 0xFF);
    const int b = static_cast<int>((to >> shift) & 0xFF);
    const int channel = (a * (span - along) + b * along + span / 2) / span;
    shade |= static_cast<Colour>(channel) << shift;
  }
  return shade;
}

void DrawCheckBoxPicture(int index, Surface& holder) {
  if (index < 0 || index >= kCheckBoxPictureCount) return;
  const BoxPicture& picture = kBoxPictures[static_cast<std::size_t>(index)];
  for (int y = 0; y < kPictureSize; ++y)
    for (int x = 0; x < kPictureSize; ++x) {
      const bool border = x == 0 || y == 0 || x == kLast || y == kLast;
      holder.Pixel(x, y, border ? picture.border : BoxInside(picture.inside, x, y));
    }
  if (picture.mark == Mark::Check) {
    for (const Run& run : kCheckMark)
      for (int x = run.x1; x <= run.x2; ++x) holder.Pixel(x, run.y, picture.markColour);
  } else if (picture.mark == Mark::Square) {
    for (int y = 3; y <= 9; ++y)
      for (int x = 3; x <= 9; ++x) holder.Pixel(x, y, picture.markColour);
  }
}

void DrawOptionPicture(int index, Surface& holder) {
  if (index < 0 || index >= kOptionPictureCount) return;
  const OptionPicture& picture = kOptionPictures[static_cast<std::size_t>(index)];
  for (int y = 0; y < kPictureSize; ++y)
    for (int x = 0; x < kPictureSize; ++x) {
      if (!InCircle(x, y)) continue;
      if (OnRing(x, y)) {
        if (picture.disabledRing)
          holder.Pixel(x, y, DiagonalShade(Rgb(0xCBC9BB), Rgb(0xE8E5D5), x, y, 0, kLast));
        else
          holder.Pixel(x, y, OnRingStep(x, y) ? kRingSoft : kRing);
        continue;
      }
      if (picture.innerRing && OnInnerRing(x, y)) {
        holder.Pixel(x, y, DiagonalShade(Rgb(0xFEDF9C), Rgb(0xF9B93E), x, y, 1, kLast - 1));
        continue;
      }
      if (picture.dot && InDot(x, y)) {
        holder.Pixel(x, y, picture.disabledRing ? Rgb(0xC0BFB5) : GreenDot(x, y));
        continue;
      }
      switch (picture.inside) {
        case OptionInside::PressedShade:
          holder.Pixel(x, y, DiagonalShade(Rgb(0xB7B7AD), Rgb(0xEDEBDB), x, y, 1, kLast - 1));
          break;
        case OptionInside::Light:
        case OptionInside::NormalShade: holder.Pixel(x, y, NormalShade(x, y)); break;
        case OptionInside::OpenCentre:
        case OptionInside::Open: break;
      }
    }
}

}  // namespace tw::controls
