/*
 * Wraps a top-down 32-bit DIB section selected into a memory DC, so GDI draws straight into memory
 * that the code can read and write as pixels. The bitmap stores each pixel as 0x00RRGGBB, while
 * COLORREF is 0x00BBGGRR, so Pixels and SetPixels swap the red and blue bytes. For example,
 * COLORREF 0x000000FF (red) is stored as 0x00FF0000.
 */
#include "pixel_canvas.h"

namespace tw::container {

PixelCanvas::PixelCanvas(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so bits_[0] is the top-left pixel and rows follow in
  // the order Pixels promises.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<DWORD*>(bits);
  // old_ stays null if the DIB could not be made, so the destructor restores nothing in that case.
  if (bitmap_) old_ = SelectObject(dc_, bitmap_);
}

PixelCanvas::~PixelCanvas() {
  // The DIB must be selected out of the DC before it can be deleted.
  if (old_) SelectObject(dc_, old_);
  if (bitmap_) DeleteObject(bitmap_);
  DeleteDC(dc_);
}

// The bitmap holds 0x00RRGGBB.
std::vector<COLORREF> PixelCanvas::Pixels() const {
  std::vector<COLORREF> pixels;
  if (!bits_) return pixels;
  // GdiFlush makes sure any GDI drawing still queued has reached the bits before they are read.
  GdiFlush();
  const std::size_t n = static_cast<std::size_t>(width_) * height_;
  pixels.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    pixels.push_back(RGB((bits_[i] >> 16) & 0xFF, (bits_[i] >> 8) & 0xFF, bits_[i] & 0xFF));
  return pixels;
}

void PixelCanvas::SetPixels(const std::vector<COLORREF>& pixels) {
  if (!bits_) return;
  GdiFlush();
  const std::size_t n = static_cast<std::size_t>(width_) * height_;
  // Copies only as many pixels as both sizes allow, so a short vector leaves the rest of the
  // canvas unchanged.
  for (std::size_t i = 0; i < n && i < pixels.size(); ++i)
    bits_[i] = (GetRValue(pixels[i]) << 16) | (GetGValue(pixels[i]) << 8) | GetBValue(pixels[i]);
}

}  // namespace tw::container
