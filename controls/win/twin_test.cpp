// The check box and the option button in forms of the test container: their faces read
// back against the core's pictures, their toggling and selecting for real mouse and key
// input, the option buttons of a form clearing each other, and their persistence.
#include "button_test_support.h"
#include "state_pictures.h"
#include "test_support.h"
#include "twin_face.h"

namespace tw::controls::test {
namespace {

constexpr const wchar_t* kCheckBox = L"twXPControls.CheckBox";
constexpr const wchar_t* kOption = L"twXPControls.OptionButtonC";

// A face with no caption: the background, and the picture copied from a holder of the
// same background at the left edge, centred vertically.
std::vector<COLORREF> CoreFace(bool checkBox, int picture, SIZE size, COLORREF background) {
  PixelImage holder(kPictureSize, kPictureSize, background);
  if (checkBox)
    DrawCheckBoxPicture(picture, holder);
  else
    DrawOptionPicture(picture, holder);
  PixelImage face(size.cx, size.cy, background);
  const int top = PictureTop(static_cast<float>(size.cy));
  if (picture != kNoPicture)
    for (int y = 0; y < kPictureSize; ++y)
      for (int x = 0; x < kPictureSize; ++x) face.Pixel(x, top + y, holder.At(x, y));
  return std::vector<COLORREF>(face.Pixels().begin(), face.Pixels().end());
}

class TwinTest : public ButtonTest {
 protected:
  PlacedControl* PlaceTwin(const wchar_t* progId, const std::wstring& name, RECT rect = {20, 20, 120, 37},
                           int index = -1) {
    return PlaceAs(progId, name, rect, index);
  }

  ::testing::AssertionResult Shows(PlacedControl* c, bool checkBox, int picture, COLORREF background = ButtonFace()) {
    const SIZE size = c->Size();
    const std::vector<COLORREF> want = CoreFace(checkBox, picture, size, background);
    const std::vector<COLORREF> got = c->Image();
    if (got == want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "picture " << picture << ": first difference "
                                         << FirstDifference(got, want, size.cx);
  }

  LONG Value(PlacedControl* c) { return c->GetLong(L"Value"); }
};

// Each picture of the check box as a person brings it about, read back pixel for pixel.
TEST_F(TwinTest, CheckBoxPicturesAsShown) {
  PlacedControl* box = PlaceTwin(kCheckBox, L"chkFace");
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->PutString(L"Caption", L""), S_OK);
  EXPECT_EQ(Value(box), kUnchecked);
  EXPECT_TRUE(Shows(box, true, 4));
  for (const auto& [value, normal, disabled] : {std::tuple{0, 2, 0}, {1, 4, 8}, {2, 3, 1}}) {
    ASSERT_EQ(box->PutLong(L"Value", value), S_OK);
    EXPECT_TRUE(Shows(box, true, normal));
    ASSERT_EQ(box->PutBool(L"Enabled", false), S_OK);
    EXPECT_TRUE(Shows(box, true, disabled));
    ASSERT_EQ(box->PutBool(L"Enabled", true), S_OK);
  }
  // A value outside 0 to 2 shows no picture.
  ASSERT_EQ(box->PutLong(L"Value", 5), S_OK);
  EXPECT_TRUE(Shows(box, true, kNoPicture));

  ASSERT_EQ(box->PutLong(L"Value", kMixed), S_OK);
  ASSERT_TRUE(MoveTo(box, 5, 8, "chkFace.MouseMove(0,0,5,8)"));
  EXPECT_TRUE(Shows(box, true, 6));  // hot
  // A press takes the focus, and the focused box shows the hot pictures, not the pressed.
  form_->Log().clear();
  Press(true);
  form_->PumpUntil([&] { return GetFocus() == box->Window(); });
  form_->Pump(50);
  EXPECT_TRUE(Shows(box, true, 6));
  // Without the focus, the held press shows.
  SetFocus(form_->Form());
  form_->Pump(50);
  EXPECT_TRUE(Shows(box, true, 10));
  // The release toggles (Mixed to Unchecked by the mouse rule) and raises Click.
  ASSERT_TRUE(Button(false, "chkFace.Click"));
  EXPECT_EQ(Value(box), kUnchecked);
  EXPECT_TRUE(Shows(box, true, 7));  // still under the pointer: hot
  ASSERT_TRUE(MoveTo(box, 200, 8, "chkFace.MouseMove(0,0,200,8)"));
  EXPECT_TRUE(Shows(box, true, 4));
}

TEST_F(TwinTest, CheckBoxClicksAndEnter) {
  PlacedControl* box = PlaceTwin(kCheckBox, L"chkA");
  ASSERT_NE(box, nullptr);
  // A click checks an unchecked box; the Click follows the toggle.
  ASSERT_TRUE(MoveTo(box, 6, 8, "chkA.MouseMove(0,0,6,8)"));
  Press(true);  // a press raises nothing on a check box
  ASSERT_TRUE(Button(false, "chkA.Click"));
  EXPECT_EQ(Value(box), kChecked);
  // Value 5: a click checks it, Enter leaves it.
  ASSERT_EQ(box->PutLong(L"Value", 5), S_OK);
  tw::test::PressKey(VK_RETURN);
  Settle();
  EXPECT_EQ(Value(box), 5);
  // Enter on the focused box: Checked and Unchecked swap, Mixed becomes Unchecked; no event.
  const std::size_t before = form_->Log().size();
  for (const auto& [from, to] : {std::pair{0, 1}, {1, 0}, {2, 1}}) {
    ASSERT_EQ(box->PutLong(L"Value", from), S_OK);
    tw::test::PressKey(VK_RETURN);
    ASSERT_TRUE(form_->PumpUntil([&] { return Value(box) == to; })) << from;
  }
  for (std::size_t i = before; i < form_->Log().size(); ++i)
    EXPECT_EQ(form_->Log()[i].find("Click"), std::string::npos);
  // Disabled: neither a click nor Enter changes it, and no Click.
  ASSERT_EQ(box->PutLong(L"Value", kUnchecked), S_OK);
  ASSERT_EQ(box->PutBool(L"Enabled", false), S_OK);
  TakeLog();
  tw::test::ClickAt(box->Window(), 6, 8);
  tw::test::PressKey(VK_RETURN);
  Settle();
  EXPECT_EQ(Value(box), kUnchecked);
  for (const std::string& entry : form_->Log()) EXPECT_EQ(entry.find("Click"), std::string::npos) << entry;
}

TEST_F(TwinTest, OptionButtonPicturesAndBackColor) {
  PlacedControl* option = PlaceTwin(kOption, L"optFace");
  ASSERT_NE(option, nullptr);
  ASSERT_EQ(option->PutString(L"Caption", L""), S_OK);
  EXPECT_TRUE(Shows(option, false, 5));
  ASSERT_EQ(option->PutBool(L"Value", true), S_OK);
  EXPECT_TRUE(Shows(option, false, 4));
  ASSERT_EQ(option->PutBool(L"Enabled", false), S_OK);
  EXPECT_TRUE(Shows(option, false, 6));
  ASSERT_EQ(option->PutBool(L"Value", false), S_OK);
  EXPECT_TRUE(Shows(option, false, 7));
  ASSERT_EQ(option->PutBool(L"Enabled", true), S_OK);
  ASSERT_TRUE(MoveTo(option, 6, 8, "optFace.MouseMove(0,0,6,8)"));
  EXPECT_TRUE(Shows(option, false, 3));
  // The press raises MouseMove with the press's button.
  ASSERT_TRUE(Button(true, "optFace.MouseMove(1,0,6,8)"));
  EXPECT_TRUE(Shows(option, false, 1));
  ASSERT_TRUE(Button(false, "optFace.Click"));
  EXPECT_NE(Value(option), 0);
  EXPECT_TRUE(Shows(option, false, 2));
  // The holders take the new background: it shows through the transparent pixels.
  const COLORREF green = RGB(0, 200, 0);
  ASSERT_EQ(option->PutLong(L"BackColor", static_cast<LONG>(green)), S_OK);
  EXPECT_TRUE(Shows(option, false, 2, green));
  ASSERT_EQ(option->PutBool(L"Enabled", false), S_OK);
  EXPECT_TRUE(Shows(option, false, 6, green));
}

std::vector<LONG> Values(const std::vector<PlacedControl*>& controls) {
  std::vector<LONG> values;
  for (PlacedControl* c : controls) values.push_back(c->GetLong(L"Value") ? 1 : 0);
  return values;
}

TEST_F(TwinTest, OptionButtonsOfAFormClearEachOther) {
  PlacedControl* a = PlaceTwin(kOption, L"optA", {20, 20, 120, 37});
  PlacedControl* b = PlaceTwin(kOption, L"optB", {20, 40, 120, 57});
  PlacedControl* check = PlaceTwin(kCheckBox, L"chkC", {20, 60, 120, 77});
  PlacedControl* c = PlaceTwin(kOption, L"optC", {20, 80, 120, 97});
  ASSERT_TRUE(a && b && c && check);
  ASSERT_EQ(check->PutLong(L"Value", kChecked), S_OK);
  ASSERT_EQ(a->PutBool(L"Value", true), S_OK);
  EXPECT_EQ(Values({a, b, c}), (std::vector<LONG>{1, 0, 0}));
  // A click on the third clears the others; the check box is no option button.
  tw::test::ClickAt(c->Window(), 6, 8);
  ASSERT_TRUE(WaitForEvent("optC.Click"));
  EXPECT_EQ(Values({a, b, c}), (std::vector<LONG>{0, 0, 1}));
  EXPECT_EQ(check->GetLong(L"Value"), kChecked);
  // Clicking the selected one raises Click again and keeps it selected.
  const std::size_t from = form_->Log().size();
  tw::test::ClickAt(c->Window(), 6, 8);
  ASSERT_TRUE(WaitForEvent("optC.Click", from));
  EXPECT_EQ(Values({a, b, c}), (std::vector<LONG>{0, 0, 1}));
  // Through the property too.
  ASSERT_EQ(b->PutBool(L"Value", true), S_OK);
  EXPECT_EQ(Values({a, b, c}), (std::vector<LONG>{0, 1, 0}));
}

// A container that lists its controls but wraps none in an extender gives no Names to
// compare: selecting one still clears the others, by the property and by a click, and never
// leaves two selected.
TEST_F(TwinTest, OptionButtonsWithoutExtenders) {
  container::ContainerOptions options;
  options.extender = false;
  NewContainer(options);
  PlacedControl* a = PlaceTwin(kOption, L"optA", {20, 20, 120, 37});
  PlacedControl* b = PlaceTwin(kOption, L"optB", {20, 40, 120, 57});
  PlacedControl* c = PlaceTwin(kOption, L"optC", {20, 60, 120, 77});
  ASSERT_TRUE(a && b && c);
  ASSERT_EQ(a->PutBool(L"Value", true), S_OK);
  EXPECT_EQ(Values({a, b, c}), (std::vector<LONG>{1, 0, 0}));
  ASSERT_EQ(b->PutBool(L"Value", true), S_OK);
  EXPECT_EQ(Values({a, b, c}), (std::vector<LONG>{0, 1, 0}));
  tw::test::ClickAt(c->Window(), 6, 8);
  ASSERT_TRUE(WaitForEvent("optC.Click"));
  EXPECT_EQ(Values({a, b, c}), (std::vector<LONG>{0, 0, 1}));
}

TEST_F(TwinTest, ControlArrayOfOptionButtons) {
  std::vector<PlacedControl*> array;
  for (int i = 0; i < 3; ++i) array.push_back(PlaceTwin(kOption, L"optChoice", {20, 20 + 20 * i, 120, 37 + 20 * i}, i));
  ASSERT_TRUE(array[0] && array[1] && array[2]);
  ASSERT_EQ(array[0]->PutBool(L"Value", true), S_OK);
  ASSERT_EQ(array[2]->PutBool(L"Value", true), S_OK);
  EXPECT_EQ(Values(array), (std::vector<LONG>{0, 0, 1}));
  tw::test::ClickAt(array[1]->Window(), 6, 8);
  ASSERT_TRUE(WaitForEvent("optChoice.Click"));
  EXPECT_EQ(Values(array), (std::vector<LONG>{0, 1, 0}));
}

TEST_F(TwinTest, LoadingTwoStoredAsSelectedKeepsTheLastRead) {
  container::PropertyBag first, second;
  VARIANT selected;
  VariantInit(&selected);
  selected.vt = VT_BOOL;
  selected.boolVal = VARIANT_TRUE;
  first.Set(L"Value", selected);
  second.Set(L"Value", selected);
  container::Placement one{L"optOne", {20, 20, 120, 37}};
  container::Placement two{L"optTwo", {20, 40, 120, 57}};
  PlacedControl* a = form_->PlaceFromBag(kOption, one, first);
  PlacedControl* b = form_->PlaceFromBag(kOption, two, second);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(Values({a, b}), (std::vector<LONG>{0, 1}));
  // From a stream alike: the selected one saved and loaded as a third clears it.
  com::ComPtr<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()), S_OK);
  ASSERT_EQ(b->SaveToStream(stream.Get()), S_OK);
  LARGE_INTEGER zero = {};
  ASSERT_EQ(stream->Seek(zero, STREAM_SEEK_SET, nullptr), S_OK);
  container::Placement three{L"optThree", {20, 60, 120, 77}};
  HRESULT hr = E_FAIL;
  PlacedControl* c = form_->PlaceFromStream(kOption, three, stream.Get(), &hr);
  ASSERT_EQ(hr, S_OK);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Values({a, b, c}), (std::vector<LONG>{0, 0, 1}));
}

TEST_F(TwinTest, PropertiesRoundTrip) {
  for (const wchar_t* progId : {kCheckBox, kOption}) {
    SCOPED_TRACE(progId == kCheckBox ? "check box" : "option button");
    PlacedControl* c = PlaceTwin(progId, L"twin");
    ASSERT_NE(c, nullptr);
    // A new control: its display name, enabled, the default value, black text.
    EXPECT_EQ(c->GetString(L"Caption"), L"twin");
    EXPECT_EQ(c->GetLong(L"ForeColor"), 0);
    EXPECT_EQ(c->GetLong(L"Value"), progId == kCheckBox ? kUnchecked : 0);
    ASSERT_EQ(c->PutString(L"Caption", L"Fish & Chips"), S_OK);
    ASSERT_EQ(c->PutLong(L"ForeColor", 0x0000FF), S_OK);
    ASSERT_EQ(c->PutBool(L"Enabled", false), S_OK);
    ASSERT_EQ(c->PutLong(L"Value", progId == kCheckBox ? kMixed : -1), S_OK);
    ASSERT_EQ(c->PutLong(L"BackColor", 0x00FFEE), S_OK);

    container::PropertyBag bag;
    ASSERT_EQ(c->SaveToBag(bag), S_OK);
    EXPECT_EQ(bag.Names(),
              (std::vector<std::wstring>{L"Caption", L"Enabled", L"Value", L"Font", L"ForeColor", L"BackColor"}));
    com::ComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()), S_OK);
    ASSERT_EQ(c->SaveToStream(stream.Get()), S_OK);
    form_->Remove(c);

    PlacedControl* fromBag = form_->PlaceFromBag(progId, {L"twin", {20, 20, 120, 37}}, bag);
    ASSERT_NE(fromBag, nullptr);
    // (A second selected option button loaded below clears this one.)
    EXPECT_EQ(fromBag->GetLong(L"Value"), progId == kCheckBox ? kMixed : -1);
    const LARGE_INTEGER start = {};
    ASSERT_EQ(stream->Seek(start, STREAM_SEEK_SET, nullptr), S_OK);
    PlacedControl* fromStream = form_->PlaceFromStream(progId, {L"twin2", {20, 40, 120, 57}}, stream.Get());
    ASSERT_NE(fromStream, nullptr);
    for (PlacedControl* loaded : {fromBag, fromStream}) {
      EXPECT_EQ(loaded->GetString(L"Caption"), L"Fish & Chips");
      EXPECT_EQ(loaded->GetLong(L"ForeColor"), 0x0000FF);
      EXPECT_EQ(loaded->GetLong(L"Enabled"), 0);
      EXPECT_EQ(loaded->GetLong(L"BackColor"), 0x00FFEE);
    }
    EXPECT_EQ(fromStream->GetLong(L"Value"), progId == kCheckBox ? kMixed : -1);
    form_->Remove(fromBag);
    form_->Remove(fromStream);
  }
}

// A loaded twin without a stored BackColor takes its parent's; a container with no parent
// gives its ambient colour, and one without ambient properties the button face.
TEST_F(TwinTest, BackColorFromTheParentOrWhatTheContainerHas) {
  form_->SetFormBackColor(RGB(10, 20, 30));
  container::PropertyBag empty;
  PlacedControl* c = form_->PlaceFromBag(kCheckBox, {L"chkParent", {20, 20, 120, 37}}, empty);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetLong(L"BackColor"), static_cast<LONG>(RGB(10, 20, 30)));

  container::ContainerOptions bare;
  bare.ambient = false;
  bare.parent = false;
  NewContainer(bare);
  PlacedControl* lone = form_->PlaceFromBag(kOption, {L"optLone", {20, 20, 120, 37}}, empty);
  ASSERT_NE(lone, nullptr);
  EXPECT_EQ(lone->GetLong(L"BackColor"), static_cast<LONG>(0x8000000F));
  EXPECT_EQ(lone->GetString(L"Caption"), L"");
  // Without a parent, selecting still works; it clears only what the container lists.
  ASSERT_EQ(lone->PutBool(L"Value", true), S_OK);
  EXPECT_NE(lone->GetLong(L"Value"), 0);
}

// A handler that removes the control during its Click leaves nothing running on freed
// memory: the control holds itself until the release is done.
TEST_F(TwinTest, HandlerRemovesTheControlDuringClick) {
  for (const wchar_t* progId : {kCheckBox, kOption}) {
    PlacedControl* c = PlaceTwin(progId, L"twinGone");
    ASSERT_NE(c, nullptr);
    bool removed = false;
    form_->onEvent = [&](const std::wstring& control, const std::string& event, DISPPARAMS*) {
      if (control == L"twinGone" && event == "Click" && !removed) {
        removed = true;
        form_->Remove(c);
      }
    };
    tw::test::ClickAt(c->Window(), 6, 8);
    ASSERT_TRUE(form_->PumpUntil([&] { return removed; }));
    form_->Pump(100);
    form_->onEvent = nullptr;
  }
}

// Characters the ANSI code page lacks keep their own glyphs in every caption, the group
// box's included; through the narrow text calls they would all be drawn as "?".
TEST_F(TwinTest, CaptionsOutsideTheAnsiCodePage) {
  const struct {
    const wchar_t* progId;
    const wchar_t* name;
    RECT rect;
  } cases[] = {
      {kCheckBox, L"chkWide", {20, 20, 120, 37}},
      {kOption, L"optWide", {20, 50, 120, 67}},
      {L"twXPControls.GroupBox", L"fraWide", {20, 80, 160, 140}},
  };
  for (const auto& c : cases) {
    PlacedControl* control = PlaceTwin(c.progId, c.name, c.rect);
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->PutString(L"Caption", L"\u03A9 \u0416"), S_OK);
    EXPECT_EQ(control->GetString(L"Caption"), L"\u03A9 \u0416");
    const std::vector<COLORREF> wide = control->Image();
    ASSERT_EQ(control->PutString(L"Caption", L"? ?"), S_OK);
    EXPECT_TRUE(control->Image() != wide) << c.name;
  }
}

TEST_F(TwinTest, Screenshot) {
  const std::wstring captions[] = {L"Checked", L"Unchecked", L"Mixed"};
  for (int i = 0; i < 3; ++i) {
    PlacedControl* enabled = PlaceTwin(kCheckBox, L"chkShot", {20, 20 + 22 * i, 140, 37 + 22 * i}, i);
    PlacedControl* disabled = PlaceTwin(kCheckBox, L"chkOff", {150, 20 + 22 * i, 300, 37 + 22 * i}, i);
    for (PlacedControl* c : {enabled, disabled}) {
      ASSERT_EQ(c->PutLong(L"Value", i), S_OK);
      ASSERT_EQ(c->PutString(L"Caption", captions[i] + (c == disabled ? L" (disabled)" : L"")), S_OK);
    }
    ASSERT_EQ(disabled->PutBool(L"Enabled", false), S_OK);
  }
  // All option buttons of a form make one group: one selected, one not, one disabled.
  PlacedControl* selected = PlaceTwin(kOption, L"optSelected", {20, 90, 140, 107});
  PlacedControl* cleared = PlaceTwin(kOption, L"optCleared", {20, 112, 140, 129});
  PlacedControl* off = PlaceTwin(kOption, L"optDisabled", {150, 90, 300, 107});
  ASSERT_TRUE(selected && cleared && off);
  ASSERT_EQ(selected->PutBool(L"Value", true), S_OK);
  ASSERT_EQ(off->PutBool(L"Enabled", false), S_OK);
  PlacedControl* wrapped = PlaceTwin(kCheckBox, L"chkWrap", {20, 140, 150, 180});
  ASSERT_EQ(wrapped->PutString(L"Caption", L"A caption too long for one line wraps"), S_OK);
  form_->Pump(100);
  EXPECT_TRUE(
      tw::test::SaveWindowPng(form_->Form(), tw::test::ScreenshotFolder() + "check_box_option_button.png", true));
}

// Every state picture, four times its size, in one window: the twelve of the check box in
// the first row, the eight of the option button in the second, over the button face.
LRESULT CALLBACK SheetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT all;
  GetClientRect(window, &all);
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  constexpr int kScale = 4, kStep = kPictureSize * kScale + 8;
  for (int row = 0; row < 2; ++row)
    for (int index = 0; index < (row == 0 ? kCheckBoxPictureCount : kOptionPictureCount); ++index) {
      PixelImage picture(kPictureSize, kPictureSize, ButtonFace());
      if (row == 0)
        DrawCheckBoxPicture(index, picture);
      else
        DrawOptionPicture(index, picture);
      std::vector<DWORD> bits;
      for (Colour c : picture.Pixels()) bits.push_back(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
      BITMAPINFO info = {};
      info.bmiHeader = {sizeof info.bmiHeader, kPictureSize, -kPictureSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      StretchDIBits(dc, 8 + index * kStep, 8 + row * kStep, kPictureSize * kScale, kPictureSize * kScale, 0, 0,
                    kPictureSize, kPictureSize, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
  EndPaint(window, &paint);
  return 0;
}

TEST_F(TwinTest, ScreenshotOfEveryPicture) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = SheetProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"twStatePictureSheet";
  RegisterClassW(&wc);
  HWND sheet = CreateWindowExW(0, wc.lpszClassName, L"State pictures", WS_POPUP | WS_VISIBLE, 0, 0,
                               8 + kCheckBoxPictureCount * (kPictureSize * 4 + 8), 8 + 2 * (kPictureSize * 4 + 8),
                               nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(sheet, nullptr);
  UpdateWindow(sheet);
  form_->Pump(100);
  EXPECT_TRUE(tw::test::SaveWindowPng(sheet, tw::test::ScreenshotFolder() + "state_pictures.png"));
  DestroyWindow(sheet);
}

}  // namespace
}  // namespace tw::controls::test
