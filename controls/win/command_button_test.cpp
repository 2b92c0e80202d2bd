// The command button in a form of the test container: its looks pixel for pixel in both
// colour schemes, its caption, its events for real mouse and key input, its properties by
// name, its persistence and what it takes from its container.
#include "button_test_support.h"

namespace tw::controls::test {
namespace {

const char* LookName(ButtonLook look) {
  static const char* const names[] = {"normal", "hot", "pressed", "focused", "disabled"};
  return names[static_cast<int>(look)];
}

// Each look as a user brings it about, compared with the core's painting in both schemes.
TEST_F(ButtonTest, LooksPixelForPixel) {
  for (std::int32_t scheme : {kWinStyleClassic, kWinStyleXP}) {
    SCOPED_TRACE(scheme);
    PlacedControl* button = Place(L"cmdLook");
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->PutString(L"Caption", L""), S_OK);
    ASSERT_EQ(button->PutLong(L"Win_Style", scheme), S_OK);
    ASSERT_EQ(button->PutBool(L"Enabled", true), S_OK);  // a repaint in the new scheme
    const SIZE size = button->Size();
    auto expect = [&](ButtonLook look) {
      const std::vector<COLORREF> want = CoreLook(look, size, scheme, ButtonFace());
      const std::vector<COLORREF> got = button->Image();
      EXPECT_TRUE(got == want) << LookName(look) << ": first difference " << FirstDifference(got, want, size.cx);
    };
    expect(ButtonLook::Normal);

    ASSERT_TRUE(MoveTo(button, 10, 10, "cmdLook.MouseMove(0,0,10,10)"));
    expect(ButtonLook::Hot);
    ASSERT_TRUE(Button(true, "cmdLook.MouseDown(1,0,10,10)"));
    expect(ButtonLook::Pressed);
    ASSERT_TRUE(Button(false, "cmdLook.MouseUp(1,0,10,10)"));
    expect(ButtonLook::Hot);
    // The click gave it the focus: away from it, it shows the focused look.
    ASSERT_TRUE(MoveTo(button, size.cx + 20, 10, "cmdLook.MouseMove(0,0," + std::to_string(size.cx + 20) + ",10)"));
    expect(ButtonLook::Focused);

    ASSERT_EQ(button->PutBool(L"Enabled", false), S_OK);
    expect(ButtonLook::Disabled);
    form_->Remove(button);
  }
}

}  // namespace
}  // namespace tw::controls::test
