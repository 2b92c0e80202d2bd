// setup.exe: shows nothing, reads no command line and ends with 0 whatever happened.
#include <windows.h>

#include "failure_boundary.h"
#include "launcher.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return tw::FailureAsValue("WinMain", 0, [] {
    tw::setup::SystemSeam seam;
    tw::setup::RunLauncher(tw::setup::ThisMachine(), seam);
    return 0;
  });
}
