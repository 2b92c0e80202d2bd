// Each of the four controls under load in a form of the test container: a flood of presses
// and releases, every one of them a click, and a repaint that the window sees once.
#include "button_test_support.h"

namespace tw::controls::test {
namespace {

const struct {
  const wchar_t* progId;
  const wchar_t* name;
} kControls[] = {
    {L"twXPControls.CommandButton", L"cmdFlood"},
    {L"twXPControls.CheckBox", L"chkFlood"},
    {L"twXPControls.OptionButtonC", L"optFlood"},
    {L"twXPControls.GroupBox", L"fraFlood"},
};

int Clicks(TestContainer& form, const std::wstring& name) {
  const std::string click = std::string(name.begin(), name.end()) + ".Click";
  int n = 0;
  for (const std::string& entry : form.Log()) n += entry == click;
  return n;
}

// Press and release pairs posted all at once, as a host's automation or a stuck mouse
// gives them: each release that lets the pending messages run finds the rest of the flood
// waiting. The host lives through it, and every release is a click.
TEST_F(ButtonTest, FloodOfPressesIsClickedThrough) {
  constexpr int kPairs = 2000;
  for (const auto& c : kControls) {
    SCOPED_TRACE(std::string(c.name, c.name + lstrlenW(c.name)));
    PlacedControl* control = PlaceAs(c.progId, c.name, {20, 20, 120, 60});
    ASSERT_NE(control, nullptr);
    TakeLog();
    for (int i = 0; i < kPairs; ++i) {
      ASSERT_TRUE(PostMessageW(control->Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10)));
      ASSERT_TRUE(PostMessageW(control->Window(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10)));
    }
    form_->PumpUntil([&] { return Clicks(*form_, c.name) == kPairs; }, 120000);
    EXPECT_EQ(Clicks(*form_, c.name), kPairs);
    ReleaseCapture();
    form_->Remove(control);
  }
}

// Counts the calls that twXPControls.dll makes of InvalidateRect, through the library's
// import table, for as long as it stands.
class InvalidationCounter {
 public:
  InvalidationCounter() {
    HMODULE library = GetModuleHandleW(L"twXPControls.dll");
    const FARPROC real = GetProcAddress(GetModuleHandleW(L"user32.dll"), "InvalidateRect");
    if (!library || !real) return;
    auto* base = reinterpret_cast<BYTE*>(library);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
      if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), "user32.dll") != 0) continue;
      for (auto* thunk = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk); thunk->u1.Function; ++thunk)
        if (thunk->u1.Function == reinterpret_cast<ULONG_PTR>(real)) slot_ = &thunk->u1.Function;
    }
    if (!slot_) return;
    original_ = reinterpret_cast<InvalidateCall>(reinterpret_cast<void*>(real));
    Swap(reinterpret_cast<ULONG_PTR>(&Counted));
    count = 0;
  }
  ~InvalidationCounter() {
    if (slot_) Swap(reinterpret_cast<ULONG_PTR>(original_));
  }
  InvalidationCounter(const InvalidationCounter&) = delete;
  InvalidationCounter& operator=(const InvalidationCounter&) = delete;

  bool Counting() const { return slot_ != nullptr; }
  static inline int count = 0;

 private:
  using InvalidateCall = BOOL(WINAPI*)(HWND, const RECT*, BOOL);
  static BOOL WINAPI Counted(HWND window, const RECT* rect, BOOL erase) {
    ++count;
    return original_(window, rect, erase);
  }
  void Swap(ULONG_PTR to) {
    DWORD old = 0;
    VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &old);
    *slot_ = to;
    VirtualProtect(slot_, sizeof *slot_, old, &old);
  }

  ULONG_PTR* slot_ = nullptr;
  static inline InvalidateCall original_ = nullptr;
};

// A repaint draws dozens of lines and pixels into the kept image; the window is told once.
TEST_F(ButtonTest, RepaintInvalidatesTheWindowOnce) {
  for (const auto& c : kControls) {
    SCOPED_TRACE(std::string(c.name, c.name + lstrlenW(c.name)));
    PlacedControl* control = PlaceAs(c.progId, c.name, {20, 20, 120, 60});
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->PutString(L"Caption", L"Several words of caption"), S_OK);
    {
      InvalidationCounter counter;
      ASSERT_TRUE(counter.Counting());
      ASSERT_EQ(control->PutLong(L"ForeColor", 0x0000FF), S_OK);
      EXPECT_EQ(InvalidationCounter::count, 1);
    }
    form_->Remove(control);
  }
}

}  // namespace
}  // namespace tw::controls::test
