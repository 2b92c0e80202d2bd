#include "folder_dialog.h"

#include <objbase.h>
#include <ole2.h>

#include "system_dialogs.h"

namespace tw::dialogs {

namespace {

constexpr UINT kFolderFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_DONTGOBELOWDOMAIN | BIF_RETURNONLYFSDIRS;
static_assert(kFolderFlags == 0x53);

// The new-style picker is built of COM objects and needs OLE on the calling thread. The
// count is balanced on return, so a thread that already had it keeps it as it was; one
// in the multithreaded apartment is left alone.
class OleForThisCall {
 public:
  OleForThisCall() : result_(OleInitialize(nullptr)) {}
  ~OleForThisCall() {
    if (SUCCEEDED(result_)) OleUninitialize();
  }
  OleForThisCall(const OleForThisCall&) = delete;
  OleForThisCall& operator=(const OleForThisCall&) = delete;

 private:
  HRESULT result_;
};

}  // namespace

int CALLBACK BrowseFolderCallback(HWND window, UINT message, LPARAM, LPARAM value) {
  if (message == BFFM_INITIALIZED) SendMessageA(window, BFFM_SETSELECTIONA, TRUE, value);
  return 0;
}

std::string BrowseForFolder(HWND owner, const std::string& title, const std::string& startFolder) {
  OleForThisCall ole;
  BROWSEINFOA bi{};
  bi.hwndOwner = owner;
  bi.lpszTitle = title.c_str();
  bi.ulFlags = kFolderFlags;
  bi.lpfn = BrowseFolderCallback;
  bi.lParam = reinterpret_cast<LPARAM>(startFolder.c_str());
  PIDLIST_ABSOLUTE item = System().SHBrowseForFolderA(&bi);
  if (!item) return {};
  char path[MAX_PATH] = {};
  BOOL found = System().SHGetPathFromIDListA(item, path);
  CoTaskMemFree(item);
  path[MAX_PATH - 1] = '\0';
  return found ? std::string(path) : std::string();
}

}  // namespace tw::dialogs
