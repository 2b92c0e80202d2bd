#include "settings_store.h"

#include <vector>

#include "failure_boundary.h"
#include "settings_format.h"
#include "system_text.h"
#include "win_handle.h"

namespace tw::setup {

namespace {

// Sizes of the store's buffers.
constexpr DWORD kNameBuffer = 2048;
constexpr DWORD kDataBuffer = 65536;
constexpr DWORD kIniText = 255;
constexpr DWORD kIniList = 65536;

HKEY HiveKey(Hive hive) {
  switch (hive) {
    case Hive::CurrentUser: return HKEY_CURRENT_USER;
    case Hive::LocalMachine: return HKEY_LOCAL_MACHINE;
    case Hive::Users: return HKEY_USERS;
    case Hive::DynData: return HKEY_DYN_DATA;
    case Hive::CurrentConfig: return HKEY_CURRENT_CONFIG;
    case Hive::ClassesRoot: return HKEY_CLASSES_ROOT;
    case Hive::None: break;
  }
  return nullptr;
}

// The profile functions look for a file named without a folder in the Windows folder, not
// where the directory search found it; they are given the whole path instead.
std::string FullPath(const std::string& path) {
  return AskSystemText([&](char* text, DWORD size) { return GetFullPathNameA(path.c_str(), size, text, nullptr); });
}

LONG QueryBytes(HKEY key, const std::string& name, void* data, DWORD* size) {
  return RegQueryValueExA(key, name.c_str(), nullptr, nullptr, static_cast<BYTE*>(data), size);
}

// A text value of any size, read into `buffer`, which grows until the value fits: up to its
// first NUL. A value that grows again between the reads may still fail (ERROR_MORE_DATA).
LONG QueryText(HKEY key, const std::string& name, std::vector<char>& buffer, std::string& text) {
  LONG rc = ERROR_MORE_DATA;
  for (int attempt = 0; attempt < 4 && rc == ERROR_MORE_DATA; ++attempt) {
    DWORD size = static_cast<DWORD>(buffer.size());
    rc = QueryBytes(key, name, buffer.data(), &size);
    if (rc == ERROR_SUCCESS)
      text = UpToNul(std::string_view(buffer.data(), size));
    else if (rc == ERROR_MORE_DATA && size > buffer.size())
      buffer.resize(size);
  }
  return rc;
}

// A value of at most four bytes as the store's number text; a longer value fails the read
// (ERROR_MORE_DATA).
LONG QueryNumber(HKEY key, const std::string& name, std::string& text) {
  unsigned char bytes[4] = {};
  DWORD size = sizeof bytes;
  LONG rc = QueryBytes(key, name, bytes, &size);
  if (rc == ERROR_SUCCESS) text = NumberText(static_cast<std::int32_t>(LittleEndian(bytes, size)));
  return rc;
}

// The store that `root` names, for the reading operations: 99 when it is unrecognised, and
// when a failure (no memory) leaves it unknown. A failure once the store is known gives
// ERROR_NOT_ENOUGH_MEMORY instead of the status held then, which would often be 0 and
// report a list or a read that failed as done.
LONG KnownRoot(const std::string& root, Store& store) {
  return FailureAsValue<LONG>("KnownRoot", 99, [&]() -> LONG {
    store = ParseRoot(root);
    return store.Known() ? 0 : 99;
  });
}

}  // namespace

Store ParseRoot(const std::string& root) {
  Store store;
  store.hive = HiveKey(ParseHiveName(root));
  // An INI root names one file: a pattern that the search would widen to others does not.
  if (store.hive || root.empty() || root.find_first_of("*?") != std::string::npos) return store;
  WIN32_FIND_DATAA found;
  win::FindHandle search(FindFirstFileA(root.c_str(), &found));
  if (!search.Valid() || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return store;
  store.iniPath = FullPath(root);
  return store;
}

LONG EnumKeys(const std::string& root, const std::string& key, std::string& list, REGSAM view) {
  return FailureAsValue<LONG>("EnumKeys", 1, [&]() -> LONG {
    Store store = ParseRoot(root);
    if (!store.Known()) return 1;
    if (store.Ini()) {
      std::vector<char> buffer(kIniList);
      DWORD n = GetPrivateProfileSectionNamesA(buffer.data(), kIniList, store.iniPath.c_str());
      list = ProfileList(buffer.data(), n);
      return 0;
    }
    win::KeyHandle opened;
    if (RegOpenKeyExA(store.hive, key.c_str(), 0, KEY_ENUMERATE_SUB_KEYS | view, opened.Receive()) != ERROR_SUCCESS)
      return 1;
    std::vector<char> name(kNameBuffer);
    for (DWORD index = 0;; ++index) {
      DWORD length = kNameBuffer;
      if (RegEnumKeyExA(opened.Get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        break;
      AppendEntry(list, TrimBlanks(std::string_view(name.data(), length)));
    }
    EndRegistryList(list);
    return 0;
  });
}

LONG EnumValues(const std::string& root, const std::string& key, std::string& list, REGSAM view) {
  Store store;
  if (LONG rc = KnownRoot(root, store)) return rc;
  return FailureAsValue<LONG>("EnumValues", ERROR_NOT_ENOUGH_MEMORY, [&]() -> LONG {
    if (store.Ini()) {
      std::vector<char> buffer(kIniList);
      DWORD n = GetPrivateProfileSectionA(key.c_str(), buffer.data(), kIniList, store.iniPath.c_str());
      list = ProfileList(buffer.data(), n);
      return 0;
    }
    win::KeyHandle opened;
    LONG rc = RegOpenKeyExA(store.hive, key.c_str(), 0, KEY_QUERY_VALUE | view, opened.Receive());
    if (rc != ERROR_SUCCESS) return rc;
    std::vector<char> nameBuffer(kNameBuffer);
    std::vector<char> data(kDataBuffer);
    for (DWORD index = 0;; ++index) {
      DWORD length = kNameBuffer;
      DWORD type = 0;
      DWORD size = 0;
      rc = RegEnumValueA(opened.Get(), index, nameBuffer.data(), &length, nullptr, &type, nullptr, &size);
      // A name too long for the buffer leaves that value out, not the ones after it.
      if (rc == ERROR_MORE_DATA) continue;
      if (rc != ERROR_SUCCESS) break;
      std::string name(nameBuffer.data(), length);
      std::string text;
      if (type == REG_SZ) {
        rc = QueryText(opened.Get(), name, data, text);
      } else if (type == REG_DWORD || (type == REG_BINARY && size <= 2)) {
        rc = QueryNumber(opened.Get(), name, text);
      } else {
        continue;
      }
      // A value that cannot be read (one that another program changes all the while, a
      // number of the wrong size) is left out: the values after it may be the ones that
      // name the product.
      if (rc != ERROR_SUCCESS) continue;
      AppendEntry(list, ValueEntry(name, text));
    }
    EndRegistryList(list);
    return 0;
  });
}

LONG ReadValue(const std::string& root, const std::string& key, const std::string& name, const std::string& type,
               const std::string& fallback, std::string& result, REGSAM view) {
  Store store;
  const LONG known = FailureAsValue<LONG>("ReadValue", 99, [&]() -> LONG {
    result = fallback;
    return KnownRoot(root, store);
  });
  if (known != 0) return known;
  return FailureAsValue<LONG>("ReadValue", ERROR_NOT_ENOUGH_MEMORY, [&]() -> LONG {
    TypeLetter letter = ParseTypeLetter(type);
    if (store.Ini()) {
      if (IniTextLetter(type)) {
        char text[kIniText];
        DWORD n = GetPrivateProfileStringA(key.c_str(), name.c_str(), fallback.c_str(), text, kIniText,
                                           store.iniPath.c_str());
        result.assign(text, n);
      }
      return 0;
    }
    win::KeyHandle opened;
    LONG rc = RegOpenKeyExA(store.hive, key.c_str(), 0, KEY_QUERY_VALUE | view, opened.Receive());
    if (rc != ERROR_SUCCESS) return rc;
    std::string text;
    switch (letter) {
      case TypeLetter::Text: {
        DWORD size = 0;
        rc = QueryBytes(opened.Get(), name, nullptr, &size);
        if (rc != ERROR_SUCCESS) return rc;
        // A text value without data is the empty text; there is no terminator to drop.
        text.resize(size);
        if (size > 0) rc = QueryBytes(opened.Get(), name, text.data(), &size);
        text.resize(UpToNul(std::string_view(text.data(), size)).size());
        break;
      }
      case TypeLetter::Binary:
      case TypeLetter::Number: rc = QueryNumber(opened.Get(), name, text); break;
      case TypeLetter::Other: return 0;
    }
    if (rc != ERROR_SUCCESS) return rc;
    result = std::move(text);
    return 0;
  });
}

LONG WriteValue(const std::string& root, const std::string& key, const std::string& name, const std::string& type,
                const std::string& value) {
  return FailureAsValue<LONG>("WriteValue", ERROR_NOT_ENOUGH_MEMORY, [&]() -> LONG {
    Store store = ParseRoot(root);
    if (!store.Known()) return 0;
    TypeLetter letter = ParseTypeLetter(type);
    if (store.Ini()) {
      if (IniTextLetter(type))
        WritePrivateProfileStringA(key.c_str(), name.c_str(), value.c_str(), store.iniPath.c_str());
      return 0;
    }
    // A number is written as the number its text gives, so that a read gives it back; a
    // text that is no number writes nothing, rather than the codes of its first bytes.
    std::optional<std::int32_t> number;
    if (letter == TypeLetter::Number && !(number = ParseNumberText(value))) return ERROR_INVALID_DATA;
    win::KeyHandle opened;
    LONG rc = RegCreateKeyExA(store.hive, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, opened.Receive(), nullptr);
    if (rc != ERROR_SUCCESS) return rc;
    switch (letter) {
      case TypeLetter::Text:
        return RegSetValueExA(opened.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                              static_cast<DWORD>(value.size() + 1));
      case TypeLetter::Binary: {
        std::uint32_t flag = BinaryFlag(value);
        const BYTE bytes[4] = {static_cast<BYTE>(flag), 0, 0, 0};
        return RegSetValueExA(opened.Get(), name.c_str(), 0, REG_BINARY, bytes, sizeof bytes);
      }
      case TypeLetter::Number: {
        DWORD data = static_cast<DWORD>(*number);
        return RegSetValueExA(opened.Get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                              sizeof data);
      }
      case TypeLetter::Other: break;
    }
    return 0;
  });
}

LONG DeleteValue(const std::string& root, const std::string& key, const std::string& name) {
  return FailureAsValue<LONG>("DeleteValue", ERROR_NOT_ENOUGH_MEMORY, [&]() -> LONG {
    Store store = ParseRoot(root);
    if (!store.Known()) return 0;
    if (store.Ini()) {
      WritePrivateProfileStringA(key.c_str(), name.c_str(), nullptr, store.iniPath.c_str());
      return 0;
    }
    win::KeyHandle opened;
    LONG rc = RegOpenKeyExA(store.hive, key.c_str(), 0, KEY_SET_VALUE, opened.Receive());
    if (rc == ERROR_SUCCESS) rc = RegDeleteValueA(opened.Get(), name.c_str());
    return rc == ERROR_FILE_NOT_FOUND ? 0 : rc;
  });
}

LONG DeleteKey(const std::string& root, const std::string& key, const std::string& subkey) {
  return FailureAsValue<LONG>("DeleteKey", ERROR_NOT_ENOUGH_MEMORY, [&]() -> LONG {
    Store store = ParseRoot(root);
    if (!store.Known()) return 0;
    // Keys are the registry's: an INI root has no key to open.
    if (store.Ini()) return ERROR_INVALID_HANDLE;
    win::KeyHandle opened;
    LONG rc = RegOpenKeyExA(store.hive, key.c_str(), 0, KEY_CREATE_SUB_KEY, opened.Receive());
    if (rc == ERROR_SUCCESS) rc = RegDeleteKeyA(opened.Get(), subkey.c_str());
    return rc == ERROR_FILE_NOT_FOUND ? 0 : rc;
  });
}

}  // namespace tw::setup
