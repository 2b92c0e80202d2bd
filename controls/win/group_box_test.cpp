// The group box in forms of the test container: its classic frames and caption, the
// controls it holds, its transparent background, the refused BackStyle, its property-changed
// notifications and its persistence.
#include <algorithm>
#include <set>

#include "button_test_support.h"
#include "group_box_face.h"
#include "test_support.h"
#include "variant.h"

namespace tw::controls::test {
namespace {

constexpr const wchar_t* kGroupBox = L"twXPControls.GroupBox";

class GroupBoxTest : public ButtonTest {
 protected:
  PlacedControl* PlaceBox(const std::wstring& name, RECT rect = {20, 20, 220, 140}) {
    return PlaceAs(kGroupBox, name, rect);
  }

  // The frame's top: half the caption's height, as the control measures it in its font.
  int FrameTop(PlacedControl* box) {
    com::Variant font;
    EXPECT_EQ(box->Get(L"Font", font.Get()), S_OK);
    com::ComPtr<IFont> f;
    EXPECT_EQ(font->pdispVal->QueryInterface(IID_IFont, f.PutVoid()), S_OK);
    HFONT handle = nullptr;
    f->get_hFont(&handle);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, handle);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    // Half the height, a half going to the even neighbour.
    int half = metrics.tmHeight / 2;
    if (metrics.tmHeight % 2 == 1 && half % 2 == 1) ++half;
    return half;
  }

  std::vector<std::string> Notifications() {
    std::vector<std::string> found;
    for (const std::string& entry : form_->Log())
      if (entry.find(".PropertyChanged(") != std::string::npos) found.push_back(entry);
    return found;
  }
};

// Without the visual styles (the test prefix has none in force), the classic frames.
TEST_F(GroupBoxTest, ClassicFramesAndCaptionGap) {
  PlacedControl* box = PlaceBox(L"fraClassic");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetString(L"Caption"), L"fraClassic");
  EXPECT_EQ(box->GetLong(L"BorderStyle"), kBorderFixedSingle);
  EXPECT_EQ(box->GetLong(L"Appearance"), kAppearance3D);
  EXPECT_EQ(box->GetLong(L"BackStyle"), kBackSolid);
  const COLORREF face = ButtonFace(), shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const int top = FrameTop(box);
  const SIZE size = box->Size();
  const int mid = size.cy / 2;

  std::vector<COLORREF> image = box->Image();
  // Etched: a sunken line with a raised one inside it.
  EXPECT_EQ(At(box, image, 0, mid), shadow);
  EXPECT_EQ(At(box, image, 1, mid), light);
  EXPECT_EQ(At(box, image, 3, top), shadow);            // the frame's top left of the caption
  EXPECT_EQ(At(box, image, 8, top), face);              // the caption's gap from x 7
  EXPECT_EQ(At(box, image, size.cx - 2, mid), shadow);  // the right edge
  EXPECT_EQ(At(box, image, size.cx / 2, mid), face);    // inside

  // Flat: a black outline on the outermost pixels, the last column and row included, a
  // white line inside it; pixel for pixel below the caption.
  ASSERT_EQ(box->PutLong(L"Appearance", kAppearanceFlat), S_OK);
  image = box->Image();
  EXPECT_EQ(At(box, image, 0, mid), RGB(0, 0, 0));
  EXPECT_EQ(At(box, image, 1, mid), RGB(255, 255, 255));
  EXPECT_EQ(At(box, image, size.cx - 1, mid), RGB(0, 0, 0));
  EXPECT_EQ(At(box, image, size.cx / 2, size.cy - 1), RGB(0, 0, 0));
  PixelImage flat(size.cx, size.cy, face);
  PaintFlatFrame(flat, {0, top, size.cx, size.cy});
  int differing = 0;
  for (int y = 2 * top + 1; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) differing += At(box, image, x, y) != flat.At(x, y);
  EXPECT_EQ(differing, 0);
  // Any value but 0 is etched.
  ASSERT_EQ(box->PutLong(L"Appearance", -7), S_OK);
  EXPECT_EQ(At(box, box->Image(), 0, mid), shadow);
  // 16 bits hold the value, or the write fails with an overflow.
  EXPECT_TRUE(FAILED(box->PutLong(L"Appearance", 40000)));
  EXPECT_EQ(box->GetLong(L"Appearance"), -7);

  // An empty caption: no gap; the frame's top from the height of a blank.
  ASSERT_EQ(box->PutString(L"Caption", L""), S_OK);
  image = box->Image();
  EXPECT_EQ(At(box, image, 8, top), shadow);
  EXPECT_EQ(At(box, image, 30, top), shadow);

  // No border: the background alone.
  ASSERT_EQ(box->PutString(L"Caption", L"Gone"), S_OK);
  ASSERT_EQ(box->PutLong(L"BorderStyle", kBorderNone), S_OK);
  for (COLORREF pixel : box->Image()) ASSERT_EQ(pixel, face);
}

// The caption is drawn literally in the classic look ("&&" stays two), in the text colour,
// and embossed when disabled.
TEST_F(GroupBoxTest, ClassicCaption) {
  PlacedControl* box = PlaceBox(L"fraText");
  ASSERT_NE(box, nullptr);
  auto captionColours = [&] {
    std::set<COLORREF> colours;
    const std::vector<COLORREF> image = box->Image();
    for (int y = 0; y < 8; ++y)
      for (int x = 9; x < 60; ++x) colours.insert(At(box, image, x, y));
    return colours;
  };
  ASSERT_EQ(box->PutLong(L"ForeColor", RGB(200, 0, 0)), S_OK);
  EXPECT_TRUE(captionColours().count(RGB(200, 0, 0)));
  // Literal text: "A && B" is as wide as it stands, wider than "A & B".
  auto rightmost = [&] {
    const std::vector<COLORREF> image = box->Image();
    int last = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 9; x < box->Size().cx; ++x)
        if (At(box, image, x, y) == RGB(200, 0, 0)) last = std::max(last, x);
    return last;
  };
  ASSERT_EQ(box->PutString(L"Caption", L"A & B"), S_OK);
  const int single = rightmost();
  ASSERT_EQ(box->PutString(L"Caption", L"A && B"), S_OK);
  EXPECT_GT(rightmost(), single);
  ASSERT_EQ(box->PutBool(L"Enabled", false), S_OK);
  const std::set<COLORREF> embossed = captionColours();
  EXPECT_FALSE(embossed.count(RGB(200, 0, 0)));
  EXPECT_TRUE(embossed.count(GetSysColor(COLOR_BTNHIGHLIGHT)));
  EXPECT_TRUE(embossed.count(GetSysColor(COLOR_BTNSHADOW)));
}

// Controls placed inside the group box sit in it; disabling the box blocks their input.
TEST_F(GroupBoxTest, HoldsControlsAndBlocksThemWhenDisabled) {
  PlacedControl* box = PlaceBox(L"fraHold");
  ASSERT_NE(box, nullptr);
  PlacedControl* check = PlaceAs(L"twXPControls.CheckBox", L"chkInside", {10, 30, 150, 47}, -1, box);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(GetParent(check->Window()), box->Window());

  ASSERT_EQ(box->PutBool(L"Enabled", false), S_OK);
  EXPECT_FALSE(IsWindowEnabled(box->Window()));
  TakeLog();
  tw::test::ClickAt(check->Window(), 6, 8);
  Settle();
  EXPECT_EQ(check->GetLong(L"Value"), 1);
  for (const std::string& entry : form_->Log()) EXPECT_EQ(entry.find("chkInside."), std::string::npos) << entry;

  ASSERT_EQ(box->PutBool(L"Enabled", true), S_OK);
  tw::test::ClickAt(check->Window(), 6, 8);
  ASSERT_TRUE(WaitForEvent("chkInside.Click"));
  EXPECT_EQ(check->GetLong(L"Value"), 0);
}

// BackStyle 0 through the property is refused with a message; stored in a form it loads
// the box transparent, without the message, and the container shows through everywhere
// but the frame and the caption.
TEST_F(GroupBoxTest, BackStyleRefusedAndTransparentFromAStoredForm) {
  PlacedControl* box = PlaceBox(L"fraBack");
  ASSERT_NE(box, nullptr);
  TakeLog();
  std::string text;
  bool answered = false;
  {
    tw::test::UiScript script([&] {
      HWND message = tw::test::WaitForMessageBox("twXPControls", &text);
      if (message) {
        tw::test::AnswerMessageBox(message, IDOK);
        answered = true;
      }
    });
    EXPECT_EQ(box->PutLong(L"BackStyle", kBackTransparent), S_OK);
  }
  EXPECT_TRUE(answered);
  EXPECT_EQ(text,
            "This feature has not yet been implemented!\r\nI'm not quite sure how I am going to implement this "
            "feature, as some controls are shaped.");
  EXPECT_EQ(box->GetLong(L"BackStyle"), kBackSolid);
  EXPECT_TRUE(Notifications().empty());
  // A value the surface does not take fails.
  EXPECT_TRUE(FAILED(box->PutLong(L"BackStyle", 7)));

  container::PropertyBag bag;
  VARIANT zero;
  VariantInit(&zero);
  zero.vt = VT_I4;
  zero.lVal = 0;
  bag.Set(L"BackStyle", zero);
  PlacedControl* clear = form_->PlaceFromBag(kGroupBox, {L"fraClear", {240, 20, 440, 140}}, bag);
  ASSERT_NE(clear, nullptr);
  form_->Pump(50);
  EXPECT_EQ(clear->GetLong(L"BackStyle"), kBackTransparent);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(clear->Window(), region), ERROR);
  const int top = FrameTop(clear);
  EXPECT_TRUE(PtInRegion(region, 0, 60));     // the frame
  EXPECT_TRUE(PtInRegion(region, 3, top));    // its top line
  EXPECT_FALSE(PtInRegion(region, 100, 60));  // inside: the form shows through
  EXPECT_FALSE(PtInRegion(region, 8, top));   // the caption's gap, but for the caption's pixels
  DeleteObject(region);
  // A control placed inside stays whole: it is not the container showing through.
  ASSERT_NE(PlaceAs(L"twXPControls.CheckBox", L"chkHeld", {40, 50, 160, 67}, -1, clear), nullptr);
  region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(clear->Window(), region), ERROR);
  EXPECT_TRUE(PtInRegion(region, 100, 58));
  EXPECT_FALSE(PtInRegion(region, 100, 90));
  DeleteObject(region);
  // A new BorderStyle 0 leaves nothing of the frame either.
  ASSERT_EQ(clear->PutLong(L"BorderStyle", kBorderNone), S_OK);
  region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(clear->Window(), region), ERROR);
  EXPECT_FALSE(PtInRegion(region, 0, 60));
  EXPECT_TRUE(PtInRegion(region, 100, 58));
  DeleteObject(region);
}

// Every write tells the container by the property's name; OLEDropMode and BackStyle do not
// repaint.
TEST_F(GroupBoxTest, NotificationsByKeyAndWhatRepaints) {
  PlacedControl* box = PlaceBox(L"fraNote");
  ASSERT_NE(box, nullptr);
  TakeLog();
  ASSERT_EQ(box->PutLong(L"BackColor", RGB(1, 2, 3)), S_OK);
  ASSERT_EQ(box->PutLong(L"ForeColor", RGB(4, 5, 6)), S_OK);
  ASSERT_EQ(box->PutBool(L"Enabled", true), S_OK);
  com::Variant font;
  ASSERT_EQ(box->Get(L"Font", font.Get()), S_OK);
  ASSERT_EQ(box->PutRef(L"Font", font->pdispVal), S_OK);
  ASSERT_EQ(box->PutLong(L"BorderStyle", 1), S_OK);
  ASSERT_EQ(box->PutLong(L"OLEDropMode", 1), S_OK);
  ASSERT_EQ(box->PutLong(L"BackStyle", 1), S_OK);
  ASSERT_EQ(box->PutString(L"Caption", L"x"), S_OK);
  ASSERT_EQ(box->PutLong(L"Appearance", 1), S_OK);
  EXPECT_EQ(Notifications(),
            (std::vector<std::string>{"fraNote.PropertyChanged(BackColor)", "fraNote.PropertyChanged(ForeColor)",
                                      "fraNote.PropertyChanged(Enabled)", "fraNote.PropertyChanged(Font)",
                                      "fraNote.PropertyChanged(BorderStyle)", "fraNote.PropertyChanged(OLEDropMode)",
                                      "fraNote.PropertyChanged(BackStyle)", "fraNote.PropertyChanged(Caption)",
                                      "fraNote.PropertyChanged(Appearance)"}));
  EXPECT_TRUE(FAILED(box->PutLong(L"OLEDropMode", 2)));

  // A repaint invalidates the window: OLEDropMode and BackStyle leave it valid, Refresh
  // does not.
  HWND window = box->Window();
  ValidateRect(window, nullptr);
  ASSERT_EQ(box->PutLong(L"OLEDropMode", 0), S_OK);
  ASSERT_EQ(box->PutLong(L"BackStyle", 1), S_OK);
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
  DISPID refresh = 0;
  LPOLESTR name = const_cast<LPOLESTR>(L"Refresh");
  ASSERT_EQ(box->Dispatch()->GetIDsOfNames(IID_NULL, &name, 1, 0, &refresh), S_OK);
  EXPECT_EQ(refresh, DISPID_REFRESH);
  DISPPARAMS noArgs = {nullptr, nullptr, 0, 0};
  ASSERT_EQ(box->Dispatch()->Invoke(refresh, IID_NULL, 0, DISPATCH_METHOD, &noArgs, nullptr, nullptr, nullptr), S_OK);
  EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE));
}

TEST_F(GroupBoxTest, PropertiesRoundTripAndEvents) {
  PlacedControl* box = PlaceBox(L"fraKeep");
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->PutLong(L"BackColor", RGB(10, 20, 30)), S_OK);
  ASSERT_EQ(box->PutLong(L"ForeColor", RGB(40, 50, 60)), S_OK);
  ASSERT_EQ(box->PutLong(L"BorderStyle", 0), S_OK);
  ASSERT_EQ(box->PutLong(L"OLEDropMode", 1), S_OK);
  ASSERT_EQ(box->PutString(L"Caption", L"Kept"), S_OK);
  ASSERT_EQ(box->PutBool(L"Enabled", false), S_OK);
  ASSERT_EQ(box->PutLong(L"Appearance", 0), S_OK);
  container::PropertyBag bag;
  ASSERT_EQ(box->SaveToBag(bag), S_OK);
  EXPECT_EQ(bag.Names(), (std::vector<std::wstring>{L"BackColor", L"ForeColor", L"Font", L"BorderStyle", L"OLEDropMode",
                                                    L"Caption", L"Enabled", L"Appearance"}));
  PlacedControl* loaded = form_->PlaceFromBag(kGroupBox, {L"fraKeep2", {240, 20, 440, 140}}, bag);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetLong(L"BackColor"), static_cast<LONG>(RGB(10, 20, 30)));
  EXPECT_EQ(loaded->GetLong(L"ForeColor"), static_cast<LONG>(RGB(40, 50, 60)));
  EXPECT_EQ(loaded->GetLong(L"BorderStyle"), 0);
  EXPECT_EQ(loaded->GetLong(L"OLEDropMode"), 1);
  EXPECT_EQ(loaded->GetString(L"Caption"), L"Kept");
  EXPECT_EQ(loaded->GetLong(L"Enabled"), 0);
  EXPECT_EQ(loaded->GetLong(L"Appearance"), 0);
  EXPECT_FALSE(IsWindowEnabled(loaded->Window()));

  // The mouse events pass to the host as they come.
  ASSERT_EQ(box->PutBool(L"Enabled", true), S_OK);
  TakeLog();
  tw::test::ClickAt(box->Window(), 50, 60);
  ASSERT_TRUE(WaitForEvent("fraKeep.Click"));
  std::vector<std::string> presses;
  for (const std::string& entry : form_->Log())
    if (entry.find("MouseMove") == std::string::npos) presses.push_back(entry);
  EXPECT_EQ(presses,
            (std::vector<std::string>{"fraKeep.MouseDown(1,0,50,60)", "fraKeep.MouseUp(1,0,50,60)", "fraKeep.Click"}));
}

TEST_F(GroupBoxTest, Screenshot) {
  PlacedControl* etched = PlaceBox(L"fraEtched", {20, 20, 220, 120});
  PlacedControl* flat = PlaceBox(L"fraFlat", {240, 20, 440, 120});
  PlacedControl* off = PlaceBox(L"fraDisabled", {20, 140, 220, 240});
  ASSERT_TRUE(etched && flat && off);
  ASSERT_EQ(etched->PutString(L"Caption", L"Etched && classic"), S_OK);
  ASSERT_EQ(flat->PutString(L"Caption", L"Flat"), S_OK);
  ASSERT_EQ(flat->PutLong(L"Appearance", 0), S_OK);
  ASSERT_EQ(off->PutString(L"Caption", L"Disabled"), S_OK);
  ASSERT_EQ(off->PutBool(L"Enabled", false), S_OK);
  container::PropertyBag bag;
  VARIANT zero;
  VariantInit(&zero);
  zero.vt = VT_I4;
  bag.Set(L"BackStyle", zero);
  PlacedControl* clear = form_->PlaceFromBag(kGroupBox, {L"fraTransparent", {240, 140, 440, 240}}, bag);
  ASSERT_NE(clear, nullptr);
  ASSERT_EQ(clear->PutLong(L"BackColor", RGB(255, 255, 255)), S_OK);
  ASSERT_NE(PlaceAs(L"twXPControls.CheckBox", L"chkInside", {10, 30, 150, 47}, -1, etched), nullptr);
  form_->Pump(100);
  EXPECT_TRUE(tw::test::SaveWindowPng(form_->Form(), tw::test::ScreenshotFolder() + "group_box_classic.png", true));
}

}  // namespace
}  // namespace tw::controls::test

namespace tw::controls::test {
namespace {

std::string EventName(const std::string& entry) { return entry.substr(0, entry.find('(')); }

// Calls method `name` of `object` with `args` in Invoke's order (last first).
HRESULT CallByName(IDispatch* object, const wchar_t* name, VARIANT* args, UINT count, VARIANT* result = nullptr) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = 0;
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  DISPPARAMS params = {args, nullptr, count, 0};
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result, nullptr, nullptr);
}

// A drag from one group box to another, as a person makes it: the source starts it from
// its MouseDown handler, the host names the text format (and gives the text when the target
// asks for it), the pointer moves over the target, whose drop mode is manual, and the
// button is released there.
TEST_F(GroupBoxTest, DragAndDropBetweenGroupBoxes) {
  PlacedControl* source = PlaceBox(L"fraSource", {20, 20, 220, 140});
  PlacedControl* target = PlaceBox(L"fraTarget", {240, 20, 440, 140});
  ASSERT_TRUE(source && target);
  ASSERT_EQ(target->PutLong(L"OLEDropMode", 1), S_OK);
  std::wstring dropped;
  bool started = false, completed = false;
  form_->onEvent = [&](const std::wstring& control, const std::string& event, DISPPARAMS* params) {
    if (control == L"fraSource" && event == "MouseDown") {
      VARIANT result;
      VariantInit(&result);
      EXPECT_EQ(CallByName(source->Dispatch(), L"OLEDrag", nullptr, 0, &result), S_OK);
    } else if (control == L"fraSource" && (event == "OLEStartDrag" || event == "OLESetData")) {
      // The start names the text format alone; the text comes when the target asks for it.
      started = true;
      IDispatch* data = *params->rgvarg[1].ppdispVal;
      VARIANT args[2];
      VariantInit(&args[1]);
      if (event == "OLEStartDrag") {
        args[1].vt = VT_ERROR;
        args[1].scode = DISP_E_PARAMNOTFOUND;
      } else {
        args[1].vt = VT_BSTR;
        args[1].bstrVal = SysAllocString(L"Fish & Chips");
      }
      VariantInit(&args[0]);
      args[0].vt = VT_I2;
      args[0].iVal = 1;
      EXPECT_EQ(CallByName(data, L"SetData", args, 2), S_OK);
      VariantClear(&args[1]);
    } else if (control == L"fraTarget" && event == "OLEDragDrop") {
      IDispatch* data = *params->rgvarg[5].ppdispVal;
      VARIANT format, text;
      VariantInit(&format);
      format.vt = VT_I2;
      format.iVal = 1;
      VariantInit(&text);
      EXPECT_EQ(CallByName(data, L"GetData", &format, 1, &text), S_OK);
      if (text.vt == VT_BSTR) dropped.assign(text.bstrVal, SysStringLen(text.bstrVal));
      VariantClear(&text);
      // A target reads the data; only the source changes it.
      EXPECT_TRUE(FAILED(CallByName(data, L"Clear", nullptr, 0)));
      // The handler's choice of effect goes back to the source.
      *params->rgvarg[4].plVal = DROPEFFECT_COPY;
    } else if (control == L"fraSource" && event == "OLECompleteDrag") {
      completed = true;
    }
  };
  MovePointer(source->Window(), 50, 60);
  {
    // The drag runs its own loop inside the MouseDown handler; the pointer is moved on from
    // this thread meanwhile.
    tw::test::UiScript script([&] {
      for (int i = 0; i < 200 && !started; ++i) Sleep(10);
      for (int step = 1; step <= 10; ++step) {
        tw::test::MoveMouseTo(target->Window(), 10 * step, 60);
        Sleep(30);
      }
      tw::test::MouseButton(target->Window(), 100, 60, false);
    });
    Press(true);
    form_->PumpUntil([&] { return completed; }, 10000);
  }
  form_->onEvent = nullptr;
  ASSERT_TRUE(started);
  EXPECT_TRUE(completed);
  std::string all;
  for (const std::string& entry : form_->Log()) all += entry + "\n";
  EXPECT_EQ(dropped, L"Fish & Chips");
  // The events in their order, repeated moves and feedback taken as one.
  std::vector<std::string> order;
  for (const std::string& entry : form_->Log()) {
    const std::string name = EventName(entry);
    if (name.find("OLE") == std::string::npos && name != "fraSource.MouseDown") continue;
    if (order.empty() || order.back() != name) order.push_back(name);
  }
  std::vector<std::string> firsts;
  for (const std::string& name : order)
    if (std::find(firsts.begin(), firsts.end(), name) == firsts.end()) firsts.push_back(name);
  EXPECT_EQ(firsts, (std::vector<std::string>{"fraSource.MouseDown", "fraSource.OLEStartDrag", "fraTarget.OLEDragOver",
                                              "fraSource.OLEGiveFeedback", "fraTarget.OLEDragDrop",
                                              "fraSource.OLESetData", "fraSource.OLECompleteDrag"}));
  // The first move over the target enters it (state 0), the later ones are over it (2).
  EXPECT_NE(all.find("fraTarget.OLEDragOver(vt16393,3,1,0,10,60,0)"), std::string::npos) << all;
  EXPECT_NE(all.find("fraSource.OLECompleteDrag(1)"), std::string::npos) << all;
}

}  // namespace
}  // namespace tw::controls::test
