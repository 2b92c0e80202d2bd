/*
 * Helpers for the tests: scratch folders removed with all they hold, whole-file reads and writes,
 * shared-data and program-folder paths, an environment variable set for a scope, a child program
 * run with its standard output caught through a pipe, and the debug strings that code sends while
 * it runs. ScratchDir and EnvironmentVariable undo in their destructors what their constructors
 * did. DebugLinesOf points a global at its own vector only while its handler is installed.
 */
#include "test_support.h"

#include "ansi_text.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace tw::test {

ScratchDir::ScratchDir() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // The counter gives each scratch folder of one process its own name: process 1234 gets
  // twtest-1234-1, then twtest-1234-2.
  static int serial = 0;
  char name[MAX_PATH];
  std::snprintf(name, sizeof name, "%stwtest-%lu-%d", temp, GetCurrentProcessId(), ++serial);
  // Process numbers come round again: what a killed run left under this name goes first.
  RemoveTree(name);
  CreateDirectoryA(name, nullptr);
  path_ = name;
}

ScratchDir::~ScratchDir() { RemoveTree(path_); }

void RemoveTree(const std::wstring& root) {
  std::vector<std::wstring> folders{root};
  WIN32_FIND_DATAW data;
  // The list grows while it is walked, so each subfolder found is searched later in the same loop;
  // files are deleted as they are met.
  for (std::size_t i = 0; i < folders.size(); ++i) {
    HANDLE h = FindFirstFileW((folders[i] + L"\\*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) continue;
    do {
      std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring full = folders[i] + L"\\" + name;
      // Attributes are cleared first so that read-only files and folders can be removed.
      SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        folders.push_back(full);
      else
        DeleteFileW(full.c_str());
    } while (FindNextFileW(h, &data));
    FindClose(h);
  }
  // Folders are removed in reverse order of finding, so each one is deleted after the folders
  // found inside it.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) RemoveDirectoryW(it->c_str());
}

void RemoveTree(const std::string& root) { RemoveTree(win::WideFromAnsi(root)); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string SharedData(const std::string& relative) {
  // With TW_SHARED_DATA "/x" and relative "a/b", the result is "Z:\x\a\b".
  std::string p = std::string("Z:") + TW_SHARED_DATA + "/" + relative;
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
}

std::string ProgramFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  // The trailing backslash is kept; a path with no backslash gives an empty string, since npos + 1
  // is 0.
  return s.substr(0, s.rfind('\\') + 1);
}

EnvironmentVariable::EnvironmentVariable(const char* name, const std::string& value) : name_(name) {
  char held[32768];
  DWORD n = GetEnvironmentVariableA(name, held, sizeof held);
  // A value that is empty, or too long for the buffer, counts as not held.
  had_ = n > 0 && n < sizeof held;
  if (had_) saved_.assign(held, n);
  SetEnvironmentVariableA(name, value.c_str());
}

EnvironmentVariable::~EnvironmentVariable() { SetEnvironmentVariableA(name_.c_str(), had_ ? saved_.c_str() : nullptr); }

std::vector<HANDLE> FreeHandleSlots() {
  std::vector<HANDLE> slots;
  // Each value is closed before it is returned; only the handle numbers remain of use.
  for (int i = 0; i < 16; ++i) slots.push_back(CreateEventA(nullptr, FALSE, FALSE, nullptr));
  for (HANDLE h : slots) CloseHandle(h);
  return slots;
}

std::string RunProgram(const std::string& commandLine, const std::string& folder, DWORD* code) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE readEnd, writeEnd;
  if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) {
    ADD_FAILURE() << "no pipe for the output of " << commandLine << " (error " << GetLastError() << ")";
    return "";
  }
  // The child inherits only the write end, and closing our copy below leaves the child's copies as
  // the only writers.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd;
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi{};
  std::string cmd = commandLine;
  BOOL ok = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           folder.empty() ? nullptr : folder.c_str(), &si, &pi);
  DWORD startError = ok ? 0 : GetLastError();
  CloseHandle(writeEnd);
  std::string out;
  // A program that cannot be started, or whose output is lost, must not look like one that
  // ran and printed nothing.
  EXPECT_TRUE(ok) << "cannot start " << commandLine << " (error " << startError << ")";
  if (ok) {
    char buf[4096];
    DWORD got;
    for (;;) {
      // Output is read before the wait, so a child that fills the pipe is not left blocked while
      // this process waits for it.
      if (!::ReadFile(readEnd, buf, sizeof buf, &got, nullptr)) {
        // The pipe ends when the program and its children have closed it.
        DWORD readError = GetLastError();
        EXPECT_EQ(readError, static_cast<DWORD>(ERROR_BROKEN_PIPE))
            << "reading the output of " << commandLine << " failed";
        break;
      }
      if (!got) break;
      out.append(buf, got);
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    if (code) GetExitCodeProcess(pi.hProcess, code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  CloseHandle(readEnd);
  return out;
}

namespace {

std::vector<std::string>* g_debugLines = nullptr;

// OutputDebugStringA raises DBG_PRINTEXCEPTION_C, which a vectored handler sees first.
LONG CALLBACK KeepDebugLine(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  if (g_debugLines && record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
    const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    std::size_t length = static_cast<std::size_t>(record->ExceptionInformation[0]);
    if (text && length > 0) g_debugLines->emplace_back(text, length - 1);  // the length counts the NUL
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

std::vector<std::string> DebugLinesOf(const std::function<void()>& run) {
  std::vector<std::string> lines;
  g_debugLines = &lines;
  // First in line, the handler only copies the text and passes the exception on, so the debug
  // output still goes where it would go otherwise.
  void* handler = AddVectoredExceptionHandler(1, KeepDebugLine);
  run();
  RemoveVectoredExceptionHandler(handler);
  g_debugLines = nullptr;
  return lines;
}

}  // namespace tw::test
