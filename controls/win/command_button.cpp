#include "command_button.h"

#include "com_guard.h"
#include "variant.h"

namespace tw::controls {
namespace {

// Dispatch identifiers of the events, in the order of __CommandButton.
constexpr DISPID kClick = 1;
constexpr DISPID kMouseMove = 3;
constexpr DISPID kMouseDown = 4;
constexpr DISPID kMouseUp = 5;

// OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
// OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE
constexpr DWORD kMiscStatus = 0x20191;

// The button's face as the painters and the caption layout see it: the framework's surface.
class SurfaceCanvas final : public ButtonCanvas {
 public:
  explicit SurfaceCanvas(ControlSurface& surface) : surface_(surface) {}
  int Width() const override { return surface_.Width(); }
  int Height() const override { return surface_.Height(); }
  void Line(int x1, int y1, int x2, int y2, Colour colour) override { surface_.Line(x1, y1, x2, y2, colour); }
  void Pixel(int x, int y, Colour colour) override { surface_.Pixel(x, y, colour); }
  float LineWidth(std::u16string_view line) override { return surface_.TextWidth(line); }
  float LineHeight() override { return surface_.TextHeight(); }
  void Clear() override { surface_.Clear(); }
  void SetTextColour(std::uint32_t colour) override { surface_.SetForeColor(colour); }
  void DrawPrefixText(std::u16string_view line, int x, int y) override { surface_.DrawPrefixText(line, x, y); }

 private:
  ControlSurface& surface_;
};

}  // namespace

const ControlClass kCommandButtonClass = {&CLSID_CommandButton, &IID__CommandButton, &DIID___CommandButton,
                                          kMiscStatus};

CommandButton::CommandButton() : ControlObject(kCommandButtonClass) {}

// ---- Properties

STDMETHODIMP CommandButton::get_ForeColor(OLE_COLOR* value) {
  if (!value) return E_POINTER;
  *value = behaviour_.State().foreColor;
  return S_OK;
}

STDMETHODIMP CommandButton::put_ForeColor(OLE_COLOR value) {
  behaviour_.SetForeColor(value);
  return S_OK;
}

STDMETHODIMP CommandButton::get_Caption(BSTR* value) {
  if (!value) return E_POINTER;
  const std::u16string& caption = behaviour_.State().caption;
  *value = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(caption.data()), static_cast<UINT>(caption.size()));
  return *value ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CommandButton::put_Caption(BSTR value) {
  return com::Guarded([&] {
    behaviour_.SetCaption(std::u16string(reinterpret_cast<const char16_t*>(value ? value : L""), SysStringLen(value)));
    return S_OK;
  });
}

STDMETHODIMP CommandButton::get_Font(IFontDisp** value) { return Surface().Font(value); }

STDMETHODIMP CommandButton::putref_Font(IFontDisp* value) {
  if (!value) return CTL_E_INVALIDPROPERTYVALUE;
  HRESULT hr = Surface().SetFont(value);
  if (SUCCEEDED(hr)) behaviour_.Repaint();
  return hr;
}

STDMETHODIMP CommandButton::get_Enabled(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = behaviour_.State().enabled ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP CommandButton::put_Enabled(VARIANT_BOOL value) {
  behaviour_.SetEnabled(value != VARIANT_FALSE);
  return S_OK;
}

STDMETHODIMP CommandButton::get_BackColor(OLE_COLOR* value) {
  if (!value) return E_POINTER;
  *value = Surface().BackColor();
  return S_OK;
}

STDMETHODIMP CommandButton::put_BackColor(OLE_COLOR value) {
  Surface().SetBackColor(value);
  behaviour_.Repaint();
  return S_OK;
}

STDMETHODIMP CommandButton::get_Win_Style(WinStyle* value) {
  if (!value) return E_POINTER;
  *value = static_cast<WinStyle>(behaviour_.State().winStyle);
  return S_OK;
}

STDMETHODIMP CommandButton::put_Win_Style(WinStyle value) {
  behaviour_.SetWinStyle(static_cast<std::int32_t>(value));
  return S_OK;
}

// ---- Persistence

std::u16string CommandButton::DisplayName() {
  std::u16string name;
  AmbientDisplayName(name);  // a container without one gives an empty caption
  return name;
}

HRESULT CommandButton::InitProperties() {
  com::Variant caption;
  HRESULT hr = MakeString(caption.Get(), DisplayName());
  if (SUCCEEDED(hr)) hr = put_Caption(caption->bstrVal);
  com::ComPtr<IFontDisp> font;
  if (SUCCEEDED(hr)) hr = ParentFont(font.Put());
  if (SUCCEEDED(hr)) hr = putref_Font(font.Get());
  if (SUCCEEDED(hr)) hr = put_Enabled(VARIANT_TRUE);
  if (SUCCEEDED(hr)) hr = put_ForeColor(0);
  if (SUCCEEDED(hr)) hr = put_Win_Style(vbXP);
  return hr;
}

HRESULT CommandButton::ReadProperties(PropertyReader& bag) {
  com::Variant fallback, value;
  HRESULT hr = MakeString(fallback.Get(), DisplayName());
  if (SUCCEEDED(hr)) hr = ReadProperty(bag, L"Caption", *fallback.Get(), value.Get());
  if (SUCCEEDED(hr)) hr = put_Caption(value->bstrVal);
  if (FAILED(hr)) return hr;

  // The parent's font is asked for only when the bag has none of its own.
  com::ComPtr<IFontDisp> font;
  hr = ReadFontProperty(bag, L"Font", font.Put());
  if (hr == S_FALSE) hr = ParentFont(font.Put());
  if (SUCCEEDED(hr)) hr = putref_Font(font.Get());
  if (FAILED(hr)) return hr;

  MakeBool(fallback.Get(), true);
  hr = ReadProperty(bag, L"Enabled", *fallback.Get(), value.Get());
  if (SUCCEEDED(hr)) hr = put_Enabled(value->boolVal);
  MakeLong(fallback.Get(), 0);
  if (SUCCEEDED(hr)) hr = ReadProperty(bag, L"ForeColor", *fallback.Get(), value.Get());
  if (SUCCEEDED(hr)) hr = put_ForeColor(static_cast<OLE_COLOR>(value->lVal));
  MakeLong(fallback.Get(), vbXP);
  if (SUCCEEDED(hr)) hr = ReadProperty(bag, L"Win_Style", *fallback.Get(), value.Get());
  if (SUCCEEDED(hr)) hr = put_Win_Style(static_cast<WinStyle>(value->lVal));
  return hr;
}

HRESULT CommandButton::WriteProperties(PropertyWriter& bag) {
  com::Variant value, fallback;
  HRESULT hr = MakeString(value.Get(), behaviour_.State().caption);
  if (SUCCEEDED(hr)) hr = MakeString(fallback.Get(), DisplayName());
  if (SUCCEEDED(hr)) hr = WriteProperty(bag, L"Caption", *value.Get(), *fallback.Get());
  if (FAILED(hr)) return hr;

  com::ComPtr<IFontDisp> font;
  hr = Surface().Font(font.Put());
  if (FAILED(hr)) return hr;
  MakeObject(value.Get(), font.Get());
  fallback.Clear();
  hr = WriteProperty(bag, L"Font", *value.Get(), *fallback.Get());

  MakeBool(value.Get(), behaviour_.State().enabled);
  MakeBool(fallback.Get(), true);
  if (SUCCEEDED(hr)) hr = WriteProperty(bag, L"Enabled", *value.Get(), *fallback.Get());
  MakeLong(value.Get(), static_cast<LONG>(behaviour_.State().foreColor));
  MakeLong(fallback.Get(), 0);
  if (SUCCEEDED(hr)) hr = WriteProperty(bag, L"ForeColor", *value.Get(), *fallback.Get());
  MakeLong(value.Get(), behaviour_.State().winStyle);
  MakeLong(fallback.Get(), vbXP);
  if (SUCCEEDED(hr)) hr = WriteProperty(bag, L"Win_Style", *value.Get(), *fallback.Get());
  return hr;
}

// ---- The behaviour's view

void CommandButton::View::Repaint() {
  ControlSurface::Painting painting(button_.Surface());
  SurfaceCanvas canvas(button_.Surface());
  PaintButton(canvas, button_.behaviour_.State());
}

void CommandButton::View::RaiseClick() { button_.RaiseEvent(kClick); }
void CommandButton::View::RaiseMouseDown(MouseArgs& args) { button_.RaiseMouseEvent(kMouseDown, args); }
void CommandButton::View::RaiseMouseMove(MouseArgs& args) { button_.RaiseMouseEvent(kMouseMove, args); }
void CommandButton::View::RaiseMouseUp(MouseArgs& args) { button_.RaiseMouseEvent(kMouseUp, args); }

}  // namespace tw::controls
