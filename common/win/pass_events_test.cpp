// Letting the pending messages through, as a control does in the middle of its work: what is
// pending runs, and a queue that never empties (a handler that posts again, a window whose
// paint never validates) does not keep the caller there; the rest is the host's loop's.
#include <windows.h>

#include <gtest/gtest.h>

#include "pass_events.h"

namespace tw::win {
namespace {

// Beyond this many of its messages a hostile window gives up, so that a caller that never
// stops fails the test rather than hanging it.
constexpr int kGivesUpAfter = 20000;

int g_handled = 0;

LRESULT CALLBACK Window(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_APP:  // counted
      ++g_handled;
      return 0;
    case WM_APP + 1:  // posts itself again
      if (++g_handled < kGivesUpAfter) PostMessageW(window, WM_APP + 1, 0, 0);
      return 0;
    case WM_APP + 2:  // takes its time, and posts itself again
      Sleep(2);
      if (++g_handled < kGivesUpAfter) PostMessageW(window, WM_APP + 2, 0, 0);
      return 0;
    case WM_PAINT:  // leaves the window invalid
      if (++g_handled >= kGivesUpAfter) ValidateRect(window, nullptr);
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

class PassPendingEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Window;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"twPassPendingEvents";
    RegisterClassW(&wc);
    window_ = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, 0, 0, 40, 40,
                              nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window_, nullptr);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    // The window's first paint and whatever else showing it brought.
    UpdateWindow(window_);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    g_handled = 0;
  }
  void TearDown() override { DestroyWindow(window_); }

  HWND window_ = nullptr;
};

TEST_F(PassPendingEventsTest, RunsWhatIsPending) {
  for (int i = 0; i < 3; ++i) PostMessageW(window_, WM_APP, 0, 0);
  PassPendingEvents();
  EXPECT_EQ(g_handled, 3);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

// The two queues that never empty: each time the caller comes back with a bounded share
// of the messages, and what is left waits for the host's loop.
TEST_F(PassPendingEventsTest, LeavesAQueueThatNeverEmptiesToTheHost) {
  const struct {
    const char* what;
    void (*start)(HWND window);
  } cases[] = {
      {"a handler that posts again", [](HWND window) { PostMessageW(window, WM_APP + 1, 0, 0); }},
      {"a paint that never validates", [](HWND window) { InvalidateRect(window, nullptr, FALSE); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_handled = 0;
    c.start(window_);
    PassPendingEvents();
    EXPECT_GE(g_handled, 1);
    EXPECT_LE(g_handled, 1000);
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, window_, 0, 0, PM_NOREMOVE));
    // The host's loop takes the rest, until the window gives up.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
}

// Messages that each take a while: the time runs out long before the count does, since a
// thousand of them take at least two seconds. The call keeps to its 250 ms, give or take a
// message and a loaded machine's slack.
TEST_F(PassPendingEventsTest, ComesBackWhenItsTimeIsUpWhateverIsLeft) {
  PostMessageW(window_, WM_APP + 2, 0, 0);
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  PassPendingEvents();
  QueryPerformanceCounter(&end);
  const double ms =
      1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
  EXPECT_GE(ms, 200.0);
  EXPECT_LT(ms, 500.0);
  EXPECT_GE(g_handled, 1);
  EXPECT_LT(g_handled, 1000);
  // What is left goes without being handled, so that it posts no more.
  MSG msg;
  while (PeekMessageW(&msg, window_, WM_APP + 2, WM_APP + 2, PM_REMOVE)) {
  }
}

}  // namespace
}  // namespace tw::win
