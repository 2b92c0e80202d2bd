/*
 * Each export runs its worker from tw::dialogs inside FailureAsValue, which is given the export's
 * name, the value to return instead and a lambda that does the work. Text passes every text
 * argument, so a null pointer reaches the workers as the empty text. The file and print exports
 * give their worker the address of a local copy of a fixed flag set. BROWSEFORFOLDER turns the
 * worker's byte string into a COM string and detaches it, so the caller owns and frees the result.
 * LIBMAIN keeps no state.
 */
#include "exports.h"

#include <commdlg.h>

#include <string>

#include "bstr.h"
#include "colour_font_dialogs.h"
#include "failure_boundary.h"
#include "file_dialogs.h"
#include "folder_dialog.h"
#include "pass_events.h"
#include "print_dialog.h"

namespace {

using tw::FailureAsValue;

constexpr DWORD kOpenFlags = OFN_LONGNAMES | OFN_NODEREFERENCELINKS | OFN_EXPLORER | OFN_CREATEPROMPT;
constexpr DWORD kSaveFlags = OFN_LONGNAMES | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr DWORD kPrintFlags = PD_HIDEPRINTTOFILE | PD_COLLATE | PD_NOPAGENUMS | PD_NOSELECTION;
// Pins the combined values of the three flag sets, so a change to any set or to a header's
// constants stops the build here.
static_assert(kOpenFlags == 0x382000 && kSaveFlags == 0x280006 && kPrintFlags == 0x10001C);

// Maps null to a literal empty text, so no worker is handed a null pointer for a title, folder,
// filter or extension.
const char* Text(const char* s) { return s ? s : ""; }

// No exception crosses an export: one that escapes (no memory) ends the call as the
// caller's cancel, 0 from the file and print dialogs, -1 from the colour and font ones.
constexpr std::int32_t kCancelled = 0;
constexpr std::int32_t kChoiceCancelled = -1;

}  // namespace

extern "C" {

std::int32_t __stdcall GETOPENDIALOG(HWND owner, const char* initialFolder, const char* filter,
                                     const char* defaultExtension, BSTR* fileName) {
  return FailureAsValue<std::int32_t>("GETOPENDIALOG", kCancelled, [&] {
    // A fresh local copy for each call: the worker receives it by address and may change it, and
    // the constant stays as it is for the next call.
    DWORD flags = kOpenFlags;
    return tw::dialogs::ShowOpenFileDialog(owner, "Open File", fileName, Text(initialFolder), Text(filter),
                                           Text(defaultExtension), &flags);
  });
}

std::int32_t __stdcall GETSAVEDIALOG(HWND owner, const char* initialFolder, const char* filter,
                                     const char* defaultExtension, BSTR* fileName) {
  return FailureAsValue<std::int32_t>("GETSAVEDIALOG", kCancelled, [&] {
    DWORD flags = kSaveFlags;
    return tw::dialogs::ShowSaveFileDialog(owner, "Save File", fileName, Text(initialFolder), Text(filter),
                                           Text(defaultExtension), &flags);
  });
}

std::int32_t __stdcall GETPRINTDIALOG(HWND owner, std::int32_t* deviceContext, WORD* copies, WORD* firstPage,
                                      WORD* lastPage, DWORD minimumPage, DWORD maximumPage) {
  return FailureAsValue<std::int32_t>("GETPRINTDIALOG", kCancelled, [&] {
    DWORD flags = kPrintFlags;
    // Only the low 16 bits of each limit reach the worker, so 0x00010001 becomes 1 and 0xFFFF000A
    // becomes 10.
    return tw::dialogs::ShowPrintDialog(owner, &flags, deviceContext, copies, firstPage, lastPage, LOWORD(minimumPage),
                                        LOWORD(maximumPage));
  });
}

std::int32_t __stdcall GETCOLORDIALOG(HWND owner, BSTR* colour) {
  return FailureAsValue<std::int32_t>("GETCOLORDIALOG", kChoiceCancelled,
                                      [&] { return tw::dialogs::ChooseColourText(owner, colour); });
}

std::int32_t __stdcall GETFONTDIALOG(HWND owner, tw::dialogs::FontChoice* choice) {
  return FailureAsValue<std::int32_t>("GETFONTDIALOG", kChoiceCancelled,
                                      [&] { return tw::dialogs::ChooseFontChoice(owner, choice); });
}

BSTR __stdcall BROWSEFORFOLDER(HWND owner, const char* title, const char* startFolder) {
  return FailureAsValue<BSTR>("BROWSEFORFOLDER", nullptr, [&] {
    // Detach hands the new string to the caller without freeing it here; when the lambda fails,
    // the fallback null is returned instead and there is nothing to free.
    return tw::com::Bstr::FromPackedBytes(tw::dialogs::BrowseForFolder(owner, Text(title), Text(startFolder))).Detach();
  });
}

void __stdcall PASSEVENTS() { tw::win::PassEvents(); }

// Returns 1 for the four reasons listed and 0 for any other value; nothing is set up on attach or
// released on detach.
BOOL __stdcall LIBMAIN(HINSTANCE, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_DETACH:
    case DLL_PROCESS_ATTACH:
    case DLL_THREAD_ATTACH:
    case DLL_THREAD_DETACH: return 1;
    default: return 0;
  }
}

}  // extern "C"
