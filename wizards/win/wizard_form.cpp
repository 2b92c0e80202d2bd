// A wizard window's life: shown for a host, its messages and commands, and its close.
#include "wizard_form.h"

#include "failure_boundary.h"
#include "form_keys.h"
#include "form_window.h"
#include "wizard_controls.h"

namespace tw::wizards::win {

INT_PTR CALLBACK WizardForm::DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(window, DWLP_USER, lparam);
    return FALSE;
  }
  auto* form = reinterpret_cast<WizardForm*>(GetWindowLongPtrA(window, DWLP_USER));
  if (!form) return FALSE;
  switch (message) {
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(form->greyBrush_);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<INT_PTR>(form->Colour(reinterpret_cast<HWND>(lparam), reinterpret_cast<HDC>(wparam)));
    case WM_COMMAND:
      if (form->OnCommand(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam))) form->KeepFocusUsable();
      return TRUE;
    case WM_CLOSE: form->Close(); return TRUE;
    case kSayLeftOut: form->view_.Message(form->leftOut_, "Wizard"); return TRUE;
    case WM_NCDESTROY: SetWindowLongPtrA(window, DWLP_USER, 0); return FALSE;
    default: return FALSE;
  }
}

// Nothing that fails in a handler reaches the message loop: it is shown, and the window
// stays usable.
template <class Body>
void WizardForm::ShowingFailures(const char* where, Body&& body) {
  FailureAsMessage(where, body, [&](const std::string& text) { view_.Message(text, "Wizard"); });
}

bool WizardForm::OnCommand(int id, int code, HWND from) {
  if (!logic_) return true;
  if (from && code == EN_CHANGE) {
    ShowingFailures("WizardForm::TextChanged", [&] { logic_->TextChanged(id); });
    return true;
  }
  if (from && code != BN_CLICKED) return true;
  if (id == IDOK) {
    // Enter where no button is the default one: the focused button is pressed.
    HWND focus = GetFocus();
    char cls[16] = {};
    GetClassNameA(focus, cls, sizeof cls);
    LONG_PTR style = GetWindowLongPtrA(focus, GWL_STYLE);
    if (!focus || !IsChild(window_, focus) || lstrcmpiA(cls, "Button") != 0 || !IsWindowEnabled(focus) ||
        (style & BS_TYPEMASK) > BS_DEFPUSHBUTTON)
      return true;
    id = GetDlgCtrlID(focus);
  }
  if (id == cmdCancel) {
    Close();
    return false;
  }
  if (id == cmdFinish) {
    if (kind_ == FormKind::Plugin) host_->put_Pluginlist_changed(VARIANT_TRUE);
    Close();
    return false;
  }
  ShowingFailures("WizardForm::Command", [&] { logic_->Command(id); });
  return true;
}

void WizardForm::KeepFocusUsable() {
  // A button that disabled itself (Next on the last panel) must not leave the keyboard
  // with nothing to work on.
  HWND focus = GetFocus();
  if (focus && IsChild(window_, focus) && IsWindowEnabled(focus) && IsWindowVisible(focus)) return;
  if (GetActiveWindow() != window_) return;
  HWND next = Control(cmdNext), finish = Control(cmdFinish);
  SetFocus(IsWindowEnabled(next)     ? next
           : IsWindowEnabled(finish) ? finish
                                     : GetNextDlgTabItem(window_, nullptr, FALSE));
}

bool WizardForm::Load() {
  std::vector<WizardPanel*> panels;
  for (const auto& panel : panels_) panels.push_back(panel.get());
  const NavigationButtons navigation{buttons_[0].get(), buttons_[1].get(), buttons_[2].get(), buttons_[3].get()};
  services_ = WinServices(window_);
  if (kind_ == FormKind::Diacritics) {
    auto logic = std::make_unique<DiacriticsWizard>(view_, files_, services_);
    DiacriticsWizard& diacritics = *logic;
    logic_ = std::move(logic);
    std::vector<std::string> leftOut = diacritics.Load(host_->AddinPath(), panels, navigation);
    if (!leftOut.empty()) {
      leftOut_ = "These lines of the file " + diacritics.List().Path() + " hold no comma and are not in the list:\r\n";
      std::size_t shown = 0;
      for (const std::string& line : leftOut)
        if (++shown <= 10) leftOut_ += "\r\n" + line;
      if (leftOut.size() > 10) leftOut_ += "\r\n(and " + std::to_string(leftOut.size() - 10) + " more)";
      leftOut_ += "\r\n\r\nThe next Apply Changes leaves them out of the file.";
      PostMessageA(window_, kSayLeftOut, 0, 0);
    }
    return true;
  }
  auto logic = std::make_unique<PluginWizard>(view_, files_, services_);
  PluginWizard& plugins = *logic;
  logic_ = std::move(logic);
  host_->put_Pluginlist_changed(VARIANT_FALSE);
  if (!plugins.Load(host_->PluginPath(), panels, navigation)) {
    Close();
    return false;
  }
  return true;
}

void WizardForm::Show() {
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  if (!shown_) {
    shown_ = true;
    SetFocus(Control(cmdNext));
  }
}

void WizardForm::Close(bool tellHost) {
  com::ComPtr<WizardsObject> host = std::move(host_);
  HWND window = window_, owner = owner_;
  std::unique_ptr<WizardForm> self(this);
  ThreadForm(kind_) = nullptr;
  UnhookThreadKeysWhenNoForm();
  DestroyWindow(window);
  if (owner) DestroyWindow(owner);
  self.reset();
  // The window is gone before the host hears of it, so that its handlers may show the
  // next wizard at once.
  if (host && tellHost) host->Quit();
}

void ShowWizardForm(FormKind kind, WizardsObject* host) {
  WizardForm*& slot = ThreadForm(kind);
  if (!slot) {
    if (!host->Findable()) throw WizardException(kErrCannotCreateObject, "ActiveX component can't create object");
    auto form = std::make_unique<WizardForm>(kind, host);
    form->Create();
    slot = form.release();
    HookThreadKeys();
    try {
      if (!slot->Load()) return;
    } catch (...) {
      // A load that fails leaves no window and does not end the host's run.
      if (slot) slot->Close(false);
      throw;
    }
  }
  slot->Show();
}

}  // namespace tw::wizards::win
