// The command button's pictures for the README: the five looks in both schemes, on a form
// in a Wine virtual desktop, as a person sees them.
#include "button_test_support.h"

namespace tw::controls::test {
namespace {

TEST_F(ButtonTest, Screenshots) {
  const std::string folder = tw::test::ScreenshotFolder();
  for (std::int32_t scheme : {kWinStyleClassic, kWinStyleXP}) {
    const std::string prefix = folder + "command_button_" + (scheme == kWinStyleXP ? "xp_" : "classic_");
    MovePointer(form_->Form(), 460, 5);
    PlacedControl* button = Place(L"cmdLook", {20, 20, 110, 48});
    ASSERT_EQ(button->PutString(L"Caption", L"Save &As"), S_OK);
    ASSERT_EQ(button->PutLong(L"Win_Style", scheme), S_OK);
    ASSERT_EQ(button->PutBool(L"Enabled", true), S_OK);
    // Each picture is taken once the button shows the look it is named after. In a virtual
    // desktop Wine may hand on a late copy of an earlier move, which takes the look away
    // again: the input that leads to the look is then given once more.
    auto shoot = [&](ButtonLook look, const char* name, const std::function<void()>& input) {
      const std::vector<COLORREF> want =
          ReferenceButton(*button, look, scheme, u"Save &As", look == ButtonLook::Disabled ? 0x94A2A5 : 0);
      bool shown = false;
      for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
        input();
        shown = form_->PumpUntil([&] { return button->Image() == want; }, 1500);
      }
      EXPECT_TRUE(shown) << name;
      form_->Pump(60);
      EXPECT_TRUE(tw::test::SaveWindowPng(button->Window(), prefix + name + ".png")) << name;
    };
    shoot(ButtonLook::Normal, "normal", [&] { MovePointer(form_->Form(), 460, 5); });
    shoot(ButtonLook::Hot, "hot", [&] { MovePointer(button->Window(), 30, 10); });
    shoot(ButtonLook::Pressed, "pressed", [&] {
      Press(false);
      MovePointer(button->Window(), 30, 10);
      Press(true);
    });
    Press(false);
    shoot(ButtonLook::Focused, "focused", [&] { MovePointer(button->Window(), 200, 10); });
    shoot(ButtonLook::Disabled, "disabled", [&] { button->PutBool(L"Enabled", false); });
    form_->Remove(button);
  }
}

}  // namespace
}  // namespace tw::controls::test
