/*
 * Helpers that drive this process's windows as a user would: finding windows by enumeration,
 * sending mouse and keyboard input through SendInput, waiting while messages are pumped, and
 * saving a window's picture as PNG through WIC. The input functions build a vector of INPUT events
 * and hand it to Send in one batch. Most of them then call Settle so that the target thread has
 * run before the next step. The waiting helpers poll every 20 ms against GetTickCount. The script
 * classes run test steps on a second thread while the test thread sits in a modal call or a
 * message loop.
 */
#include "ui_driver.h"

#include <objbase.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <vector>

namespace tw::test {

namespace {

// Carries the search criteria into an enumeration callback through its LPARAM and brings the hit
// back in found, which stays nullptr when nothing matched.
struct FindState {
  const char* className;
  const char* title;
  HWND found;
};

// Comparison is exact and case-sensitive; a class name or title longer than 511 characters is
// compared in its truncated form.
bool Matches(HWND w, const char* className, const char* title) {
  char buf[512];
  if (className) {
    GetClassNameA(w, buf, sizeof buf);
    if (lstrcmpA(buf, className) != 0) return false;
  }
  if (title) {
    GetWindowTextA(w, buf, sizeof buf);
    if (lstrcmpA(buf, title) != 0) return false;
  }
  return true;
}

// Returning FALSE stops EnumWindows at the first match; windows of other processes and hidden ones
// are passed over.
BOOL CALLBACK FindTopLevel(HWND w, LPARAM p) {
  auto* s = reinterpret_cast<FindState*>(p);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid != GetCurrentProcessId() || !IsWindowVisible(w) || !Matches(w, s->className, s->title)) return TRUE;
  s->found = w;
  return FALSE;
}

// EnumChildWindows also walks grandchildren, so the first match anywhere below the parent, in
// enumeration order, wins.
BOOL CALLBACK FindDescendant(HWND w, LPARAM p) {
  auto* s = reinterpret_cast<FindState*>(p);
  if (!Matches(w, s->className, s->title)) return TRUE;
  s->found = w;
  return FALSE;
}

struct ChildId {
  int id;
  HWND found;
};

BOOL CALLBACK FindById(HWND w, LPARAM p) {
  auto* s = reinterpret_cast<ChildId*>(p);
  if (GetDlgCtrlID(w) != s->id) return TRUE;
  s->found = w;
  return FALSE;
}

// All events go in one SendInput call, so no other input is interleaved between them.
void Send(std::vector<INPUT>& inputs) { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); }

INPUT Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

// The point of `window`'s client area on the screen.
POINT ScreenPoint(HWND window, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(window, &pt);
  return pt;
}

// A mouse event that carries its own position (in the system's 0..65535 units), so that a
// press lands where it was aimed even when the pointer is moved by something else before
// the event is handled.
INPUT MouseAt(POINT pt, DWORD flags) {
  long long w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  // The division rounds up. On a 1920-pixel-wide screen with x = 100, 6553600 / 1920 is 3413.3, so
  // dx is 3414; scaled back, 3414 * 1920 / 65536 is 100.02, which truncates to pixel 100, whereas
  // 3413 would give 99.99 and land on 99.
  in.mi.dx = static_cast<LONG>((pt.x * 65536LL + w - 1) / w);
  in.mi.dy = static_cast<LONG>((pt.y * 65536LL + h - 1) / h);
  in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return in;
}

// The first event only moves the pointer. Each click then adds a press and a release at the same
// point, all in one batch, which is how DoubleClickAt gets its two clicks in quick succession.
void ClickTimes(HWND window, int x, int y, bool right, int times) {
  POINT pt = ScreenPoint(window, x, y);
  std::vector<INPUT> inputs{MouseAt(pt, 0)};
  for (int i = 0; i < times; ++i)
    for (DWORD flag :
         {right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP})
      inputs.push_back(MouseAt(pt, flag));
  Send(inputs);
  Settle(window);
}

}  // namespace

// Unsigned subtraction of tick counts stays correct when GetTickCount wraps. The window list is
// searched afresh every 20 ms, and a search made after the deadline still returns its hit.
HWND WaitForWindow(const char* className, const char* title, DWORD ms) {
  DWORD start = GetTickCount();
  for (;;) {
    FindState s{className, title, nullptr};
    EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&s));
    if (s.found || GetTickCount() - start > ms) return s.found;
    Sleep(20);
  }
}

// GetDlgItem finds only direct children; the enumeration then reaches controls nested deeper.
HWND FindChild(HWND parent, int id) {
  HWND direct = GetDlgItem(parent, id);
  if (direct) return direct;
  ChildId s{id, nullptr};
  EnumChildWindows(parent, FindById, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND FindChildByText(HWND parent, const char* className, const char* text) {
  FindState s{className, text, nullptr};
  EnumChildWindows(parent, FindDescendant, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// Works on the root window so that a control's handle can be passed; Settle then lets the root's
// thread process the activation.
void Activate(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  SetForegroundWindow(top);
  Settle(top);
}

void ClickAt(HWND window, int x, int y, bool right) { ClickTimes(window, x, y, right, 1); }

// Unlike the click helpers this does not Settle, so the move and button events of a drag can
// follow each other without pauses.
void MoveMouseTo(HWND window, int x, int y) {
  std::vector<INPUT> inputs{MouseAt(ScreenPoint(window, x, y), 0)};
  Send(inputs);
}

void MouseButton(HWND window, int x, int y, bool down, bool right) {
  const DWORD flag =
      right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP) : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
  std::vector<INPUT> inputs{MouseAt(ScreenPoint(window, x, y), flag)};
  Send(inputs);
}

// Clicks the client centre: for a 300 by 80 client area the click lands at (150, 40).
void Click(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  ClickAt(window, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
}

void DoubleClickAt(HWND window, int x, int y) { ClickTimes(window, x, y, false, 2); }

// Modifiers go down in Ctrl, Shift, Alt order and come up in reverse order around the key, all in
// one batch. The 30 ms pause stands in for Settle, since no window is known here.
void PressKey(WORD vk, bool ctrl, bool shift, bool alt) {
  std::vector<INPUT> inputs;
  if (ctrl) inputs.push_back(Key(VK_CONTROL, false));
  if (shift) inputs.push_back(Key(VK_SHIFT, false));
  if (alt) inputs.push_back(Key(VK_MENU, false));
  inputs.push_back(Key(vk, false));
  inputs.push_back(Key(vk, true));
  if (alt) inputs.push_back(Key(VK_MENU, true));
  if (shift) inputs.push_back(Key(VK_SHIFT, true));
  if (ctrl) inputs.push_back(Key(VK_CONTROL, true));
  Send(inputs);
  Sleep(30);
}

// Each UTF-16 unit becomes a down and an up event carrying the unit in wScan with wVk left 0, so
// characters missing from the keyboard layout still arrive; a character beyond the BMP goes as its
// two surrogate units.
void TypeText(const std::wstring& text) {
  std::vector<INPUT> inputs;
  for (wchar_t c : text)
    for (bool up : {false, true}) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wScan = c;
      in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(in);
    }
  Send(inputs);
  Sleep(30);
}

// Returns once the window's thread has handled the WM_NULL, which means it is taking messages
// again, or after 2000 ms when it is busy; then waits ms more.
void Settle(HWND window, DWORD ms) {
  DWORD_PTR result;
  SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, 2000, &result);
  Sleep(ms);
}

bool WaitUntil(const std::function<bool()>& condition, DWORD ms) {
  DWORD start = GetTickCount();
  for (;;) {
    // The condition is asked before the deadline test on each round, so one that holds on the
    // round after the deadline still counts.
    if (condition()) return true;
    if (GetTickCount() - start > ms) return false;
    Sleep(20);
  }
}

void ReplaceText(HWND edit, const std::wstring& text) {
  // Home then Shift+End selects from the start to the end of the caret's line, which on a
  // single-line edit is all of it. Typing replaces the selection, and Delete removes it when the
  // new text is empty.
  Activate(edit);
  Click(edit);
  PressKey(VK_HOME);
  PressKey(VK_END, false, true);
  if (text.empty())
    PressKey(VK_DELETE);
  else
    TypeText(text);
  Settle(edit);
}

std::string WindowText(HWND window) {
  // The buffer has room for the length plus the NUL. WM_GETTEXT returns how many characters it
  // copied, and that count trims the string, so text that shrank between the two messages comes
  // out shorter rather than padded with NULs.
  int n = static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  n = static_cast<int>(SendMessageA(window, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data())));
  s.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
  return s;
}

HWND WaitForMessageBox(const char* title, std::string* text, DWORD ms) {
  HWND box = WaitForWindow("#32770", title, ms);
  if (box && text) {
    // The message is the static control with identifier 0xFFFF.
    HWND label = GetDlgItem(box, 0xFFFF);
    *text = label ? WindowText(label) : std::string();
  }
  return box;
}

// The button is clicked as a user would click it. When the box has no such button, b is null and
// only the posted WM_COMMAND, which still carries the identifier, answers it.
void AnswerMessageBox(HWND box, int button) {
  HWND b = GetDlgItem(box, button);
  if (b) {
    Activate(box);
    Click(b);
  }
  // A box that is still there (the click missed) is closed the sure way.
  if (IsWindow(box)) PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(b));
}

DialogScript::DialogScript(const char* title, std::function<void(HWND dialog)> steps)
    : script_([title = std::string(title), steps = std::move(steps)] {
        HWND dialog = WaitForWindow("#32770", title.c_str());
        if (!dialog) {
          ADD_FAILURE() << "no dialog \"" << title << "\" came";
          return;
        }
        Activate(dialog);
        steps(dialog);
        if (!WaitUntil([&] { return !IsWindow(dialog); })) {
          ADD_FAILURE() << "the dialog \"" << title << "\" is still open";
          // IDCANCEL ends the modal loop, so the test thread, blocked in the call that showed the
          // dialog, can return and report the failure.
          PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        }
      }) {}

void DriveModeless(const std::function<void()>& script) {
  // Manual-reset, so the event stays signalled once the script ends and a later wait still sees
  // it.
  HANDLE finished = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::thread driver([&] {
    script();
    SetEvent(finished);
  });
  for (;;) {
    // Wakes for either the event (WAIT_OBJECT_0) or new input. Queued messages are dispatched
    // before the event is checked, so those posted just before the script ended are still handled.
    DWORD woke = MsgWaitForMultipleObjects(1, &finished, FALSE, INFINITE, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (woke == WAIT_OBJECT_0) break;
  }
  // The thread captured finished and script by reference, so it must be joined before this
  // function returns.
  driver.join();
  CloseHandle(finished);
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
  DWORD start = GetTickCount();
  while (!done()) {
    // At the deadline done() is asked once more and its answer is returned.
    if (GetTickCount() - start > ms) return done();
    // With no handles this is a sleep of up to 20 ms that ends early when input arrives for this
    // thread.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return true;
}

bool SaveWindowPng(HWND window, const std::string& pngPath, bool clientOnly) {
  // Whatever the window still has to paint (its frame too) is painted before the picture.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Settle(window, 200);
  RECT r;
  if (clientOnly) {
    if (!GetClientRect(window, &r)) return false;
    // MapWindowPoints treats the RECT as two points and turns client coordinates into screen ones.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  } else if (!GetWindowRect(window, &r)) {
    return false;
  }
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  // A negative height makes the DIB top-down, matching the row order that WritePixels gets, with a
  // stride of w * 4 bytes at 32 bits per pixel.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, dib);
  // The copy is taken from the screen, so whatever covers the window at that moment is in the
  // picture too.
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  bool ok = false;
  // Any success code, S_FALSE included when COM is already set up on this thread, needs its
  // CoUninitialize; a failed init is not undone.
  HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IWICImagingFactory* factory = nullptr;
  IWICStream* stream = nullptr;
  IWICBitmapEncoder* encoder = nullptr;
  IWICBitmapFrameEncode* frame = nullptr;
  std::wstring wide(pngPath.begin(), pngPath.end());
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
  // The chain stops at the first failing step; whatever objects were created up to then are
  // released below either way.
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                 reinterpret_cast<void**>(&factory))) &&
      SUCCEEDED(factory->CreateStream(&stream)) &&
      SUCCEEDED(stream->InitializeFromFilename(wide.c_str(), GENERIC_WRITE)) &&
      SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
      SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
      SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
      SUCCEEDED(frame->SetSize(static_cast<UINT>(w), static_cast<UINT>(h))) &&
      SUCCEEDED(frame->SetPixelFormat(&format)) &&
      SUCCEEDED(frame->WritePixels(static_cast<UINT>(h), static_cast<UINT>(w) * 4, static_cast<UINT>(w * h * 4),
                                   static_cast<BYTE*>(bits))) &&
      SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit()))
    ok = true;
  if (frame) frame->Release();
  if (encoder) encoder->Release();
  if (stream) stream->Release();
  if (factory) factory->Release();
  if (SUCCEEDED(init)) CoUninitialize();
  DeleteObject(dib);
  return ok;
}

std::string ScreenshotFolder() {
  char buf[MAX_PATH] = {};
  std::string folder;
  if (GetEnvironmentVariableA("TW_SCREENSHOT_DIR", buf, sizeof buf) > 0 && buf[0]) {
    folder = buf;
    // A Unix path is read as one on Wine's drive Z: /tmp/shots becomes Z:\tmp\shots\.
    if (folder[0] == '/') {
      folder = "Z:" + folder;
      for (char& c : folder)
        if (c == '/') c = '\\';
    }
  } else {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    folder = std::string(path, n);
    folder = folder.substr(0, folder.rfind('\\') + 1) + "screenshots";
  }
  if (folder.back() != '\\') folder += '\\';
  // Only the last level is created; the result is not checked, so a folder that already exists is
  // fine.
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

}  // namespace tw::test
