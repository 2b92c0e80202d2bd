// The group box in a host that asks for version 6 of the common controls, with Wine's own
// visual style in force in the test prefix. The frame comes from the theme where the common
// controls of the process say they are version 6 or later; Wine's own version 6 library
// says 5.81, and there the group box keeps the classic frame, as the test checks.
#include <algorithm>
#include <set>

#include "button_test_support.h"
#include <shlwapi.h>
#include <uxtheme.h>

namespace tw::controls::test {
namespace {

constexpr const wchar_t* kGroupBox = L"twXPControls.GroupBox";

class ThemedGroupBoxTest : public ButtonTest {
 protected:
  PlacedControl* PlaceBox(const std::wstring& name, RECT rect = {20, 20, 220, 140}) {
    return PlaceAs(kGroupBox, name, rect);
  }
  // The rightmost column in the caption's rows that differs from the background.
  static int CaptionEnd(PlacedControl* c, const std::vector<COLORREF>& image, int rows) {
    int last = 0;
    for (int y = 0; y < rows; ++y)
      for (int x = 9; x < c->Size().cx - 3; ++x)
        if (At(c, image, x, y) != ButtonFace()) last = std::max(last, x);
    return last;
  }
};

// The major version that the process's common controls give, and whether they are the
// version 6 assembly that the manifest asks for.
DWORD CommonControlsVersion(bool& fromManifest) {
  HMODULE module = LoadLibraryW(L"comctl32.dll");
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(module, path, MAX_PATH);
  fromManifest = std::wstring(path).find(L"common-controls_6595b64144ccf1df_6.") != std::wstring::npos;
  auto call = reinterpret_cast<HRESULT(CALLBACK*)(DLLVERSIONINFO*)>(
      reinterpret_cast<void*>(GetProcAddress(module, "DllGetVersion")));
  DLLVERSIONINFO info = {};
  info.cbSize = sizeof info;
  if (!call || FAILED(call(&info))) return 0;
  return info.dwMajorVersion;
}

// The checks run in their order: an NT system of 6.1 under Wine, the application themed,
// then the common controls' version decides.
TEST_F(ThemedGroupBoxTest, FrameFollowsTheSystem) {
  ASSERT_TRUE(IsAppThemed()) << "the test prefix has no visual style in force";
  bool fromManifest = false;
  const DWORD major = CommonControlsVersion(fromManifest);
  ASSERT_TRUE(fromManifest) << "the manifest did not bring the common controls 6";
  if (major < 6) {
    // Wine's version 6 library gives 5.81: the classic frame.
    PlacedControl* box = PlaceBox(L"fraWine");
    ASSERT_NE(box, nullptr);
    const std::vector<COLORREF> image = box->Image();
    const int mid = box->Size().cy / 2;
    EXPECT_EQ(At(box, image, 0, mid), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(box, image, 1, mid), GetSysColor(COLOR_BTNHIGHLIGHT));
    return;
  }
  PlacedControl* box = PlaceBox(L"fraThemed");
  ASSERT_NE(box, nullptr);
  const SIZE size = box->Size();
  const int mid = size.cy / 2;
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);

  // The frame below the caption's rows is the theme's group box, drawn the same way here.
  const std::vector<COLORREF> image = box->Image();
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof info.bmiHeader, size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all = {0, 0, size.cx, size.cy};
  HBRUSH face = CreateSolidBrush(ButtonFace());
  FillRect(dc, &all, face);
  DeleteObject(face);
  HTHEME theme = OpenThemeData(box->Window(), L"BUTTON");
  ASSERT_NE(theme, nullptr);
  // The frame's top as the control puts it: found as the first row the theme draws in
  // column 0.
  int top = 0;
  while (top < size.cy && At(box, image, 0, top) == ButtonFace()) ++top;
  RECT frame = {0, top, size.cx, size.cy};
  DrawThemeBackground(theme, dc, 4, 0, &frame, nullptr);
  CloseThemeData(theme);
  GdiFlush();
  const auto* p = static_cast<const DWORD*>(bits);
  int differences = 0;
  for (int y = top + 3; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) {
      const DWORD v = p[y * size.cx + x];
      differences += At(box, image, x, y) != RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
  EXPECT_EQ(differences, 0);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  // And not the classic etched edge.
  EXPECT_FALSE(At(box, image, 0, mid) == shadow && At(box, image, 1, mid) == light);

  // "&&" draws one "&" here: the caption ends short of the literal text's width.
  ASSERT_EQ(box->PutString(L"Caption", L"Fish && Chips"), S_OK);
  const std::vector<COLORREF> doubled = box->Image();
  ASSERT_EQ(box->PutString(L"Caption", L"Fish &&& Chips"), S_OK);  // "&" and an underlined blank
  ASSERT_EQ(box->PutString(L"Caption", L"Fish & Chips"), S_OK);
  ASSERT_EQ(box->PutString(L"Caption", L"Fish && Chips"), S_OK);
  EXPECT_TRUE(box->Image() == doubled);
  const int end = CaptionEnd(box, doubled, top * 2);
  ASSERT_EQ(box->PutString(L"Caption", L"Fish & Chips"), S_OK);  // the literal text it stands for
  EXPECT_LT(std::abs(CaptionEnd(box, box->Image(), top * 2) - end), 40);

  // Disabled grays the caption: other ink than the enabled caption's.
  auto ink = [&] {
    std::set<COLORREF> colours;
    const std::vector<COLORREF> now = box->Image();
    for (int y = 0; y < top; ++y)
      for (int x = 9; x < 40; ++x) colours.insert(At(box, now, x, y));
    colours.erase(ButtonFace());
    return colours;
  };
  const std::set<COLORREF> enabled = ink();
  ASSERT_EQ(box->PutBool(L"Enabled", false), S_OK);
  EXPECT_NE(ink(), enabled);
  EXPECT_FALSE(ink().empty());

  EXPECT_TRUE(tw::test::SaveWindowPng(form_->Form(), tw::test::ScreenshotFolder() + "group_box_themed.png"));
}

}  // namespace
}  // namespace tw::controls::test
