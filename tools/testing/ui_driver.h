#pragma once
// Driving windows from a test as a person would: find a window, click it, type into it,
// press keys, answer a message box, and take its picture. Input goes through SendInput,
// so it reaches the window the way a user's does (focus, capture, access keys).
#include <windows.h>

#include <functional>
#include <string>
#include <thread>

namespace tw::test {

// The first visible top-level window of this process whose class and title match (a null
// argument matches anything), waited for up to `ms` milliseconds; nullptr when none came.
HWND WaitForWindow(const char* className, const char* title, DWORD ms = 10000);

// A descendant of `parent` by control identifier, or by class and text (null matches
// anything); nullptr when there is none.
HWND FindChild(HWND parent, int id);
HWND FindChildByText(HWND parent, const char* className, const char* text);

// Brings the window's top-level window to the front, as a click on its title bar would.
void Activate(HWND window);

// A left (or right) click at a point in `window`'s client area, or at its centre.
void ClickAt(HWND window, int x, int y, bool right = false);
void Click(HWND window);
void DoubleClickAt(HWND window, int x, int y);

// The pointer moved to a point of `window`'s client area as a mouse moves it, and a button
// pressed or released at such a point, each on its own: for presses held while the pointer
// moves (a drag). Nothing waits for the window to take them in.
void MoveMouseTo(HWND window, int x, int y);
void MouseButton(HWND window, int x, int y, bool down, bool right = false);

// Keys to the focused window: one key with modifiers, and text typed character by
// character (Unicode key events, as an input method sends them).
void PressKey(WORD vk, bool ctrl = false, bool shift = false, bool alt = false);
void TypeText(const std::wstring& text);

// Lets the input just sent arrive: waits until the window's thread has handled its queue.
void Settle(HWND window, DWORD ms = 50);

// Waits until `condition` holds, asking every 20 ms for up to `ms` milliseconds; whether it
// came to hold.
bool WaitUntil(const std::function<bool()>& condition, DWORD ms = 10000);

// Replaces the text of an edit box (or a combo box's edit) as a person does: a click into
// it, Home and Shift+End to select what is there, then the text typed over it.
void ReplaceText(HWND edit, const std::wstring& text);

// The text of a window (a control's caption, an edit box's content).
std::string WindowText(HWND window);

// A message box of this process with this title (null: any), waited for; its text in
// *text. Answer it with the button's identifier (IDOK, IDCANCEL, ...).
HWND WaitForMessageBox(const char* title, std::string* text = nullptr, DWORD ms = 10000);
void AnswerMessageBox(HWND box, int button);

// Runs `script` on a thread of its own while the test's thread sits in a modal call (a
// dialog shown by an export); joined when the object goes.
class UiScript {
 public:
  explicit UiScript(std::function<void()> script) : thread_(std::move(script)) {}
  ~UiScript() {
    if (thread_.joinable()) thread_.join();
  }
  UiScript(const UiScript&) = delete;
  UiScript& operator=(const UiScript&) = delete;

 private:
  std::thread thread_;
};

// Drives a modal dialog (class "#32770") from a thread of its own, like UiScript: waits for
// the dialog with this title, brings it to the front and runs `steps` on it; the steps end
// it (OK, Cancel). A dialog that did not come fails the test; one still open a while after
// the steps (a step failed) fails it too and is cancelled, so that the test's thread gets
// out of the modal call that showed it.
class DialogScript {
 public:
  DialogScript(const char* title, std::function<void(HWND dialog)> steps);

 private:
  UiScript script_;
};

// Runs `script` on a thread of its own while this thread dispatches its window messages,
// until the script has ended: for windows shown modeless on this thread, whose message
// loop is the test's.
void DriveModeless(const std::function<void()>& script);

// Dispatches this thread's window messages until `done` says so or `ms` milliseconds have
// passed; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 10000);

// The window as it is on the screen, saved as a PNG file (through the system's imaging
// components), once it has painted everything; false when it could not be taken. In a test
// made with tw_wine_desktop_test the picture has the title bar and frame a person sees; on
// the plain display, where nobody draws them, `clientOnly` leaves them out.
bool SaveWindowPng(HWND window, const std::string& pngPath, bool clientOnly = false);

// Where screenshots go: the folder named by TW_SCREENSHOT_DIR (`make screenshots` sets it
// to docs/screenshots, as a Unix path, which is read as one on Wine's drive Z:), else
// "screenshots" below the test program's folder; created when missing, with a trailing
// backslash.
std::string ScreenshotFolder();

}  // namespace tw::test
