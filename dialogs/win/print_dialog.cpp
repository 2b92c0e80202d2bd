#include "print_dialog.h"

#include "print_pages.h"
#include "system_dialogs.h"

namespace tw::dialogs {

PrinterSetup& SavedPrinterSetup() {
  static PrinterSetup setup;
  return setup;
}

int ShowPrintDialog(HWND owner, DWORD* flags, std::int32_t* deviceContext, WORD* copies, WORD* firstPage,
                    WORD* lastPage, WORD minimumPage, WORD maximumPage) {
  if (!flags || !deviceContext || !copies || !firstPage || !lastPage) return 0;
  PrinterSetup& saved = SavedPrinterSetup();
  PageRange pages = PreparePages(*firstPage, *lastPage, minimumPage, maximumPage);

  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = owner;
  pd.hDevMode = saved.devMode;
  pd.hDevNames = saved.devNames;
  pd.Flags = *flags | PD_SHOWHELP;
  pd.nFromPage = pages.first;
  pd.nToPage = pages.last;
  pd.nMinPage = minimumPage;
  pd.nMaxPage = maximumPage;
  pd.nCopies = *copies;
  if (!System().PrintDlgA(&pd)) return 0;

  // A device context handle carries 32 significant bits on every Windows, so the caller's
  // 32-bit variable holds it whole on a 64-bit system too.
  *deviceContext = static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(pd.hDC));
  *copies = pd.nCopies;
  *firstPage = pd.nFromPage;
  *lastPage = pd.nToPage;
  *flags = pd.Flags;
  saved = {pd.hDevMode, pd.hDevNames};
  return 1;
}

}  // namespace tw::dialogs
