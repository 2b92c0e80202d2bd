#include "launcher.h"

#include <windows.h>

#include "exe_path.h"
#include "folder_identity.h"
#include "is_file.h"
#include "pass_events.h"
#include "settings_format.h"
#include "settings_store.h"
#include "system_text.h"
#include "uninstall_command.h"
#include "win_handle.h"

namespace tw::setup {

namespace {

const char kInstalledPrograms[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// The views of the installed-programs list, in the order they are read. On 64-bit Windows
// an installation of the 32-bit product is listed in the 32-bit view, which the 64-bit
// launcher does not see unless it asks for it; the 32-bit launcher reads what it sees.
#ifdef _WIN64
constexpr REGSAM kListViews[] = {KEY_WOW64_32KEY, KEY_WOW64_64KEY};
#else
constexpr REGSAM kListViews[] = {0};
#endif

// Removes the first earlier installation that the view lists; false when it lists none.
bool RemoveEarlierInstallation(const LauncherPlace& place, LauncherSeam& seam, REGSAM view) {
  std::string keys;
  EnumKeys("HKLM", kInstalledPrograms, keys, view);
  for (const std::string& code : ProductCodeKeys(keys)) {
    const std::string key = std::string(kInstalledPrograms) + "\\" + code;
    std::string values;
    EnumValues("HKLM", key, values, view);
    if (!NamesProduct(values)) continue;
    std::string command;
    if (ReadValue("HKLM", key, "UninstallString", "SZ", "", command, view) != 0 || TrimBlanks(command).empty())
      continue;
    // A program that the command names without a folder and that is found nowhere else
    // is not started: a copy of that name beside the launcher could be anyone's.
    const std::optional<std::string> run =
        CommandByFullPath(QuietRemoval(command),
                          ProgramFolders(place.system, place.windows, place.path, place.own, place.current,
                                         [](const std::string& folder) { return IdentityOf(folder); }),
                          win::IsFile);
    if (run) seam.RunAndWait(*run, SW_HIDE);
    // A folder query that failed would aim the clearing at the current folder or the
    // drive's root.
    if (!place.windows.empty()) ClearProductFolder(place.windows + "\\Temp\\Tarnwick", seam);
    if (!place.temp.empty()) ClearProductFolder(place.temp + "Tarnwick", seam);
    return true;
  }
  return false;
}

}  // namespace

namespace {

// A folder the system names in UTF-16, by an ANSI name of its own (AnsiNameOf): the
// system's own ANSI form of a name that the code page cannot hold has look-alikes in it,
// which may name another folder, and the launcher deletes files below some of these.
template <class Ask>
std::string FolderNamed(Ask ask) {
  const std::wstring folder = AskSystemText<wchar_t>(ask);
  return folder.empty() ? std::string() : AnsiNameOf(folder);
}

// The entries of PATH, each by an ANSI name of its own; an entry that the code page cannot
// name is left out, since its look-alike would be searched in its place.
std::string PathEntries() {
  const std::wstring path =
      AskSystemText<wchar_t>([](wchar_t* text, DWORD size) { return GetEnvironmentVariableW(L"PATH", text, size); });
  std::string entries;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find(L';', start);
    if (end == std::wstring::npos) end = path.size();
    std::wstring entry = path.substr(start, end - start);
    std::erase(entry, L'"');
    if (const std::string named = entry.empty() ? std::string() : AnsiNameOf(entry); !named.empty())
      entries += named + ";";
    start = end + 1;
  }
  return entries;
}

}  // namespace

LauncherPlace ThisMachine() {
  LauncherPlace place;
  place.windows = FolderNamed([](wchar_t* text, DWORD size) { return GetWindowsDirectoryW(text, size); });
  place.system = FolderNamed([](wchar_t* text, DWORD size) { return GetSystemDirectoryW(text, size); });
  place.temp = FolderNamed([](wchar_t* text, DWORD size) { return GetTempPathW(size, text); });
  if (!place.temp.empty() && place.temp.back() != '\\') place.temp.push_back('\\');
  place.own = AnsiNameOf(win::ExePathWide(2));
  place.platform = OsPlatform();
  place.path = PathEntries();
  place.current = FolderNamed([](wchar_t* text, DWORD size) { return GetCurrentDirectoryW(size, text); });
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
  win::KernelHandle processHandle(process.hProcess);
  win::KernelHandle threadHandle(process.hThread);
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

int RunLauncher(const LauncherPlace& place, LauncherSeam& seam) {
  // Only the first earlier installation found is removed.
  for (REGSAM view : kListViews)
    if (RemoveEarlierInstallation(place, seam, view)) break;
  // Without its own folder the launcher would start whatever "stageb.exe" the search for a
  // bare name finds.
  if (!place.own.empty()) {
    seam.RunAndWait("\"" + place.own + "stageb.exe\"", SW_SHOWNORMAL);
    ScheduleStageDeletion(place.windows, place.own, place.platform);
  }
  return 0;
}

}  // namespace tw::setup
