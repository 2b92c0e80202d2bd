#pragma once
// An owning registry key, and the few registry operations that self-registration needs.
#include <windows.h>

#include <string>

#include "win_handle.h"

namespace tw::com {

class RegKey {
 public:
  RegKey() = default;

  // Creates (or opens) `parent`\`path` for writing.
  LONG Create(HKEY parent, const std::string& path);
  // Opens `parent`\`path`, for reading unless `access` says more.
  LONG Open(HKEY parent, const std::string& path, REGSAM access = KEY_READ);
  void Close() { h_.Close(); }

  HKEY Get() const { return h_.Get(); }
  // Writes a string value; an empty `name` is the key's default value.
  LONG SetString(const std::string& name, const std::string& value);
  // Reads a string value; false when it is missing or not a string.
  bool GetString(const std::string& name, std::string& value) const;

 private:
  win::KeyHandle h_;
};

// Deletes `parent`\`path` with all its subkeys. A key that is not there counts as deleted;
// NT's RegDeleteKey refuses keys that still have subkeys, hence the walk.
LONG DeleteKeyTree(HKEY parent, const std::string& path);

}  // namespace tw::com
