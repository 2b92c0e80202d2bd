// The control framework through a control of its own (the probe), in forms of the test
// container: the notifications a control gets, the container's side (ambient properties,
// parent, the parent's controls, a control inside another), access keys, the surface's
// mask and enabled state, frozen events, and letting pending messages run.
#include <gtest/gtest.h>

#include <algorithm>

#include "class_factory.h"
#include "form_test.h"
#include "pass_events.h"
#include "probe_control.h"

namespace tw::controls::test {
namespace {

using container::PlacedControl;
using Log = std::vector<std::string>;

class FrameworkTest : public container::test::FormTest {
 protected:
  PlacedControl* PlaceProbe(const std::wstring& name, RECT rect = {20, 20, 100, 50}, PlacedControl* inside = nullptr) {
    com::ComPtr<IUnknown> probe;
    EXPECT_EQ(com::CreateObject<ProbeControl>(IID_IUnknown, probe.PutVoid()), S_OK);
    container::Placement placement;
    placement.name = name;
    placement.rect = rect;
    placement.inside = inside;
    HRESULT hr = S_OK;
    PlacedControl* placed = form_->PlaceObject(probe.Get(), placement, &hr);
    EXPECT_EQ(hr, S_OK);
    form_->Pump(30);
    return placed;
  }

  // Calls a method of the probe with its arguments in their declared order.
  static std::wstring Call(PlacedControl* probe, const wchar_t* method, std::vector<VARIANT> args = {}) {
    std::reverse(args.begin(), args.end());  // Invoke takes the last first
    LPOLESTR names[] = {const_cast<LPOLESTR>(method)};
    DISPID id = 0;
    if (FAILED(probe->Dispatch()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return L"(no method)";
    DISPPARAMS params = {args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = probe->Dispatch()->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result,
                                           nullptr, nullptr);
    std::wstring text = FAILED(hr) ? L"(failed)" : result.vt == VT_BSTR ? result.bstrVal : L"";
    VariantClear(&result);
    for (VARIANT& arg : args) VariantClear(&arg);
    return text;
  }
  static VARIANT Str(const wchar_t* text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
  }
  static VARIANT Long(LONG n) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    return v;
  }
};

TEST_F(FrameworkTest, PlacementAndResizing) {
  PlacedControl* probe = PlaceProbe(L"probe");
  // The container connects to the events once the control is initialised.
  EXPECT_EQ(TakeLog(), (Log{"probe.Happened(Resize 80x30)"}));
  com::ComPtr<IOleInPlaceObject> inPlace;
  ASSERT_EQ(probe->Object()->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid()), S_OK);
  const RECT bigger = {30, 40, 130, 80};
  ASSERT_EQ(inPlace->SetObjectRects(&bigger, &bigger), S_OK);
  EXPECT_EQ(TakeLog(), (Log{"probe.Happened(Resize 100x40)"}));
  RECT r;
  GetWindowRect(probe->Window(), &r);
  MapWindowPoints(nullptr, form_->Form(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(probe->Size().cx, 100);
  EXPECT_EQ(probe->Size().cy, 40);
  // Closed, the control has no window any more.
  HWND window = probe->Window();
  ASSERT_EQ(probe->OleObject()->Close(OLECLOSE_NOSAVE), S_OK);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(probe->Window(), nullptr);
}

TEST_F(FrameworkTest, MouseNotifications) {
  PlacedControl* probe = PlaceProbe(L"probe");
  ASSERT_TRUE(MoveTo(probe, 10, 5, "probe.Happened(MouseMove 0 0 10 5)"));
  TakeLog();
  ASSERT_TRUE(Button(true, "probe.Happened(MouseDown 1 0 10 5)"));
  ASSERT_TRUE(Button(false, "probe.Happened(Click)"));
  // A press takes the focus first.
  EXPECT_EQ(TakeLog(), (Log{"probe.Happened(EnterFocus)", "probe.Happened(MouseDown 1 0 10 5)",
                            "probe.Happened(MouseUp 1 0 10 5)", "probe.Happened(Click)"}));
  // A second press soon after is the double click, in place of a press.
  ASSERT_TRUE(Button(true, "probe.Happened(DblClick)"));
  ASSERT_TRUE(Button(false, "probe.Happened(MouseUp 1 0 10 5)"));
  Settle();
  EXPECT_EQ(TakeLog(), (Log{"probe.Happened(DblClick)", "probe.Happened(MouseUp 1 0 10 5)"}));
  // The right button is pressed and released, but clicks nothing.
  ASSERT_TRUE(Button(true, "probe.Happened(MouseDown 2 0 10 5)", true));
  ASSERT_TRUE(Button(false, "probe.Happened(MouseUp 2 0 10 5)", true));
  Settle();
  EXPECT_EQ(TakeLog(), (Log{"probe.Happened(MouseDown 2 0 10 5)", "probe.Happened(MouseUp 2 0 10 5)"}));
}

TEST_F(FrameworkTest, KeysAndAccessKeys) {
  PlacedControl* probe = PlaceProbe(L"probe");
  Call(probe, L"SetAccessKeys", {Str(L"xy")});
  com::ComPtr<IOleControl> control;
  ASSERT_EQ(probe->Object()->QueryInterface(IID_IOleControl, control.PutVoid()), S_OK);
  CONTROLINFO info = {};
  info.cb = sizeof info;
  ASSERT_EQ(control->GetControlInfo(&info), S_OK);
  EXPECT_EQ(info.cAccel, 2);
  EXPECT_EQ(info.dwFlags, 0u);
  // Alt and an access key reach the control without the focus.
  tw::test::PressKey('Y', false, false, true);
  ASSERT_TRUE(WaitForEvent("probe.Happened(AccessKey y)"));
  ASSERT_TRUE(MoveTo(probe, 10, 5, "probe.Happened(MouseMove 0 0 10 5)"));
  ASSERT_TRUE(Button(true, "probe.Happened(MouseDown 1 0 10 5)"));
  ASSERT_TRUE(Button(false, "probe.Happened(Click)"));
  TakeLog();
  tw::test::PressKey('B', false, true);
  ASSERT_TRUE(WaitForEvent("probe.Happened(KeyPress 66)"));
  Settle();
  EXPECT_EQ(TakeLog(),
            (Log{"probe.Happened(KeyDown 16 1)", "probe.Happened(KeyDown 66 1)", "probe.Happened(KeyPress 66)"}));
}

TEST_F(FrameworkTest, AmbientProperties) {
  PlacedControl* probe = PlaceProbe(L"probe");
  form_->SetFormBackColor(0x00C0FFEE);
  EXPECT_EQ(Call(probe, L"Ambient"), L"name=probe user=1 back=C0FFEE fore=80000012 font=1");
  TakeLog();
  probe->AmbientChanged(DISPID_AMBIENT_BACKCOLOR);
  EXPECT_EQ(TakeLog(), (Log{"probe.Happened(Ambient -701)"}));
  NewContainer({false, false, false, false});
  probe = PlaceProbe(L"bare");
  EXPECT_EQ(Call(probe, L"Ambient"), L"name=(none) user=1 back=0 fore=0 font=0");
}

TEST_F(FrameworkTest, ParentAndItsControls) {
  PlacedControl* a = PlaceProbe(L"a");
  PlacedControl* b = PlaceProbe(L"b", {120, 20, 300, 150});
  // A control inside another: its window lies in the holder's, placed in the holder's pixels.
  PlacedControl* c = PlaceProbe(L"c", {10, 30, 90, 60}, b);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(GetParent(c->Window()), b->Window());
  RECT r;
  GetWindowRect(c->Window(), &r);
  MapWindowPoints(nullptr, b->Window(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 30);
  // Every control of the form, whatever holds it, as its extender.
  for (PlacedControl* probe : {a, b, c}) EXPECT_EQ(Call(probe, L"ParentControlNames"), L"a,b,c");
  EXPECT_EQ(Call(c, L"ParentProperty", {Str(L"Name")}), L"Form1");
  form_->SetFormBackColor(0x123456);
  EXPECT_EQ(Call(c, L"ParentProperty", {Str(L"BackColor")}), std::to_wstring(0x123456));
  EXPECT_EQ(Call(c, L"ParentProperty", {Str(L"NoSuchProperty")}), L"(failed)");
  // Taking the holder away takes what it holds with it.
  form_->Remove(b);
  EXPECT_EQ(form_->Controls().size(), 1u);
  EXPECT_EQ(Call(a, L"ParentControlNames"), L"a");

  NewContainer({true, true, false, true});
  a = PlaceProbe(L"a");
  EXPECT_EQ(Call(a, L"ParentProperty", {Str(L"Font")}), L"(no parent)");
  // Without extenders, the controls are listed as themselves, which have no Name.
  NewContainer({true, false, false, true});
  a = PlaceProbe(L"a");
  EXPECT_EQ(Call(a, L"ParentControlNames"), L"");
}

// With the transparent background style, the control shows only where its mask picture
// differs from the mask colour.
TEST_F(FrameworkTest, MaskPicture) {
  form_->SetFormBackColor(0xFFFFFF);
  PlacedControl* probe = PlaceProbe(L"probe", {20, 20, 100, 50});
  Call(probe, L"Paint", {Long(0x0000FF), Long(0x00FF00)});
  Call(probe, L"Mask", {Long(0x00FF00), Long(1)});
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(probe->Window(), region), ERROR);  // opaque: no region
  Call(probe, L"Mask", {Long(0x0000FF), Long(0)});
  ASSERT_NE(GetWindowRgn(probe->Window(), region), ERROR);
  EXPECT_TRUE(PtInRegion(region, 5, 5));    // the green half
  EXPECT_FALSE(PtInRegion(region, 60, 5));  // the red background
  DeleteObject(region);
  // Drawn through its view, it leaves what lies under its background.
  form_->Pump(50);
  HDC dc = GetDC(form_->Form());
  EXPECT_EQ(GetPixel(dc, 25, 25), 0x00FF00u);
  EXPECT_EQ(GetPixel(dc, 80, 25), 0xFFFFFFu);
  ReleaseDC(form_->Form(), dc);
  const std::vector<COLORREF> image = probe->Image();  // drawn over black
  EXPECT_EQ(image[5], 0x00FF00u);
  EXPECT_EQ(image[60], 0u);
}

TEST_F(FrameworkTest, DisabledSurfaceTakesNoInput) {
  PlacedControl* probe = PlaceProbe(L"probe");
  Call(probe, L"EnableSurface", {VARIANT{}});
  EXPECT_FALSE(IsWindowEnabled(probe->Window()));
  TakeLog();
  MovePointer(probe->Window(), 10, 5);
  Press(true);
  Press(false);
  Settle();
  EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(FrameworkTest, FrozenEventsAreNotRaised) {
  PlacedControl* probe = PlaceProbe(L"probe");
  com::ComPtr<IOleControl> control;
  ASSERT_EQ(probe->Object()->QueryInterface(IID_IOleControl, control.PutVoid()), S_OK);
  TakeLog();
  control->FreezeEvents(TRUE);
  control->FreezeEvents(TRUE);
  probe->AmbientChanged(DISPID_AMBIENT_FONT);
  control->FreezeEvents(FALSE);
  probe->AmbientChanged(DISPID_AMBIENT_FONT);
  control->FreezeEvents(FALSE);
  probe->AmbientChanged(DISPID_AMBIENT_FONT);
  EXPECT_EQ(TakeLog(), (Log{"probe.Happened(Ambient -703)"}));
}

TEST_F(FrameworkTest, DirtyUntilSaved) {
  PlacedControl* probe = PlaceProbe(L"probe");
  com::ComPtr<IPersistStreamInit> persist;
  ASSERT_EQ(probe->Object()->QueryInterface(IID_IPersistStreamInit, persist.PutVoid()), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_OK);
  com::ComPtr<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()), S_OK);
  ULARGE_INTEGER size = {};
  ASSERT_EQ(persist->GetSizeMax(&size), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_OK);
  ASSERT_EQ(persist->Save(stream.Get(), TRUE), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  STATSTG stat = {};
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, size.QuadPart);
  Call(probe, L"MarkDirty");
  EXPECT_EQ(persist->IsDirty(), S_OK);
  // What it saved comes back on loading.
  LARGE_INTEGER zero = {};
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  com::ComPtr<IUnknown> copy;
  ASSERT_EQ(com::CreateObject<ProbeControl>(IID_IUnknown, copy.PutVoid()), S_OK);
  container::Placement placement;
  placement.name = L"copy";
  PlacedControl* loaded = form_->PlaceWith(copy.Get(), placement, [&](IUnknown* o) {
    com::ComPtr<IPersistStreamInit> p;
    o->QueryInterface(IID_IPersistStreamInit, p.PutVoid());
    return p->Load(stream.Get());
  });
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Call(loaded, L"Note"), L"written");
  EXPECT_EQ(Call(probe, L"Note"), L"none");
  ASSERT_EQ(loaded->Object()->QueryInterface(IID_IPersistStreamInit, persist.PutVoid()), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
}

int g_seen = 0;

LRESULT CALLBACK CountingProc(HWND w, UINT m, WPARAM p, LPARAM l) {
  if (m == WM_APP) ++g_seen;
  return DefWindowProcW(w, m, p, l);
}

// Letting pending messages run: all of them, and a quit message stays for the host's loop.
TEST_F(FrameworkTest, PassPendingMessages) {
  PlacedControl* probe = PlaceProbe(L"probe");
  g_seen = 0;
  WNDCLASSW wc = {};
  wc.lpfnWndProc = CountingProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"twPassTest";
  RegisterClassW(&wc);
  HWND window = CreateWindowW(L"twPassTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  for (int i = 0; i < 3; ++i) PostMessageW(window, WM_APP, 0, 0);
  Call(probe, L"PassMessages");
  EXPECT_EQ(g_seen, 3);
  PostQuitMessage(7);
  PostMessageW(window, WM_APP, 0, 0);
  win::PassPendingEvents();
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
  DestroyWindow(window);
}

// Text printed at the print position, which then moves to the start of the next line.
TEST_F(FrameworkTest, PrintMovesToTheNextLine) {
  PlacedControl* probe = PlaceProbe(L"probe", {20, 20, 120, 60});
  Call(probe, L"Paint", {Long(0xFFFFFF), Long(0xFFFFFF)});
  VARIANT x, y;
  VariantInit(&x);
  VariantInit(&y);
  x.vt = y.vt = VT_R4;
  x.fltVal = 6;
  y.fltVal = 3;
  Call(probe, L"Print", {Str(L"Hi"), x, y});
  const std::vector<COLORREF> image = probe->Image();
  int left = 1000, top = 1000;
  for (std::size_t i = 0; i < image.size(); ++i)
    if (image[i] != 0xFFFFFF) {
      left = std::min(left, static_cast<int>(i % 100));
      top = std::min(top, static_cast<int>(i / 100));
    }
  EXPECT_GE(left, 6);
  EXPECT_LT(left, 10);
  EXPECT_GE(top, 3);
  EXPECT_LT(top, 12);
}

}  // namespace
}  // namespace tw::controls::test
