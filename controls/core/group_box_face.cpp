#include "group_box_face.h"

#include "gradient.h"

namespace tw::controls {

bool ThemesAvailable(ThemeProbe& probe) {
  const ThemeProbe::Version version = probe.SystemVersion();
  if (version.platform != 2) return false;
  if (version.major + version.minor / 10.0 < 5.1) return false;
  if (!probe.IsAppThemed()) return false;
  return probe.CommonControlsMajorVersion() >= 6;
}

GroupBoxGeometry GroupBoxLayout(int cx, int cy, float width, float height) {
  const int right = RoundHalfEven(width);
  const int bottom = RoundHalfEven(height);
  return {{0, RoundHalfEven(cy / 2.0), right, bottom}, {9, 0, cx + 9, cy}, {7, 0, cx + 9, cy}};
}

namespace {

// The outline of the box with corners (left, top) and (right, bottom), all four drawn.
void Outline(Surface& surface, int left, int top, int right, int bottom, Colour colour) {
  surface.Line(left, top, right + 1, top, colour);
  surface.Line(left, bottom, right + 1, bottom, colour);
  surface.Line(left, top, left, bottom + 1, colour);
  surface.Line(right, top, right, bottom + 1, colour);
}

}  // namespace

void PaintFlatFrame(Surface& surface, const Box& frame) {
  Outline(surface, frame.left + 1, frame.top + 1, frame.right - 2, frame.bottom - 2, 0xFFFFFF);
  Outline(surface, frame.left, frame.top, frame.right - 1, frame.bottom - 1, 0x000000);
}

void PaintGroupBox(GroupBoxCanvas& canvas, const GroupBoxState& state) {
  canvas.Clear();
  if (state.borderStyle == kBorderNone) {
    // The mask follows the image even here, so that a transparent group box shows nothing
    // of a frame it no longer draws.
    canvas.SetMaskFromImage();
    return;
  }
  int cx = 0, cy = 0;
  canvas.MeasureText(state.caption.empty() ? u" " : std::u16string_view(state.caption), cx, cy);
  const GroupBoxGeometry at = GroupBoxLayout(cx, cy, canvas.ScaleWidth(), canvas.ScaleHeight());
  // A theme that cannot be opened gives the classic frame, not none.
  if (ThemesAvailable(canvas) && canvas.OpenTheme()) {
    canvas.DrawThemeFrame(at.frame);
    if (!state.caption.empty()) canvas.FillBackground(at.gap);
    canvas.DrawThemeCaption(state.caption, at.text, !state.enabled);
    canvas.CloseTheme();
  } else {
    if (state.appearance != kAppearanceFlat)
      canvas.DrawEtchedFrame(at.frame);
    else
      canvas.DrawFlatFrame(at.frame);
    if (!state.caption.empty()) canvas.FillBackground(at.gap);
    canvas.DrawClassicCaption(state.caption, at.text, !state.enabled);
  }
  canvas.SetMaskFromImage();
}

}  // namespace tw::controls
