/*
 * Tells folders apart by what they are, not how they are spelled. IdentityOf opens the item and
 * turns its volume serial number and file index into text. AnsiNameOf uses that to accept a short
 * path only when it names the same folder as the wide path.
 */
#include "folder_identity.h"

#include <windows.h>

#include "ansi_text.h"
#include "system_text.h"
#include "win_handle.h"

namespace tw::setup {

std::optional<std::string> IdentityOf(const std::wstring& path) {
  // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened, and the full share modes keep handles
  // others hold from making the open fail.
  win::KernelHandle item(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!item.Valid() || !GetFileInformationByHandle(item.Get(), &info)) return std::nullopt;
  return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) + ":" +
         std::to_string(info.nFileIndexLow);
}

std::optional<std::string> IdentityOf(const std::string& path) {
  if (path.empty()) return std::nullopt;
  return IdentityOf(win::WideFromAnsi(path));
}

std::string AnsiNameOf(const std::wstring& folder) {
  if (std::optional<std::string> ansi = win::AnsiFromWide(folder)) return *ansi;
  const std::wstring shortPath =
      AskSystemText<wchar_t>([&](wchar_t* text, DWORD size) { return GetShortPathNameW(folder.c_str(), text, size); });
  const std::optional<std::string> ansi = win::AnsiFromWide(shortPath);
  if (shortPath.empty() || !ansi) return "";
  const std::optional<std::string> identity = IdentityOf(folder);
  return identity && IdentityOf(*ansi) == identity ? *ansi : "";
}

}  // namespace tw::setup
