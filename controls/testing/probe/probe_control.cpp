/*
 * Turns every notification the framework gives the probe into text and raises it as event 1, with
 * that text as its one BSTR argument. The _Probe methods are thin passes to OleControl, the
 * surface and the ambient helpers. Persistence holds one value, "Note": reading fills note_, which
 * Note returns, while writing always stores "written". Methods that return text build their BSTR
 * through Text.
 */
#include "probe_control.h"

#include <cstdio>

#include "by_name.h"
#include "failure_boundary.h"
#include "variant.h"

namespace tw::controls::test {
namespace {

const ControlClass kProbeClass = {&CLSID_Probe, &IID__Probe, &DIID___Probe, kControlMiscStatus};

// Allocates by length, so an empty string gives an empty BSTR, not null; a null out pointer gives
// E_POINTER and a failed allocation E_OUTOFMEMORY.
HRESULT Text(BSTR* out, const std::wstring& text) {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

ProbeControl::ProbeControl() : ControlObject(kProbeClass) {}

void ProbeControl::Report(const std::wstring& what) {
  // The BSTR lives only for the RaiseEvent call; VariantClear frees it afterwards.
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_BSTR;
  arg.bstrVal = SysAllocStringLen(what.data(), static_cast<UINT>(what.size()));
  RaiseEvent(1, &arg, 1);
  VariantClear(&arg);
}

// E.g. "MouseDown" with button 1, shift 0, x 10 and y 5 gives "MouseDown 1 0 10 5", since %g
// prints 10.0 as "10".
void ProbeControl::Report(const char* what, const MouseArgs& a) {
  wchar_t text[96];
  std::swprintf(text, 96, L"%hs %d %d %g %g", what, a.button, a.shift, static_cast<double>(a.x),
                static_cast<double>(a.y));
  Report(text);
}

void ProbeControl::OnKeyDown(short key, short shift) {
  Report(L"KeyDown " + std::to_wstring(key) + L" " + std::to_wstring(shift));
}
void ProbeControl::OnKeyPress(short character) { Report(L"KeyPress " + std::to_wstring(character)); }
void ProbeControl::OnAccessKeyPress(wchar_t key) { Report(std::wstring(L"AccessKey ") + key); }
void ProbeControl::OnAmbientChanged(DISPID id) { Report(L"Ambient " + std::to_wstring(id)); }

void ProbeControl::OnResize() {
  Report(L"Resize " + std::to_wstring(Surface().Width()) + L"x" + std::to_wstring(Surface().Height()));
}

HRESULT ProbeControl::InitProperties() {
  Report(L"InitProperties");
  return S_OK;
}

// Copies the read string into note_ by length; on failure note_ keeps its value and the error goes
// back to the caller.
HRESULT ProbeControl::ReadProperties(PropertyReader& bag) {
  com::Variant fallback, value;
  MakeString(fallback.Get(), u"none");
  HRESULT hr = ReadProperty(bag, L"Note", *fallback.Get(), value.Get());
  if (SUCCEEDED(hr)) note_.assign(value->bstrVal, SysStringLen(value->bstrVal));
  return hr;
}

// Stores "written" rather than note_, so after a save and a reload Note returns "written".
HRESULT ProbeControl::WriteProperties(PropertyWriter& bag) {
  com::Variant value, fallback;
  MakeString(value.Get(), u"written");
  MakeString(fallback.Get(), u"none");
  return WriteProperty(bag, L"Note", *value.Get(), *fallback.Get());
}

// Joins the parents' Names with commas, skipping any that cannot be read or are not strings: names
// A, a number and B give "A,B", and none readable gives an empty string.
STDMETHODIMP ProbeControl::ParentControlNames(BSTR* names) {
  return FailureAsHresult("ProbeControl::ParentControlNames", [&]() -> HRESULT {
    std::vector<ParentControl> controls;
    HRESULT hr = OleControl::ParentControls(controls);
    if (FAILED(hr)) return hr;
    std::wstring joined;
    for (const ParentControl& item : controls) {
      com::Variant value;
      if (SUCCEEDED(com::GetByName(item.control.Get(), L"Name", value.Get())) && value->vt == VT_BSTR)
        joined += std::wstring(joined.empty() ? L"" : L",") + value->bstrVal;
    }
    return Text(names, joined);
  });
}

// Each row is drawn in ink from x 0 to Width()/2 over the cleared background, e.g. from 0 to 40
// for a width of 81.
STDMETHODIMP ProbeControl::Paint(OLE_COLOR background, OLE_COLOR ink) {
  ControlSurface& s = Surface();
  s.SetBackColor(background);
  s.Clear();
  for (int y = 0; y < s.Height(); ++y) s.Line(0, y, s.Width() / 2, y, ToColorRef(ink));
  return S_OK;
}

// The mask is taken from the image as it stands, so call this after Paint.
STDMETHODIMP ProbeControl::Mask(OLE_COLOR background, long style) {
  Surface().SetMaskPictureFromImage();
  Surface().SetMaskColor(background);
  Surface().SetBackStyle(static_cast<int>(style));
  return S_OK;
}

// A null BSTR becomes empty, since SysStringLen of null is 0; wchar_t and char16_t are both 16
// bits here.
STDMETHODIMP ProbeControl::SetAccessKeys(BSTR keys) {
  OleControl::SetAccessKeys(std::u16string(reinterpret_cast<const char16_t*>(keys ? keys : L""), SysStringLen(keys)));
  return S_OK;
}

STDMETHODIMP ProbeControl::Print(BSTR line, float x, float y) {
  Surface().SetForeColor(0);
  Surface().currentX = x;
  Surface().currentY = y;
  Surface().Print(std::u16string_view(reinterpret_cast<const char16_t*>(line ? line : L""), SysStringLen(line)));
  return S_OK;
}

STDMETHODIMP ProbeControl::EnableSurface(VARIANT_BOOL enabled) {
  OleControl::EnableSurface(enabled != VARIANT_FALSE);
  return S_OK;
}

// The temporary wstring made from name lives until swprintf returns, so its c_str stays valid; a
// missing name prints "(none)" and a missing colour prints 0.
STDMETHODIMP ProbeControl::Ambient(BSTR* description) {
  std::u16string name;
  const bool named = AmbientDisplayName(name);
  OLE_COLOR back = 0, fore = 0;
  const bool hasBack = AmbientColour(DISPID_AMBIENT_BACKCOLOR, back);
  const bool hasFore = AmbientColour(DISPID_AMBIENT_FORECOLOR, fore);
  com::ComPtr<IFontDisp> font;
  wchar_t text[160];
  std::swprintf(text, 160, L"name=%ls user=%d back=%lX fore=%lX font=%d",
                named ? std::wstring(name.begin(), name.end()).c_str() : L"(none)", AmbientUserMode() ? 1 : 0,
                hasBack ? static_cast<unsigned long>(back) : 0ul, hasFore ? static_cast<unsigned long>(fore) : 0ul,
                SUCCEEDED(AmbientFont(font.Put())) ? 1 : 0);
  return Text(description, text);
}

STDMETHODIMP ProbeControl::PassMessages() {
  PassPendingMessages();
  return S_OK;
}

STDMETHODIMP ProbeControl::MarkDirty() {
  OleControl::MarkDirty();
  return S_OK;
}

STDMETHODIMP ProbeControl::Note(BSTR* note) { return Text(note, note_); }

// S_FALSE means there is no parent; any other value is turned into text in place, e.g. a BackColor
// of 255 gives "255".
STDMETHODIMP ProbeControl::ParentProperty(BSTR name, BSTR* value) {
  com::Variant v;
  HRESULT hr = OleControl::ParentProperty(name, v.Get());
  if (hr == S_FALSE) return Text(value, L"(no parent)");
  if (FAILED(hr)) return hr;
  hr = VariantChangeType(v.Get(), v.Get(), 0, VT_BSTR);
  if (SUCCEEDED(hr)) hr = Text(value, std::wstring(v->bstrVal, SysStringLen(v->bstrVal)));
  return hr;
}

}  // namespace tw::controls::test
