/*
 * Adapts GroupBoxCanvas to a ControlSurface, so that PaintGroupBox's choice between themed,
 * etched, flat and classic drawing lands on the surface's DC. Each GDI or theme call made here is
 * followed by surface_.Invalidate(). OpenTheme, the two DrawTheme calls and CloseTheme share
 * theme_: the drawing calls use the handle that OpenTheme stored, and CloseTheme releases it and
 * resets it to null.
 */
#pragma once
// The group box's canvas on a control's surface: the frame and caption drawn in the
// system's visual styles where they are in force, or classic with GDI.
#include <windows.h>

#include <cstdint>
#include <string_view>

#include "control_surface.h"
#include "group_box_face.h"
#include "visual_styles.h"

namespace tw::controls {

// Copies field by field, so Box and RECT need not share a layout. An inverted box stays inverted.
inline RECT ToRect(const Box& b) { return {b.left, b.top, b.right, b.bottom}; }

// The group box's part of the button class in the visual styles, and its normal and
// disabled text states.
inline constexpr int kGroupBoxPart = 4;
inline constexpr int kGroupBoxTextState = 1;

// The group box's image as PaintGroupBox draws it: the control's surface, and the system.
class GroupBoxSurfaceCanvas final : public GroupBoxCanvas {
 public:
  // Holds only a reference, so the surface has to outlive the canvas.
  explicit GroupBoxSurfaceCanvas(ControlSurface& surface) : surface_(surface) {}

  Version SystemVersion() override {
    const SystemVersionInfo v = tw::controls::SystemVersion();
    return {v.platform, v.major, v.minor};
  }
  bool IsAppThemed() override { return AppThemed(); }
  std::uint32_t CommonControlsMajorVersion() override { return tw::controls::CommonControlsMajorVersion(); }

  float ScaleWidth() override { return surface_.ScaleWidth(); }
  float ScaleHeight() override { return surface_.ScaleHeight(); }
  void Clear() override { surface_.Clear(); }
  void MeasureText(std::u16string_view text, int& cx, int& cy) override {
    cx = static_cast<int>(surface_.TextWidth(text));
    cy = static_cast<int>(surface_.TextHeight());
  }
  bool OpenTheme() override {
    // Theme().open may be absent. In that case theme_ stays null and the caller is told that no
    // theme can be used.
    theme_ = Theme().open ? Theme().open(surface_.Window(), L"BUTTON") : nullptr;
    return theme_ != nullptr;
  }
  void DrawThemeFrame(const Box& frame) override {
    const RECT r = ToRect(frame);
    // State 0 and no clip rectangle are passed, so the frame covers the whole box.
    Theme().background(theme_, surface_.Dc(), kGroupBoxPart, 0, &r, nullptr);
    surface_.Invalidate();
  }
  void DrawThemeCaption(std::u16string_view caption, const Box& text, bool grayed) override {
    const RECT r = ToRect(text);
    // The UTF-16 caption is passed as wide text because wchar_t is 16 bits on Windows. The length
    // is given explicitly because a string_view need not be terminated.
    Theme().text(theme_, surface_.Dc(), kGroupBoxPart, kGroupBoxTextState, reinterpret_cast<LPCWSTR>(caption.data()),
                 static_cast<int>(caption.size()), 0, grayed ? 1 : 0, &r);
    surface_.Invalidate();
  }
  void CloseTheme() override {
    // Calling it twice, or with no theme open, does nothing more, because theme_ is reset to null.
    if (theme_) Theme().close(theme_);
    theme_ = nullptr;
  }
  void DrawEtchedFrame(const Box& frame) override {
    RECT r = ToRect(frame);
    DrawEdge(surface_.Dc(), &r, EDGE_ETCHED, BF_RECT);
    surface_.Invalidate();
  }
  void DrawFlatFrame(const Box& b) override { PaintFlatFrame(surface_, b); }
  void FillBackground(const Box& box) override {
    const RECT r = ToRect(box);
    // A brush is created and deleted on each fill, so no GDI object outlives the call.
    HBRUSH brush = CreateSolidBrush(ToColorRef(surface_.BackColor()));
    FillRect(surface_.Dc(), &r, brush);
    DeleteObject(brush);
    surface_.Invalidate();
  }
  void DrawClassicCaption(std::u16string_view caption, const Box& text, bool disabled) override {
    // An empty caption draws nothing and leaves the surface unmarked for repaint.
    if (caption.empty()) return;
    HDC dc = surface_.Dc();
    SetTextColor(dc, ToColorRef(surface_.ForeColor()));
    // With DST_TEXT, DrawStateW takes the text pointer as lData and its length as wData.
    // DSS_DISABLED gives the embossed look of disabled text.
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(caption.data()), static_cast<WPARAM>(caption.size()),
               text.left, text.top, text.right - text.left, text.bottom - text.top,
               DST_TEXT | (disabled ? DSS_DISABLED : 0));
    surface_.Invalidate();
  }
  void SetMaskFromImage() override {
    surface_.SetMaskPictureFromImage();
    surface_.SetMaskColor(surface_.BackColor());
  }

 private:
  ControlSurface& surface_;
  HTHEME theme_ = nullptr;
};

}  // namespace tw::controls
