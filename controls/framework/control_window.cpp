// The control's window: made and destroyed with the in-place activation, its messages
// turned into the framework's notifications, the mouse's capture, the access keys and the
// surface's enabled state.
#include <utility>
#include <vector>

#include "ole_control.h"
#include "pass_events.h"
#include "scope_exit.h"

namespace tw::controls {
namespace {

const wchar_t kWindowClass[] = L"twControlSurface";

// The shift keys held now: 1 Shift, 2 Ctrl, 4 Alt.
short ShiftState() {
  short shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
  if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
  if (GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}

}  // namespace

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* control = reinterpret_cast<OleControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  LRESULT result = 0;
  // The control may be gone when HandleMessage returns: nothing of it is touched after.
  if (control && control->HandleMessage(message, wParam, lParam, result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

bool OleControl::CreateControlWindow(HWND parent, const RECT& pos) {
  HINSTANCE module = com::ThisModule();
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  if (!GetClassInfoExW(module, kWindowClass, &existing)) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    // Double clicks come as such, so that a control can tell them from a press.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ControlWindowProc;
    wc.hInstance = module;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  }
  const int w = pos.right - pos.left, h = pos.bottom - pos.top;
  HWND window = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP,
                                pos.left, pos.top, w, h, parent, nullptr, module, this);
  if (!window) return false;
  window_ = window;
  if (!surfaceEnabled_) EnableWindow(window, FALSE);
  surface_.AttachWindow(window);
  if (acceptDrops_) AcceptDrops(true);
  ApplySize(w, h);
  return true;
}

void OleControl::DestroyControlWindow() {
  RevokeDropTarget();
  HWND window = std::exchange(window_, nullptr);
  surface_.AttachWindow(nullptr);
  if (!window) return;
  // Cut the window loose first: what it still receives while it goes is not ours.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (GetCapture() == window) ReleaseCapture();
  DestroyWindow(window);
}

void OleControl::ApplySize(int width, int height) {
  if (surface_.Resize(width, height)) OnResize();
}

MouseArgs OleControl::MouseArgsOf(WPARAM wParam, LPARAM lParam, std::int16_t button) {
  MouseArgs args;
  if (button == 0) {
    if (wParam & MK_LBUTTON) args.button |= 1;
    if (wParam & MK_RBUTTON) args.button |= 2;
    if (wParam & MK_MBUTTON) args.button |= 4;
  } else {
    args.button = button;
  }
  args.shift = ShiftState();
  // Signed: while the mouse is captured, positions left of or above the window are negative.
  args.x = static_cast<float>(static_cast<short>(LOWORD(lParam)));
  args.y = static_cast<float>(static_cast<short>(HIWORD(lParam)));
  return args;
}

bool OleControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_NCDESTROY) {
    // The container destroyed the window under us (with its own, for example).
    RevokeDropTarget();
    window_ = nullptr;
    surface_.AttachWindow(nullptr);
    return false;
  }
  KeepAlive alive(*this);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      if (dc) BitBlt(dc, 0, 0, surface_.Width(), surface_.Height(), surface_.Dc(), 0, 0, SRCCOPY);
      EndPaint(window_, &paint);
      return true;
    }
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY) surface_.ChildrenChanged();
      return false;
    case WM_ERASEBKGND: result = 1; return true;
    case WM_SIZE: ApplySize(LOWORD(lParam), HIWORD(lParam)); return true;
    case WM_SHOWWINDOW:
      if (wParam) OnShow();
      return false;
    case WM_SETFOCUS: {
      UIActivate(false);
      if (com::ComPtr<IOleControlSite> site = ControlSite()) site->OnFocus(TRUE);
      OnEnterFocus();
      return true;
    }
    case WM_KILLFOCUS: {
      OnExitFocus();
      if (com::ComPtr<IOleControlSite> site = ControlSite()) site->OnFocus(FALSE);
      return true;
    }
    case WM_GETDLGCODE: result = DLGC_WANTCHARS; return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      // A press takes the focus, as a click on a button does.
      if (window_ && GetFocus() != window_) SetFocus(window_);
      const std::int16_t button =
          message == WM_LBUTTONDOWN ? 1 : (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK ? 2 : 4);
      if (button == 1) clickArmed_ = true;
      MouseArgs args = MouseArgsOf(wParam, lParam, button);
      OnMouseDown(args);
      return true;
    }
    case WM_LBUTTONDBLCLK:
      if (window_ && GetFocus() != window_) SetFocus(window_);
      clickArmed_ = false;
      OnDblClick();
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const std::int16_t button = message == WM_LBUTTONUP ? 1 : (message == WM_RBUTTONUP ? 2 : 4);
      MouseArgs args = MouseArgsOf(wParam, lParam, button);
      const bool click = button == 1 && std::exchange(clickArmed_, false) && args.x >= 0 && args.y >= 0 &&
                         args.x < surface_.ScaleWidth() && args.y < surface_.ScaleHeight();
      OnMouseUp(args);
      if (click) OnClick();
      return true;
    }
    case WM_MOUSEMOVE: {
      MouseArgs args = MouseArgsOf(wParam, lParam, 0);
      OnMouseMove(args);
      return true;
    }
    case WM_KEYDOWN: OnKeyDown(static_cast<short>(wParam), ShiftState()); return true;
    case WM_KEYUP: OnKeyUp(static_cast<short>(wParam), ShiftState()); return true;
    case WM_CHAR: OnKeyPress(static_cast<short>(wParam)); return true;
    default: return false;
  }
}

void OleControl::CaptureMouse() {
  if (window_) SetCapture(window_);
}

void OleControl::ReleaseMouse() {
  if (window_ && GetCapture() == window_) ReleaseCapture();
}

void OleControl::EnableSurface(bool enabled) {
  surfaceEnabled_ = enabled;
  if (window_) EnableWindow(window_, enabled);
}

STDMETHODIMP OleControl::OnMnemonic(MSG* msg) {
  if (!msg) return E_POINTER;
  // The container found the key in our table; it comes as a key or as a character.
  wchar_t key = 0;
  if (msg->message == WM_SYSCHAR || msg->message == WM_CHAR) {
    key = static_cast<wchar_t>(msg->wParam);
  } else {
    for (char16_t c : accessKeys_) {
      const SHORT scan = VkKeyScanW(static_cast<wchar_t>(c));
      if (scan != -1 && LOBYTE(scan) == static_cast<BYTE>(msg->wParam)) key = static_cast<wchar_t>(c);
    }
  }
  KeepAlive alive(*this);
  OnAccessKeyPress(key);
  return S_OK;
}

void OleControl::SetAccessKeys(const std::u16string& keys) {
  if (keys == accessKeys_) return;
  accessKeys_ = keys;
  RebuildAccelerators();
  if (com::ComPtr<IOleControlSite> site = ControlSite()) site->OnControlInfoChanged();
}

void OleControl::RebuildAccelerators() {
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
  accelerators_ = nullptr;
  acceleratorCount_ = 0;
  std::vector<ACCEL> table;
  for (char16_t c : accessKeys_) {
    // The key that types the character, with Alt; a character that no key of the layout
    // types is matched as a character.
    const SHORT scan = VkKeyScanW(static_cast<wchar_t>(c));
    if (scan != -1)
      table.push_back({static_cast<BYTE>(FVIRTKEY | FALT), static_cast<WORD>(LOBYTE(scan)), 0});
    else
      table.push_back({static_cast<BYTE>(FALT), static_cast<WORD>(c), 0});
  }
  if (table.empty()) return;
  accelerators_ = CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
  if (accelerators_) acceleratorCount_ = static_cast<int>(table.size());
}

void OleControl::PassPendingMessages() {
  // A message run here may be a release of this or another control, which lets the pending
  // messages run in its turn: nested, a flood of releases would deepen the stack until it
  // overflows. Only the outermost call runs them, one after the other, the flood included.
  static thread_local bool running = false;
  if (running) return;
  KeepAlive alive(*this);
  running = true;
  // A handler that throws must not leave the flag set: no release on this thread, of any
  // control, would let the messages run again.
  ScopeExit stop([] { running = false; });
  win::PassPendingEvents();
}

}  // namespace tw::controls
