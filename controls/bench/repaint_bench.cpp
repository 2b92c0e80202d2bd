// twXPControls.dll under Wine, each control hosted in a form of the test container: the time
// of one repaint (a property write that redraws the face, and the window's paint that shows
// it), and the time a flood of press and release pairs takes, the controls side by side.
// The library must be registered in the prefix.
//   controls_repaint_bench [REPAINTS]
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <algorithm>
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

// A write the control refuses changes nothing on its face, so there is nothing to measure:
// the bench says which control refused which property and fails.
bool Refused(HRESULT hr, const char* label, const wchar_t* property) {
  if (SUCCEEDED(hr)) return false;
  std::printf("%s refuses %ls (0x%08lX): nothing to measure\n", label, property, static_cast<unsigned long>(hr));
  return true;
}

// Milliseconds a repaint: the caption colour written back and forth, each write shown; -1
// when a write is refused.
double RepaintTime(PlacedControl& control, const char* label, int repaints) {
  Drain();
  const double start = Now();
  const wchar_t* const property = L"ForeColor";
  for (int i = 0; i < repaints; ++i) {
    if (Refused(control.PutLong(property, i % 2 ? 0x0000FF : 0), label, property)) return -1.0;
    UpdateWindow(control.Window());
  }
  Drain();
  return (Now() - start) * 1000.0 / repaints;
}

// Seconds for kPairs presses and releases posted at once, until the last Click; -1 when
// they do not all arrive in time.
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
    double repaint[std::size(kControls)], flood[std::size(kControls)];
    std::fill(std::begin(repaint), std::end(repaint), -1.0);
    std::fill(std::begin(flood), std::end(flood), -1.0);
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
      const wchar_t* const caption = L"Caption";
      if (!Refused(control->PutString(caption, L"A caption of several words"), kControls[i].label, caption)) {
        repaint[i] = RepaintTime(*control, kControls[i].label, repaints);
        const std::wstring& wide = kControls[i].name;
        flood[i] = FloodTime(form, *control, std::string(wide.begin(), wide.end()));
        if (flood[i] < 0) std::printf("%s: not every press and release pair became a Click\n", kControls[i].label);
      }
      if (repaint[i] < 0 || flood[i] < 0) status = 1;
      form.Remove(control);
    }
    std::printf("%-44s", "");
    for (const auto& c : kControls) std::printf(" %14s", c.label);
    // A figure only for what was measured.
    const auto row = [](const char* what, const double(&times)[std::size(kControls)]) {
      std::printf("\n%-44s", what);
      for (double t : times) {
        if (t < 0) {
          std::printf(" %14s", "failed");
        } else {
          std::printf(" %14.3f", t);
        }
      }
    };
    row("one repaint, shown (ms)", repaint);
    row("1,000 press and release pairs (s)", flood);
    std::printf("\n");
  }
  OleUninitialize();
  return status;
}
