/*
 * Gets the running executable's path from GetModuleFileName, as ANSI or as UTF-16, and grows the
 * buffer until the path fits. By mode, it returns the whole path, its folder or its file name.
 */
#include "exe_path.h"

#include <windows.h>

namespace tw::win {

namespace {

template <class Char>
DWORD ModuleFileNameInto(Char* path, DWORD size) {
  // The character type picks the A or the W call at compile time.
  if constexpr (sizeof(Char) == 1)
    return GetModuleFileNameA(nullptr, path, size);
  else
    return GetModuleFileNameW(nullptr, path, size);
}

template <class Char>
std::basic_string<Char> ModuleFileName() {
  std::basic_string<Char> path(MAX_PATH, Char());
  for (;;) {
    DWORD n = ModuleFileNameInto(path.data(), static_cast<DWORD>(path.size()));
    // 0 means the call failed. Each mode then ends with an empty text.
    if (n == 0) return {};
    // A full buffer means the path may have been cut: ask again with more room.
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    // Sizes double from MAX_PATH. Once a buffer of at least 32768 characters is still full, the
    // empty text is returned rather than a path that was cut.
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

template <class Char>
std::basic_string<Char> PartOfPath(int mode) {
  if (mode < 1 || mode > 3) return {};
  std::basic_string<Char> path = ModuleFileName<Char>();
  std::size_t slash = path.rfind(Char('\\'));
  switch (mode) {
    case 1: return path;
    // Mode 2 keeps the backslash: C:\a\b.exe gives C:\a\. With no backslash, mode 2 gives empty
    // and mode 3 gives the whole path.
    case 2: return slash == std::basic_string<Char>::npos ? std::basic_string<Char>() : path.substr(0, slash + 1);
    default: return slash == std::basic_string<Char>::npos ? path : path.substr(slash + 1);
  }
}

}  // namespace

std::string ExePath(int mode) { return PartOfPath<char>(mode); }

std::wstring ExePathWide(int mode) { return PartOfPath<wchar_t>(mode); }

}  // namespace tw::win
