// setup.exe: shows nothing, reads no command line and ends with 0 whatever happened.
#include <windows.h>

#include "launcher.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    tw::setup::SystemSeam seam;
    tw::setup::RunLauncher(tw::setup::ThisMachine(), seam);
  } catch (...) {
  }
  return 0;
}
