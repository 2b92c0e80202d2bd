#include "exe_path.h"

#include <windows.h>

namespace tw::win {

namespace {

std::string ModuleFileName() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return std::string();
    // A full buffer means the path may have been cut: ask again with more room.
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    if (path.size() >= 32768) return std::string();
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::string ExePath(int mode) {
  if (mode < 1 || mode > 3) return std::string();
  std::string path = ModuleFileName();
  std::size_t slash = path.rfind('\\');
  switch (mode) {
    case 1: return path;
    case 2: return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    default: return slash == std::string::npos ? path : path.substr(slash + 1);
  }
}

}  // namespace tw::win
