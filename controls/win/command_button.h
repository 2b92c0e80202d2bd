#pragma once
// The command button: a push button that draws its own face in one of five looks and two
// colour schemes, with its caption wrapped and centred over it. What it does lives in the
// core (ButtonBehaviour); this class is its COM shell on the control framework.
#include "button_behaviour.h"
#include "ole_control.h"
#include "stored_properties.h"
#include "twXPControls_h.h"

namespace tw::controls {

extern const ControlClass kCommandButtonClass;

class CommandButton final : public ControlObject<_CommandButton> {
 public:
  CommandButton();

  // _CommandButton
  STDMETHODIMP get_ForeColor(OLE_COLOR* value) override;
  STDMETHODIMP put_ForeColor(OLE_COLOR value) override;
  STDMETHODIMP get_Caption(BSTR* value) override;
  STDMETHODIMP put_Caption(BSTR value) override;
  STDMETHODIMP get_Font(IFontDisp** value) override;
  STDMETHODIMP putref_Font(IFontDisp* value) override;
  STDMETHODIMP get_Enabled(VARIANT_BOOL* value) override;
  STDMETHODIMP put_Enabled(VARIANT_BOOL value) override;
  STDMETHODIMP get_BackColor(OLE_COLOR* value) override;
  STDMETHODIMP put_BackColor(OLE_COLOR value) override;
  STDMETHODIMP get_Win_Style(WinStyle* value) override;
  STDMETHODIMP put_Win_Style(WinStyle value) override;

 private:
  ~CommandButton() override = default;

  HRESULT InitProperties() override;
  HRESULT ReadProperties(PropertyReader& bag) override;
  HRESULT WriteProperties(PropertyWriter& bag) override;
  // Enter is the button's own key while it has the focus.
  DWORD ControlInfoFlags() override { return CTRLINFO_EATS_RETURN; }

  void OnMouseDown(MouseArgs& args) override { behaviour_.OnMouseDown(args); }
  void OnMouseMove(MouseArgs& args) override { behaviour_.OnMouseMove(args); }
  void OnMouseUp(MouseArgs& args) override { behaviour_.OnMouseUp(args); }
  void OnEnterFocus() override { behaviour_.OnEnterFocus(); }
  void OnExitFocus() override { behaviour_.OnExitFocus(); }
  void OnKeyPress(short character) override { behaviour_.OnKeyPress(character); }
  void OnAccessKeyPress(wchar_t) override { behaviour_.OnAccessKey(); }
  void OnResize() override { behaviour_.Repaint(); }

  // What the behaviour asks of the control.
  class View final : public ButtonView {
   public:
    explicit View(CommandButton& button) : button_(button) {}
    float ScaleWidth() override { return button_.Surface().ScaleWidth(); }
    float ScaleHeight() override { return button_.Surface().ScaleHeight(); }
    void Repaint() override;
    void SetAccessKeys(const std::u16string& keys) override { button_.SetAccessKeys(keys); }
    void CaptureMouse() override { button_.CaptureMouse(); }
    void ReleaseMouse() override { button_.ReleaseMouse(); }
    void PassPendingMessages() override { button_.PassPendingMessages(); }
    void RaiseClick() override;
    void RaiseMouseDown(MouseArgs& args) override;
    void RaiseMouseMove(MouseArgs& args) override;
    void RaiseMouseUp(MouseArgs& args) override;

   private:
    CommandButton& button_;
  };

  // The stored properties, in the order they are stored.
  static StoredProperties<CommandButton> Stored();

  View view_{*this};
  ButtonBehaviour behaviour_{view_};
};

}  // namespace tw::controls
