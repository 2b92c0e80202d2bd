// The command button in a form of the test container: its looks pixel for pixel in both
// colour schemes, its caption, its events for real mouse and key input, its properties by
// name, its persistence and what it takes from its container.
#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "button_test_support.h"
#include "com_ptr.h"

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

using Log = std::vector<std::string>;

// The events of a press and release, in order, left button and right alike: the release
// raises Click before MouseUp, then a MouseMove of its own with the release's arguments.
TEST_F(ButtonTest, PressAndRelease) {
  PlacedControl* button = Place(L"cmdOK");
  ASSERT_TRUE(MoveTo(button, 12, 7, "cmdOK.MouseMove(0,0,12,7)"));
  for (bool right : {false, true}) {
    const std::string b = right ? "2" : "1";
    TakeLog();
    ASSERT_TRUE(Button(true, "cmdOK.MouseDown(" + b + ",0,12,7)", right));
    ASSERT_TRUE(Button(false, "cmdOK.MouseMove(" + b + ",0,12,7)", right));
    EXPECT_EQ(TakeLog(), (Log{"cmdOK.MouseDown(" + b + ",0,12,7)", "cmdOK.Click", "cmdOK.MouseUp(" + b + ",0,12,7)",
                              "cmdOK.MouseMove(" + b + ",0,12,7)"}));
    // The pointer is over the button: the hot look is back.
    EXPECT_TRUE(button->Image() == ReferenceButton(*button, ButtonLook::Hot, kWinStyleXP, u"cmdOK", 0));
  }
}

TEST_F(ButtonTest, DragOutAndReleaseOutside) {
  PlacedControl* button = Place(L"cmdOK");
  ASSERT_TRUE(MoveTo(button, 12, 7, "cmdOK.MouseMove(0,0,12,7)"));
  ASSERT_TRUE(Button(true, "cmdOK.MouseDown(1,0,12,7)"));
  TakeLog();
  // Out of the button with the button held: the press is cancelled and the capture let go.
  ASSERT_TRUE(MoveTo(button, 120, 7, "cmdOK.MouseMove(1,0,120,7)"));
  Press(false);
  Settle();
  // The release went to the form: no Click, and the press took the focus.
  EXPECT_EQ(TakeLog(), (Log{"cmdOK.MouseMove(1,0,120,7)"}));
  EXPECT_TRUE(button->Image() == ReferenceButton(*button, ButtonLook::Focused, kWinStyleXP, u"cmdOK", 0));
}

// The second press of a double click is the surface's double click, not a press: each
// release clicks, and DblClick is never raised.
TEST_F(ButtonTest, DoubleClickIsTwoClicks) {
  PlacedControl* button = Place(L"cmdOK");
  ASSERT_TRUE(MoveTo(button, 12, 7, "cmdOK.MouseMove(0,0,12,7)"));
  TakeLog();
  Press(true);
  Press(false);
  Press(true);
  Press(false);
  form_->PumpUntil([&] {
    int clicks = 0;
    for (const std::string& e : form_->Log()) clicks += e == "cmdOK.Click";
    return clicks == 2;
  });
  Settle();
  EXPECT_EQ(TakeLog(),
            (Log{"cmdOK.MouseDown(1,0,12,7)", "cmdOK.Click", "cmdOK.MouseUp(1,0,12,7)", "cmdOK.MouseMove(1,0,12,7)",
                 "cmdOK.Click", "cmdOK.MouseUp(1,0,12,7)", "cmdOK.MouseMove(1,0,12,7)"}));
}

TEST_F(ButtonTest, EnterAndAccessKey) {
  PlacedControl* button = Place(L"cmdSave");
  ASSERT_EQ(button->PutString(L"Caption", L"Save &As"), S_OK);
  ASSERT_TRUE(MoveTo(button, 12, 7, "cmdSave.MouseMove(0,0,12,7)"));
  ASSERT_TRUE(Button(true, "cmdSave.MouseDown(1,0,12,7)"));
  ASSERT_TRUE(Button(false, "cmdSave.Click"));
  ASSERT_TRUE(MoveTo(button, 200, 7, "cmdSave.MouseMove(0,0,200,7)"));
  TakeLog();
  tw::test::PressKey(VK_RETURN);
  ASSERT_TRUE(WaitForEvent("cmdSave.Click"));
  TakeLog();
  tw::test::PressKey('A', false, false, true);
  ASSERT_TRUE(WaitForEvent("cmdSave.Click"));
  Settle();
  EXPECT_EQ(TakeLog(), (Log{"cmdSave.Click"}));
}

// The caption over the face: wrapped and centred by the core's layout for the real font,
// drawn with the access key underlined, pixel for pixel as the system draws that text.
TEST_F(ButtonTest, CaptionAgainstTheSystemsTextDrawing) {
  struct Case {
    std::u16string caption;
    RECT rect;
  };
  const Case cases[] = {
      {u"Save &As", {20, 20, 95, 43}},
      {u"&&Save", {20, 20, 95, 43}},
      {u"Fish && &Chips", {20, 20, 75, 70}},           // two lines
      {u"Save the file as a copy", {20, 20, 70, 80}},  // three lines
      {u"Unbelievably long", {20, 20, 50, 60}},        // a word wider than W - 3 alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption.begin(), c.caption.end()));
    PlacedControl* button = Place(L"cmdText", c.rect);
    ASSERT_EQ(button->PutString(L"Caption", std::wstring(c.caption.begin(), c.caption.end())), S_OK);
    const std::vector<COLORREF> want = ReferenceButton(*button, ButtonLook::Normal, kWinStyleXP, c.caption, 0);
    EXPECT_TRUE(want != CoreLook(ButtonLook::Normal, button->Size(), kWinStyleXP, ButtonFace()));  // text was drawn
    EXPECT_TRUE(button->Image() == want) << FirstDifference(button->Image(), want, button->Size().cx);
    form_->Remove(button);
  }
}

// The marker is not drawn but underlines its letter: the two captions differ only below
// the text's baseline, where the underline is.
TEST_F(ButtonTest, AccessKeyIsUnderlined) {
  PlacedControl* button = Place(L"cmdText");
  ASSERT_EQ(button->PutString(L"Caption", L"Save As"), S_OK);
  const std::vector<COLORREF> plain = button->Image();
  ASSERT_EQ(button->PutString(L"Caption", L"Save &As"), S_OK);
  const std::vector<COLORREF> marked = button->Image();
  const int width = button->Size().cx;
  int firstRow = -1;
  for (std::size_t i = 0; i < plain.size(); ++i)
    if (plain[i] != marked[i] && firstRow < 0) firstRow = static_cast<int>(i) / width;
  ASSERT_GE(firstRow, 0) << "no underline";
  EXPECT_GT(firstRow, button->Size().cy / 2);
}

// Characters the ANSI code page lacks keep their own glyphs.
TEST_F(ButtonTest, CaptionOutsideTheAnsiCodePage) {
  PlacedControl* button = Place(L"cmdText");
  ASSERT_EQ(button->PutString(L"Caption", L"\u03A9 \u0416"), S_OK);
  EXPECT_EQ(button->GetString(L"Caption"), L"\u03A9 \u0416");
  const std::vector<COLORREF> wide = button->Image();
  EXPECT_TRUE(wide == ReferenceButton(*button, ButtonLook::Normal, kWinStyleXP, u"\u03A9 \u0416", 0));
  ASSERT_EQ(button->PutString(L"Caption", L"? ?"), S_OK);
  EXPECT_TRUE(button->Image() != wide);
}

TEST_F(ButtonTest, DisabledButton) {
  PlacedControl* button = Place(L"cmdOK");
  ASSERT_EQ(button->PutString(L"Caption", L"&OK"), S_OK);
  ASSERT_EQ(button->PutBool(L"Enabled", false), S_OK);
  EXPECT_TRUE(button->Image() == ReferenceButton(*button, ButtonLook::Disabled, kWinStyleXP, u"&OK", 0x94A2A5));
  ASSERT_TRUE(MoveTo(button, 12, 7, "cmdOK.MouseMove(0,0,12,7)"));
  TakeLog();
  // A press still raises MouseDown; the release, Enter and the access key raise nothing.
  ASSERT_TRUE(Button(true, "cmdOK.MouseDown(1,0,12,7)"));
  Press(false);
  Settle();
  tw::test::PressKey(VK_RETURN);
  tw::test::PressKey('O', false, false, true);
  Settle();
  EXPECT_EQ(TakeLog(), (Log{"cmdOK.MouseDown(1,0,12,7)"}));

  // That release ended the press: enabled again under the pointer, the button is hot, not
  // pressed by a button nobody holds.
  ASSERT_EQ(button->PutBool(L"Enabled", true), S_OK);
  EXPECT_TRUE(button->Image() == ReferenceButton(*button, ButtonLook::Hot, kWinStyleXP, u"&OK", 0));
}

// A caption without a marker leaves no access key behind.
TEST_F(ButtonTest, NewCaptionTakesTheOldAccessKeyAway) {
  PlacedControl* button = Place(L"cmdSave");
  ASSERT_EQ(button->PutString(L"Caption", L"Save &As"), S_OK);
  tw::test::PressKey('A', false, false, true);
  ASSERT_TRUE(WaitForEvent("cmdSave.Click"));
  for (const wchar_t* caption : {L"Close", L"&&Save", L"Save&", L""}) {
    ASSERT_EQ(button->PutString(L"Caption", L"Save &As"), S_OK);
    ASSERT_EQ(button->PutString(L"Caption", caption), S_OK);
    TakeLog();
    tw::test::PressKey('A', false, false, true);
    Settle();
    EXPECT_EQ(TakeLog(), Log{}) << std::string(caption, caption + lstrlenW(caption));
    com::ComPtr<IOleControl> control;
    ASSERT_EQ(button->Object()->QueryInterface(IID_IOleControl, control.PutVoid()), S_OK);
    CONTROLINFO info = {};
    info.cb = sizeof info;
    ASSERT_EQ(control->GetControlInfo(&info), S_OK);
    EXPECT_EQ(info.cAccel, 0);
  }
}

// A host that removes the button in its Click handler: the button finishes its release on
// a reference of its own and goes when it is done.
TEST_F(ButtonTest, RemovedWhileItsClickRuns) {
  PlacedControl* button = Place(L"cmdClose");
  HMODULE library = GetModuleHandleW(L"twXPControls.dll");
  ASSERT_NE(library, nullptr);
  auto canUnloadNow =
      reinterpret_cast<HRESULT(__stdcall*)()>(reinterpret_cast<void*>(GetProcAddress(library, "DllCanUnloadNow")));
  ASSERT_NE(canUnloadNow, nullptr);
  HRESULT duringClick = E_FAIL;
  form_->onEvent = [&](const std::wstring& name, const std::string& event, DISPPARAMS*) {
    if (event != "Click") return;
    form_->Remove(form_->Find(name));
    duringClick = canUnloadNow();
  };
  ASSERT_TRUE(MoveTo(button, 12, 7, "cmdClose.MouseMove(0,0,12,7)"));
  ASSERT_TRUE(Button(true, "cmdClose.MouseDown(1,0,12,7)"));
  TakeLog();
  Press(false);
  ASSERT_TRUE(WaitForEvent("cmdClose.Click"));
  Settle();
  form_->onEvent = nullptr;
  EXPECT_EQ(duringClick, S_FALSE);  // still alive inside its Click
  EXPECT_EQ(TakeLog(), (Log{"cmdClose.Click"}));
  EXPECT_EQ(form_->Controls().size(), 0u);
  EXPECT_EQ(canUnloadNow(), S_OK);  // and gone after it
}

int g_helperMessages = 0;
bool g_helperThrows = false;

// A window of the host's whose handler counts its messages and, once asked, throws.
LRESULT CALLBACK HelperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_APP) return DefWindowProcW(window, message, wParam, lParam);
  ++g_helperMessages;
  if (std::exchange(g_helperThrows, false)) throw std::runtime_error("the host's handler failed");
  return 0;
}

// A host's handler that throws while a release lets the pending messages run: the exception
// reaches the host's loop, and every later release on the thread, of this button or another,
// still lets the pending messages run before Click.
TEST_F(ButtonTest, ReleaseAfterAnExceptionStillLetsMessagesRun) {
  PlacedControl* first = Place(L"cmdFirst");
  PlacedControl* second = Place(L"cmdSecond", {120, 20, 195, 43});
  WNDCLASSW wc = {};
  wc.lpfnWndProc = HelperProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"twReleaseHelper";
  RegisterClassW(&wc);
  HWND helper = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(helper, nullptr);
  // A click posted as a host's automation gives it, with a message for the helper behind it.
  auto click = [&](PlacedControl* button) {
    PostMessageW(button->Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageW(button->Window(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    PostMessageW(helper, WM_APP, 0, 0);
  };
  g_helperThrows = true;
  click(first);
  bool caught = false;
  try {
    form_->Pump(300);
  } catch (const std::runtime_error&) {
    caught = true;
  }
  ASSERT_TRUE(caught);
  ReleaseCapture();
  for (PlacedControl* button : {second, first}) {
    const std::string name(button->Name().begin(), button->Name().end());
    SCOPED_TRACE(name);
    int seenAtClick = -1;
    form_->onEvent = [&](const std::wstring& control, const std::string& event, DISPPARAMS*) {
      if (control == button->Name() && event == "Click") seenAtClick = g_helperMessages;
    };
    g_helperMessages = 0;
    TakeLog();
    click(button);
    ASSERT_TRUE(WaitForEvent(name + ".Click"));
    EXPECT_EQ(seenAtClick, 1);
    form_->onEvent = nullptr;
    Settle();
    ReleaseCapture();
  }
  DestroyWindow(helper);
}

TEST_F(ButtonTest, PropertiesByName) {
  PlacedControl* button = Place(L"cmdOK");
  ASSERT_EQ(button->PutString(L"Caption", L"Save &As"), S_OK);
  EXPECT_EQ(button->GetString(L"Caption"), L"Save &As");
  ASSERT_EQ(button->PutLong(L"ForeColor", 0x0000FF), S_OK);
  EXPECT_EQ(button->GetLong(L"ForeColor"), 0x0000FF);
  EXPECT_TRUE(button->Image() == ReferenceButton(*button, ButtonLook::Normal, kWinStyleXP, u"Save &As", 0x0000FF));
  ASSERT_EQ(button->PutBool(L"Enabled", false), S_OK);
  EXPECT_EQ(button->GetLong(L"Enabled"), 0);
  ASSERT_EQ(button->PutBool(L"Enabled", true), S_OK);
  EXPECT_EQ(button->GetLong(L"Enabled"), -1);
  // The background is the surface's and shows at once, in the corners the figure leaves.
  EXPECT_EQ(button->GetLong(L"BackColor"), static_cast<LONG>(0x8000000F));
  ASSERT_EQ(button->PutLong(L"BackColor", 0x00FF00), S_OK);
  EXPECT_EQ(button->GetLong(L"BackColor"), 0x00FF00);
  EXPECT_EQ(button->Image()[0], 0x00FF00u);
  // Any scheme value is stored, and shows only at the next repaint.
  const std::vector<COLORREF> before = button->Image();
  for (LONG scheme : {1, 3, -7, 2}) {
    ASSERT_EQ(button->PutLong(L"Win_Style", scheme), S_OK);
    EXPECT_EQ(button->GetLong(L"Win_Style"), scheme);
  }
  ASSERT_EQ(button->PutLong(L"Win_Style", 1), S_OK);
  EXPECT_TRUE(button->Image() == before);
  ASSERT_EQ(button->PutLong(L"ForeColor", 0x0000FF), S_OK);
  EXPECT_TRUE(button->Image() != before);
  // The font is set by reference and read back as the button's own.
  com::ComPtr<IFontDisp> arial(NewFont(L"Arial", 120000, true));
  ASSERT_EQ(button->PutRef(L"Font", arial.Get()), S_OK);
  EXPECT_EQ(FontOf(button), FontName(arial.Get()));
  EXPECT_NE(FontOf(button).find(L" 12.0 bold"), std::wstring::npos);
  EXPECT_TRUE(FAILED(button->PutRef(L"Font", nullptr)));
  VARIANT none;
  VariantInit(&none);
  EXPECT_EQ(button->Get(L"DblClick", &none), DISP_E_UNKNOWNNAME);
}

// A new button takes its caption from the name the container gives it and its font from the
// form.
TEST_F(ButtonTest, PlacementDefaults) {
  com::ComPtr<IFontDisp> arial(NewFont(L"Arial", 100000, false));
  form_->SetFormFont(arial.Get());
  PlacedControl* button = Place(L"cmdOK");
  EXPECT_EQ(button->GetString(L"Caption"), L"cmdOK");
  EXPECT_EQ(FontOf(button), FontName(arial.Get()));
  EXPECT_EQ(button->GetLong(L"Enabled"), -1);
  EXPECT_EQ(button->GetLong(L"ForeColor"), 0);
  EXPECT_EQ(button->GetLong(L"Win_Style"), 2);
  container::Placement element;
  element.name = L"cmdArray";
  element.index = 3;
  element.rect = {100, 20, 175, 43};
  PlacedControl* third = form_->Place(kProgId, element);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetString(L"Caption"), L"cmdArray(3)");
  VARIANT name;
  ASSERT_EQ(container::GetByName(third->Extender().Get(), L"Name", &name), S_OK);
  EXPECT_EQ(std::wstring(name.bstrVal), L"cmdArray");
  VariantClear(&name);
}

// Containers without a parent object or one without a Font give the ambient font; without
// ambient properties either, the system's default font and an empty caption.
TEST_F(ButtonTest, PlacementInContainersThatLackParts) {
  LOGFONTW gui = {};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
  const struct {
    container::ContainerOptions options;
    const wchar_t* caption;
    bool formFont;
  } cases[] = {
      {{true, true, false, true}, L"cmdOK", true},  // no Parent
      {{true, true, true, false}, L"cmdOK", true},  // a parent without Font
      {{true, false, true, true}, L"cmdOK", true},  // no extender
      {{false, false, false, false}, L"", false},   // nothing at all
  };
  for (const auto& c : cases) {
    NewContainer(c.options);
    com::ComPtr<IFontDisp> courier(NewFont(L"Courier New", 150000, true));
    form_->SetFormFont(courier.Get());
    PlacedControl* button = Place(L"cmdOK");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetString(L"Caption"), c.caption);
    if (c.formFont) {
      EXPECT_EQ(FontOf(button), FontName(courier.Get()));
    } else {
      const LOGFONTW got = LogFontOf(button);
      EXPECT_EQ(got.lfHeight, gui.lfHeight);
      EXPECT_EQ(got.lfWeight, gui.lfWeight ? gui.lfWeight : FW_NORMAL);
    }
  }
}

TEST_F(ButtonTest, PropertyBagRoundTrip) {
  PlacedControl* button = Place(L"cmdSave");
  // Values equal to their defaults are not written; the font always is.
  container::PropertyBag fresh;
  ASSERT_EQ(button->SaveToBag(fresh), S_OK);
  EXPECT_EQ(fresh.Names(), (std::vector<std::wstring>{L"Font"}));

  ASSERT_EQ(button->PutString(L"Caption", L"Save &As"), S_OK);
  com::ComPtr<IFontDisp> arial(NewFont(L"Arial", 120000, true));
  ASSERT_EQ(button->PutRef(L"Font", arial.Get()), S_OK);
  ASSERT_EQ(button->PutBool(L"Enabled", false), S_OK);
  ASSERT_EQ(button->PutLong(L"ForeColor", 0x123456), S_OK);
  ASSERT_EQ(button->PutLong(L"Win_Style", 1), S_OK);
  ASSERT_EQ(button->PutLong(L"BackColor", 0x00FF00), S_OK);
  container::PropertyBag bag;
  ASSERT_EQ(button->SaveToBag(bag), S_OK);
  EXPECT_EQ(bag.Names(), (std::vector<std::wstring>{L"Caption", L"Font", L"Enabled", L"ForeColor", L"Win_Style"}));
  VARIANT value;
  ASSERT_TRUE(bag.Value(L"Caption", &value));
  EXPECT_EQ(std::wstring(value.bstrVal), L"Save &As");
  VariantClear(&value);

  container::Placement placement;
  placement.name = L"cmdLoaded";
  placement.rect = {20, 60, 95, 83};
  PlacedControl* loaded = form_->PlaceFromBag(kProgId, placement, bag);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetString(L"Caption"), L"Save &As");
  EXPECT_EQ(FontOf(loaded), FontName(arial.Get()));
  EXPECT_EQ(loaded->GetLong(L"Enabled"), 0);
  EXPECT_EQ(loaded->GetLong(L"ForeColor"), 0x123456);
  EXPECT_EQ(loaded->GetLong(L"Win_Style"), 1);
  EXPECT_EQ(loaded->GetLong(L"BackColor"), static_cast<LONG>(0x8000000F));  // not kept

  // What the bag lacks comes from the defaults: the name and the form's font.
  container::PlacedControl* empty = nullptr;
  container::PropertyBag nothing;
  placement.name = L"cmdEmpty";
  placement.rect = {120, 60, 195, 83};
  empty = form_->PlaceFromBag(kProgId, placement, nothing);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetString(L"Caption"), L"cmdEmpty");
  EXPECT_EQ(FontOf(empty), FontName(form_->FormFont()));
  EXPECT_EQ(empty->GetLong(L"Win_Style"), 2);
}

TEST_F(ButtonTest, StreamRoundTrip) {
  PlacedControl* first = Place(L"cmdFirst");
  PlacedControl* second = Place(L"cmdSecond", {100, 20, 175, 43});
  ASSERT_EQ(first->PutString(L"Caption", L"&First \u0416"), S_OK);
  ASSERT_EQ(first->PutLong(L"Win_Style", 7), S_OK);
  ASSERT_EQ(second->PutBool(L"Enabled", false), S_OK);
  com::ComPtr<IFontDisp> arial(NewFont(L"Arial", 95000, false));
  ASSERT_EQ(second->PutRef(L"Font", arial.Get()), S_OK);
  // Two controls one after the other in one stream, as a form file holds them.
  com::ComPtr<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()), S_OK);
  ASSERT_EQ(first->SaveToStream(stream.Get()), S_OK);
  ASSERT_EQ(second->SaveToStream(stream.Get()), S_OK);
  LARGE_INTEGER zero = {};
  ASSERT_EQ(stream->Seek(zero, STREAM_SEEK_SET, nullptr), S_OK);
  container::Placement placement;
  placement.name = L"cmdA";
  PlacedControl* a = form_->PlaceFromStream(kProgId, placement, stream.Get());
  placement.name = L"cmdB";
  placement.rect = {20, 60, 95, 83};
  PlacedControl* b = form_->PlaceFromStream(kProgId, placement, stream.Get());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->GetString(L"Caption"), L"&First \u0416");
  EXPECT_EQ(a->GetLong(L"Win_Style"), 7);
  EXPECT_EQ(a->GetLong(L"Enabled"), -1);
  EXPECT_EQ(b->GetString(L"Caption"), L"cmdB");  // the saved caption was its default
  EXPECT_EQ(b->GetLong(L"Enabled"), 0);
  EXPECT_EQ(FontOf(b), FontName(arial.Get()));

  // A stream of something else is refused, and the control is not placed.
  com::ComPtr<IStream> other;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, other.Put()), S_OK);
  const char junk[] = "TWCP\1\0\0\0\xFF\xFF\xFF\xFF";
  ULONG written = 0;
  other->Write(junk, sizeof junk, &written);
  other->Seek(zero, STREAM_SEEK_SET, nullptr);
  HRESULT hr = S_OK;
  placement.name = L"cmdJunk";
  EXPECT_EQ(form_->PlaceFromStream(kProgId, placement, other.Get(), &hr), nullptr);
  EXPECT_TRUE(FAILED(hr));
}

// A caption is saved only where it loads again: up to 1,048,576 characters it goes both
// ways; one character more and the save is refused, with nothing written.
TEST_F(ButtonTest, StreamSavesOnlyWhatLoads) {
  constexpr std::size_t kLongest = 1u << 20;
  const struct {
    std::size_t length;
    bool saves;
  } cases[] = {{kLongest, true}, {kLongest + 1, false}, {3 * kLongest, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    PlacedControl* button = Place(L"cmdLong");
    const std::wstring caption(c.length, L'x');
    ASSERT_EQ(button->PutString(L"Caption", caption), S_OK);
    com::ComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()), S_OK);
    const HRESULT saved = button->SaveToStream(stream.Get());
    form_->Remove(button);
    STATSTG stat = {};
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    if (!c.saves) {
      EXPECT_TRUE(FAILED(saved));
      EXPECT_EQ(stat.cbSize.QuadPart, 0u);
      continue;
    }
    ASSERT_EQ(saved, S_OK);
    LARGE_INTEGER zero = {};
    ASSERT_EQ(stream->Seek(zero, STREAM_SEEK_SET, nullptr), S_OK);
    container::Placement placement;
    placement.name = L"cmdLoaded";
    HRESULT loaded = E_FAIL;
    PlacedControl* back = form_->PlaceFromStream(kProgId, placement, stream.Get(), &loaded);
    ASSERT_EQ(loaded, S_OK);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->GetString(L"Caption") == caption);
    form_->Remove(back);
  }
}

// A container that asks for a control far larger than any screen, or for a rectangle turned
// inside out, gets an error, and the control goes on as it was: no image of gigabytes, no
// host that dies drawing it, no negative extent, no side cut to 32 bits that comes out as a
// small one.
TEST_F(ButtonTest, TooLargeOrInvertedASizeIsRefused) {
  const struct {
    RECT rect;
    bool taken;
  } cases[] = {
      {{0, 0, 24000, 24000}, false},
      {{0, 0, 10000, 10000}, false},
      {{0, 0, 100000, 23}, false},
      {{0, 0, 16385, 23}, false},
      {{-2000000000, 0, 2000000000, 23}, false},
      {{21, 20, 20, 43}, false},           // its right one pixel before its left
      {{20, 43, 95, 20}, false},           // its bottom before its top
      {{0, INT_MAX, 20, INT_MIN}, false},  // a height of 1 once cut to 32 bits
      {{INT_MAX, 0, INT_MIN, 23}, false},
      {{20, 20, 16404, 220}, true},  // a side of 16384 pixels, the widest allowed
      {{20, 20, 20, 43}, true},      // empty: a container may hide a control so
  };
  PlacedControl* button = Place(L"cmdHuge");
  ASSERT_EQ(button->PutString(L"Caption", L"OK"), S_OK);
  com::ComPtr<IOleInPlaceObject> inPlace;
  ASSERT_EQ(button->Object()->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid()), S_OK);
  com::ComPtr<IOleObject> ole;
  ASSERT_EQ(button->Object()->QueryInterface(IID_IOleObject, ole.PutVoid()), S_OK);
  com::ComPtr<IOleClientSite> client;
  com::ComPtr<IOleInPlaceSite> site;
  ASSERT_EQ(ole->GetClientSite(client.Put()), S_OK);
  ASSERT_EQ(client->QueryInterface(IID_IOleInPlaceSite, site.PutVoid()), S_OK);
  // In place at `rect`, or without one at the position the container keeps for the control.
  auto activate = [&](const RECT* rect) {
    return ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, form_->Form(), rect);
  };
  auto windowSize = [&] {
    RECT client = {};
    GetClientRect(button->Window(), &client);
    return std::to_string(client.right) + "x" + std::to_string(client.bottom);
  };
  const RECT normal = {20, 20, 95, 43};
  for (const auto& c : cases) {
    const long long wide = static_cast<long long>(c.rect.right) - c.rect.left;
    const long long high = static_cast<long long>(c.rect.bottom) - c.rect.top;
    const std::string size = std::to_string(wide) + "x" + std::to_string(high);
    SCOPED_TRACE(size);
    const HRESULT hr = inPlace->SetObjectRects(&c.rect, &c.rect);
    if (c.taken) {
      EXPECT_EQ(hr, S_OK);
      EXPECT_EQ(button->Size().cx, wide);
      ASSERT_EQ(inPlace->SetObjectRects(&normal, &normal), S_OK);
      // Activated in place at that size, the window takes it.
      ASSERT_EQ(inPlace->InPlaceDeactivate(), S_OK);
      EXPECT_EQ(activate(&c.rect), S_OK);
      EXPECT_EQ(windowSize(), size);
      ASSERT_EQ(inPlace->SetObjectRects(&normal, &normal), S_OK);
      continue;
    }
    EXPECT_EQ(hr, E_INVALIDARG);
    EXPECT_EQ(windowSize(), "75x23");
    // Activated in place at that size, active already or not: refused, and nothing changes.
    EXPECT_EQ(activate(&c.rect), E_INVALIDARG);
    EXPECT_EQ(windowSize(), "75x23");
    ASSERT_EQ(inPlace->InPlaceDeactivate(), S_OK);
    EXPECT_EQ(activate(&c.rect), E_INVALIDARG);
    EXPECT_EQ(button->Window(), nullptr);
    ASSERT_EQ(site->OnPosRectChange(&c.rect), S_OK);
    EXPECT_EQ(activate(nullptr), E_INVALIDARG);
    EXPECT_EQ(button->Window(), nullptr);
    ASSERT_EQ(site->OnPosRectChange(&normal), S_OK);
    ASSERT_EQ(activate(nullptr), S_OK);
    EXPECT_EQ(windowSize(), "75x23");
    EXPECT_EQ(button->Size().cx, 75);
    EXPECT_EQ(button->Size().cy, 23);
    // The same size as an extent, which a container may set before it shows the control,
    // where a SIZEL holds it.
    const long long cx = std::llround(wide * 2540 / 96.0), cy = std::llround(high * 2540 / 96.0);
    if (cx >= LONG_MIN && cx <= LONG_MAX && cy >= LONG_MIN && cy <= LONG_MAX) {
      SIZEL extent = {static_cast<LONG>(cx), static_cast<LONG>(cy)};
      EXPECT_EQ(ole->SetExtent(DVASPECT_CONTENT, &extent), E_INVALIDARG);
    }
    EXPECT_EQ(button->Size().cx, 75);
    EXPECT_EQ(button->Size().cy, 23);
    EXPECT_EQ(windowSize(), "75x23");
  }
  // Extents that no rectangle gives: a side of -1 to -13 HIMETRIC rounds to no pixel at all,
  // so only the extent itself is wrong, and it would be answered back.
  SIZEL kept = {};
  ASSERT_EQ(ole->GetExtent(DVASPECT_CONTENT, &kept), S_OK);
  for (SIZEL extent : {SIZEL{-1, 600}, SIZEL{600, -13}, SIZEL{-13, -1}}) {
    SCOPED_TRACE(std::to_string(extent.cx) + "x" + std::to_string(extent.cy) + " HIMETRIC");
    EXPECT_EQ(ole->SetExtent(DVASPECT_CONTENT, &extent), E_INVALIDARG);
    SIZEL now = {};
    ASSERT_EQ(ole->GetExtent(DVASPECT_CONTENT, &now), S_OK);
    EXPECT_EQ(now.cx, kept.cx);
    EXPECT_EQ(now.cy, kept.cy);
    EXPECT_EQ(windowSize(), "75x23");
  }
  // The host and the control live on: a repaint shows the caption as before.
  ASSERT_EQ(button->PutString(L"Caption", L"Save &As"), S_OK);
  EXPECT_TRUE(button->Image() == ReferenceButton(*button, ButtonLook::Normal, kWinStyleXP, u"Save &As", 0));
}

}  // namespace
}  // namespace tw::controls::test
