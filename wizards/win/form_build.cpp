// The window built from its layout: the dialog, its panels and controls, their fonts and
// colours.
#include "form_window.h"

#include <commctrl.h>

#include <algorithm>

#include "module.h"
#include "wizard_controls.h"

namespace tw::wizards::win {
namespace {

// Set once the panel class is registered, or found already registered. UnregisterFormClasses
// clears it again.
bool g_panelClass = false;

// Font enumeration callback. It marks a match and returns 0, so enumeration stops at the first
// face found.
int CALLBACK FontFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<int*>(found) = 1;
  return 0;
}

// Asks the screen once per process. A value of -1 means not yet checked, and it is set to 0 before
// enumeration so that finding no font leaves 0.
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

}  // namespace

// Order matters here. The panel class and common controls are registered first, then the panels,
// because they are the parents of most controls. The NavigationButton wrappers come last, since
// Control(id) finds them in controls_.
void WizardForm::Create() {
  RegisterPanelClass();
  INITCOMMONCONTROLSEX common{sizeof common, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&common);

  // The hidden owner keeps the window out of the task bar.
  owner_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, com::ThisModule(), nullptr);

  // A dialog without items: the dialog manager gives the window its keyboard handling.
  struct alignas(4) Template {
    // A dialog template must be DWORD-aligned. Zero-initialising the three trailing WORDs gives no
    // menu, the default class and an empty title, and the item count stays 0.
    DLGTEMPLATE dialog;
    WORD menu, cls, title;
  } tmpl{};
  tmpl.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN;
  window_ = CreateDialogIndirectParamA(com::ThisModule(), &tmpl.dialog, owner_, &WizardForm::DialogProc,
                                       reinterpret_cast<LPARAM>(this));
  if (!window_) {
    // The owner has no window to go with: it goes now.
    DestroyWindow(owner_);
    owner_ = nullptr;
    throw WizardException(kOutOfMemory, "The window could not be made");
  }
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
  // Starts from the stock GUI font, so the bold faces keep its charset and other fields until they
  // are overridden below.
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof bold, &bold);
  systemFont_ = CreateFontIndirectA(&bold);
  bold.lfWeight = FW_BOLD;
  if (VerdanaInstalled()) lstrcpyA(bold.lfFaceName, "Verdana");
  // Heights are given in hundredths of a point, and a negative lfHeight selects by character
  // height. At 96 dpi, MulDiv(825, 96, 7200) = 11, giving -11, and 1125 gives 15.
  bold.lfHeight = -MulDiv(825, twips_.dpiY, 7200);
  headingFont_ = CreateFontIndirectA(&bold);
  bold.lfHeight = -MulDiv(1125, twips_.dpiY, 7200);
  welcomeFont_ = CreateFontIndirectA(&bold);
  greyBrush_ = CreateSolidBrush(kPanelGrey);
  whiteBrush_ = CreateSolidBrush(kWhite);

  // The tooltip window is owned by the dialog. CreateControl adds tools only if this creation
  // succeeded.
  toolTip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, com::ThisModule(), nullptr);

  // Panel i gets id Frame1 + i - 1 and the number i in its extra word. Its user data points to
  // this form so PanelProc can find it, and it is stored in controls_ so Control() finds it.
  for (int i = 1; i <= layout_.panelCount; ++i) {
    HWND panel =
        CreateWindowExA(WS_EX_CONTROLPARENT, kPanelClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(Frame1 + i - 1)), com::ThisModule(), nullptr);
    SetWindowLongPtrA(panel, 0, i);
    SetWindowLongPtrA(panel, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    panels_.push_back(std::make_unique<PanelWindow>(panel, twips_, layout_.panelLeft, layout_.panelTop,
                                                    layout_.panelWidth, layout_.panelHeight));
    panels_.back()->Move(layout_.panelLeft, layout_.panelTop, layout_.panelWidth, layout_.panelHeight);
    controls_[Frame1 + i - 1] = panel;
  }
  const ControlSpec* previous = nullptr;
  for (const ControlSpec& spec : layout_.controls) {
    // Requires 0 <= spec.panel <= panelCount, because panel n is panels_[n - 1] and 0 means the
    // dialog itself.
    HWND parent = spec.panel == 0 ? window_ : panels_[static_cast<std::size_t>(spec.panel - 1)]->Window();
    // Consecutive options on the same panel share one group. Only the first of them starts it, so
    // the arrow keys move between them.
    bool groupStart = !(previous && previous->kind == ControlKind::Option && spec.kind == ControlKind::Option &&
                        previous->panel == spec.panel);
    CreateControl(spec, parent, groupStart);
    previous = &spec;
  }
  // Control(id) must find all four, so every layout has to include these buttons.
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
      // Only the first option of a group is a tab stop, so Tab enters the group once.
      style |= BS_AUTORADIOBUTTON | (groupStart ? WS_TABSTOP : 0);
      break;
    case ControlKind::List:
      cls = "LISTBOX";
      // LBS_USETABSTOPS expands the tabs in list items, such as "65\t\tA", into columns.
      style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;
      exStyle = WS_EX_CLIENTEDGE;
      break;
  }
  // A text id takes precedence over literal text, and a null text gives an empty label.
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
    // For one line, DT_CALCRECT measures the width starting from 0. For wrapped text it keeps the
    // designed width and measures the height.
    RECT need{0, 0, oneLine ? 0 : twips_.X(spec.width), 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &need,
              DT_CALCRECT | DT_NOPREFIX | (oneLine ? DT_SINGLELINE : DT_WORDBREAK));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // The size only ever grows. A one-line label gets 2 extra pixels beyond its measured width,
    // and a wrapped label takes the measured height if that is taller.
    int width = std::max<int>(twips_.X(spec.width), oneLine ? need.right + 2 : 0);
    int height = std::max<int>(twips_.Y(spec.height), oneLine ? 0 : need.bottom);
    SetWindowPos(control, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  }
  controls_[spec.id] = control;
  // Records the backdrop colour for Colour(). Anything other than White or ButtonFace gets the
  // panel grey.
  backdrops_[control] = spec.backdrop == Backdrop::White        ? kWhite
                        : spec.backdrop == Backdrop::ButtonFace ? GetSysColor(COLOR_BTNFACE)
                                                                : kPanelGrey;
  if (spec.toolTip && toolTip_) {
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = parent;
    // With TTF_IDISHWND the tool is the control's whole window. TTF_SUBCLASS lets the tooltip see
    // the mouse messages it needs.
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

// Edits are coloured by whether their id is in grey_, not by their backdrop. Every other control
// uses its recorded backdrop, and an unknown control gets panel grey. System colour brushes come
// from the system, and the two solid brushes are the form's own.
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

// Before GWLP_USERDATA is set, form is null, so painting and colouring fall back to defaults.
LRESULT CALLBACK WizardForm::PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* form = reinterpret_cast<WizardForm*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    // Erasing is skipped, and the background is left to WM_PAINT.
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
      // List boxes keep the default colours, because they break out to DefWindowProcA.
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

// Called from DllMain when the library unloads. Clearing the flag means a later Create registers
// the class again.
void UnregisterFormClasses() {
  if (g_panelClass) UnregisterClassA(kPanelClass, com::ThisModule());
  g_panelClass = false;
}

}  // namespace tw::wizards::win
