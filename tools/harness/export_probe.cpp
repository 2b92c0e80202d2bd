// Two exported functions for the export check's own tests. Built once through a .def file
// that names them undecorated at ordinals out of alphabetical order, and once (32-bit) with
// the compiler's stdcall names, which a host binding "Alpha" would not find.
#include <windows.h>

#ifndef TW_PROBE_EXPORT
#define TW_PROBE_EXPORT
#endif

extern "C" TW_PROBE_EXPORT int __stdcall Alpha(int a) { return a + 1; }
extern "C" TW_PROBE_EXPORT int __stdcall Zeta(int a, int b) { return a + b; }
