// Clearing the product's temporary folders. Anyone may have made a link there, and the
// launcher usually runs with an administrator's rights: nothing is ever deleted through a
// link, wherever it points.
#include <windows.h>

#include "ansi_text.h"
#include "launcher.h"
#include "system_text.h"
#include "win_handle.h"

namespace tw::setup {

namespace {

// A clearing loop ends after this many passes even while files still go: a program that
// keeps writing there must not hold the launcher for ever.
constexpr int kMaxPasses = 50;

// Two paths compared as the file system compares names.
bool SamePath(const std::string& a, const std::string& b) {
  const std::wstring x = win::WideFromAnsi(a);
  const std::wstring y = win::WideFromAnsi(b);
  return !x.empty() && CompareStringOrdinal(x.data(), static_cast<int>(x.size()), y.data(),
                                            static_cast<int>(y.size()), TRUE) == CSTR_EQUAL;
}

// The path of an existing folder in the form the final-path query gives ("\\?\C:\..."),
// long names throughout; empty when it does not exist.
std::string FinalForm(const std::string& folder) {
  std::string full =
      AskSystemText([&](char* text, DWORD size) { return GetFullPathNameA(folder.c_str(), size, text, nullptr); });
  std::string path =
      AskSystemText([&](char* text, DWORD size) { return GetLongPathNameA(full.c_str(), text, size); });
  if (path.empty()) return path;
  if (path.size() > 1 && path.back() == '\\') path.pop_back();
  if (path.rfind("\\\\", 0) == 0) return "\\\\?\\UNC\\" + path.substr(2);
  return "\\\\?\\" + path;
}

// The path that the system reached when it opened `file`.
std::string FinalPath(HANDLE file) {
  return AskSystemText(
      [&](char* text, DWORD size) { return GetFinalPathNameByHandleA(file, text, size, FILE_NAME_NORMALIZED); });
}

// `path` opened as itself, when it is where `finalForm` says: a link at its end is opened as
// the link, and a link that the system follows all the same (Wine follows its own), here
// or on the way, leads to another final path and gives no handle. A link opened as itself
// gives none either unless `linkToo`.
win::KernelHandle OpenItself(const std::string& path, const std::string& finalForm, DWORD access, bool linkToo,
                           DWORD& attributes) {
  win::KernelHandle file(CreateFileA(path.c_str(), access | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!file.Valid() || !GetFileInformationByHandle(file.Get(), &info) ||
      (!linkToo && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) ||
      !SamePath(FinalPath(file.Get()), finalForm))
    return win::KernelHandle();
  attributes = info.dwFileAttributes;
  return file;
}

bool MarkForDeletion(HANDLE file) {
  FILE_DISPOSITION_INFO disposition{TRUE};
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// Deletes the file `name` of the folder (a link as the link); true when its name is gone
// afterwards. The system accepts the deletion of a file that another program holds open
// with leave to delete it, and of one that cannot be deleted at all under Wine, while the
// file stays: only a name that is gone counts.
bool DeleteEntry(const std::string& folder, const std::string& folderFinal, const std::string& name) {
  const std::string path = folder + "\\" + name;
  {
    DWORD attributes = 0;
    win::KernelHandle file = OpenItself(path, folderFinal + "\\" + name, DELETE, true, attributes);
    if (!file.Valid() || (attributes & FILE_ATTRIBUTE_DIRECTORY) || !MarkForDeletion(file.Get())) return false;
  }
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace

void ClearProductFolder(const std::string& folder, LauncherSeam& seam) {
  // A folder that is a link is left as it is, and so is all it leads to.
  const std::string folderFinal = FinalForm(folder);
  DWORD attributes = 0;
  if (folderFinal.empty() || !OpenItself(folder, folderFinal, 0, false, attributes).Valid() ||
      !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    int found = 0;
    int gone = 0;
    WIN32_FIND_DATAA entry;
    HANDLE first = FindFirstFileA((folder + "\\*.*").c_str(), &entry);
    if (first != INVALID_HANDLE_VALUE) {
      win::FindHandle search(first);
      do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        ++found;
        if (DeleteEntry(folder, folderFinal, entry.cFileName)) ++gone;
      } while (FindNextFileA(first, &entry));
    }
    if (found == 0) break;
    seam.AfterPass();
    // A pass after which nothing is gone ends the loop: a read-only file, or one that
    // another program holds open, would otherwise keep the launcher here for ever.
    if (gone == 0) break;
  }
  {
    win::KernelHandle self = OpenItself(folder, folderFinal, DELETE, false, attributes);
    if (!self.Valid()) return;
    // A folder that still holds a file or a subfolder stays.
    MarkForDeletion(self.Get());
  }
  seam.AfterPass();
}

}  // namespace tw::setup
