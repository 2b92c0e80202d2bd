#include "engine_calls.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tw::test {

Engine& LoadEngine() {
  static Engine e;
  if (!e.dll) {
    e.dll = LoadLibraryA("twEngine.dll");
    EXPECT_NE(e.dll, nullptr);
    BindExport(e.dll, e.SMARCFILE, "SMARCFILE");
    BindExport(e.dll, e.SMARCFILEEX, "SMARCFILEEX");
    BindExport(e.dll, e.SMMAKER, "SMMAKER");
    BindExport(e.dll, e.READUNICODE, "READUNICODE");
    BindExport(e.dll, e.LIBMAIN, "LIBMAIN");
  }
  return e;
}

ScratchDir::ScratchDir() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  static int serial = 0;
  char name[MAX_PATH];
  std::snprintf(name, sizeof name, "%stwtest-%lu-%d", temp, GetCurrentProcessId(), ++serial);
  CreateDirectoryA(name, nullptr);
  path_ = name;
}

ScratchDir::~ScratchDir() {
  // Remove files (also read-only ones) and one level of sub-folders.
  std::vector<std::string> folders{path_};
  WIN32_FIND_DATAA data;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    HANDLE h = FindFirstFileA((folders[i] + "\\*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) continue;
    do {
      std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      std::string full = folders[i] + "\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        folders.push_back(full);
      } else {
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(h, &data));
    FindClose(h);
  }
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) RemoveDirectoryA(it->c_str());
}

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
  std::string p = std::string("Z:") + TW_SHARED_DATA + "/" + relative;
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
}

std::string ProgramFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  return s.substr(0, s.rfind('\\') + 1);
}

std::string RunProgram(const std::string& commandLine, const std::string& folder, DWORD* code) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE readEnd, writeEnd;
  if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) return "";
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
  CloseHandle(writeEnd);
  std::string out;
  if (ok) {
    char buf[4096];
    DWORD got;
    while (::ReadFile(readEnd, buf, sizeof buf, &got, nullptr) && got) out.append(buf, got);
    WaitForSingleObject(pi.hProcess, INFINITE);
    if (code) GetExitCodeProcess(pi.hProcess, code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  CloseHandle(readEnd);
  return out;
}

HostResult RunTwhost(const std::vector<std::string>& args, const std::string& hostFolder) {
  std::string folder = hostFolder.empty() ? ProgramFolder() : hostFolder;
  if (folder.back() != '\\') folder += '\\';
  std::string cmd = "\"" + folder + "twhost.exe\"";
  for (const std::string& a : args) cmd += " \"" + a + "\"";
  DWORD code = 0;
  std::string out = RunProgram(cmd, folder, &code);
  if (out.empty()) {
    // With many tests running at once under Wine, a new process now and then ends without
    // a word; a fault of ours would do so again, so one more start tells the two apart.
    std::fprintf(stderr, "twhost printed nothing (exit code %lu); starting it once more: %s\n", code, cmd.c_str());
    out = RunProgram(cmd, folder, &code);
  }
  HostResult r;
  EXPECT_EQ(std::sscanf(out.c_str(), "%ld %ld", &r.result, &r.err), 2)
      << cmd << " printed: " << out << " exit code " << code;
  return r;
}

}  // namespace tw::test
