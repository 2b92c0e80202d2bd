// A container not of our making: Wine's ATL host window creates the button by its ProgID.
// It offers no ambient properties and no extender, so the button starts with an empty
// caption and the system's default font, draws its face, and clicks.
#include "button_test_support.h"
#include "twXPControls_h.h"

namespace tw::controls::test {
namespace {

using AtlAxWinInitFn = BOOL(WINAPI*)();
using AtlAxGetControlFn = HRESULT(WINAPI*)(HWND, IUnknown**);

// An event sink that counts the button's Click events.
class ClickCounter final : public IDispatch {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch) && !IsEqualIID(riid, DIID___CommandButton))
      return E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id == 1) ++clicks;
    return S_OK;
  }
  int clicks = 0;
};

TEST_F(ButtonTest, InWinesAtlHostWindow) {
  HMODULE atl = LoadLibraryW(L"atl.dll");
  ASSERT_NE(atl, nullptr);
  auto init = reinterpret_cast<AtlAxWinInitFn>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxWinInit")));
  auto getControl =
      reinterpret_cast<AtlAxGetControlFn>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxGetControl")));
  ASSERT_TRUE(init && getControl);
  ASSERT_TRUE(init());
  HWND host = CreateWindowExW(0, L"AtlAxWin", kProgId, WS_CHILD | WS_VISIBLE, 20, 20, 90, 30, form_->Form(), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(host, nullptr);
  form_->Pump(100);
  com::ComPtr<IUnknown> control;
  ASSERT_EQ(getControl(host, control.Put()), S_OK);
  com::ComPtr<IDispatch> button;
  ASSERT_EQ(control->QueryInterface(IID_IDispatch, button.PutVoid()), S_OK);

  VARIANT value;
  ASSERT_EQ(container::GetByName(button.Get(), L"Caption", &value), S_OK);
  EXPECT_EQ(SysStringLen(value.bstrVal), 0u);
  VariantClear(&value);
  ASSERT_EQ(container::GetByName(button.Get(), L"Font", &value), S_OK);
  IFont* font = nullptr;
  HFONT handle = nullptr;
  LOGFONTW got = {}, gui = {};
  ASSERT_EQ(value.pdispVal->QueryInterface(IID_IFont, reinterpret_cast<void**>(&font)), S_OK);
  font->get_hFont(&handle);
  GetObjectW(handle, sizeof got, &got);
  font->Release();
  VariantClear(&value);
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
  EXPECT_EQ(got.lfHeight, gui.lfHeight);

  // The button's window lies in the host's, and shows the normal look.
  com::ComPtr<IOleWindow> window;
  HWND face = nullptr;
  ASSERT_EQ(control->QueryInterface(IID_IOleWindow, window.PutVoid()), S_OK);
  ASSERT_EQ(window->GetWindow(&face), S_OK);
  EXPECT_EQ(GetParent(face), host);
  RECT r;
  GetClientRect(face, &r);
  PixelImage normal(r.right, r.bottom, ButtonFace());
  PaintNormal(normal, kWinStyleXP);
  HDC dc = GetDC(face);
  int same = 0;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) same += GetPixel(dc, x, y) == normal.At(x, y);
  ReleaseDC(face, dc);
  EXPECT_EQ(same, r.right * r.bottom);

  // A click with the mouse reaches a sink of the host's.
  ClickCounter counter;
  com::ComPtr<IConnectionPointContainer> points;
  com::ComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
  ASSERT_EQ(control->QueryInterface(IID_IConnectionPointContainer, points.PutVoid()), S_OK);
  ASSERT_EQ(points->FindConnectionPoint(DIID___CommandButton, point.Put()), S_OK);
  ASSERT_EQ(point->Advise(&counter, &cookie), S_OK);
  MovePointer(face, 10, 10);
  Press(true);
  Press(false);
  EXPECT_TRUE(form_->PumpUntil([&] { return counter.clicks == 1; }));
  point->Unadvise(cookie);
  point.Reset();
  points.Reset();
  window.Reset();
  button.Reset();
  control.Reset();
  DestroyWindow(host);
  form_->Pump(50);
}

}  // namespace
}  // namespace tw::controls::test
