#pragma once
// What the command button's tests under Wine share: a form of the test container with
// buttons on it, driven by real mouse and key input, and the pictures the core draws for
// comparison.
#include <gtest/gtest.h>
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "button_face.h"
#include "caption_layout.h"
#include "com_ptr.h"
#include "form_test.h"
#include "pixel_canvas.h"
#include "pixel_image.h"
#include "test_container.h"
#include "ui_driver.h"

namespace tw::controls::test {

using container::PlacedControl;
using container::TestContainer;

inline constexpr const wchar_t* kProgId = L"twXPControls.CommandButton";

// The button face colour, which a new button's background starts as.
inline COLORREF ButtonFace() { return GetSysColor(COLOR_BTNFACE); }

// What the core paints for `look` on a surface of the button's size.
inline std::vector<COLORREF> CoreLook(ButtonLook look, SIZE size, std::int32_t winStyle, COLORREF background) {
  PixelImage image(size.cx, size.cy, background);
  PaintLook(look, image, winStyle);
  return std::vector<COLORREF>(image.Pixels().begin(), image.Pixels().end());
}

// The first pixel where two pictures differ, for a message.
inline std::string FirstDifference(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int width) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) {
      char text[96];
      std::snprintf(text, sizeof text, "(%d, %d): %06lX, expected %06lX", static_cast<int>(i % width),
                    static_cast<int>(i / width), static_cast<unsigned long>(a[i]), static_cast<unsigned long>(b[i]));
      return text;
    }
  return "none";
}

// Text measured in a device context's font, as the control measures it.
class GdiMeasure final : public TextMeasure {
 public:
  explicit GdiMeasure(HDC dc) : dc_(dc) {}
  float LineWidth(std::u16string_view line) override {
    SIZE size = {};
    GetTextExtentPoint32W(dc_, reinterpret_cast<const wchar_t*>(line.data()), static_cast<int>(line.size()), &size);
    return static_cast<float>(size.cx);
  }
  float LineHeight() override {
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc_, &metrics);
    return static_cast<float>(metrics.tmHeight);
  }

 private:
  HDC dc_;
};

// The button as it should look: the core's face, and over it the caption drawn with the
// system's own prefix-text drawing at the places the core's layout gives for the real
// font's measures.
inline std::vector<COLORREF> ReferenceButton(const PlacedControl& button, ButtonLook look, std::int32_t scheme,
                                             const std::u16string& caption, COLORREF text) {
  const SIZE size = button.Size();
  container::PixelCanvas canvas(size.cx, size.cy);
  canvas.SetPixels(CoreLook(look, size, scheme, ButtonFace()));
  HDC dc = canvas.Dc();
  VARIANT font;
  VariantInit(&font);
  HFONT handle = nullptr;
  IFont* ifont = nullptr;
  if (SUCCEEDED(button.Get(L"Font", &font)) && font.vt == VT_DISPATCH &&
      SUCCEEDED(font.pdispVal->QueryInterface(IID_IFont, reinterpret_cast<void**>(&ifont))))
    ifont->get_hFont(&handle);
  HGDIOBJ oldFont = SelectObject(dc, handle);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  GdiMeasure measure(dc);
  for (const PlacedLine& line :
       LayoutButtonCaption(caption, static_cast<float>(size.cx), static_cast<float>(size.cy), measure))
    if (!line.text.empty())
      DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(line.text.c_str()),
                 static_cast<WPARAM>(line.text.size()), line.x, line.y, 0, 0, DST_PREFIXTEXT);
  std::vector<COLORREF> pixels = canvas.Pixels();
  SelectObject(dc, oldFont);
  if (ifont) ifont->Release();
  VariantClear(&font);
  return pixels;
}

// The face and name of a font object.
inline std::wstring FontName(IDispatch* font) {
  std::wstring name;
  IFont* ifont = nullptr;
  if (font && SUCCEEDED(font->QueryInterface(IID_IFont, reinterpret_cast<void**>(&ifont)))) {
    BSTR text = nullptr;
    CY size = {};
    BOOL bold = FALSE;
    ifont->get_Name(&text);
    ifont->get_Size(&size);
    ifont->get_Bold(&bold);
    name = std::wstring(text ? text : L"") + L" " + std::to_wstring(size.int64 / 10000) + L"." +
           std::to_wstring(size.int64 % 10000 / 100) + (bold ? L" bold" : L"");
    SysFreeString(text);
    ifont->Release();
  }
  return name;
}

inline IFontDisp* NewFont(const wchar_t* name, LONGLONG tenThousandthsOfPoints, bool bold) {
  FONTDESC desc = {sizeof desc,  const_cast<LPOLESTR>(name),
                   {},           static_cast<SHORT>(bold ? FW_BOLD : FW_NORMAL),
                   ANSI_CHARSET, FALSE,
                   FALSE,        FALSE};
  desc.cySize.int64 = tenThousandthsOfPoints;
  IFontDisp* font = nullptr;
  OleCreateFontIndirect(&desc, IID_IFontDisp, reinterpret_cast<void**>(&font));
  return font;
}

class ButtonTest : public container::test::FormTest {
 protected:
  PlacedControl* Place(const std::wstring& name, RECT rect = {20, 20, 95, 43}) { return PlaceAs(kProgId, name, rect); }

  // The GDI font the button's font object stands for.
  LOGFONTW LogFontOf(const PlacedControl* button) {
    LOGFONTW lf = {};
    VARIANT font;
    IFont* ifont = nullptr;
    HFONT handle = nullptr;
    if (SUCCEEDED(button->Get(L"Font", &font)) && font.vt == VT_DISPATCH &&
        SUCCEEDED(font.pdispVal->QueryInterface(IID_IFont, reinterpret_cast<void**>(&ifont))) &&
        SUCCEEDED(ifont->get_hFont(&handle)))
      GetObjectW(handle, sizeof lf, &lf);
    if (ifont) ifont->Release();
    VariantClear(&font);
    return lf;
  }

  std::wstring FontOf(const PlacedControl* button) {
    VARIANT font;
    std::wstring name = L"(none)";
    if (SUCCEEDED(button->Get(L"Font", &font)) && font.vt == VT_DISPATCH) name = FontName(font.pdispVal);
    VariantClear(&font);
    return name;
  }
};

}  // namespace tw::controls::test
