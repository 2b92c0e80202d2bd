#pragma once
// What the tests under Wine share: scratch folders, whole-file reads and writes, the
// shared data folder, programs run as separate processes, exports bound by name.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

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

// Removes a folder with its files (read-only ones too) and its sub-folders.
void RemoveTree(const std::string& folder);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// A path of the shared data folder in Windows form.
std::string SharedData(const std::string& relative);

// The folder of the running test program, with a trailing backslash.
std::string ProgramFolder();

// Runs a program and returns what it wrote to standard output; exit code in *code.
std::string RunProgram(const std::string& commandLine, const std::string& folder, DWORD* code = nullptr);

}  // namespace tw::test
