#pragma once
// Whether a path names a file that is there (not a folder), as the libraries and
// setup.exe ask before they use one.
#include <windows.h>

#include <string>

namespace tw::win {

inline bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace tw::win
