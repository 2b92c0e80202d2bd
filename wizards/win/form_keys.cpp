#include "form_keys.h"

#include "form_window.h"

namespace tw::wizards::win {
namespace {

thread_local WizardForm* t_forms[2] = {nullptr, nullptr};
thread_local HHOOK t_keyHook = nullptr;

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

}  // namespace

WizardForm*& ThreadForm(FormKind kind) { return t_forms[static_cast<int>(kind)]; }

void HookThreadKeys() {
  if (!t_keyHook) t_keyHook = SetWindowsHookExA(WH_GETMESSAGE, KeyHook, nullptr, GetCurrentThreadId());
}

void UnhookThreadKeysWhenNoForm() {
  if (!t_forms[0] && !t_forms[1] && t_keyHook) {
    UnhookWindowsHookEx(t_keyHook);
    t_keyHook = nullptr;
  }
}

}  // namespace tw::wizards::win
