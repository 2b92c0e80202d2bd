/*
 * Turns GDI font descriptions into OLE font objects, and copies existing ones. CreateFontObject
 * converts a LOGFONTW's pixel height into points at the screen's vertical resolution, using 96 per
 * inch when no screen DC or no positive value comes back. DefaultGuiFont feeds it the stock GUI
 * font, and CopyFontObject clones through IFont.
 */
#include "font_object.h"

#include "com_ptr.h"

namespace tw::controls {

HRESULT CreateFontObject(const LOGFONTW& lf, IFontDisp** font) {
  // The out pointer is cleared before any check can fail, so every early return here leaves it
  // null.
  if (!font) return E_POINTER;
  *font = nullptr;
  HDC screen = GetDC(nullptr);
  const int perInch = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  // The height in pixels as points, in the ten-thousandths that a CY counts.
  const LONG pixels = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  FONTDESC desc = {};
  desc.cbSizeofstruct = sizeof desc;
  desc.lpstrName = const_cast<LPOLESTR>(lf.lfFaceName);
  // Example: a height of -16 at 96 per inch gives MulDiv(16, 720000, 96) = 120000, that is 12
  // points. A positive lfHeight is taken at the same value as a negative one.
  desc.cySize.int64 = MulDiv(pixels, 72 * 10000, perInch > 0 ? perInch : 96);
  desc.sWeight = static_cast<SHORT>(lf.lfWeight ? lf.lfWeight : FW_NORMAL);
  desc.sCharset = lf.lfCharSet;
  desc.fItalic = lf.lfItalic != 0;
  desc.fUnderline = lf.lfUnderline != 0;
  desc.fStrikethrough = lf.lfStrikeOut != 0;
  return OleCreateFontIndirect(&desc, IID_IFontDisp, reinterpret_cast<void**>(font));
}

HRESULT DefaultGuiFont(IFontDisp** font) {
  LOGFONTW lf = {};
  if (!GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf)) return HRESULT_FROM_WIN32(GetLastError());
  return CreateFontObject(lf, font);
}

HRESULT CopyFontObject(IDispatch* font, IFontDisp** copy) {
  if (!copy) return E_POINTER;
  *copy = nullptr;
  if (!font) return E_POINTER;
  com::ComPtr<IFont> source;
  HRESULT hr = font->QueryInterface(IID_IFont, source.PutVoid());
  if (FAILED(hr)) return hr;
  com::ComPtr<IFont> clone;
  hr = source->Clone(clone.Put());
  if (FAILED(hr)) return hr;
  return clone->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(copy));
}

}  // namespace tw::controls
