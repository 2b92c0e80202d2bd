#include "module.h"

#include <vector>

namespace tw::com {
namespace {

// Objects may be released on any thread of the client, so the counts are interlocked
// even though each object lives in one apartment.
LONG g_objects = 0;
LONG g_locks = 0;

}  // namespace

void ObjectCreated() { InterlockedIncrement(&g_objects); }
void ObjectDestroyed() { InterlockedDecrement(&g_objects); }
void LockModule() { InterlockedIncrement(&g_locks); }
void UnlockModule() { InterlockedDecrement(&g_locks); }
LONG LiveObjects() { return InterlockedCompareExchange(&g_objects, 0, 0); }
LONG ModuleLocks() { return InterlockedCompareExchange(&g_locks, 0, 0); }

HRESULT CanUnloadNow() { return LiveObjects() == 0 && ModuleLocks() == 0 ? S_OK : S_FALSE; }

HMODULE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ThisModule), &module);
  return module;
}

std::string ModulePath() {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameA(ThisModule(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    // A full buffer may hold a cut path: try again with more room.
    if (n < buffer.size() - 1) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

std::string ModuleFolder() {
  std::string path = ModulePath();
  // Walk by characters: under a double-byte code page a trail byte may be 0x5C.
  const char* end = nullptr;
  for (const char* p = path.c_str(); *p; p = CharNextA(p))
    if (*p == '\\' || *p == '/') end = p + 1;
  return end ? std::string(path.c_str(), end) : std::string();
}

}  // namespace tw::com
