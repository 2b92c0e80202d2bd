#include "wizard_form.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "com_ptr.h"
#include "form_layout.h"
#include "form_pictures.h"
#include "module.h"
#include "system_services.h"
#include "wizard_controls.h"
#include "wizard_window.h"
#include "wizards_object.h"

namespace tw::wizards::win {
namespace {

constexpr char kPanelClass[] = "TwWizardPanel";
constexpr UINT kSayLeftOut = WM_APP + 1;

class WizardForm;

// Each thread's windows, and the hook that gives their keys to the dialog manager.
thread_local WizardForm* t_forms[2] = {nullptr, nullptr};
thread_local HHOOK t_keyHook = nullptr;
bool g_panelClass = false;

int CALLBACK FontFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<int*>(found) = 1;
  return 0;
}

bool VerdanaInstalled() {
  static int installed = -1;
  if (installed < 0) {
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(wanted.lfFaceName, "Verdana");
    HDC screen = GetDC(nullptr);
    installed = 0;
    EnumFontFamiliesExA(screen, &wanted, FontFound, reinterpret_cast<LPARAM>(&installed), 0);
    ReleaseDC(nullptr, screen);
  }
  return installed == 1;
}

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

std::string LoadText(int id) {
  char buffer[512];
  int n = LoadStringA(com::ThisModule(), static_cast<UINT>(id), buffer, sizeof buffer);
  return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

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
  void Guarded(Body&& body);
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

void FormView::Enable(int control, bool enabled) { EnableWindow(form_.Control(control), enabled); }

std::string FormView::Text(int control) const {
  HWND w = form_.Control(control);
  int n = GetWindowTextLengthA(w);
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  n = GetWindowTextA(w, text.data(), n + 1);
  text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return text;
}

void FormView::SetText(int control, const std::string& text) { SetWindowTextA(form_.Control(control), text.c_str()); }

void FormView::SetGrey(int control, bool grey) {
  if (grey)
    form_.Grey().insert(control);
  else
    form_.Grey().erase(control);
  InvalidateRect(form_.Control(control), nullptr, TRUE);
}

void FormView::Focus(int control) { SetFocus(form_.Control(control)); }

bool FormView::Checked(int control) const {
  return SendMessageA(form_.Control(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void FormView::SetChecked(int control, bool checked) {
  SendMessageA(form_.Control(control), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void FormView::AddItem(int list, const std::string& text) {
  SendMessageA(form_.Control(list), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void FormView::RemoveItem(int list, int index) {
  SendMessageA(form_.Control(list), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

int FormView::SelectedItem(int list) const {
  LRESULT index = SendMessageA(form_.Control(list), LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? -1 : static_cast<int>(index);
}

void FormView::Message(const std::string& text, const std::string& title) {
  MessageBoxA(form_.Window(), text.c_str(), title.c_str(), MB_OK);
}

std::string FormView::String(int id) const { return LoadText(id); }

// Keys of the thread's wizard windows go to the dialog manager first, as in a modal
// dialog: Tab, Shift+Tab, Enter, Escape and the option buttons' arrows.
LRESULT CALLBACK KeyHook(int code, WPARAM wparam, LPARAM lparam) {
  auto* msg = reinterpret_cast<MSG*>(lparam);
  if (code == HC_ACTION && wparam == PM_REMOVE && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) {
    for (WizardForm* form : t_forms) {
      if (!form) continue;
      HWND window = form->Window();
      if (msg->hwnd != window && !IsChild(window, msg->hwnd)) continue;
      if (IsDialogMessageA(window, msg)) {
        msg->message = WM_NULL;
        msg->wParam = 0;
        msg->lParam = 0;
      }
      break;
    }
  }
  return CallNextHookEx(t_keyHook, code, wparam, lparam);
}

void RegisterPanelClass() {
  if (g_panelClass) return;
  WNDCLASSA cls{};
  cls.lpfnWndProc = &WizardForm::PanelProc;
  cls.hInstance = com::ThisModule();
  cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
  cls.lpszClassName = kPanelClass;
  cls.cbWndExtra = sizeof(LONG_PTR);
  if (RegisterClassA(&cls) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) g_panelClass = true;
}

void WizardForm::Create() {
  RegisterPanelClass();
  INITCOMMONCONTROLSEX common{sizeof common, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&common);

  // The hidden owner keeps the window out of the task bar.
  owner_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, com::ThisModule(), nullptr);

  // A dialog without items: the dialog manager gives the window its keyboard handling.
  struct alignas(4) Template {
    DLGTEMPLATE dialog;
    WORD menu, cls, title;
  } tmpl{};
  tmpl.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN;
  window_ = CreateDialogIndirectParamA(com::ThisModule(), &tmpl.dialog, owner_, &WizardForm::DialogProc,
                                       reinterpret_cast<LPARAM>(this));
  if (!window_) throw WizardException(7, "The window could not be made");
  SetWindowTextA(window_, layout_.caption);

  // The client area of the layout's size, centred on the screen's work area.
  RECT frame{0, 0, twips_.X(layout_.clientWidth), twips_.Y(layout_.clientHeight)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(window_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(window_, GWL_EXSTYLE)));
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  int w = frame.right - frame.left, h = frame.bottom - frame.top;
  SetWindowPos(window_, nullptr, work.left + (work.right - work.left - w) / 2,
               work.top + (work.bottom - work.top - h) / 2, w, h, SWP_NOZORDER | SWP_NOACTIVATE);

  // The system's dialog font, and Verdana where the system has it, the same face otherwise.
  LOGFONTA bold{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof bold, &bold);
  systemFont_ = CreateFontIndirectA(&bold);
  bold.lfWeight = FW_BOLD;
  if (VerdanaInstalled()) lstrcpyA(bold.lfFaceName, "Verdana");
  bold.lfHeight = -MulDiv(825, twips_.dpiY, 7200);
  headingFont_ = CreateFontIndirectA(&bold);
  bold.lfHeight = -MulDiv(1125, twips_.dpiY, 7200);
  welcomeFont_ = CreateFontIndirectA(&bold);
  greyBrush_ = CreateSolidBrush(kPanelGrey);
  whiteBrush_ = CreateSolidBrush(kWhite);

  toolTip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, com::ThisModule(), nullptr);

  for (int i = 1; i <= layout_.panelCount; ++i) {
    HWND panel = CreateWindowExA(WS_EX_CONTROLPARENT, kPanelClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                 window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Frame1 + i - 1)),
                                 com::ThisModule(), nullptr);
    SetWindowLongPtrA(panel, 0, i);
    SetWindowLongPtrA(panel, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    panels_.push_back(std::make_unique<PanelWindow>(panel, twips_, layout_.panelLeft, layout_.panelTop,
                                                    layout_.panelWidth, layout_.panelHeight));
    panels_.back()->Move(layout_.panelLeft, layout_.panelTop, layout_.panelWidth, layout_.panelHeight);
    controls_[Frame1 + i - 1] = panel;
  }
  const ControlSpec* previous = nullptr;
  for (const ControlSpec& spec : layout_.controls) {
    HWND parent = spec.panel == 0 ? window_ : panels_[static_cast<std::size_t>(spec.panel - 1)]->Window();
    bool groupStart = !(previous && previous->kind == ControlKind::Option && spec.kind == ControlKind::Option &&
                        previous->panel == spec.panel);
    CreateControl(spec, parent, groupStart);
    previous = &spec;
  }
  for (int id : {cmdCancel, cmdFinish, cmdNext, cmdPrev})
    buttons_.push_back(std::make_unique<NavigationButton>(Control(id)));
}

void WizardForm::CreateControl(const ControlSpec& spec, HWND parent, bool groupStart) {
  const char* cls = "STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE | (groupStart ? WS_GROUP : 0);
  DWORD exStyle = 0;
  switch (spec.kind) {
    case ControlKind::Label:
      // One-line labels stay on their line; taller ones wrap.
      style |= (spec.height <= 270 ? SS_LEFTNOWORDWRAP : SS_LEFT) | SS_NOPREFIX;
      break;
    case ControlKind::Edit:
      cls = "EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::Button:
      cls = "BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON;
      break;
    case ControlKind::Option:
      cls = "BUTTON";
      style |= BS_AUTORADIOBUTTON | (groupStart ? WS_TABSTOP : 0);
      break;
    case ControlKind::List:
      cls = "LISTBOX";
      style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;
      exStyle = WS_EX_CLIENTEDGE;
      break;
  }
  std::string text = spec.textId ? LoadText(spec.textId) : std::string(spec.text ? spec.text : "");
  HWND control = CreateWindowExA(exStyle, cls, text.c_str(), style, twips_.X(spec.left), twips_.Y(spec.top),
                                 twips_.X(spec.width), twips_.Y(spec.height), parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), com::ThisModule(), nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(spec.face)), FALSE);
  if (spec.kind == ControlKind::Label) {
    // A label whose text the system's font makes larger than designed grows (a one-line
    // label to the right, a longer text downwards) instead of losing its end.
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, FontFor(spec.face));
    const bool oneLine = spec.height <= 270;
    RECT need{0, 0, oneLine ? 0 : twips_.X(spec.width), 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &need,
              DT_CALCRECT | DT_NOPREFIX | (oneLine ? DT_SINGLELINE : DT_WORDBREAK));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    int width = std::max<int>(twips_.X(spec.width), oneLine ? need.right + 2 : 0);
    int height = std::max<int>(twips_.Y(spec.height), oneLine ? 0 : need.bottom);
    SetWindowPos(control, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  }
  controls_[spec.id] = control;
  backdrops_[control] = spec.backdrop == Backdrop::White        ? kWhite
                        : spec.backdrop == Backdrop::ButtonFace ? GetSysColor(COLOR_BTNFACE)
                                                                : kPanelGrey;
  if (spec.toolTip && toolTip_) {
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<char*>(spec.toolTip);
    SendMessageA(toolTip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

HFONT WizardForm::FontFor(TextFace face) const {
  switch (face) {
    case TextFace::Heading: return headingFont_;
    case TextFace::Welcome: return welcomeFont_;
    case TextFace::System: break;
  }
  return systemFont_;
}

HBRUSH WizardForm::Colour(HWND control, HDC dc) {
  char cls[16] = {};
  GetClassNameA(control, cls, sizeof cls);
  if (lstrcmpiA(cls, "Edit") == 0) {
    bool grey = grey_.count(GetDlgCtrlID(control)) > 0;
    SetBkColor(dc, grey ? kPanelGrey : GetSysColor(COLOR_WINDOW));
    return grey ? greyBrush_ : GetSysColorBrush(COLOR_WINDOW);
  }
  auto it = backdrops_.find(control);
  COLORREF colour = it == backdrops_.end() ? kPanelGrey : it->second;
  SetBkColor(dc, colour);
  if (colour == kWhite) return whiteBrush_;
  if (colour == kPanelGrey) return greyBrush_;
  return GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT CALLBACK WizardForm::PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* form = reinterpret_cast<WizardForm*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      if (form) PaintPanel(dc, form->layout_, static_cast<int>(GetWindowLongPtrA(window, 0)), client, form->twips_);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      if (form && message != WM_CTLCOLORLISTBOX)
        return reinterpret_cast<LRESULT>(form->Colour(reinterpret_cast<HWND>(lparam), reinterpret_cast<HDC>(wparam)));
      break;
    case WM_COMMAND:
      // The panel's controls speak to the window.
      return SendMessageA(GetParent(window), message, wparam, lparam);
    default: break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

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
    case WM_CLOSE:
      form->Close();
      return TRUE;
    case kSayLeftOut:
      form->view_.Message(form->leftOut_, "Wizard");
      return TRUE;
    case WM_NCDESTROY: SetWindowLongPtrA(window, DWLP_USER, 0); return FALSE;
    default: return FALSE;
  }
}

template <class Body>
void WizardForm::Guarded(Body&& body) {
  // Nothing that fails in a handler reaches the message loop: it is shown, and the window
  // stays usable.
  try {
    body();
  } catch (const WizardException& e) {
    view_.Message(ErrorText(e.Error()), "Wizard");
  } catch (const std::bad_alloc&) {
    view_.Message(ErrorText(WizardError{7, "Out of memory", {}, {}, 0}), "Wizard");
  } catch (const std::exception& e) {
    view_.Message(ErrorText(WizardError{51, e.what(), {}, {}, 0}), "Wizard");
  }
}

bool WizardForm::OnCommand(int id, int code, HWND from) {
  if (!logic_) return true;
  if (from && code == EN_CHANGE) {
    Guarded([&] { logic_->TextChanged(id); });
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
  Guarded([&] { logic_->Command(id); });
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
  t_forms[static_cast<int>(kind_)] = nullptr;
  if (!t_forms[0] && !t_forms[1] && t_keyHook) {
    UnhookWindowsHookEx(t_keyHook);
    t_keyHook = nullptr;
  }
  DestroyWindow(window);
  if (owner) DestroyWindow(owner);
  self.reset();
  // The window is gone before the host hears of it, so that its handlers may show the
  // next wizard at once.
  if (host && tellHost) host->Quit();
}

}  // namespace

void ShowWizardForm(FormKind kind, WizardsObject* host) {
  WizardForm*& slot = t_forms[static_cast<int>(kind)];
  if (!slot) {
    if (!host->Findable()) throw WizardException(kErrCannotCreateObject, "ActiveX component can't create object");
    auto form = std::make_unique<WizardForm>(kind, host);
    form->Create();
    slot = form.release();
    if (!t_keyHook) t_keyHook = SetWindowsHookExA(WH_GETMESSAGE, KeyHook, nullptr, GetCurrentThreadId());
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

void UnregisterFormClasses() {
  if (g_panelClass) UnregisterClassA(kPanelClass, com::ThisModule());
  g_panelClass = false;
}

}  // namespace tw::wizards::win
