#pragma once
// A fixture for tests that place controls on a form of the test container and drive them
// with real mouse and key input. One form serves every test of a program: taking a window
// off an X display without a window manager costs Wine seconds, so the form stays and each
// test starts it afresh.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "com_ptr.h"
#include "test_container.h"
#include "ui_driver.h"

namespace tw::container::test {

class FormEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(OleInitialize(nullptr), S_OK); }
  void TearDown() override {
    Form().reset();
    OleUninitialize();
  }
  static std::unique_ptr<TestContainer>& Form() {
    static std::unique_ptr<TestContainer> form;
    return form;
  }
};

inline ::testing::Environment* const kFormEnvironment = ::testing::AddGlobalTestEnvironment(new FormEnvironment);

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::unique_ptr<TestContainer>& form = FormEnvironment::Form();
    if (!form) form = std::make_unique<TestContainer>();
    form_ = form.get();
    NewContainer({});
  }
  void TearDown() override { Clear(); }

  // The form as new, with what a container of this kind offers.
  void NewContainer(ContainerOptions options) {
    Clear();
    form_->SetOptions(options);
    tw::test::Activate(form_->Form());
    // The pointer starts away from every control.
    MovePointer(form_->Form(), 460, 5);
    form_->Log().clear();
  }

  void Clear() {
    form_->onEvent = nullptr;
    for (PlacedControl* control : form_->Controls()) form_->Remove(control);
    FONTDESC desc = {sizeof desc, const_cast<LPOLESTR>(L"MS Sans Serif"), {}, FW_NORMAL, ANSI_CHARSET, FALSE, FALSE,
                     FALSE};
    desc.cySize.int64 = 80000;
    com::ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&desc, IID_IFontDisp, font.PutVoid());
    form_->SetFormFont(font.Get());
    form_->SetFormBackColor(0x8000000F);
    form_->Log().clear();
  }

  // A control of `progId`, placed on the form or inside another control.
  PlacedControl* PlaceAs(const wchar_t* progId, const std::wstring& name, RECT rect, int index = -1,
                         PlacedControl* inside = nullptr) {
    Placement placement;
    placement.name = name;
    placement.rect = rect;
    placement.index = index;
    placement.inside = inside;
    HRESULT hr = S_OK;
    PlacedControl* control = form_->Place(progId, placement, &hr);
    EXPECT_EQ(hr, S_OK);
    form_->Pump(30);
    return control;
  }
  // A pixel of a control's image.
  static COLORREF At(const PlacedControl* c, const std::vector<COLORREF>& image, int x, int y) {
    return image[static_cast<std::size_t>(y) * c->Size().cx + x];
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

  // The pointer moved to (x, y) of `window`. Wine may hand a move on twice, from the input
  // and again, later, from the X server: the move is done when the system's pointer stands
  // there and the late copy has come and gone, so that it cannot be taken for a move back.
  void MovePointer(HWND window, int x, int y) {
    POINT target = {x, y};
    ClientToScreen(window, &target);
    pointer_ = {window, x, y};
    tw::test::MoveMouseTo(window, x, y);
    form_->PumpUntil(
        [&] {
          POINT at = {};
          GetCursorPos(&at);
          return at.x == target.x && at.y == target.y;
        },
        2000);
    form_->Pump(100);
  }

  // Input as a person gives it, then the form's messages until the event it leads to.
  ::testing::AssertionResult MoveTo(PlacedControl* c, int x, int y, const std::string& expect) {
    const std::size_t from = form_->Log().size();
    MovePointer(c->Window(), x, y);
    return WaitForEvent(expect, from);
  }
  ::testing::AssertionResult Button(bool down, const std::string& expect, bool right = false) {
    const std::size_t from = form_->Log().size();
    Press(down, right);
    return WaitForEvent(expect, from);
  }
  // A mouse button pressed or released where MovePointer last put the pointer.
  void Press(bool down, bool right = false) {
    tw::test::MouseButton(pointer_.window, pointer_.x, pointer_.y, down, right);
  }
  // Input whose outcome is that nothing happens: the messages it brings, then a while more.
  void Settle() { form_->Pump(150); }

  std::vector<std::string> TakeLog() { return std::exchange(form_->Log(), {}); }

  TestContainer* form_ = nullptr;
  struct {
    HWND window;
    int x, y;
  } pointer_ = {nullptr, 0, 0};
};

}  // namespace tw::container::test
