#pragma once
// What the tests under Wine share: scratch folders, whole-file reads and writes, the
// shared data folder, programs run as separate processes, exports bound by name.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tw::test {

// Binds `fn` to the export `name` of `dll`, as a host does; a missing export fails the test.
template <class Fn>
void BindExport(HMODULE dll, Fn& fn, const char* name) {
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
  EXPECT_NE(fn, nullptr) << name;
}

// A fresh folder below the temporary folder, removed with everything in it at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

// Removes a folder with its files (read-only ones too) and its sub-folders, also those
// named with characters that the ANSI code page lacks. The UTF-16 form takes every name,
// a path longer than the ANSI calls take (its "\\?\" form) too.
void RemoveTree(const std::string& folder);
void RemoveTree(const std::wstring& folder);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// A path of the shared data folder in Windows form.
std::string SharedData(const std::string& relative);

// Sets an environment variable of this process (and so of the programs it starts) and puts
// back what it held at the end.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const std::string& value);
  ~EnvironmentVariable();
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  std::string name_;
  std::string saved_;
  bool had_ = false;
};

// The folder of the running test program, with a trailing backslash.
std::string ProgramFolder();

// The values that the next handles of this process will take: the lowest free slots of
// its handle table. They change when an operation between two calls leaves a handle open
// (of any kind, registry keys included), since its handles take the lowest free slots.
// Counting the handles through the system's handle list instead can bring the wineserver
// down while other processes start.
std::vector<HANDLE> FreeHandleSlots();

// The lines written for a debugger (OutputDebugStringA) while `run` runs on this thread, as
// a debugger would be told of them.
std::vector<std::string> DebugLinesOf(const std::function<void()>& run);

// Runs a program and returns what it wrote to standard output; exit code in *code.
std::string RunProgram(const std::string& commandLine, const std::string& folder, DWORD* code = nullptr);

}  // namespace tw::test
