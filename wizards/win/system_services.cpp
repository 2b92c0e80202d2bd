/*
 * Gives the wizards their file access and the system programs they call on Windows. WinDataFiles
 * reads a file whole in 16384-byte chunks. It replaces a file by writing a temporary file in the
 * same folder, flushing it and moving it over the old one, so a failed write leaves the old file
 * as it was. Each failure comes back as a FileOutcome carrying the system error code and its text.
 * WinServices sends registration, help and page opening through a SystemCalls object, the
 * process-wide WinSystemCalls by default, and library entry points are bound on first use and
 * cached in globals.
 */
#include "system_services.h"

#include <oleauto.h>

#include <vector>

#include "is_file.h"
#include "module.h"
#include "wizard_error.h"
#include "win_handle.h"

namespace tw::wizards::win {
namespace {

// The system allocates the text buffer, which is then freed with LocalFree; when it finds no text,
// "System error <code>." is used instead, and trailing line breaks are stripped so the text fits
// inside a longer message.
std::string SystemMessage(DWORD code) {
  char* text = nullptr;
  DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = n && text ? std::string(text, n) : "System error " + std::to_string(code) + ".";
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n')) message.pop_back();
  return message;
}

// The default argument reads the thread's last error at the call, so Failure must run before any
// other API call that could overwrite it.
FileOutcome Failure(DWORD code = GetLastError()) { return FileOutcome{false, code, SystemMessage(code)}; }

// Gives the folder for the temporary file: C:\data\a.txt gives C:\data, \a.txt gives \, and a bare
// a.txt gives "." for the current folder.
std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('\\');
  if (slash == std::string::npos) return ".";
  // A file in the root folder: its folder is the root itself.
  return slash == 0 ? std::string("\\") : path.substr(0, slash);
}

// Creates or truncates the file with no sharing and writes every byte in one call, then flushes;
// true only when all bytes were written and flushed. An empty string skips WriteFile and leaves an
// empty file.
bool WriteWhole(const std::string& path, const std::string& bytes) {
  tw::win::KernelHandle file(
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  DWORD written = 0;
  return (bytes.empty() || (WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                            written == bytes.size())) &&
         FlushFileBuffers(file.Get());
}

// A function of a library, bound at its first use and kept for the life of the process.
template <class Fn>
Fn Bind(Fn& cached, const std::string& library, const char* name) {
  // A bound function is returned at once; after a failure cached stays null, so the next call
  // tries to load again.
  if (cached) return cached;
  HMODULE module = LoadLibraryA(library.c_str());
  if (!module) throw WizardException(kCannotLoadLibrary, "Error in loading DLL " + library);
  Fn fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  if (!fn) {
    // The library is released only when the entry point is missing; on success it stays loaded
    // because the cached pointer points into it.
    FreeLibrary(module);
    throw WizardException(kNoEntryPoint, std::string("Can't find DLL entry point ") + name + " in " + library);
  }
  cached = fn;
  return fn;
}

using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
using GetOpenDialogFn = LONG(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, BSTR*);

// Filled by Bind and shared by every caller in the process.
HtmlHelpFn g_htmlHelp = nullptr;
ShellExecuteFn g_shellExecute = nullptr;
GetOpenDialogFn g_getOpenDialog = nullptr;

void HelpError(HWND owner, long number, const std::string& description) {
  std::string text =
      "An Error has occurred while attempt the help program.  \r\nError Number:  " + std::to_string(number) +
      "\r\nError Description:  " + description;
  MessageBoxA(owner, text.c_str(), "Help Initialization Error", MB_OK);
}

}  // namespace

std::string SystemFolder() {
  char buffer[MAX_PATH];
  UINT n = GetSystemDirectoryA(buffer, MAX_PATH);
  // GetSystemDirectoryA returns 0 on failure, or the size it needs when MAX_PATH is too small;
  // either case yields an empty string.
  return n > 0 && n < MAX_PATH ? std::string(buffer, n) : std::string();
}

std::string LibraryFolder() {
  std::string folder = com::ModuleFolder();
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

// An empty path is never reported as a file.
bool WinDataFiles::Exists(const std::string& path) { return !path.empty() && tw::win::IsFile(path); }

FileOutcome WinDataFiles::Read(const std::string& path, std::string& bytes) {
  tw::win::KernelHandle file(
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return Failure();
  // Cleared only after the open succeeds, so a missing file leaves bytes untouched; a read error
  // part-way leaves the chunks read so far.
  bytes.clear();
  char buffer[16384];
  DWORD got = 0;
  for (;;) {
    if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) return Failure();
    // A successful read of zero bytes is the end of the file; the empty outcome is the success
    // result used throughout.
    if (got == 0) return {};
    bytes.append(buffer, got);
  }
}

FileOutcome WinDataFiles::CreateFolder(const std::string& folder) {
  // No folder at all is the root of the current drive, which is there.
  if (folder.empty() || CreateDirectoryA(folder.c_str(), nullptr)) return {};
  // The error is saved before GetFileAttributesA can replace it. A folder that already exists
  // counts as success, and if a file holds the name, the original CreateDirectory error is
  // returned.
  DWORD code = GetLastError();
  DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  return Failure(code);
}

namespace {

// A read-only file is the user's word that it stays as it is; not every file system
// enforces that on a replacement, so it is asked here.
bool ReadOnly(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace

FileOutcome WinDataFiles::Replace(const std::string& path, const std::string& bytes) {
  // Refused before any temporary file exists, so nothing needs cleaning up.
  if (ReadOnly(path)) return Failure(ERROR_ACCESS_DENIED);
  char temporary[MAX_PATH];
  // Unique value 0 makes the system create an empty file with a fresh "wiz" name in the target's
  // own folder; staying on one volume lets the move be a rename rather than a copy.
  if (!GetTempFileNameA(FolderOf(path).c_str(), "wiz", 0, temporary)) return Failure();
  if (!WriteWhole(temporary, bytes) ||
      !MoveFileExA(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // Captured before DeleteFileA, whose result would overwrite the last error; the temporary file
    // is removed whether the write or the move failed.
    FileOutcome failed = Failure();
    DeleteFileA(temporary);
    return failed;
  }
  return {};
}

FileOutcome WinDataFiles::Delete(const std::string& path) {
  if (ReadOnly(path)) return Failure(ERROR_ACCESS_DENIED);
  if (DeleteFileA(path.c_str())) return {};
  return Failure();
}

void WinDataFiles::RemoveFolder(const std::string& folder) {
  // The result is ignored, so a folder that is not empty or is already gone stays as it is without
  // an error.
  if (!folder.empty()) RemoveDirectoryA(folder.c_str());
}

namespace {

class WinSystemCalls final : public SystemCalls {
 public:
  // The command line is copied because CreateProcessA may write into its buffer. A failure to
  // start is silent; on success both handles are closed at once and the program runs on unwaited.
  void StartProgram(const std::string& program, const std::string& commandLine, WORD show) override {
    std::string line = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
  }

  bool ShowHelpTopic(const std::string& topic) override {
    // The viewer library is loaded by full path from the system folder; a null window from it
    // means nothing was shown.
    HtmlHelpFn htmlHelp = Bind(g_htmlHelp, SystemFolder() + "\\hhctrl.ocx", "HtmlHelpA");
    return htmlHelp(nullptr, topic.c_str(), 0 /* HH_DISPLAY_TOPIC */, 0) != nullptr;
  }

  void OpenPage(const std::string& address) override {
    // The shell's result is not checked, so a page that fails to open is not reported.
    ShellExecuteFn shellExecute = Bind(g_shellExecute, SystemFolder() + "\\shell32.dll", "ShellExecuteA");
    shellExecute(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  }
};

}  // namespace

SystemCalls& RealSystemCalls() {
  // One instance for the process, created on the first call; WinServices keeps a pointer to it by
  // default.
  static WinSystemCalls calls;
  return calls;
}

// Runs silently (/s) and minimized, with the path quoted for spaces; registration may still be
// running when this returns.
void WinServices::RegisterComponent(const std::string& path) {
  // The system's own tool by its full path: a program of the same name in the host's
  // folder or the current folder must not run in its place.
  calls_->StartProgram(SystemFolder() + "\\regsvr32.exe", "regsvr32.exe /s \"" + path + "\"", SW_SHOWMINIMIZED);
}

std::string WinServices::GetOpenFile() {
  // Bound by bare name, so the normal library search finds it, unlike the viewer and shell
  // libraries, which are loaded by full path.
  GetOpenDialogFn fn = Bind(g_getOpenDialog, "twDialog.dll", "GETOPENDIALOG");
  // The name crosses as ANSI text packed into a COM string, one byte a byte, as a host
  // hands text by reference to a flat export; the library frees it and stores the answer.
  BSTR name = SysAllocStringByteLen("", 0);
  if (!name) throw WizardException(kOutOfMemory, "Out of memory");
  const std::string folder = LibraryFolder();
  fn(window_, folder.c_str(), kPluginFilter, "dll", &name);
  // Read back as raw bytes through SysStringByteLen, not as wide characters; a null answer gives
  // an empty string.
  std::string chosen = name ? std::string(reinterpret_cast<const char*>(name), SysStringByteLen(name)) : std::string();
  // SysFreeString accepts null, so the string is released in every case.
  SysFreeString(name);
  return chosen;
}

void WinServices::ShowHelp() {
  const std::string folder = LibraryFolder();
  const std::string helpFile = folder + "\\Tarnwick.chm";
  try {
    // The local help file is preferred; the online page through the shell is used only when that
    // file is missing.
    if (tw::win::IsFile(helpFile)) {
      // A viewer that shows nothing is reported with number 0 and no description.
      if (!calls_->ShowHelpTopic(helpFile + "::/help/helpfiles/dWiz.html>main")) HelpError(window_, 0, "");
    } else {
      calls_->OpenPage(std::string(kOnlineHelpFolder) + "dWiz.html");
    }
  } catch (const WizardException& e) {
    // A library that cannot be loaded becomes a help error box instead of an exception, so a help
    // failure never ends the wizard's handler.
    NoteCaughtFailure("WinServices::ShowHelp", e.Error().number);
    HelpError(window_, e.Error().number, e.Error().description);
  }
}

}  // namespace tw::wizards::win
