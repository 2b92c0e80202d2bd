#pragma once
// The system's dialog entry points, reached through one table that a test can replace to
// see exactly what each export asks of the system, without a person at the screen.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <cstddef>

namespace tw::dialogs {

struct SystemDialogs {
  decltype(&::GetOpenFileNameA) GetOpenFileNameA;
  decltype(&::GetSaveFileNameA) GetSaveFileNameA;
  decltype(&::PrintDlgA) PrintDlgA;
  decltype(&::ChooseColorA) ChooseColorA;
  decltype(&::ChooseFontA) ChooseFontA;
  decltype(&::SHBrowseForFolderA) SHBrowseForFolderA;
  decltype(&::SHGetPathFromIDListA) SHGetPathFromIDListA;
};

// The system's own functions.
SystemDialogs RealSystemDialogs();

// The table in force: the system's own functions unless a test has put others in.
SystemDialogs& System();

// The open-file structure in the form that ends with the template name (the one before
// Windows 2000), which every system of the family accepts. Each structure is given the
// size of its form on the target built for: the 32-bit sizes are the well-known 76, 66,
// 36 and 60 bytes, and a 64-bit system refuses them.
inline constexpr DWORD kOpenFileNameSize = offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR);
#if !defined(_WIN64)
static_assert(kOpenFileNameSize == 76 && sizeof(PRINTDLGA) == 66 && sizeof(CHOOSECOLORA) == 36 &&
              sizeof(CHOOSEFONTA) == 60);
#endif

}  // namespace tw::dialogs
