/*
 * Keeps a control's picture in a 32-bit image selected into a memory device context. Lines,
 * pixels, fills and text are drawn there, and each drawing call goes through Invalidate: it
 * repaints the attached window, or inside a Painting only sets a flag. CopyTo moves the image onto
 * the window's device context. The font is held as an IFont and selected into the context before
 * each text call. With back style 0 and a mask picture, ApplyMask cuts the window to the mask's
 * non-key pixels; it runs again whenever the window, mask, mask colour or style changes.
 */
#include "control_surface.h"

#include <cstring>
#include <vector>

#include "font_object.h"
#include "gradient.h"

namespace tw::controls {
namespace {

HBITMAP NewImage(HDC dc, int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width > 0 ? width : 1;
  // The negative height makes the image top-down, so row 0 is the top row. Sizes of zero or less
  // become 1, so even an empty control gets an image.
  info.bmiHeader.biHeight = -(height > 0 ? height : 1);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

}  // namespace

COLORREF ToColorRef(OLE_COLOR colour) {
  COLORREF result = 0;
  // If translation fails, the low 24 bits are kept as they are; for example, 0x80000012 becomes
  // 0x000012.
  if (FAILED(OleTranslateColor(colour, nullptr, &result))) result = colour & 0x00FFFFFF;
  return result;
}

ControlSurface::ControlSurface() {
  dc_ = CreateCompatibleDC(nullptr);
  if (dc_) {
    // A transparent background mode lets text leave the pixels behind it untouched. If
    // DefaultGuiFont fails, font_ stays null and Font returns E_UNEXPECTED.
    SetBkMode(dc_, TRANSPARENT);
    com::ComPtr<IFontDisp> initial;
    if (SUCCEEDED(DefaultGuiFont(initial.Put()))) initial->QueryInterface(IID_IFont, font_.PutVoid());
  }
}

ControlSurface::~ControlSurface() {
  if (dc_) {
    // The DC's original bitmap and a stock font are selected back first, so neither the image nor
    // the font handle is still selected when the DC is deleted.
    if (oldBitmap_) SelectObject(dc_, oldBitmap_);
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  if (mask_) DeleteObject(mask_);
}

bool ControlSurface::SizeAllowed(int width, int height) {
  constexpr long long kLongestSide = 16384;
  constexpr long long kMostPixels = 8192LL * 8192;
  // Negative sides count as 0, and the 64-bit product cannot overflow. For example, 16384 by 4096
  // is exactly 8192 squared and is allowed, while 16384 by 4097 is refused.
  const long long w = width > 0 ? width : 0, h = height > 0 ? height : 0;
  return w <= kLongestSide && h <= kLongestSide && w * h <= kMostPixels;
}

bool ControlSurface::Resize(int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (!SizeAllowed(width, height)) return false;
  // At the same size the existing image and its contents are kept, and the result is false.
  if (bitmap_ && width == width_ && height == height_) return false;
  if (!dc_) return false;
  HBITMAP image = NewImage(dc_, width, height);
  if (!image) return false;
  HGDIOBJ previous = SelectObject(dc_, image);
  // The first selection returns the DC's original bitmap, which is kept for the destructor. Later
  // selections return the previous image, which is deleted only once it is no longer selected.
  if (bitmap_)
    DeleteObject(bitmap_);
  else
    oldBitmap_ = previous;
  bitmap_ = image;
  width_ = width;
  height_ = height;
  Clear();
  return true;
}

void ControlSurface::AttachWindow(HWND window) {
  window_ = window;
  ApplyMask();
  Invalidate();
}

void ControlSurface::Invalidate() {
  // While a Painting is active, the request is only recorded; the last Painting to end issues a
  // single repaint.
  if (painting_ > 0) {
    invalidated_ = true;
    return;
  }
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

void ControlSurface::CopyTo(HDC target, const RECT& bounds) const {
  if (!dc_ || !bitmap_) return;
  const int w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
  // TransparentBlt treats pixels of the current image that match the mask colour as see-through,
  // and it stretches the image to `bounds` as well.
  if (backStyle_ == 0 && mask_) {
    TransparentBlt(target, bounds.left, bounds.top, w, h, dc_, 0, 0, width_, height_, ToColorRef(maskColor_));
  } else if (w == width_ && h == height_) {
    BitBlt(target, bounds.left, bounds.top, w, h, dc_, 0, 0, SRCCOPY);
  } else {
    StretchBlt(target, bounds.left, bounds.top, w, h, dc_, 0, 0, width_, height_, SRCCOPY);
  }
}

void ControlSurface::Line(int x1, int y1, int x2, int y2, Colour colour) {
  if (!dc_) return;
  // GDI's own lines leave out their end point, in whichever direction they run.
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc_, pen);
  MoveToEx(dc_, x1, y1, nullptr);
  LineTo(dc_, x2, y2);
  SelectObject(dc_, old);
  DeleteObject(pen);
  Invalidate();
}

void ControlSurface::Pixel(int x, int y, Colour colour) {
  if (!dc_) return;
  SetPixelV(dc_, x, y, colour);
  Invalidate();
}

HRESULT ControlSurface::Font(IFontDisp** font) const {
  if (!font) return E_POINTER;
  *font = nullptr;
  if (!font_) return E_UNEXPECTED;
  return font_->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(font));
}

HRESULT ControlSurface::SetFont(IDispatch* font) {
  com::ComPtr<IFontDisp> copy;
  // If the copy or the IFont query fails, the current font stays in place.
  HRESULT hr = CopyFontObject(font, copy.Put());
  if (FAILED(hr)) return hr;
  com::ComPtr<IFont> next;
  hr = copy->QueryInterface(IID_IFont, next.PutVoid());
  if (FAILED(hr)) return hr;
  if (dc_) SelectObject(dc_, GetStockObject(SYSTEM_FONT));  // the old font's handle goes with it
  font_ = next;
  return S_OK;
}

void ControlSurface::SelectFont() {
  HFONT handle = nullptr;
  // SelectFont runs before every measurement or drawing, so a change made through the shared font
  // object takes effect at the next text call.
  if (dc_ && font_ && SUCCEEDED(font_->get_hFont(&handle)) && handle) SelectObject(dc_, handle);
}

void ControlSurface::Clear() {
  // The print position is reset even when there is no image to fill.
  currentX = currentY = 0;
  if (!dc_ || !bitmap_) return;
  HBRUSH brush = CreateSolidBrush(ToColorRef(backColor_));
  RECT all = {0, 0, width_, height_};
  FillRect(dc_, &all, brush);
  DeleteObject(brush);
  Invalidate();
}

float ControlSurface::TextWidth(std::u16string_view line) {
  if (!dc_) return 0;
  SelectFont();
  SIZE size = {};
  GetTextExtentPoint32W(dc_, reinterpret_cast<const wchar_t*>(line.data()), static_cast<int>(line.size()), &size);
  return static_cast<float>(size.cx);
}

float ControlSurface::TextHeight() {
  if (!dc_) return 0;
  SelectFont();
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc_, &metrics);
  return static_cast<float>(metrics.tmHeight);
}

void ControlSurface::DrawPrefixText(std::u16string_view line, int x, int y) {
  // An empty line returns before Invalidate, so nothing is repainted.
  if (!dc_ || line.empty()) return;
  SelectFont();
  SetTextColor(dc_, ToColorRef(foreColor_));
  DrawStateW(dc_, nullptr, nullptr, reinterpret_cast<LPARAM>(line.data()), static_cast<WPARAM>(line.size()), x, y, 0, 0,
             DST_PREFIXTEXT);
  Invalidate();
}

void ControlSurface::Print(std::u16string_view line) {
  if (!dc_) return;
  SelectFont();
  SetTextColor(dc_, ToColorRef(foreColor_));
  TextOutW(dc_, RoundHalfEven(currentX), RoundHalfEven(currentY), reinterpret_cast<const wchar_t*>(line.data()),
           static_cast<int>(line.size()));
  currentX = 0;
  // The position moves down by one line height; for example, with a 13-pixel font, printing at y 0
  // moves currentY to 13.
  currentY += TextHeight();
  Invalidate();
}

void ControlSurface::SetMaskPictureFromImage() {
  if (!dc_ || !bitmap_) return;
  // The mask is a separate snapshot of the image as it is now; later drawing does not change it.
  HBITMAP copy = NewImage(dc_, width_, height_);
  if (!copy) return;
  HDC target = CreateCompatibleDC(dc_);
  HGDIOBJ old = SelectObject(target, copy);
  BitBlt(target, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
  SelectObject(target, old);
  DeleteDC(target);
  // GdiFlush makes the copy complete before ApplyMask reads its pixels.
  GdiFlush();
  if (mask_) DeleteObject(mask_);
  mask_ = copy;
  ApplyMask();
}

void ControlSurface::SetMaskColor(OLE_COLOR colour) {
  maskColor_ = colour;
  ApplyMask();
}

void ControlSurface::SetBackStyle(int style) {
  backStyle_ = style;
  ApplyMask();
}

void ControlSurface::ApplyMask() {
  if (!window_) return;
  // Any back style other than 0, or the lack of a mask, removes the window's shape.
  if (backStyle_ != 0 || !mask_) {
    SetWindowRgn(window_, nullptr, TRUE);
    return;
  }
  BITMAP info = {};
  if (!GetObjectW(mask_, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return;
  // The mask's pixels read top row first, whichever way the picture keeps them.
  BITMAPINFO layout = {};
  layout.bmiHeader = {sizeof layout.bmiHeader, info.bmWidth, -info.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<DWORD> pixels(static_cast<std::size_t>(info.bmWidth) * info.bmHeight);
  // If not every row can be read, the window keeps the shape it already had.
  if (GetDIBits(dc_, mask_, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &layout, DIB_RGB_COLORS) !=
      info.bmHeight)
    return;
  // The window keeps the pixels that differ from the mask colour: one rectangle for each
  // run of them in a row.
  const COLORREF key = ToColorRef(maskColor_);
  // The key is turned into the layout of a 32-bit DIB pixel, 0x00RRGGBB, from the COLORREF layout
  // 0x00BBGGRR; for example, COLORREF 0x0000FF becomes 0xFF0000.
  const DWORD keyPixel = (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
  std::vector<RECT> runs;
  for (int y = 0; y < info.bmHeight; ++y) {
    const DWORD* row = pixels.data() + static_cast<std::size_t>(y) * info.bmWidth;
    for (int x = 0; x < info.bmWidth;) {
      if ((row[x] & 0x00FFFFFF) == keyPixel) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < info.bmWidth && (row[x] & 0x00FFFFFF) != keyPixel) ++x;
      // Each rectangle is one row high and ends just past its run; a row K A A K A, where K is the
      // key colour, gives x from 1 to 3 and from 4 to 5.
      runs.push_back({start, y, x, y + 1});
    }
  }
  // The controls placed inside stay whole: they are not the container showing through.
  for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r;
    if (!GetWindowRect(child, &r)) continue;
    // Screen coordinates are mapped to the window's client coordinates, the same space as the
    // pixel runs.
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
    runs.push_back(r);
  }
  // The region data is the header followed directly by all the rectangles, with nCount giving how
  // many there are.
  std::vector<BYTE> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
  auto* region = reinterpret_cast<RGNDATA*>(data.data());
  region->rdh.dwSize = sizeof(RGNDATAHEADER);
  region->rdh.iType = RDH_RECTANGLES;
  region->rdh.nCount = static_cast<DWORD>(runs.size());
  region->rdh.rcBound = {0, 0, info.bmWidth, info.bmHeight};
  if (!runs.empty()) std::memcpy(region->Buffer, runs.data(), runs.size() * sizeof(RECT));
  HRGN shape = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), region);
  // The window owns the region from here on.
  if (shape && !SetWindowRgn(window_, shape, TRUE)) DeleteObject(shape);
}

}  // namespace tw::controls
