/*
 * Declares the probe control on ControlObject<_Probe>. The public methods are the _Probe
 * interface, and the private overrides are the framework's notification and persistence hooks,
 * each of which reports what it got through the two Report overloads. note_ carries the Note
 * property from ReadProperties to Note.
 */
#pragma once
// The framework's test control: every notification it gets comes out as a Happened event
// ("MouseDown 1 0 10 5", "Click", "Resize 80x30"), and its methods reach what the
// framework gives a control.
#include "ole_control.h"
#include "probe_h.h"

namespace tw::controls::test {

class ProbeControl final : public ControlObject<_Probe> {
 public:
  ProbeControl();

  STDMETHODIMP ParentControlNames(BSTR* names) override;
  STDMETHODIMP Paint(OLE_COLOR background, OLE_COLOR ink) override;
  STDMETHODIMP Mask(OLE_COLOR background, long style) override;
  STDMETHODIMP SetAccessKeys(BSTR keys) override;
  STDMETHODIMP Print(BSTR line, float x, float y) override;
  STDMETHODIMP EnableSurface(VARIANT_BOOL enabled) override;
  STDMETHODIMP Ambient(BSTR* description) override;
  STDMETHODIMP PassMessages() override;
  STDMETHODIMP MarkDirty() override;
  STDMETHODIMP ParentProperty(BSTR name, BSTR* value) override;
  STDMETHODIMP Note(BSTR* note) override;

 private:
  // Private, so code outside the class can neither delete the object nor declare one on the stack.
  ~ProbeControl() override = default;

  HRESULT InitProperties() override;
  HRESULT ReadProperties(PropertyReader& bag) override;
  HRESULT WriteProperties(PropertyWriter& bag) override;

  // Mouse notifications go through the narrow-name overload, which adds button, shift and
  // position.
  void OnMouseDown(MouseArgs& args) override { Report("MouseDown", args); }
  void OnMouseMove(MouseArgs& args) override { Report("MouseMove", args); }
  void OnMouseUp(MouseArgs& args) override { Report("MouseUp", args); }
  void OnClick() override { Report(L"Click"); }
  void OnDblClick() override { Report(L"DblClick"); }
  void OnEnterFocus() override { Report(L"EnterFocus"); }
  void OnExitFocus() override { Report(L"ExitFocus"); }
  void OnKeyDown(short key, short shift) override;
  void OnKeyPress(short character) override;
  void OnAccessKeyPress(wchar_t key) override;
  void OnResize() override;
  void OnAmbientChanged(DISPID id) override;

  void Report(const std::wstring& what);
  void Report(const char* what, const MouseArgs& args);

  // Starts as "none", the same text ReadProperties uses as its fallback.
  std::wstring note_ = L"none";
};

}  // namespace tw::controls::test
