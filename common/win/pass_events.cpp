#include "pass_events.h"

#include <windows.h>

namespace tw::win {

void PassEvents() {
  MSG msg;
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return;
  if (msg.message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(msg.wParam));
    return;
  }
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

void PassPendingEvents() {
  // A queue need never empty: a handler that posts again, a window whose paint never
  // validates. The caller comes back after this many messages, or this long, whichever is
  // first; what is left is the host's loop's.
  constexpr int kMostMessages = 1000;
  constexpr ULONGLONG kLongestMs = 250;
  const ULONGLONG start = GetTickCount64();
  MSG msg;
  for (int taken = 0; taken < kMostMessages && GetTickCount64() - start < kLongestMs; ++taken) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace tw::win
