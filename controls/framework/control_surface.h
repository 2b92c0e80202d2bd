#pragma once
// The drawing surface of a control: an image kept off the screen, in pixels, from which the
// control's window is repainted. A control draws only when its state changes; the system's
// repaints come from the image. Clearing fills the image with the background colour; text
// is measured and drawn in the surface's font and text colour as UTF-16, so that every
// character keeps its glyph whatever the ANSI code page.
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <string_view>
#include <utility>

#include "com_ptr.h"
#include "surface.h"

namespace tw::controls {

// Colours of a control not yet given its own: the system's button face and button text.
inline constexpr OLE_COLOR kDefaultBackColor = 0x8000000F;
inline constexpr OLE_COLOR kDefaultForeColor = 0x80000012;

// An OLE colour (the high bit names a system colour) as the GDI colour it stands for.
COLORREF ToColorRef(OLE_COLOR colour);

class ControlSurface final : public Surface {
 public:
  ControlSurface();
  ~ControlSurface() override;
  ControlSurface(const ControlSurface&) = delete;
  ControlSurface& operator=(const ControlSurface&) = delete;

  // The image follows the control's size; true when the size changed (the image is then
  // new, cleared to the background colour). A size beyond SizeAllowed keeps the image as
  // it is.
  bool Resize(int width, int height);
  // The kept image is bounded: no side longer than 16384 pixels, wider than any screen a
  // host has, and no more pixels than a square of 8192 (256 MB at 32 bits a pixel). A
  // control larger than that could never be seen whole, and its image alone would exhaust
  // the host's memory.
  static bool SizeAllowed(int width, int height);
  // The window that shows the image; null while the control has none.
  void AttachWindow(HWND window);
  HWND Window() const { return window_; }
  // The image's device context, for drawing of a control's own; call Invalidate after.
  HDC Dc() const { return dc_; }
  HBITMAP Image() const { return bitmap_; }
  // The window shows the image anew; while a Painting stands, once when the last one goes.
  void Invalidate();

  // One repaint of a control: what it draws in the meantime reaches the window as one
  // invalidation, not one for every line and pixel.
  class Painting {
   public:
    explicit Painting(ControlSurface& surface) : surface_(surface) { ++surface_.painting_; }
    ~Painting() {
      if (--surface_.painting_ == 0 && std::exchange(surface_.invalidated_, false)) surface_.Invalidate();
    }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;

   private:
    ControlSurface& surface_;
  };
  // Copies the image (or, with the transparent background style, its pixels that differ
  // from the mask colour) into `target` at `bounds`.
  void CopyTo(HDC target, const RECT& bounds) const;

  // Surface: the painters' primitives, in plain 0x00BBGGRR colours.
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Line(int x1, int y1, int x2, int y2, Colour colour) override;
  void Pixel(int x, int y, Colour colour) override;

  float ScaleWidth() const { return static_cast<float>(width_); }
  float ScaleHeight() const { return static_cast<float>(height_); }

  OLE_COLOR BackColor() const { return backColor_; }
  void SetBackColor(OLE_COLOR colour) { backColor_ = colour; }
  // The text colour.
  OLE_COLOR ForeColor() const { return foreColor_; }
  void SetForeColor(OLE_COLOR colour) { foreColor_ = colour; }
  // The surface's font object, shared with whoever asks for it: a change made through it
  // shows at the next drawing.
  HRESULT Font(IFontDisp** font) const;
  // Takes a copy of `font` as the surface's font.
  HRESULT SetFont(IDispatch* font);

  // Fills the image with the background colour; the print position goes back to (0, 0).
  void Clear();
  // Text of one line: its width in pixels, and the height of a line.
  float TextWidth(std::u16string_view line);
  float TextHeight();
  // Draws a line of text at (x, y), an "&" before a character underlining it and "&&"
  // drawing one "&".
  void DrawPrefixText(std::u16string_view line, int x, int y);
  // Draws a line of text literally at the print position, which then moves to the start of
  // the next line.
  void Print(std::u16string_view line);
  float currentX = 0;
  float currentY = 0;

  // The mask: with the transparent background style (0), the control shows only where the
  // mask picture differs from the mask colour, and its container shows through elsewhere.
  void SetMaskPictureFromImage();
  void SetMaskColor(OLE_COLOR colour);
  int BackStyle() const { return backStyle_; }
  void SetBackStyle(int style);
  // The controls inside the window changed: the transparent shape takes them in again.
  void ChildrenChanged() { ApplyMask(); }

 private:
  void SelectFont();
  void ApplyMask();

  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  OLE_COLOR backColor_ = kDefaultBackColor;
  OLE_COLOR foreColor_ = kDefaultForeColor;
  com::ComPtr<IFont> font_;
  HBITMAP mask_ = nullptr;
  OLE_COLOR maskColor_ = kDefaultBackColor;
  int backStyle_ = 1;
  int painting_ = 0;
  bool invalidated_ = false;
};

}  // namespace tw::controls
