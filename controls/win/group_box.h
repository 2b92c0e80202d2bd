#pragma once
// The group box: a frame with a caption, from the system's visual styles where they are in
// force and classic elsewhere, that holds the controls placed inside it. What it draws
// lives in the core (PaintGroupBox); this class is its COM shell on the control framework.
#include "twXPControls_h.h"

#include "group_box_face.h"
#include "ole_control.h"
#include "stored_properties.h"

namespace tw::controls {

extern const ControlClass kGroupBoxClass;

class GroupBox final : public ControlObject<_GroupBox> {
 public:
  GroupBox();

  // _GroupBox
  STDMETHODIMP get_BackColor(OLE_COLOR* value) override;
  STDMETHODIMP put_BackColor(OLE_COLOR value) override;
  STDMETHODIMP get_ForeColor(OLE_COLOR* value) override;
  STDMETHODIMP put_ForeColor(OLE_COLOR value) override;
  STDMETHODIMP get_Enabled(VARIANT_BOOL* value) override;
  STDMETHODIMP put_Enabled(VARIANT_BOOL value) override;
  STDMETHODIMP get_Font(IFontDisp** value) override;
  STDMETHODIMP putref_Font(IFontDisp* value) override;
  STDMETHODIMP get_BorderStyle(GROUPBOXBORDERSTYLE* value) override;
  STDMETHODIMP put_BorderStyle(GROUPBOXBORDERSTYLE value) override;
  STDMETHODIMP get_OLEDropMode(short* value) override;
  STDMETHODIMP put_OLEDropMode(short value) override;
  STDMETHODIMP get_BackStyle(GROUPBOXBACKSTYLE* value) override;
  STDMETHODIMP put_BackStyle(GROUPBOXBACKSTYLE value) override;
  STDMETHODIMP get_Caption(BSTR* value) override;
  STDMETHODIMP put_Caption(BSTR value) override;
  STDMETHODIMP get_Appearance(GROUPBOXAPPEARANCE* value) override;
  STDMETHODIMP put_Appearance(GROUPBOXAPPEARANCE value) override;
  STDMETHODIMP Refresh() override;
  STDMETHODIMP OLEDrag() override;

 private:
  ~GroupBox() override = default;

  HRESULT InitProperties() override;
  HRESULT ReadProperties(PropertyReader& bag) override;
  HRESULT WriteProperties(PropertyWriter& bag) override;

  // The mouse events pass to the host unchanged.
  void OnMouseDown(MouseArgs& args) override;
  void OnMouseMove(MouseArgs& args) override;
  void OnMouseUp(MouseArgs& args) override;
  void OnClick() override;
  void OnDblClick() override;
  void OnResize() override { Repaint(); }
  void OnShow() override { Repaint(); }
  void OnAmbientChanged(DISPID) override { Repaint(); }
  void OnOleDragOver(IDataObject* data, DWORD& effect, MouseArgs& args, short state) override;
  void OnOleDragDrop(IDataObject* data, DWORD& effect, MouseArgs& args) override;

 public:
  void OnOleGiveFeedback(DWORD effect, bool& defaultCursors) override;

 private:
  // The stored properties, in the order they are stored.
  static StoredProperties<GroupBox> Stored();
  void Repaint();
  // Every write but a refused BackStyle tells the container, then repaints where it does.
  void Changed(DISPID id, bool repaint);
  void SetEnabledState(bool enabled);
  // The checked properties, set without a word to the container: the property's setter tells
  // it, a load does not.
  HRESULT SetOleDropMode(LONG mode);
  HRESULT SetBackStyle(LONG style);
  HRESULT SetAppearance(LONG appearance);

  GroupBoxState state_;
  short oleDropMode_ = 0;
};

}  // namespace tw::controls
