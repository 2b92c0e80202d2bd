#pragma once
// The worker behind the print export, and the printer setup it keeps between dialogs.
#include <windows.h>

#include <cstdint>

namespace tw::dialogs {

// The printer's device mode and device names blocks as the last confirmed print dialog
// returned them; both null until then, so the first dialog starts with the default
// printer. Kept for the life of the process and never freed: every dialog is handed them
// and the system may replace them.
struct PrinterSetup {
  HGLOBAL devMode = nullptr;
  HGLOBAL devNames = nullptr;
};
PrinterSetup& SavedPrinterSetup();

// Shows the print dialog with *flags (and the Help button always), the page range held
// between minimum and maximum, and the caller's copies. Confirmed: the device context,
// copies, pages and flags are written back, the setup is kept, and the result is 1.
// Cancelled or failed: nothing is written and the result is 0. A null pointer among the
// five gives 0 without a dialog.
int ShowPrintDialog(HWND owner, DWORD* flags, std::int32_t* deviceContext, WORD* copies, WORD* firstPage,
                    WORD* lastPage, WORD minimumPage, WORD maximumPage);

}  // namespace tw::dialogs
