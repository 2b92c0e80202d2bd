// Clearing the product's temporary folders. Anyone may have made a link there, and the
// launcher usually runs with an administrator's rights: nothing is ever deleted through a
// link, wherever it points.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

#include "ansi_text.h"
#include "folder_identity.h"
#include "launcher.h"
#include "system_text.h"
#include "win_handle.h"

namespace tw::setup {

namespace {

// A clearing loop ends after a number of passes even while files still go, and after a
// time even within a pass: a program that keeps writing there must not hold the launcher
// for ever, and one that writes as fast as the launcher deletes makes a single pass as
// long as it likes.
class Deadline {
 public:
  explicit Deadline(ULONGLONG milliseconds) : end_(GetTickCount64() + milliseconds) {}
  bool Passed() const { return GetTickCount64() >= end_; }

 private:
  ULONGLONG end_;
};

// Two paths or names compared as the file system compares names. In UTF-16, as the system
// names them: their ANSI forms may put one look-alike for several characters, or "?".
bool SamePath(const std::wstring& a, const std::wstring& b) {
  return !a.empty() && CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                                            TRUE) == CSTR_EQUAL;
}

// A full path cut into its root ("C:\", "\\server\share\" and their "\\?\" forms) and the
// names below it; none for any other form, or a name that a directory search would read
// as a pattern.
struct CutPath {
  std::wstring root;
  std::vector<std::wstring> names;
};

std::optional<CutPath> Cut(const std::wstring& path) {
  std::size_t at = 0;
  bool share = false;
  if (path.rfind(L"\\\\?\\", 0) == 0) {
    at = 4;
    share = SamePath(path.substr(4, 4), L"UNC\\");
    if (share) at = 8;
  } else if (path.rfind(L"\\\\", 0) == 0) {
    at = 2;
    share = true;
  }
  const std::size_t prefix = at;
  std::vector<std::wstring> pieces;
  for (std::size_t end; at <= path.size(); at = end + 1) {
    end = std::min(path.find(L'\\', at), path.size());
    pieces.push_back(path.substr(at, end - at));
  }
  // A backslash at the end.
  if (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
  const std::size_t rootPieces = share ? 2 : 1;
  if (pieces.size() < rootPieces) return std::nullopt;
  if (!share && (pieces[0].size() != 2 || pieces[0][1] != L':')) return std::nullopt;
  CutPath cut;
  cut.root = path.substr(0, prefix);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::wstring& name = pieces[i];
    if (name.empty() || name == L"." || name == L".." || name.find_first_of(L"*?<>\"") != std::wstring::npos)
      return std::nullopt;
    if (i < rootPieces)
      cut.root += name + L"\\";
    else
      cut.names.push_back(name);
  }
  return cut;
}

// The root and the first `count` names.
std::wstring Joined(const CutPath& cut, std::size_t count) {
  std::wstring path = cut.root;
  for (std::size_t i = 0; i < count; ++i) path += (i ? L"\\" : L"") + cut.names[i];
  return path;
}

// `path` opened without following a link at its end.
win::KernelHandle OpenUnfollowed(const std::wstring& path, DWORD access) {
  return win::KernelHandle(CreateFileW(path.c_str(), access | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// The attributes of what `file` holds open; INVALID_FILE_ATTRIBUTES when they cannot be
// read. Only the attributes: under Wine the volume's serial number that the fuller query
// also gives costs more than all the rest of a file's deletion.
DWORD AttributesOf(const win::KernelHandle& file) {
  FILE_ATTRIBUTE_TAG_INFO info;
  if (!file.Valid() || !GetFileInformationByHandleEx(file.Get(), FileAttributeTagInfo, &info, sizeof info))
    return INVALID_FILE_ATTRIBUTES;
  return info.FileAttributes;
}

// Whether `path` itself is a link: as the system shows it when asked not to follow one at
// its end, or as a listing of its folder shows it (Wine follows its own links all the same).
bool IsLink(const std::wstring& path) {
  const DWORD attributes = AttributesOf(OpenUnfollowed(path, 0));
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
  WIN32_FIND_DATAW entry;
  win::FindHandle search(FindFirstFileW(path.c_str(), &entry));
  return search.Valid() && (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The path that the system reached when it opened `file`.
std::wstring FinalPath(const win::KernelHandle& file) {
  return AskSystemText<wchar_t>([&](wchar_t* text, DWORD size) {
    return GetFinalPathNameByHandleW(file.Get(), text, size, FILE_NAME_NORMALIZED);
  });
}

// `path` opened as itself, when it is where `finalPath` says: a link at its end is opened
// as the link, and a link that the system follows all the same (Wine follows its own),
// here or on the way, leads to another final path and gives no handle. A link opened as
// itself gives none either unless `linkToo`.
win::KernelHandle OpenItself(const std::wstring& path, const std::wstring& finalPath, DWORD access, bool linkToo,
                             DWORD& attributes) {
  win::KernelHandle file = OpenUnfollowed(path, access);
  attributes = AttributesOf(file);
  if (attributes == INVALID_FILE_ATTRIBUTES || (!linkToo && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) ||
      !SamePath(FinalPath(file), finalPath))
    return win::KernelHandle();
  return file;
}

// The final path of the folder that `folder` names, when it names it by its own names;
// empty when it is no folder, or a link, or reached through one. The final path ends with
// the same names as the folder's full path. What stands before them is a bare root in one
// of the two (another drive's root, a substituted drive's; the Z: drive's path of one of
// Wine's drives against that drive's root), names the same folder in both, and holds no
// link: a link anywhere would lead to other names. All in UTF-16: the ANSI long names of a
// folder named by its 8.3 name may hold "?", or a look-alike that names another folder.
std::wstring DirectFinalPath(const std::wstring& folder) {
  const std::wstring full = AskSystemText<wchar_t>(
      [&](wchar_t* text, DWORD size) { return GetFullPathNameW(folder.c_str(), size, text, nullptr); });
  // The long names, where the system can list every folder on the way (Wine lists no
  // folder that holds its own prefix).
  std::wstring named =
      AskSystemText<wchar_t>([&](wchar_t* text, DWORD size) { return GetLongPathNameW(full.c_str(), text, size); });
  if (named.empty()) named = full;
  const std::optional<CutPath> given = Cut(named);
  if (!given || given->names.empty()) return L"";
  std::wstring finalPath;
  {
    const win::KernelHandle self = OpenUnfollowed(named, 0);
    const DWORD attributes = AttributesOf(self);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
      return L"";
    finalPath = FinalPath(self);
  }
  const std::optional<CutPath> reached = Cut(finalPath);
  if (!reached) return L"";
  std::size_t g = given->names.size();
  std::size_t r = reached->names.size();
  while (g > 0 && r > 0 && SamePath(given->names[g - 1], reached->names[r - 1])) {
    --g;
    --r;
  }
  if (g > 0 && r > 0) return L"";
  const std::optional<std::string> before = IdentityOf(Joined(*given, g));
  if (!before || before != IdentityOf(Joined(*reached, r))) return L"";
  for (std::size_t i = 1; i <= g; ++i)
    if (IsLink(Joined(*given, i))) return L"";
  return finalPath;
}

// The files of `folder` (not its folders), as far as the listing gets in time.
std::vector<std::wstring> FilesIn(const std::wstring& folder, const Deadline& deadline) {
  std::vector<std::wstring> files;
  WIN32_FIND_DATAW entry;
  HANDLE first = FindFirstFileW((folder + L"\\*.*").c_str(), &entry);
  if (first == INVALID_HANDLE_VALUE) return files;
  win::FindHandle search(first);
  do
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.emplace_back(entry.cFileName);
  while (!deadline.Passed() && FindNextFileW(first, &entry));
  return files;
}

bool MarkForDeletion(HANDLE file) {
  FILE_DISPOSITION_INFO disposition{TRUE};
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// Asks for the file `name` of the folder (a link as the link) to go; true when the system
// accepted it. It also accepts the deletion of a file that another program holds open
// with leave to delete it, and of one that cannot be deleted at all under Wine, while the
// file stays: only a name that is gone from the next listing counts.
bool DeleteEntry(const std::wstring& folder, const std::wstring& folderFinal, const std::wstring& name) {
  DWORD attributes = 0;
  win::KernelHandle file = OpenItself(folder + L"\\" + name, folderFinal + L"\\" + name, DELETE, true, attributes);
  return file.Valid() && !(attributes & FILE_ATTRIBUTE_DIRECTORY) && MarkForDeletion(file.Get());
}

}  // namespace

void ClearProductFolder(const std::string& folder, LauncherSeam& seam, const ClearingBound& bound) {
  const Deadline deadline(bound.milliseconds);
  // A folder that is a link, or reached through one, is left as it is, and so is all it
  // leads to.
  const std::wstring wideFolder = win::WideFromAnsi(folder);
  const std::wstring folderFinal = DirectFinalPath(wideFolder);
  if (folderFinal.empty()) return;
  for (int pass = 0; pass < bound.passes && !deadline.Passed(); ++pass) {
    // Listed in UTF-16: the ANSI form of a name that the code page lacks a character of
    // opens nothing, or another file.
    const std::vector<std::wstring> found = FilesIn(wideFolder, deadline);
    if (found.empty()) break;
    std::vector<std::wstring> accepted;
    for (const std::wstring& name : found) {
      if (deadline.Passed()) break;
      if (DeleteEntry(wideFolder, folderFinal, name)) accepted.push_back(name);
    }
    // Which names are gone is learnt from one listing: under Wine, asking for a name that
    // is gone costs a search of the whole folder, and asking after every file would make
    // the pass grow with the square of the folder.
    const std::vector<std::wstring> left = FilesIn(wideFolder, deadline);
    const std::unordered_set<std::wstring> stayed(left.begin(), left.end());
    int gone = 0;
    for (const std::wstring& name : accepted)
      if (!stayed.count(name)) ++gone;
    seam.AfterPass();
    // A pass after which nothing is gone ends the loop: a read-only file, or one that
    // another program holds open, would otherwise keep the launcher here for ever.
    if (gone == 0) break;
  }
  {
    DWORD attributes = 0;
    win::KernelHandle self = OpenItself(wideFolder, folderFinal, DELETE, false, attributes);
    if (!self.Valid()) return;
    // A folder that still holds a file or a subfolder stays.
    MarkForDeletion(self.Get());
  }
  seam.AfterPass();
}

}  // namespace tw::setup
