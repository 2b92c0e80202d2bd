#pragma once
// The workers behind the open and save exports.
#include <windows.h>
#include <oleauto.h>

#include <string_view>

namespace tw::dialogs {

// Shows the system's open (or save) dialog with the caller's name variable as the initial
// name and replaces that variable's string by the answer: the chosen name, or the initial
// name when the user cancelled or the dialog failed. The dialog's flags go in and come
// back through *flags. The result is the system dialog's: non-zero when a name was chosen.
// A null name variable or flags pointer gives 0 without a dialog.
int ShowOpenFileDialog(HWND owner, std::string_view title, BSTR* name, std::string_view initialFolder,
                       std::string_view filter, std::string_view defaultExtension, DWORD* flags);
int ShowSaveFileDialog(HWND owner, std::string_view title, BSTR* name, std::string_view initialFolder,
                       std::string_view filter, std::string_view defaultExtension, DWORD* flags);

}  // namespace tw::dialogs
