/*
 * Implements the group box control. Its state is split between state_ (caption, border,
 * appearance, enabled) and the surface (colors, font, back style). Each property setter validates
 * through a Set helper, then calls Changed, which notifies the container and optionally repaints.
 * OLEDrag builds a DragData with its automation wrapper, lets the host fill it through the start
 * and set-data events, runs the drag, and reports the result. The drop-side events wrap incoming
 * data read-only. Persistence runs through one static table that the init, read and write paths
 * share.
 */
#include "group_box.h"

#include "data_object.h"
#include "failure_boundary.h"
#include "group_box_surface_canvas.h"
#include "stored_properties.h"

namespace tw::controls {
namespace {

// The group box's own property identifiers, in the order of _GroupBox.
constexpr DISPID kEnabled = 1;
constexpr DISPID kBorderStyle = 2;
constexpr DISPID kOleDropMode = 3;
constexpr DISPID kAppearance = 4;

// The OLE events, in the order of __GroupBox.
constexpr DISPID kOleCompleteDrag = 1;
constexpr DISPID kOleDragDrop = 2;
constexpr DISPID kOleDragOver = 3;
constexpr DISPID kOleGiveFeedback = 4;
constexpr DISPID kOleSetData = 5;
constexpr DISPID kOleStartDrag = 6;

// What a drag started by OLEDrag allows unless the host says otherwise: copy and move.
constexpr LONG kCopyOrMove = DROPEFFECT_COPY | DROPEFFECT_MOVE;

// Title and text of the message box that put_BackStyle shows for Transparent.
constexpr wchar_t kTitle[] = L"twXPControls";
constexpr wchar_t kNotImplemented[] =
    L"This feature has not yet been implemented!\r\n"
    L"I'm not quite sure how I am going to implement this feature, as some controls are shaped.";

}  // namespace

// OLEMISC_SIMPLEFRAME is added to the shared misc status bits because the box holds other
// controls.
const ControlClass kGroupBoxClass = {&CLSID_GroupBox, &IID__GroupBox, &DIID___GroupBox,
                                     kControlMiscStatus | OLEMISC_SIMPLEFRAME};

GroupBox::GroupBox() : ControlObject(kGroupBoxClass) {}

void GroupBox::Repaint() {
  // The painting scope is opened before the canvas is drawn on. A failure while drawing becomes an
  // HRESULT that is dropped, since Repaint returns nothing.
  ControlSurface::Painting painting(Surface());
  GroupBoxSurfaceCanvas canvas(Surface());
  FailureAsHresult("GroupBox::Repaint", [&] {
    PaintGroupBox(canvas, state_);
    return S_OK;
  });
}

void GroupBox::Changed(DISPID id, bool repaint) {
  // Held across both steps, because the container's change handler runs host code before Repaint
  // touches the surface.
  KeepAlive alive(*this);
  PropertyChanged(id);
  if (repaint) Repaint();
}

void GroupBox::SetEnabledState(bool enabled) {
  // At design time only the stored state changes.
  state_.enabled = enabled;
  // At run time the surface itself follows, and with it the controls inside.
  if (AmbientUserMode()) EnableSurface(enabled);
}

HRESULT GroupBox::SetOleDropMode(LONG mode) {
  // None (0) and manual (1) are the surface's drop modes.
  if (mode != 0 && mode != 1) return CTL_E_INVALIDPROPERTYVALUE;
  // The mode is stored only after AcceptDrops succeeds, so a failed registration keeps the old
  // mode.
  HRESULT hr = AcceptDrops(mode == 1);
  if (SUCCEEDED(hr)) oleDropMode_ = static_cast<short>(mode);
  return hr;
}

HRESULT GroupBox::SetBackStyle(LONG style) {
  // Only the two known styles pass; any other value is rejected before the surface is touched.
  if (style != kBackTransparent && style != kBackSolid) return CTL_E_INVALIDPROPERTYVALUE;
  Surface().SetBackStyle(static_cast<int>(style));
  return S_OK;
}

HRESULT GroupBox::SetAppearance(LONG appearance) {
  // Kept in 16 bits: a wider value is an overflow, as in the host's language.
  if (appearance < -32768 || appearance > 32767) return CTL_E_OVERFLOW;
  state_.appearance = static_cast<std::int16_t>(appearance);
  return S_OK;
}

// ---- Properties

STDMETHODIMP GroupBox::get_BackColor(OLE_COLOR* value) {
  if (!value) return E_POINTER;
  *value = Surface().BackColor();
  return S_OK;
}

STDMETHODIMP GroupBox::put_BackColor(OLE_COLOR value) {
  // The surface takes the value before Changed, so the repaint sees the new color.
  Surface().SetBackColor(value);
  Changed(DISPID_BACKCOLOR, true);
  return S_OK;
}

STDMETHODIMP GroupBox::get_ForeColor(OLE_COLOR* value) {
  if (!value) return E_POINTER;
  *value = Surface().ForeColor();
  return S_OK;
}

STDMETHODIMP GroupBox::put_ForeColor(OLE_COLOR value) {
  Surface().SetForeColor(value);
  Changed(DISPID_FORECOLOR, true);
  return S_OK;
}

STDMETHODIMP GroupBox::get_Enabled(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = state_.enabled ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP GroupBox::put_Enabled(VARIANT_BOOL value) {
  SetEnabledState(value != VARIANT_FALSE);
  Changed(kEnabled, true);
  return S_OK;
}

STDMETHODIMP GroupBox::get_Font(IFontDisp** value) { return Surface().Font(value); }

STDMETHODIMP GroupBox::putref_Font(IFontDisp* value) {
  // A null font is refused rather than clearing the font.
  if (!value) return CTL_E_INVALIDPROPERTYVALUE;
  HRESULT hr = Surface().SetFont(value);
  if (SUCCEEDED(hr)) Changed(DISPID_FONT, true);
  return hr;
}

STDMETHODIMP GroupBox::get_BorderStyle(GROUPBOXBORDERSTYLE* value) {
  if (!value) return E_POINTER;
  *value = static_cast<GROUPBOXBORDERSTYLE>(state_.borderStyle);
  return S_OK;
}

STDMETHODIMP GroupBox::put_BorderStyle(GROUPBOXBORDERSTYLE value) {
  // Stored without a range check.
  state_.borderStyle = static_cast<std::int32_t>(value);
  Changed(kBorderStyle, true);
  return S_OK;
}

STDMETHODIMP GroupBox::get_OLEDropMode(short* value) {
  if (!value) return E_POINTER;
  *value = oleDropMode_;
  return S_OK;
}

STDMETHODIMP GroupBox::put_OLEDropMode(short value) {
  HRESULT hr = SetOleDropMode(value);
  // No repaint, because the drop mode does not affect the drawing.
  if (SUCCEEDED(hr)) Changed(kOleDropMode, false);
  return hr;
}

STDMETHODIMP GroupBox::get_BackStyle(GROUPBOXBACKSTYLE* value) {
  if (!value) return E_POINTER;
  *value = static_cast<GROUPBOXBACKSTYLE>(Surface().BackStyle());
  return S_OK;
}

STDMETHODIMP GroupBox::put_BackStyle(GROUPBOXBACKSTYLE value) {
  if (value == Transparent) {
    // The message box runs its own loop, and through it the host's code.
    KeepAlive alive(*this);
    // Owned by the top-level window when there is one, and by no window before the control has its
    // own.
    HWND owner = Surface().Window() ? GetAncestor(Surface().Window(), GA_ROOT) : nullptr;
    MessageBoxW(owner, kNotImplemented, kTitle, MB_OK);
    // The style is left as it was, yet the call reports success.
    return S_OK;
  }
  HRESULT hr = SetBackStyle(value);
  if (SUCCEEDED(hr)) Changed(DISPID_BACKSTYLE, false);
  return hr;
}

STDMETHODIMP GroupBox::get_Caption(BSTR* value) { return GetCaption(state_.caption, value); }

STDMETHODIMP GroupBox::put_Caption(BSTR value) {
  // The guard turns a failure while copying the caption into an HRESULT, and Changed runs only
  // when the copy succeeded.
  HRESULT hr = FailureAsHresult("GroupBox::put_Caption", [&] {
    state_.caption = CaptionOf(value);
    return S_OK;
  });
  if (SUCCEEDED(hr)) Changed(DISPID_CAPTION, true);
  return hr;
}

STDMETHODIMP GroupBox::get_Appearance(GROUPBOXAPPEARANCE* value) {
  if (!value) return E_POINTER;
  *value = static_cast<GROUPBOXAPPEARANCE>(state_.appearance);
  return S_OK;
}

STDMETHODIMP GroupBox::put_Appearance(GROUPBOXAPPEARANCE value) {
  HRESULT hr = SetAppearance(value);
  if (SUCCEEDED(hr)) Changed(kAppearance, true);
  return hr;
}

STDMETHODIMP GroupBox::Refresh() {
  Repaint();
  return S_OK;
}

STDMETHODIMP GroupBox::OLEDrag() {
  KeepAlive alive(*this);
  return FailureAsHresult("GroupBox::OLEDrag", [&]() -> HRESULT {
    com::ComPtr<DragData> data(new DragData());
    // The same DragData is both the data that targets read and `own`, so the host can call SetData
    // and Clear on it while the events run.
    com::ComPtr<IDispatch> automation = MakeAutomationData(data.Get(), data.Get());
    if (!automation) return E_OUTOFMEMORY;
    // The host fills in a format it named without data when a target asks for it.
    data->onSetData = [this, &automation](short format) {
      IDispatch* d = automation.Get();
      RaiseEventWith(kOleSetData, ByRef(&d), ByRef(&format));
    };
    IDispatch* d = automation.Get();
    // Passed by reference, so the start handler can narrow or widen the allowed effects.
    LONG allowed = kCopyOrMove;
    RaiseEventWith(kOleStartDrag, ByRef(&d), ByRef(&allowed));
    DWORD effect = DROPEFFECT_NONE;
    HRESULT hr = StartDrag(data.Get(), static_cast<DWORD>(allowed), &effect);
    // Cleared whether or not the drag succeeded, since a target may keep the DragData after `this`
    // and `automation` are gone.
    data->onSetData = nullptr;
    // CompleteDrag is raised only after a successful drag.
    if (FAILED(hr)) return hr;
    LONG done = static_cast<LONG>(effect);
    RaiseEventWith(kOleCompleteDrag, ByRef(&done));
    return S_OK;
  });
}

void GroupBox::OnOleDragOver(IDataObject* data, DWORD& effect, MouseArgs& a, short state) {
  // With no `own`, the host's SetData and Clear on this data return E_ACCESSDENIED. If the wrapper
  // cannot be made, the event receives a null object.
  com::ComPtr<IDispatch> automation = MakeAutomationData(data, nullptr);
  IDispatch* d = automation.Get();
  LONG e = static_cast<LONG>(effect);
  RaiseEventWith(kOleDragOver, ByRef(&d), ByRef(&e), ByRef(&a.button), ByRef(&a.shift), ByRef(&a.x), ByRef(&a.y),
                 ByRef(&state));
  // The effect that the host chose goes back to the drop machinery.
  effect = static_cast<DWORD>(e);
}

void GroupBox::OnOleDragDrop(IDataObject* data, DWORD& effect, MouseArgs& a) {
  com::ComPtr<IDispatch> automation = MakeAutomationData(data, nullptr);
  IDispatch* d = automation.Get();
  LONG e = static_cast<LONG>(effect);
  RaiseEventWith(kOleDragDrop, ByRef(&d), ByRef(&e), ByRef(&a.button), ByRef(&a.shift), ByRef(&a.x), ByRef(&a.y));
  effect = static_cast<DWORD>(e);
}

void GroupBox::OnOleGiveFeedback(DWORD effect, bool& defaultCursors) {
  LONG e = static_cast<LONG>(effect);
  VARIANT_BOOL defaults = defaultCursors ? VARIANT_TRUE : VARIANT_FALSE;
  RaiseEventWith(kOleGiveFeedback, ByRef(&e), ByRefBool(&defaults));
  // Any nonzero answer keeps the default cursors.
  defaultCursors = defaults != VARIANT_FALSE;
}

// ---- Events

void GroupBox::OnMouseDown(MouseArgs& args) { RaiseMouseEvent(DISPID_MOUSEDOWN, args); }
void GroupBox::OnMouseMove(MouseArgs& args) { RaiseMouseEvent(DISPID_MOUSEMOVE, args); }
void GroupBox::OnMouseUp(MouseArgs& args) { RaiseMouseEvent(DISPID_MOUSEUP, args); }
void GroupBox::OnClick() { RaiseEvent(DISPID_CLICK); }
void GroupBox::OnDblClick() { RaiseEvent(DISPID_DBLCLICK); }

// ---- Persistence

StoredProperties<GroupBox> GroupBox::Stored() {
  using G = GroupBox;
  // Built once. Each row gives the stored name, the dispatch id, the variant type, the default,
  // the reader of the current value, and the setter used on load.
  static const StoredProperty<G> table[] = {
      {L"BackColor", DISPID_BACKCOLOR, VT_I4,
       [](G&, VARIANT* v) { return LongValue(v, static_cast<LONG>(kDefaultBackColor)); },
       [](G& g, VARIANT* v) { return LongValue(v, static_cast<LONG>(g.Surface().BackColor())); },
       [](G& g, const VARIANT& v) {
         g.Surface().SetBackColor(static_cast<OLE_COLOR>(v.lVal));
         return S_OK;
       },
       false},
      {L"ForeColor", DISPID_FORECOLOR, VT_I4,
       [](G&, VARIANT* v) { return LongValue(v, static_cast<LONG>(kDefaultForeColor)); },
       [](G& g, VARIANT* v) { return LongValue(v, static_cast<LONG>(g.Surface().ForeColor())); },
       [](G& g, const VARIANT& v) {
         g.Surface().SetForeColor(static_cast<OLE_COLOR>(v.lVal));
         return S_OK;
       },
       false},
      // The container's own font first; without one, the parent's or the system's.
      {L"Font", DISPID_FONT, VT_DISPATCH,
       [](G& g, VARIANT* v) {
         com::ComPtr<IFontDisp> font;
         HRESULT hr = g.AmbientFont(font.Put());
         if (FAILED(hr)) hr = g.ParentFont(font.Put());
         return FontValue(v, hr, font);
       },
       [](G& g, VARIANT* v) {
         com::ComPtr<IFontDisp> font;
         return FontValue(v, g.Surface().Font(font.Put()), font);
       },
       [](G& g, const VARIANT& v) { return g.Surface().SetFont(FontOf(v)); }},
      {L"BorderStyle", kBorderStyle, VT_I4, [](G&, VARIANT* v) { return LongValue(v, kBorderFixedSingle); },
       [](G& g, VARIANT* v) { return LongValue(v, g.state_.borderStyle); },
       [](G& g, const VARIANT& v) {
         // Stored without a range check, as in put_BorderStyle.
         g.state_.borderStyle = v.lVal;
         return S_OK;
       }},
      // A stored form holds what the setters take, or it does not load.
      {L"OLEDropMode", kOleDropMode, VT_I4, [](G&, VARIANT* v) { return LongValue(v, 0); },
       [](G& g, VARIANT* v) { return LongValue(v, g.oleDropMode_); },
       [](G& g, const VARIANT& v) { return g.SetOleDropMode(v.lVal); }, false},
      // Set directly: a stored 0 makes the box transparent without the message.
      {L"BackStyle", DISPID_BACKSTYLE, VT_I4, [](G&, VARIANT* v) { return LongValue(v, kBackSolid); },
       [](G& g, VARIANT* v) { return LongValue(v, g.Surface().BackStyle()); },
       [](G& g, const VARIANT& v) { return g.SetBackStyle(v.lVal); }, false},
      {L"Caption", DISPID_CAPTION, VT_BSTR, [](G& g, VARIANT* v) { return MakeString(v, g.DisplayName()); },
       [](G& g, VARIANT* v) { return MakeString(v, g.state_.caption); },
       [](G& g, const VARIANT& v) {
         g.state_.caption = CaptionOf(v.bstrVal);
         return S_OK;
       }},
      {L"Enabled", kEnabled, VT_BOOL, [](G&, VARIANT* v) { return BoolValue(v, true); },
       [](G& g, VARIANT* v) { return BoolValue(v, g.state_.enabled); },
       [](G& g, const VARIANT& v) {
         g.SetEnabledState(v.boolVal != VARIANT_FALSE);
         return S_OK;
       }},
      {L"Appearance", kAppearance, VT_I4, [](G&, VARIANT* v) { return LongValue(v, kAppearance3D); },
       [](G& g, VARIANT* v) { return LongValue(v, g.state_.appearance); },
       [](G& g, const VARIANT& v) { return g.SetAppearance(v.lVal); }},
  };
  return table;
}

HRESULT GroupBox::InitProperties() {
  // Every property starts from its table default.
  HRESULT hr = InitStoredProperties(Stored(), *this);
  // The container hears of the new control's state as of a change of Enabled.
  if (SUCCEEDED(hr)) Changed(kEnabled, true);
  return hr;
}

HRESULT GroupBox::ReadProperties(PropertyReader& bag) {
  HRESULT hr = ReadStoredProperties(Stored(), *this, bag);
  // A loaded form repaints once, after all properties are set.
  if (SUCCEEDED(hr)) Repaint();
  return hr;
}

HRESULT GroupBox::WriteProperties(PropertyWriter& bag) { return WriteStoredProperties(Stored(), *this, bag); }

}  // namespace tw::controls
