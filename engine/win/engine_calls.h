#pragma once
// The tests' side of the host: twEngine.dll loaded by name and its exports called as the
// host calls them, twhost.exe run as a separate process, and scratch folders.
#include <windows.h>

#include <gtest/gtest.h>
#include <oleauto.h>

#include <string>
#include <vector>

namespace tw::test {

struct Engine {
  HMODULE dll = nullptr;
  long(__stdcall* SMARCFILE)(const char*, const char*, long*, long, long) = nullptr;
  long(__stdcall* SMARCFILEEX)(const char*, const char*) = nullptr;
  long(__stdcall* SMMAKER)(const char*, const char*, long*) = nullptr;
  BSTR(__stdcall* READUNICODE)(const VARIANT*) = nullptr;
  BOOL(__stdcall* LIBMAIN)(HINSTANCE, DWORD, LPVOID) = nullptr;
};

// twEngine.dll from the program's folder; fails the test when an export is missing.
Engine& LoadEngine();

// Binds `fn` to the export `name` of `dll`, as the host does; a missing export fails the test.
template <class Fn>
void BindExport(HMODULE dll, Fn& fn, const char* name) {
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
  EXPECT_NE(fn, nullptr) << name;
}

// A fresh folder below the temporary folder, removed with its files at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// A path of the shared data folder in Windows form.
std::string SharedData(const std::string& relative);

// The folder of the running test program, with a trailing backslash.
std::string ProgramFolder();

// Runs a program and returns what it wrote to standard output; exit code in *code.
std::string RunProgram(const std::string& commandLine, const std::string& folder, DWORD* code = nullptr);

struct HostResult {
  long result = 0;
  long err = 0;
};

// twhost.exe (from `hostFolder`, the program folder when empty) with these arguments.
HostResult RunTwhost(const std::vector<std::string>& args, const std::string& hostFolder = "");

}  // namespace tw::test
