#include "launcher.h"

#include <windows.h>

#include "exe_path.h"
#include "pass_events.h"
#include "settings_format.h"
#include "settings_store.h"
#include "system_text.h"
#include "uninstall_command.h"
#include "win_handle.h"

namespace tw::setup {

namespace {

const char kInstalledPrograms[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

}  // namespace

LauncherPlace ThisMachine() {
  LauncherPlace place;
  place.windows = AskSystemText([](char* text, DWORD size) { return GetWindowsDirectoryA(text, size); });
  place.system = AskSystemText([](char* text, DWORD size) { return GetSystemDirectoryA(text, size); });
  place.temp = AskSystemText([](char* text, DWORD size) { return GetTempPathA(size, text); });
  if (!place.temp.empty() && place.temp.back() != '\\') place.temp.push_back('\\');
  place.own = win::ExePath(2);
  place.platform = OsPlatform();
  return place;
}

int SystemSeam::RunAndWait(const std::string& commandLine, int show) {
  std::string line = commandLine;
  return setup::RunAndWait(line, show);
}

void SystemSeam::AfterPass() { win::PassEvents(); }

int RunAndWait(std::string& commandLine, int show) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                      &startup, &process))
    return 0;
  win::FileHandle processHandle(process.hProcess);
  win::FileHandle threadHandle(process.hThread);
  WaitForInputIdle(process.hProcess, INFINITE);
  WaitForSingleObject(process.hProcess, INFINITE);
  return 1;
}

int OsPlatform() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExA(&version)) return 0;
  switch (version.dwPlatformId) {
    case VER_PLATFORM_WIN32s: return 0;
    case VER_PLATFORM_WIN32_WINDOWS: return 1;
    case VER_PLATFORM_WIN32_NT: return 2;
    default: return -1;
  }
}

void ClearProductFolder(const std::string& folder, LauncherSeam& seam) {
  // A pass that deletes nothing ends the loop: a read-only file, or one that another
  // program holds open, would otherwise keep the launcher here for ever.
  for (;;) {
    int found = 0;
    int deleted = 0;
    WIN32_FIND_DATAA entry;
    HANDLE first = FindFirstFileA((folder + "\\*.*").c_str(), &entry);
    if (first != INVALID_HANDLE_VALUE) {
      win::FindHandle search(first);
      do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        ++found;
        if (DeleteFileA((folder + "\\" + entry.cFileName).c_str())) ++deleted;
      } while (FindNextFileA(first, &entry));
    }
    if (found == 0) break;
    seam.AfterPass();
    if (deleted == 0) break;
  }
  WIN32_FIND_DATAA entry;
  HANDLE self = FindFirstFileA(folder.c_str(), &entry);
  if (self == INVALID_HANDLE_VALUE) return;
  FindClose(self);
  // A folder that still holds a file or a subfolder stays.
  RemoveDirectoryA(folder.c_str());
  seam.AfterPass();
}

int RunLauncher(const LauncherPlace& place, LauncherSeam& seam) {
  std::string keys;
  EnumKeys("HKLM", kInstalledPrograms, keys);
  for (const std::string& code : ProductCodeKeys(keys)) {
    const std::string key = std::string(kInstalledPrograms) + "\\" + code;
    std::string values;
    EnumValues("HKLM", key, values);
    if (!NamesProduct(values)) continue;
    std::string command;
    if (ReadValue("HKLM", key, "UninstallString", "SZ", "", command) != 0 || TrimBlanks(command).empty()) continue;
    seam.RunAndWait(InstallerByFullPath(QuietRemoval(command), place.system), SW_HIDE);
    // A folder query that failed would aim the clearing at the current folder or the
    // drive's root.
    if (!place.windows.empty()) ClearProductFolder(place.windows + "\\Temp\\Tarnwick", seam);
    if (!place.temp.empty()) ClearProductFolder(place.temp + "Tarnwick", seam);
    // Only the first earlier installation found is removed.
    break;
  }
  // Without its own folder the launcher would start whatever "stageb.exe" the search for a
  // bare name finds.
  if (!place.own.empty()) {
    seam.RunAndWait("\"" + place.own + "stageb.exe\"", SW_SHOWNORMAL);
    ScheduleStageDeletion(place.windows, place.own, place.platform);
  }
  return 0;
}

}  // namespace tw::setup
