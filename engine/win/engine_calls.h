#pragma once
// The tests' side of the host: twEngine.dll loaded by name and its exports called as the
// host calls them, and twhost.exe run as a separate process.
#include <windows.h>

#include <oleauto.h>

#include <string>
#include <vector>

#include "test_support.h"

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

struct HostResult {
  long result = 0;
  long err = 0;
};

// twhost.exe (from `hostFolder`, the program folder when empty) with these arguments.
HostResult RunTwhost(const std::vector<std::string>& args, const std::string& hostFolder = "");

}  // namespace tw::test
