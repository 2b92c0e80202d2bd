#pragma once
// The launcher's settings store: settings in a registry hive named by its abbreviation or
// in an INI file named by its path, chosen by a text called the root. Every operation
// returns a status (0 done, else the codes given with each) and keeps nothing between calls.
// A failure inside one (no memory) gives ERROR_NOT_ENOUGH_MEMORY, never 0; EnumKeys gives
// 1, and EnumValues and ReadValue give 99 while the root is not yet known.
#include <windows.h>

#include <string>

namespace tw::setup {

// What a root text names.
struct Store {
  HKEY hive = nullptr;  // the predefined key of a registry root
  std::string iniPath;  // the whole path of an INI root
  bool Registry() const { return hive != nullptr; }
  bool Ini() const { return !iniPath.empty(); }
  bool Known() const { return Registry() || Ini(); }
};

// A hive abbreviation (any letter case) or the path of an existing ordinary file; anything
// else, a folder or a path that a directory search cannot take, is unrecognised.
Store ParseRoot(const std::string& root);

// The names of the key's subkeys (each followed by a NUL, two NULs at the end, after what
// `list` held), or of the INI file's sections (separated by NULs; `list` replaced).
// 1 for an unrecognised root or a key that cannot be opened.
// `view` (KEY_WOW64_32KEY or KEY_WOW64_64KEY) names the registry view that the reading
// operations open; 0 is the program's own.
LONG EnumKeys(const std::string& root, const std::string& key, std::string& list, REGSAM view = 0);

// The key's text, number and short binary values as name=data entries, listed like
// EnumKeys' names, or the entries of the INI section `key`. Text values of any size are
// listed whole; a value that cannot be read is left out. 99 for an unrecognised root, else
// the system's code of the registry call that failed.
LONG EnumValues(const std::string& root, const std::string& key, std::string& list, REGSAM view = 0);

// One value by type letter ("S"/"SZ" text, "B" binary, "D" number; numbers in the form
// " 5", "-1"; an INI file's text by "S" alone); `result` holds `fallback` unless the read
// succeeds. 99 for an unrecognised root, else the system's code of the registry call that
// failed.
LONG ReadValue(const std::string& root, const std::string& key, const std::string& name, const std::string& type,
               const std::string& fallback, std::string& result, REGSAM view = 0);

// Writes one value by type letter (to an INI file by "S" alone), creating the key. 0 also
// for an unrecognised root; ERROR_INVALID_DATA for a number text that is no number.
LONG WriteValue(const std::string& root, const std::string& key, const std::string& name, const std::string& type,
                const std::string& value);

// 0 when the value or the subkey is gone, also when it was not there.
LONG DeleteValue(const std::string& root, const std::string& key, const std::string& name);
LONG DeleteKey(const std::string& root, const std::string& key, const std::string& subkey);

}  // namespace tw::setup
