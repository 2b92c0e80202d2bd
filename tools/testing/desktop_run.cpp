// twdesktop: runs a program in a Wine virtual desktop of its own and ends with its exit
// code:  twdesktop NAME PROGRAM [ARGS...]
//
// Xvfb has no window manager, so top-level windows shown on it have no title bar or frame.
// In a virtual desktop Wine draws them itself, as a person sees them on Windows. Wine makes
// the virtual desktop for a desktop name that it has a size for, when the first program
// starts on it; the program inherits the standard handles, so its output reaches the test.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr char kSize[] = "1280x1024";

// One argument as the program's command line needs it.
std::string Quoted(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string q = "\"";
  for (char c : arg) {
    if (c == '"') q += '\\';
    q += c;
  }
  return q + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: twdesktop NAME PROGRAM [ARGS...]\n");
    return 125;
  }
  std::string name = argv[1];
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS ||
      RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(kSize), sizeof kSize) !=
          ERROR_SUCCESS) {
    std::fprintf(stderr, "twdesktop: the size of the desktop %s cannot be set\n", name.c_str());
    return 125;
  }
  RegCloseKey(key);

  std::string commandLine;
  for (int i = 2; i < argc; ++i) {
    if (i > 2) commandLine += ' ';
    commandLine += Quoted(argv[i]);
  }
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.lpDesktop = name.data();
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
    std::fprintf(stderr, "twdesktop: %s cannot be started (%lu)\n", argv[2], GetLastError());
    return 125;
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}
