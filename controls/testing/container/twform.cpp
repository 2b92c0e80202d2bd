// twform: a form of the test container on the screen, to try controls by hand. Places the
// controls named on the command line one below the other (a ProgID, optionally followed by
// "=" and a caption), runs until the form is closed and prints their events. A control that
// cannot be placed ends it at once with exit code 1.
//
//   twform twXPControls.CommandButton="Save &As" twXPControls.CommandButton=Close
#include <windows.h>

#include <cstdio>
#include <string>

#include "test_container.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: twform PROGID[=CAPTION]...\n");
    return 2;
  }
  if (FAILED(OleInitialize(nullptr))) return 1;
  int code = 0;
  {
    tw::container::TestContainer container;
    for (int i = 1; i < argc; ++i) {
      std::wstring arg = argv[i];
      const std::size_t equals = arg.find(L'=');
      const std::wstring progId = arg.substr(0, equals);
      tw::container::Placement placement;
      placement.name = L"Control" + std::to_wstring(i);
      placement.rect = {16, 16 + 40 * (i - 1), 16 + 120, 16 + 40 * (i - 1) + 30};
      HRESULT hr = S_OK;
      tw::container::PlacedControl* control = container.Place(progId.c_str(), placement, &hr);
      if (!control) {
        std::fprintf(stderr, "%ls: 0x%08lX\n", progId.c_str(), static_cast<unsigned long>(hr));
        code = 1;
        break;
      }
      if (equals != std::wstring::npos) control->PutString(L"Caption", arg.substr(equals + 1));
    }
    if (code == 0)
      container.PumpUntil([&] { return !IsWindow(container.Form()) || !IsWindowVisible(container.Form()); }, INFINITE);
    for (const std::string& line : container.Log()) std::printf("%s\n", line.c_str());
  }
  OleUninitialize();
  return code;
}
