/*
 * Binds the visual-style calls from uxtheme.dll, and asks the system for its version and for the
 * common controls' major version. Theme fills its table once, on the first call, and every later
 * caller shares those pointers. A module or export that cannot be found leaves its pointer null,
 * so callers test a pointer before calling through it.
 */
#include "visual_styles.h"

#include <shlwapi.h>

namespace tw::controls {

const ThemeCalls& Theme() {
  // A function-local static is built once, and thread-safely, so the library is loaded at most
  // once. The module is not freed here, which keeps the bound pointers valid.
  static const ThemeCalls calls = [] {
    ThemeCalls c;
    if (HMODULE module = LoadLibraryW(L"uxtheme.dll")) {
      c.isAppThemed =
          reinterpret_cast<decltype(c.isAppThemed)>(reinterpret_cast<void*>(GetProcAddress(module, "IsAppThemed")));
      c.open = reinterpret_cast<decltype(c.open)>(reinterpret_cast<void*>(GetProcAddress(module, "OpenThemeData")));
      c.close = reinterpret_cast<decltype(c.close)>(reinterpret_cast<void*>(GetProcAddress(module, "CloseThemeData")));
      c.background = reinterpret_cast<decltype(c.background)>(
          reinterpret_cast<void*>(GetProcAddress(module, "DrawThemeBackground")));
      c.text = reinterpret_cast<decltype(c.text)>(reinterpret_cast<void*>(GetProcAddress(module, "DrawThemeText")));
    }
    return c;
  }();
  return calls;
}

// When the system lacks IsAppThemed, its pointer is null and this gives false instead of calling
// through null.
bool AppThemed() { return Theme().isAppThemed && Theme().isAppThemed(); }

SystemVersionInfo SystemVersion() {
  OSVERSIONINFOA info = {};
  info.dwOSVersionInfoSize = sizeof info;  // the 148-byte record
  GetVersionExA(&info);
  return {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
}

std::uint32_t CommonControlsMajorVersion() {
  // With a manifest that asks for version 6, loading by name gives that one.
  HMODULE module = GetModuleHandleW(L"comctl32.dll");
  // The already loaded module is preferred, so the copy the process actually uses is the one
  // asked.
  if (!module) module = LoadLibraryW(L"comctl32.dll");
  if (!module) return 0;
  using GetVersionCall = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
  auto call = reinterpret_cast<GetVersionCall>(reinterpret_cast<void*>(GetProcAddress(module, "DllGetVersion")));
  DLLVERSIONINFO info = {};
  info.cbSize = sizeof info;  // the 20-byte record
  // Both a missing DllGetVersion export and a failed call give 0, the "cannot be told" result.
  if (!call || FAILED(call(&info))) return 0;
  return info.dwMajorVersion;
}

}  // namespace tw::controls
