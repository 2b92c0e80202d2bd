// twXPControls.dll under Wine, each control hosted in a form of the test container: the time
// of one repaint (a property write that redraws the face, and the window's paint that shows
// it), and the time a flood of press and release pairs takes, the controls side by side.
// The library must be registered in the prefix.
//   controls_repaint_bench [REPAINTS]
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "test_container.h"

namespace {

using tw::container::PlacedControl;
using tw::container::Placement;
using tw::container::TestContainer;

const struct {
  const wchar_t* progId;
  const wchar_t* name;
  const char* label;
} kControls[] = {
    {L"twXPControls.CommandButton", L"cmdBench", "CommandButton"},
    {L"twXPControls.CheckBox", L"chkBench", "CheckBox"},
    {L"twXPControls.OptionButtonC", L"optBench", "OptionButtonC"},
    {L"twXPControls.GroupBox", L"fraBench", "GroupBox"},
};
constexpr int kPairs = 1000;

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Lets the form's messages run until none is left, the paints included.
void Drain() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Milliseconds a repaint: the caption colour written back and forth, each write shown.
double RepaintTime(PlacedControl& control, int repaints) {
  Drain();
  const double start = Now();
  for (int i = 0; i < repaints; ++i) {
    control.PutLong(L"ForeColor", i % 2 ? 0x0000FF : 0);
    UpdateWindow(control.Window());
  }
  Drain();
  return (Now() - start) * 1000.0 / repaints;
}

// Seconds for kPairs presses and releases posted at once, until the last Click.
double FloodTime(TestContainer& form, PlacedControl& control, const std::string& name) {
  const std::string click = name + ".Click";
  form.Log().clear();
  const double start = Now();
  for (int i = 0; i < kPairs; ++i) {
    PostMessageW(control.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageW(control.Window(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  }
  int clicks = 0;
  form.PumpUntil(
      [&] {
        for (const std::string& entry : form.Log()) clicks += entry == click;
        form.Log().clear();
        return clicks >= kPairs;
      },
      600000);
  const double seconds = Now() - start;
  ReleaseCapture();
  return clicks >= kPairs ? seconds : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
  const int repaints = argc > 1 ? std::atoi(argv[1]) : 2000;
  if (repaints <= 0 || FAILED(OleInitialize(nullptr))) return 2;
  int status = 0;
  {
    TestContainer form;
    double repaint[std::size(kControls)] = {}, flood[std::size(kControls)] = {};
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
      Placement placement;
      placement.name = kControls[i].name;
      placement.rect = {20, 20, 160, 60};
      HRESULT hr = S_OK;
      PlacedControl* control = form.Place(kControls[i].progId, placement, &hr);
      if (!control) {
        std::printf("%s cannot be placed (0x%08lX): is twXPControls.dll registered?\n", kControls[i].label,
                    static_cast<unsigned long>(hr));
        status = 1;
        continue;
      }
      control->PutString(L"Caption", L"A caption of several words");
      repaint[i] = RepaintTime(*control, repaints);
      const std::wstring& wide = kControls[i].name;
      flood[i] = FloodTime(form, *control, std::string(wide.begin(), wide.end()));
      form.Remove(control);
    }
    std::printf("%-44s", "");
    for (const auto& c : kControls) std::printf(" %14s", c.label);
    std::printf("\n%-44s", "one repaint, shown (ms)");
    for (double t : repaint) std::printf(" %14.3f", t);
    std::printf("\n%-44s", "1,000 press and release pairs (s)");
    for (double t : flood) std::printf(" %14.3f", t);
    std::printf("\n");
  }
  OleUninitialize();
  return status;
}
