#pragma once
// What the command button's tests under Wine share: a form of the test container with
// buttons on it, driven by real mouse and key input, and the pictures the core draws for
// comparison.
#include <gtest/gtest.h>

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <memory>
#include <string>
#include <vector>

#include "button_face.h"
#include "pixel_image.h"
#include "test_container.h"
#include "ui_driver.h"

namespace tw::controls::test {

using container::PlacedControl;
using container::TestContainer;

inline constexpr const wchar_t* kProgId = L"twXPControls.CommandButton";

// The button face colour, which a new button's background starts as.
inline COLORREF ButtonFace() { return GetSysColor(COLOR_BTNFACE); }

// What the core paints for `look` on a surface of the button's size.
inline std::vector<COLORREF> CoreLook(ButtonLook look, SIZE size, std::int32_t winStyle, COLORREF background) {
  PixelImage image(size.cx, size.cy, background);
  PaintLook(look, image, winStyle);
  return std::vector<COLORREF>(image.Pixels().begin(), image.Pixels().end());
}

// The first pixel where two pictures differ, for a message.
inline std::string FirstDifference(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int width) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) {
      char text[96];
      std::snprintf(text, sizeof text, "(%d, %d): %06lX, expected %06lX", static_cast<int>(i % width),
                    static_cast<int>(i / width), static_cast<unsigned long>(a[i]), static_cast<unsigned long>(b[i]));
      return text;
    }
  return "none";
}

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    NewContainer({});
  }
  void TearDown() override {
    form_.reset();
    OleUninitialize();
  }

  void NewContainer(container::ContainerOptions options) {
    form_.reset();
    form_ = std::make_unique<TestContainer>(options);
    tw::test::Activate(form_->Form());
    // The pointer starts away from every control.
    tw::test::MoveMouseTo(form_->Form(), 460, 5);
    form_->Pump(50);
  }

  PlacedControl* Place(const std::wstring& name, RECT rect = {20, 20, 95, 43}) {
    container::Placement placement;
    placement.name = name;
    placement.rect = rect;
    HRESULT hr = S_OK;
    PlacedControl* button = form_->Place(kProgId, placement, &hr);
    EXPECT_EQ(hr, S_OK);
    form_->Pump(30);
    return button;
  }

  // Waits until the log holds `entry` (at or after `from`); the log's tail on failure.
  ::testing::AssertionResult WaitForEvent(const std::string& entry, std::size_t from = 0) {
    auto has = [&] {
      const auto& log = form_->Log();
      for (std::size_t i = from; i < log.size(); ++i)
        if (log[i] == entry) return true;
      return false;
    };
    if (form_->PumpUntil(has, 5000)) return ::testing::AssertionSuccess();
    std::string tail;
    for (const std::string& line : form_->Log()) tail += line + " ";
    return ::testing::AssertionFailure() << "no " << entry << " in: " << tail;
  }

  // Input as a person gives it, then the form's messages until the event it leads to.
  ::testing::AssertionResult MoveTo(PlacedControl* c, int x, int y, const std::string& expect) {
    const std::size_t from = form_->Log().size();
    tw::test::MoveMouseTo(c->Window(), x, y);
    return WaitForEvent(expect, from);
  }
  ::testing::AssertionResult Button(bool down, const std::string& expect, bool right = false) {
    const std::size_t from = form_->Log().size();
    tw::test::MouseButton(down, right);
    return WaitForEvent(expect, from);
  }
  // Input whose outcome is that nothing happens: the messages it brings, then a while more.
  void Settle() { form_->Pump(150); }

  std::vector<std::string> TakeLog() { return std::exchange(form_->Log(), {}); }

  std::unique_ptr<TestContainer> form_;
};

}  // namespace tw::controls::test
