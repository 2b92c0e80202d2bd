/*
 * Fills the dialog table with the system's own functions. System() builds that table on first use
 * and hands out a reference that can be replaced.
 */
#include "system_dialogs.h"

namespace tw::dialogs {

SystemDialogs RealSystemDialogs() {
  return {::GetOpenFileNameA, ::GetSaveFileNameA,   ::PrintDlgA,           ::ChooseColorA,
          ::ChooseFontA,      ::SHBrowseForFolderA, ::SHGetPathFromIDListA};
}

SystemDialogs& System() {
  static SystemDialogs table = RealSystemDialogs();
  return table;
}

}  // namespace tw::dialogs
