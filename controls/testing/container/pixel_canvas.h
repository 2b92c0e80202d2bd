#pragma once
// A 32-bit picture in memory with a device context to draw on, read and written as pixels
// in the controls' 0x00BBGGRR colours: what the tests draw references on and read
// controls' images into.
#include <windows.h>

#include <vector>

namespace tw::container {

class PixelCanvas {
 public:
  PixelCanvas(int width, int height);
  ~PixelCanvas();
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;

  HDC Dc() const { return dc_; }
  // Row by row from the top left.
  std::vector<COLORREF> Pixels() const;
  void SetPixels(const std::vector<COLORREF>& pixels);

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  DWORD* bits_ = nullptr;
};

}  // namespace tw::container
