#pragma once
// The painted parts of the wizard panels: the light grey ground, the button-face boxes,
// the white header strips with their small image and the white pictures with the banner.
// The images are drawn, not stored: a blue band with the wizard's emblem.
#include <windows.h>

#include "form_layout.h"

namespace tw::wizards::win {

// Twips to pixels at the screen's logical resolution (15 twips a pixel at 96 dpi).
struct Twips {
  int dpiX = 96, dpiY = 96;
  static Twips OfScreen();
  int X(long twips) const { return MulDiv(static_cast<int>(twips), dpiX, 1440); }
  int Y(long twips) const { return MulDiv(static_cast<int>(twips), dpiY, 1440); }
};

inline constexpr COLORREF kPanelGrey = RGB(224, 224, 224);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

void PaintPanel(HDC dc, const FormLayout& layout, int panel, const RECT& client, const Twips& twips);

}  // namespace tw::wizards::win
