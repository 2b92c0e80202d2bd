/*
 * Paints a wizard panel's ground and art straight onto a device context, converting each twips
 * rectangle to pixels with a Twips scale. PaintPanel fills the light grey ground, then walks the
 * layout's art table in order, painting only the entries for the requested panel. Header strips
 * get a small gradient square with the emblem; pictures get the tall banner with emblem and name.
 * Each helper creates its pens, brushes and fonts, selects them, and restores the previous objects
 * before deleting its own.
 */
#include "form_pictures.h"

#include <algorithm>

namespace tw::wizards::win {
namespace {

constexpr COLORREF kBandTop = RGB(24, 58, 110);
constexpr COLORREF kBandBottom = RGB(64, 132, 186);

// A fresh brush per call, deleted straight after, so callers hold no GDI objects between fills.
void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Linear step i of n from a to b, channel by channel, in integer arithmetic: i = 0 gives a and i =
// n - 1 gives b; n of 0 or 1 divides by 1 so it cannot divide by zero.
COLORREF Blend(COLORREF a, COLORREF b, int i, int n) {
  auto mix = [&](int x, int y) { return x + (y - x) * i / (n > 1 ? n - 1 : 1); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

// Stripes two pixels tall, each clipped to the bottom: for a height of 5 they start at 0, 2 and 4,
// and the last is one pixel. Because y stops below h - 1, the bottom stripe sits just short of
// kBandBottom.
void Gradient(HDC dc, const RECT& r) {
  int h = r.bottom - r.top;
  for (int y = 0; y < h; y += 2)
    Fill(dc, RECT{r.left, r.top + y, r.right, std::min<LONG>(r.top + y + 2, r.bottom)},
         Blend(kBandTop, kBandBottom, y, h));
}

// The emblem inside `r`: an accented letter for the diacritics, a plug for the plug-ins.
void DrawEmblem(HDC dc, const RECT& r, Emblem emblem) {
  // The smaller side sets the scale, so the emblem stays square and fits inside r.
  int size = std::min(r.right - r.left, r.bottom - r.top);
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  HPEN pen = CreatePen(PS_SOLID, std::max(1, size / 24), kWhite);
  HBRUSH brush = CreateSolidBrush(kWhite);
  // Both objects are restored before being deleted, because a pen or brush still selected into a
  // DC must not be deleted.
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  if (emblem == Emblem::Diacritics) {
    // A negative height asks for that character height in pixels, three quarters of the box.
    HFONT font = CreateFontA(-size * 3 / 4, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0,
                             "Times New Roman");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kWhite);
    RECT box = r;
    DrawTextW(dc, L"\u00E9", 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    DeleteObject(font);
  } else {
    // All plug parts are multiples of u, a tenth of the box, spanning 6u by 8u around the centre;
    // a 60-pixel box gives u = 6 and a 36 by 24 body.
    int u = std::max(1, size / 10);
    RoundRect(dc, cx - 3 * u, cy - 2 * u, cx + 3 * u, cy + 2 * u, u, u);  // body
    Rectangle(dc, cx - 2 * u, cy - 4 * u, cx - u, cy - 2 * u);            // prongs
    Rectangle(dc, cx + u, cy - 4 * u, cx + 2 * u, cy - 2 * u);
    // The +1 keeps the cable at least a pixel wide when u / 2 rounds to 0.
    Rectangle(dc, cx - u / 2, cy + 2 * u, cx + u / 2 + 1, cy + 4 * u);  // cable
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

void Banner(HDC dc, const RECT& r, Emblem emblem, const Twips& twips) {
  Gradient(dc, r);
  int w = r.right - r.left;
  // The emblem box is inset by a sixth of the width on each side, leaving about 2w/3, and its
  // height is also 2w/3, so it is square; it starts 600 twips (40 px at 96 dpi) below the top.
  DrawEmblem(dc, RECT{r.left + w / 6, r.top + twips.Y(600), r.right - w / 6, r.top + twips.Y(600) + w * 2 / 3}, emblem);
  HFONT font =
      CreateFontA(-twips.Y(180), 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, "Verdana");
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kWhite);
  // The name sits in a band from 600 to 240 twips above the banner's bottom.
  RECT text{r.left, r.bottom - twips.Y(600), r.right, r.bottom - twips.Y(240)};
  DrawTextA(dc, "Tarnwick", -1, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(font);
}

}  // namespace

// Stays at 96 dpi on both axes when no screen DC can be had.
Twips Twips::OfScreen() {
  Twips t;
  HDC screen = GetDC(nullptr);
  if (screen) {
    t.dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    t.dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  return t;
}

void PaintPanel(HDC dc, const FormLayout& layout, int panel, const RECT& client, const Twips& twips) {
  Fill(dc, client, kPanelGrey);
  for (const ArtSpec& art : layout.art) {
    if (art.panel != panel) continue;
    // A width or height of 0 runs the part to the client's right or bottom edge.
    RECT r{twips.X(art.left), twips.Y(art.top), art.width ? twips.X(art.left + art.width) : client.right,
           art.height ? twips.Y(art.top + art.height) : client.bottom};
    // Parts wider than the window end at its edge, so that the header's image shows.
    r.right = std::min<LONG>({r.right, client.right, twips.X(layout.clientWidth - layout.panelLeft)});
    // Parts never paint below the client area.
    r.bottom = std::min(r.bottom, client.bottom);
    switch (art.kind) {
      case ArtKind::Box: Fill(dc, r, GetSysColor(COLOR_BTNFACE)); break;
      case ArtKind::Header: {
        Fill(dc, r, kWhite);
        // The emblem square is three fifths of the strip's height, centred vertically and held two
        // margins from the right: a 50-pixel strip gives a 30-pixel square from right - 50 to
        // right - 20.
        int side = (r.bottom - r.top) * 3 / 5;
        int margin = (r.bottom - r.top - side) / 2;
        RECT emblem{r.right - margin * 2 - side, r.top + margin, r.right - margin * 2, r.top + margin + side};
        Gradient(dc, emblem);
        DrawEmblem(dc, emblem, layout.emblem);
        break;
      }
      case ArtKind::Picture:
        Fill(dc, r, kWhite);
        // The banner ends 2760 twips from the panel's left (184 px at 96 dpi), and its left is
        // clamped at 0.
        Banner(dc, RECT{std::max<LONG>(r.left, 0), r.top, twips.X(2760), r.bottom}, layout.emblem, twips);
        break;
    }
  }
}

}  // namespace tw::wizards::win
