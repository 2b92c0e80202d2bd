// A stand-in for the programs that the launcher starts (an uninstaller, "stageb.exe", a
// program planted beside the launcher): it notes its file name, its show state and its
// command line in the file that TW_STUB_LOG names, takes a moment as a real installer
// would, and notes its end.
#include <windows.h>

#include <string>

#include "exe_path.h"

namespace {

void Note(const std::string& line) {
  char log[MAX_PATH];
  DWORD n = GetEnvironmentVariableA("TW_STUB_LOG", log, sizeof log);
  if (n == 0 || n >= sizeof log) return;
  HANDLE file = CreateFileA(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  std::string text = line + "\r\n";
  DWORD written;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  std::string show =
      (startup.dwFlags & STARTF_USESHOWWINDOW) ? std::to_string(startup.wShowWindow) : std::string("none");
  std::string name = tw::win::ExePath(3);
  Note(name + "|begin|" + show + "|" + GetCommandLineA());
  Sleep(200);
  Note(name + "|end");
  return 0;
}
