#pragma once
// The inside of a wizard window, shared by the files that make it up: the view the logic
// works on (form_view.cpp), the keys of the thread's windows (form_keys.cpp), the window
// and its controls as built (form_build.cpp), and its life from show to close, with its
// messages (wizard_form.cpp).
#include <windows.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "com_ptr.h"
#include "form_layout.h"
#include "form_pictures.h"
#include "system_services.h"
#include "wizard_form.h"
#include "wizard_window.h"
#include "wizards_object.h"

namespace tw::wizards::win {

inline constexpr char kPanelClass[] = "TwWizardPanel";
inline constexpr UINT kSayLeftOut = WM_APP + 1;

class WizardForm;

// A panel: a child window holding its controls, which the engine moves and shows.
class PanelWindow final : public WizardPanel {
 public:
  PanelWindow(HWND window, const Twips& twips, long left, long top, long width, long height)
      : window_(window), twips_(twips), left_(left), top_(top), width_(width), height_(height) {}
  long Left() const override { return left_; }
  long Top() const override { return top_; }
  long Width() const override { return width_; }
  long Height() const override { return height_; }
  void Move(long left, long top, long width, long height) override {
    left_ = left, top_ = top, width_ = width, height_ = height;
    MoveWindow(window_, twips_.X(left), twips_.Y(top), twips_.X(width), twips_.Y(height), TRUE);
  }
  void SetVisible(bool visible) override { ShowWindow(window_, visible ? SW_SHOW : SW_HIDE); }
  HWND Window() const { return window_; }

 private:
  HWND window_;
  Twips twips_;
  long left_, top_, width_, height_;
};

class NavigationButton final : public WizardButton {
 public:
  explicit NavigationButton(HWND button) : button_(button) {}
  void SetEnabled(bool enabled) override { EnableWindow(button_, enabled); }

 private:
  HWND button_;
};

class FormView final : public WizardView {
 public:
  explicit FormView(WizardForm& form) : form_(form) {}
  void Enable(int control, bool enabled) override;
  std::string Text(int control) const override;
  void SetText(int control, const std::string& text) override;
  void SetGrey(int control, bool grey) override;
  void Focus(int control) override;
  bool Checked(int control) const override;
  void SetChecked(int control, bool checked) override;
  void AddItem(int list, const std::string& text) override;
  void RemoveItem(int list, int index) override;
  int SelectedItem(int list) const override;
  void Message(const std::string& text, const std::string& title) override;
  std::string String(int id) const override;

 private:
  WizardForm& form_;
};

// An entry of the library's string table.
std::string LoadText(int id);

class WizardForm {
 public:
  WizardForm(FormKind kind, WizardsObject* host)
      : kind_(kind),
        layout_(kind == FormKind::Diacritics ? DiacriticsLayout() : PluginLayout()),
        host_(com::ComPtr<WizardsObject>::Share(host)),
        twips_(Twips::OfScreen()),
        view_(*this),
        services_(nullptr) {}
  ~WizardForm() {
    for (HFONT font : {headingFont_, welcomeFont_, systemFont_})
      if (font) DeleteObject(font);
    for (HBRUSH brush : {greyBrush_, whiteBrush_})
      if (brush) DeleteObject(brush);
  }
  WizardForm(const WizardForm&) = delete;
  WizardForm& operator=(const WizardForm&) = delete;

  // Makes the window and its controls, hidden. Throws WizardException, and leaves no
  // window behind, when the system makes none.
  void Create();
  // The load procedure; false when the window closed itself meanwhile.
  bool Load();
  void Show();
  // Unloads the window and, unless the load failed, tells the host; `this` is gone
  // afterwards.
  void Close(bool tellHost = true);

  HWND Window() const { return window_; }
  HWND Control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
  }
  std::set<int>& Grey() { return grey_; }

  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  void CreateControl(const ControlSpec& spec, HWND parent, bool groupStart);
  HFONT FontFor(TextFace face) const;
  HBRUSH Colour(HWND control, HDC dc);
  // What a click or a change does; false when the window is gone afterwards.
  bool OnCommand(int id, int code, HWND from);
  template <class Body>
  void ShowingFailures(const char* where, Body&& body);
  void KeepFocusUsable();

  FormKind kind_;
  const FormLayout& layout_;
  com::ComPtr<WizardsObject> host_;
  Twips twips_;
  HWND window_ = nullptr;
  HWND owner_ = nullptr;
  HWND toolTip_ = nullptr;
  std::map<int, HWND> controls_;
  std::map<HWND, COLORREF> backdrops_;
  std::set<int> grey_;
  std::vector<std::unique_ptr<PanelWindow>> panels_;
  std::vector<std::unique_ptr<NavigationButton>> buttons_;
  HFONT systemFont_ = nullptr, headingFont_ = nullptr, welcomeFont_ = nullptr;
  HBRUSH greyBrush_ = nullptr, whiteBrush_ = nullptr;
  FormView view_;
  WinDataFiles files_;
  WinServices services_;
  std::unique_ptr<WizardLogic> logic_;
  std::string leftOut_;
  bool shown_ = false;
};

}  // namespace tw::wizards::win
