/*
 * RegKey owns one key handle `h_` and uses the ANSI registry API. Create and Open fill the handle
 * through Receive, and later calls use it through Get. DeleteKeyTree opens the key, deletes each
 * subkey with a recursive call, closes its own handle, and then deletes the key from its parent.
 */
#include "reg_key.h"

#include <vector>

namespace tw::com {

LONG RegKey::Create(HKEY parent, const std::string& path) {
  return RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                         h_.Receive(), nullptr);
}

LONG RegKey::Open(HKEY parent, const std::string& path, REGSAM access) {
  return RegOpenKeyExA(parent, path.c_str(), 0, access, h_.Receive());
}

LONG RegKey::SetString(const std::string& name, const std::string& value) {
  // The size counts the terminating NUL, so "abc" is stored as 4 bytes.
  return RegSetValueExA(h_.Get(), name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
}

bool RegKey::GetString(const std::string& name, std::string& value) const {
  DWORD type = 0;
  DWORD size = 0;
  const char* valueName = name.empty() ? nullptr : name.c_str();
  // The first query passes no buffer, so it only reports the type and the size in bytes.
  if (RegQueryValueExA(h_.Get(), valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
    return false;
  // One extra zeroed byte keeps the text terminated even if the stored value has no NUL.
  std::vector<char> buffer(size + 1, '\0');
  if (RegQueryValueExA(h_.Get(), valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
      ERROR_SUCCESS)
    return false;
  // Copies up to the first NUL, which drops the stored terminator.
  value.assign(buffer.data());
  return true;
}

LONG DeleteKeyTree(HKEY parent, const std::string& path) {
  RegKey key;
  LONG rc = key.Open(parent, path, KEY_READ | KEY_WRITE);
  // A missing key counts as deleted, so deleting twice succeeds.
  if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (rc != ERROR_SUCCESS) return rc;
  // Always take the first subkey: deleting shifts the indexes of the rest.
  char name[256];
  for (;;) {
    DWORD length = sizeof name;
    rc = RegEnumKeyExA(key.Get(), 0, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) return rc;
    rc = DeleteKeyTree(key.Get(), name);
    if (rc != ERROR_SUCCESS) return rc;
  }
  // Releases this handle before the key is deleted through its parent.
  key.Close();
  return RegDeleteKeyA(parent, path.c_str());
}

}  // namespace tw::com
