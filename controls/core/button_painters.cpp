/*
 * Paints the command button's looks from one table of colours. Each public painter picks a
 * LookColours row by look and scheme and hands it to PaintFigure, which draws frame, shade rows,
 * body, glow and corner pixels in that order. Each later step overwrites the pixels it shares with
 * earlier ones, so the order shapes the picture. Body and glow lengths follow the surface height.
 * On the tests' pixel image, Line leaves out its end point, so the spans in the comments below
 * stop one short of the second coordinate.
 */
#include "button_painters.h"

#include <vector>

#include "gradient.h"

namespace tw::controls {
namespace {

// A colour run: the body or the glow, from one colour towards another; a flat body has
// the same colour at both ends.
struct Run {
  // False means the part is not drawn at all, and the pixels under it keep what earlier steps or
  // the clear left.
  bool present;
  Colour from, to;
};
// With no body, as in the classic focused look, the inside keeps the background except where shade
// row 1 and the glow fall.
constexpr Run kNone = {false, 0, 0};
constexpr Run Gradient(Colour from, Colour to) { return {true, from, to}; }
constexpr Run Flat(Colour colour) { return {true, colour, colour}; }

// Fixed colours of body rows 1 and 2, where a look has them instead of the list's items.
struct FixedRows {
  bool present;
  Colour row1, row2;
};
// Not present: rows 1 and 2 take the body gradient's first two items like every other row.
constexpr FixedRows kItems = {false, 0, 0};
constexpr FixedRows Fixed(Colour row1, Colour row2) { return {true, row1, row2}; }

struct Corners {
  Colour k1, k2, k3, k4;
};
// k1 to k4 are the outer to inner rings of each softened corner, covering the frame and shade ends
// drawn before them.
constexpr Corners kCorners = {0x845521, 0xAD967B, 0xA57D52, 0xDECFC6};
constexpr Corners kDisabledCorners = {0xBDC7CE, 0xBDC7CE, 0xBDC7CE, 0xBDC7CE};

// One row of the table of looks.
struct LookColours {
  Colour frame;
  Colour shade1, shade2, shade3;
  Run body;
  FixedRows rows;
  Run glow;
  Corners corners;
};

// Shared by every look but the disabled one, which uses its own lighter frame.
constexpr Colour kFrame = 0x733200;

// clang-format off
constexpr LookColours kNormalClassic  = {kFrame,   0xE7EBEF, 0xD6DFE7, 0xC6D3D6, Gradient(0xDADEE0, 0xCED3D6), kItems,                     kNone,                       kCorners};
constexpr LookColours kNormalXP       = {kFrame,   0xE7EBEF, 0xD6DFE7, 0xC6D3D6, Gradient(0xF7F7F7, 0xE7EBEF), kItems,                     kNone,                       kCorners};
constexpr LookColours kHotClassic     = {kFrame,   0xE7EBEF, 0xD6DFE7, 0xEFF3F7, Flat(0xE7EBED),              kItems,                     kNone,                       kCorners};
constexpr LookColours kHotXP          = {kFrame,   0xE7EBEF, 0x31B2FF, 0x0096E6, Gradient(0xF7F7F7, 0xE7EBEF), Fixed(0xCEF3FF, 0x8CDBFF), Gradient(0x9CDFE1, 0x30B6FF), kCorners};
constexpr LookColours kPressedClassic = {kFrame,   0xE7EBEF, 0xD6DFE7, 0xEFF3F7, Flat(0xF8F9FA),              kItems,                     kNone,                       kCorners};
constexpr LookColours kPressedXP      = {kFrame,   0xE7EBEF, 0xD6DFE7, 0xEFF3F7, Flat(0xDEE3E7),              kItems,                     kNone,                       kCorners};
constexpr LookColours kFocusedClassic = {kFrame,   0xE9E9E9, 0xC8C8C8, 0xA5A5A5, kNone,                       kItems,                     Gradient(0xE9E9E9, 0xA5A5A5), kCorners};
constexpr LookColours kFocusedXP      = {kFrame,   0xE7EBEF, 0xE7AE8C, 0xEF826B, Gradient(0xF7F7F7, 0xE7EBEF), Fixed(0xFFE7CE, 0xF7D7BD), Gradient(0xF7D3BD, 0xE7AE8C), kCorners};
constexpr LookColours kDisabled       = {0xBDC7CE, 0xEFF7F7, 0xEFF7F7, 0xEFF7F7, Flat(0xEFF7F7),              kItems,                     kNone,                       kDisabledCorners};
// clang-format on

void PaintFigure(Surface& s, const LookColours& c) {
  // Nothing here checks the size; small surfaces just give short or empty spans, and the tests
  // expect drawing to stay within the surface.
  const int w = s.Width(), h = s.Height();

  // Frame.
  s.Line(3, 0, w - 3, 0, c.frame);
  s.Line(0, 3, 0, h - 3, c.frame);
  s.Line(3, h - 1, w - 3, h - 1, c.frame);
  s.Line(w - 1, 3, w - 1, h - 3, c.frame);

  // Shade rows.
  s.Line(1, h - 4, w - 1, h - 4, c.shade1);
  s.Line(2, h - 3, w - 2, h - 3, c.shade2);
  s.Line(3, h - 2, w - 3, h - 2, c.shade3);

  // Body: the rows from the third on stop at W - 3, one short of the mirror image of
  // their start, and the list keeps its H - 5 items even where rows 1 and 2 take fixed
  // colours.
  if (c.body.present) {
    // One item per body row. At h = 12 there are 7 items on rows 2 to 8, and the last row, h - 4,
    // repaints shade row 1 except its pixel at w - 2, because row spans from i = 3 stop before w -
    // 2.
    const std::vector<Colour> rows = MakeGradient(c.body.from, c.body.to, h - 5);
    for (int i = 1; i <= static_cast<int>(rows.size()); ++i) {
      Colour colour = rows[i - 1];
      if (c.rows.present && i <= 2) colour = i == 1 ? c.rows.row1 : c.rows.row2;
      if (i == 1)
        s.Line(3, 2, w - 4, 2, colour);
      else if (i == 2)
        s.Line(2, 3, w - 3, 3, colour);
      else
        s.Line(1, i + 1, w - 2, i + 1, colour);
    }
  }

  // Glow: columns 1, 2, W - 3 and W - 2 from row 4 down.
  if (c.glow.present) {
    // Rows 4 to h - 4, so at h = 12 there are 5 items on rows 4 to 8. It is drawn after the body,
    // so it replaces the body's outer two columns on each side and shade row 1's last pixel. It
    // needs h of at least 8 to draw anything.
    const std::vector<Colour> glow = MakeGradient(c.glow.from, c.glow.to, h - 7);
    for (int i = 1; i <= static_cast<int>(glow.size()); ++i) {
      s.Pixel(1, i + 3, glow[i - 1]);
      s.Pixel(2, i + 3, glow[i - 1]);
      s.Pixel(w - 2, i + 3, glow[i - 1]);
      s.Pixel(w - 3, i + 3, glow[i - 1]);
    }
  }

  // Corner pixels, seven to a corner.
  const Corners& k = c.corners;
  // Drawn last, so they override the frame ends and any shade, body or glow pixel at these spots.
  const struct {
    int x, y;
    Colour colour;
  } corners[] = {
      {2, 0, k.k1},         {0, 2, k.k1},         {0, h - 3, k.k1},     {2, h - 1, k.k1}, {w - 1, 2, k.k1},
      {w - 3, 0, k.k1},     {w - 3, h - 1, k.k1}, {w - 1, h - 3, k.k1}, {1, 0, k.k2},     {0, 1, k.k2},
      {0, h - 2, k.k2},     {1, h - 1, k.k2},     {w - 1, 1, k.k2},     {w - 2, 0, k.k2}, {w - 2, h - 1, k.k2},
      {w - 1, h - 2, k.k2}, {1, 1, k.k3},         {1, h - 2, k.k3},     {w - 2, 1, k.k3}, {w - 2, h - 2, k.k3},
      {2, 1, k.k4},         {1, 2, k.k4},         {1, h - 3, k.k4},     {2, h - 2, k.k4}, {w - 3, h - 2, k.k4},
      {w - 2, h - 3, k.k4}, {w - 3, 1, k.k4},     {w - 2, 2, k.k4},
  };
  for (const auto& corner : corners) s.Pixel(corner.x, corner.y, corner.colour);
}

}  // namespace

void PaintNormal(Surface& surface, std::int32_t winStyle) {
  PaintFigure(surface, winStyle == kWinStyleClassic ? kNormalClassic : kNormalXP);
}

void PaintHot(Surface& surface, std::int32_t winStyle) {
  PaintFigure(surface, winStyle == kWinStyleClassic ? kHotClassic : kHotXP);
}

void PaintPressed(Surface& surface, std::int32_t winStyle) {
  PaintFigure(surface, winStyle == kWinStyleClassic ? kPressedClassic : kPressedXP);
}

void PaintFocused(Surface& surface, std::int32_t winStyle) {
  PaintFigure(surface, winStyle == kWinStyleXP ? kFocusedXP : kFocusedClassic);
}

void PaintDisabled(Surface& surface) { PaintFigure(surface, kDisabled); }

// A value outside the five enumerators matches no case and draws nothing.
void PaintLook(ButtonLook look, Surface& surface, std::int32_t winStyle) {
  switch (look) {
    case ButtonLook::Normal: return PaintNormal(surface, winStyle);
    case ButtonLook::Hot: return PaintHot(surface, winStyle);
    case ButtonLook::Pressed: return PaintPressed(surface, winStyle);
    case ButtonLook::Focused: return PaintFocused(surface, winStyle);
    case ButtonLook::Disabled: return PaintDisabled(surface);
  }
}

}  // namespace tw::controls
