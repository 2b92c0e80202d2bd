// The test driver itself: a message box found, photographed and answered by a click, and
// keys and typed text reaching an edit box.
#include "ui_driver.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tw::test {
namespace {

TEST(UiDriver, AnswersAMessageBoxByClickingItsButton) {
  std::string text;
  bool pictured = false;
  UiScript script([&] {
    HWND box = WaitForMessageBox("Driver test", &text);
    ASSERT_NE(box, nullptr);
    pictured = SaveWindowPng(box, ScreenshotFolder() + "driver_message_box.png");
    AnswerMessageBox(box, IDNO);
  });
  int answer = MessageBoxA(nullptr, "Is this a test?", "Driver test", MB_YESNO);
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(text, "Is this a test?");
  EXPECT_TRUE(pictured);
}

TEST(UiDriver, TypesIntoAnEditBox) {
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 80, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(edit, nullptr);
  Activate(edit);
  Click(edit);
  UiScript script([&] {
    TypeText(L"Caf\u00e9 ab");
    PressKey(VK_BACK);
    PressKey('C', false, true);
  });
  // The edit box lives on this thread: let its messages through until the script is done.
  DWORD start = GetTickCount();
  while (WindowText(edit) != "Caf\xE9 aC" && GetTickCount() - start < 5000) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  }
  EXPECT_EQ(WindowText(edit), "Caf\xE9 aC");
  DestroyWindow(edit);
}

}  // namespace
}  // namespace tw::test
