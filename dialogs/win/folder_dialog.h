#pragma once
// The folder picker behind its export.
#include <windows.h>

#include <string>

namespace tw::dialogs {

// Shows the folder picker (new style, with an edit box, file-system folders only) opened
// on `startFolder`, and returns the chosen folder's path; the empty text when the user
// cancelled or the chosen item has no file-system path. A thread without COM gets it for
// the call and loses it again before the return; a thread that has COM keeps it as it was.
std::string BrowseForFolder(HWND owner, const std::string& title, const std::string& startFolder);

// The picker's callback: once the dialog is up, it selects the start folder (`value`).
int CALLBACK BrowseFolderCallback(HWND window, UINT message, LPARAM parameter, LPARAM value);

}  // namespace tw::dialogs
