// A plug-in for the tests: its registration writes "registered.log" beside it, so a test
// sees that the system's registration tool ran on it.
#include <windows.h>

#include <string>

namespace {

std::string OwnPath() {
  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&OwnPath), &self);
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(self, path, MAX_PATH);
  return std::string(path, n);
}

}  // namespace

STDAPI DllRegisterServer() {
  std::string path = OwnPath();
  std::string log = path.substr(0, path.rfind('\\') + 1) + "registered.log";
  HANDLE file = CreateFileA(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return E_FAIL;
  std::string line = path + "\r\n";
  DWORD written;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
  return S_OK;
}

STDAPI DllUnregisterServer() { return S_OK; }
