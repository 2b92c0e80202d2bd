// The library's entry: LIBMAIN answers for every reason. The printer setup is not
// released at process detach; it lives as long as the process.
#include "exports.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) { return LIBMAIN(instance, reason, reserved); }
