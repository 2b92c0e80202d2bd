#pragma once
// The library's exports: plain stdcall functions with undecorated names (twDialog.def),
// bound by name by the host and by the wizards library. Text arguments are NUL-terminated
// ANSI text (null is the empty text); a file name or colour variable holds a COM string
// whose characters are single bytes, which the export frees and replaces.
#include <windows.h>
#include <oleauto.h>

#include <cstdint>

#include "font_choice.h"

extern "C" {

std::int32_t __stdcall GETOPENDIALOG(HWND owner, const char* initialFolder, const char* filter,
                                     const char* defaultExtension, BSTR* fileName);
std::int32_t __stdcall GETSAVEDIALOG(HWND owner, const char* initialFolder, const char* filter,
                                     const char* defaultExtension, BSTR* fileName);
// The page limits are 16-bit numbers in 32-bit slots; only their low halves count.
std::int32_t __stdcall GETPRINTDIALOG(HWND owner, std::int32_t* deviceContext, WORD* copies, WORD* firstPage,
                                      WORD* lastPage, DWORD minimumPage, DWORD maximumPage);
std::int32_t __stdcall GETCOLORDIALOG(HWND owner, BSTR* colour);
std::int32_t __stdcall GETFONTDIALOG(HWND owner, tw::dialogs::FontChoice* choice);
BSTR __stdcall BROWSEFORFOLDER(HWND owner, const char* title, const char* startFolder);
void __stdcall PASSEVENTS();
BOOL __stdcall LIBMAIN(HINSTANCE instance, DWORD reason, LPVOID reserved);
}
