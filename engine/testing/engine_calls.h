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

// What twhost printed: the result, the error code and, for every text the export may
// write back into, whether the guard bytes behind its buffer stayed as they were and the
// text the buffer holds.
struct HostBuffer {
  bool intact = false;
  std::string text;
};
struct HostResult {
  long result = 0;
  long err = 0;
  std::vector<HostBuffer> buffers;
};

// twhost.exe (from `hostFolder`, the program folder when empty) with these arguments.
HostResult RunTwhost(const std::vector<std::string>& args, const std::string& hostFolder = "");

}  // namespace tw::test
