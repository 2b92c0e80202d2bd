/*
 * The command button's COM shell: its property accessors forward either to the ButtonBehaviour
 * core, which holds caption, colours, enabled state and scheme, or to the framework's
 * ControlSurface, which holds font and background. The BackColor and Font setters repaint
 * themselves because the core never sees those changes. Persistence of every kind goes through one
 * static table whose rows give a property's name, dispatch id, variant type, default getter,
 * current-value getter and setter. The core calls back through View, which paints onto a
 * ButtonSurfaceCanvas over the surface and raises the control's events by dispatch id.
 */
#include "command_button.h"

#include "failure_boundary.h"
#include "stored_properties.h"
#include "variant.h"

namespace tw::controls {
namespace {

// Dispatch identifiers of the properties, in the order of _CommandButton.
constexpr DISPID kForeColor = 1;
constexpr DISPID kCaption = 2;
constexpr DISPID kFont = 3;
constexpr DISPID kEnabled = 4;
constexpr DISPID kWinStyle = 6;

// Dispatch identifiers of the events, in the order of __CommandButton.
constexpr DISPID kClick = 1;
constexpr DISPID kMouseMove = 3;
constexpr DISPID kMouseDown = 4;
constexpr DISPID kMouseUp = 5;

// The button's face as the painters and the caption layout see it: the framework's surface.
class ButtonSurfaceCanvas final : public ButtonCanvas {
 public:
  // Holds only a reference, so the canvas must not outlive its surface; Repaint keeps it on the
  // stack for a single paint.
  explicit ButtonSurfaceCanvas(ControlSurface& surface) : surface_(surface) {}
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
                                          kControlMiscStatus};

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

STDMETHODIMP CommandButton::get_Caption(BSTR* value) { return GetCaption(behaviour_.State().caption, value); }

STDMETHODIMP CommandButton::put_Caption(BSTR value) {
  // The caption conversion and SetCaption run inside FailureAsHresult, whose return value is what
  // the COM caller gets.
  return FailureAsHresult("CommandButton::put_Caption", [&] {
    behaviour_.SetCaption(CaptionOf(value));
    return S_OK;
  });
}

STDMETHODIMP CommandButton::get_Font(IFontDisp** value) { return Surface().Font(value); }

STDMETHODIMP CommandButton::putref_Font(IFontDisp* value) {
  // A null font is refused as an invalid value, not as a bad pointer, so the current font stays.
  if (!value) return CTL_E_INVALIDPROPERTYVALUE;
  HRESULT hr = Surface().SetFont(value);
  // Repaint only if the surface took the font, since the caption layout measures lines with the
  // surface's text metrics.
  if (SUCCEEDED(hr)) behaviour_.Repaint();
  return hr;
}

STDMETHODIMP CommandButton::get_Enabled(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = behaviour_.State().enabled ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP CommandButton::put_Enabled(VARIANT_BOOL value) {
  // Any value other than VARIANT_FALSE enables, so 1 counts as true just as -1 does.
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
  // The core's state did not change, so nothing else would redraw the face in the new background.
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

StoredProperties<CommandButton> CommandButton::Stored() {
  using C = CommandButton;
  // Built once on first call; the row order is the order the properties are stored in. Each row's
  // first function gives the default: the display name for Caption, true, 0 and vbXP for the
  // others.
  static const StoredProperty<C> table[] = {
      {L"Caption", kCaption, VT_BSTR, [](C& c, VARIANT* v) { return MakeString(v, c.DisplayName()); },
       [](C& c, VARIANT* v) { return MakeString(v, c.behaviour_.State().caption); },
       [](C& c, const VARIANT& v) { return c.put_Caption(v.bstrVal); }},
      // The parent's font is asked for only when the bag has none of its own.
      {L"Font", kFont, VT_DISPATCH,
       [](C& c, VARIANT* v) {
         com::ComPtr<IFontDisp> font;
         // FontValue receives both the parent's HRESULT and the pointer, so a failed lookup
         // reaches the caller.
         return FontValue(v, c.ParentFont(font.Put()), font);
       },
       [](C& c, VARIANT* v) {
         com::ComPtr<IFontDisp> font;
         return FontValue(v, c.Surface().Font(font.Put()), font);
       },
       [](C& c, const VARIANT& v) { return c.putref_Font(FontOf(v)); }},
      {L"Enabled", kEnabled, VT_BOOL, [](C&, VARIANT* v) { return BoolValue(v, true); },
       [](C& c, VARIANT* v) { return BoolValue(v, c.behaviour_.State().enabled); },
       [](C& c, const VARIANT& v) { return c.put_Enabled(v.boolVal); }},
      {L"ForeColor", kForeColor, VT_I4, [](C&, VARIANT* v) { return LongValue(v, 0); },
       [](C& c, VARIANT* v) { return LongValue(v, static_cast<LONG>(c.behaviour_.State().foreColor)); },
       [](C& c, const VARIANT& v) { return c.put_ForeColor(static_cast<OLE_COLOR>(v.lVal)); }},
      {L"Win_Style", kWinStyle, VT_I4, [](C&, VARIANT* v) { return LongValue(v, vbXP); },
       [](C& c, VARIANT* v) { return LongValue(v, c.behaviour_.State().winStyle); },
       [](C& c, const VARIANT& v) { return c.put_Win_Style(static_cast<WinStyle>(v.lVal)); }},
  };
  return table;
}

// Init, read and write all use the same table, so their names, types and defaults cannot drift
// apart.
HRESULT CommandButton::InitProperties() { return InitStoredProperties(Stored(), *this); }
HRESULT CommandButton::ReadProperties(PropertyReader& bag) { return ReadStoredProperties(Stored(), *this, bag); }
HRESULT CommandButton::WriteProperties(PropertyWriter& bag) { return WriteStoredProperties(Stored(), *this, bag); }

// ---- The behaviour's view

void CommandButton::View::Repaint() {
  // The Painting scope is built before the canvas and ends after PaintButton returns, spanning the
  // whole paint.
  ControlSurface::Painting painting(button_.Surface());
  ButtonSurfaceCanvas canvas(button_.Surface());
  PaintButton(canvas, button_.behaviour_.State());
}

// Click carries no arguments; the mouse events pass their MouseArgs on through RaiseMouseEvent.
void CommandButton::View::RaiseClick() { button_.RaiseEvent(kClick); }
void CommandButton::View::RaiseMouseDown(MouseArgs& args) { button_.RaiseMouseEvent(kMouseDown, args); }
void CommandButton::View::RaiseMouseMove(MouseArgs& args) { button_.RaiseMouseEvent(kMouseMove, args); }
void CommandButton::View::RaiseMouseUp(MouseArgs& args) { button_.RaiseMouseEvent(kMouseUp, args); }

}  // namespace tw::controls
