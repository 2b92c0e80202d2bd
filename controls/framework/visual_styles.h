#pragma once
// The system's visual styles, for the controls that draw with them where they are in force:
// their calls, bound at their first use (which comes only on a system that has them), and
// what a control asks of the system before it uses them.
#include <windows.h>
#include <uxtheme.h>

#include <cstdint>

namespace tw::controls {

struct ThemeCalls {
  BOOL(WINAPI* isAppThemed)() = nullptr;
  HTHEME(WINAPI* open)(HWND, LPCWSTR) = nullptr;
  HRESULT(WINAPI* close)(HTHEME) = nullptr;
  HRESULT(WINAPI* background)(HTHEME, HDC, int, int, const RECT*, const RECT*) = nullptr;
  HRESULT(WINAPI* text)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*) = nullptr;
};

// Bound once per process; a call the system lacks stays null.
const ThemeCalls& Theme();

// Whether the application's windows are drawn in the visual styles now.
bool AppThemed();

// The platform id and the major and minor version as the system reports them.
struct SystemVersionInfo {
  DWORD platform;
  DWORD major;
  DWORD minor;
};
SystemVersionInfo SystemVersion();

// The major version of the common controls that the process has: 6 where a manifest asks
// for the version that draws in the visual styles; 0 where it cannot be told.
std::uint32_t CommonControlsMajorVersion();

}  // namespace tw::controls
