// The record engine's exports: each converts its arguments, runs the portable core and
// turns the outcome into the result and the code the host expects. No exception leaves.
#include <windows.h>
#include <oleauto.h>

#include "break_run.h"
#include "engine_state.h"
#include "failure_boundary.h"
#include "is_file.h"
#include "make_run.h"
#include "run_host.h"
#include "win_files.h"

using namespace tw;
using namespace tw::win;

namespace tw::win {

EngineState& State() {
  static EngineState state;
  return state;
}

}  // namespace tw::win

extern "C" {

long __stdcall SMARCFILE(const char* source, const char* destination, long* err, long mode, long lengthCheckOff) {
  State().engineStatus = 0;
  long result = FailureAsNegativeCode("SMARCFILE", err, [&]() -> long {
    if (long refused = CheckRunFiles(source, destination, true)) return ReportCode(err, refused), 0;
    FileSource in(source);
    FileSink out(destination);
    RunHost run;
    EngineHost host = run.Host();
    RunResult r = RunBreak(in, out, BreakOptions{mode, lengthCheckOff != 0}, host);
    out.Close();
    if (r.error) {
      State().engineStatus = -500;
      ReportCode(err, r.error);
      return 0;
    }
    return r.count;
  });
  ReleaseCharsetDictionary();
  return result;
}

long __stdcall SMARCFILEEX(const char* source, const char* destination) {
  long err = 0;
  return SMARCFILE(source, destination, &err, 0, 0);
}

long __stdcall SMMAKER(const char* source, const char* destination, long* err) {
  State().engineStatus = 0;
  return FailureAsNegativeCode("SMMAKER", err, [&]() -> long {
    const bool addinOn = IsFile(AddinPath());
    if (long refused = CheckRunFiles(source, destination, false)) return ReportCode(err, refused), 0;
    FileSource in(source);
    FileSink out(destination);
    RunHost run;
    EngineHost host = run.Host();
    RunResult r = RunMake(in, out, addinOn, host);
    out.Close();
    if (r.error) {
      ReportCode(err, r.error);
      return 0;
    }
    return r.count;
  });
}

// UTF-16 text in a VARIANT to its UTF-8 bytes, up to the first NUL. Keeps no state: the
// character set library calls it while a break is converting on the same thread.
BSTR __stdcall READUNICODE(const VARIANT* value) {
  if (!value || value->vt != VT_BSTR || !value->bstrVal) return nullptr;
  const wchar_t* text = value->bstrVal;
  int n = lstrlenW(text);
  if (n == 0) return nullptr;
  int size = WideCharToMultiByte(CP_UTF8, 0, text, n, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return nullptr;
  BSTR result = SysAllocStringByteLen(nullptr, static_cast<UINT>(size));
  if (!result) return nullptr;
  if (WideCharToMultiByte(CP_UTF8, 0, text, n, reinterpret_cast<char*>(result), size, nullptr, nullptr) != size) {
    SysFreeString(result);
    return nullptr;
  }
  return result;
}

// Called for process attach (1), thread attach (2), thread detach (3) and process
// detach (0). At process exit (reserved not NULL) COM may already be gone, so the
// converter is only forgotten, never called.
BOOL __stdcall LIBMAIN(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) ReleaseCharsetDictionary();
  if (reason == DLL_PROCESS_DETACH) ReleaseCharsetDictionary(reserved != nullptr);
  return 1;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) { return LIBMAIN(instance, reason, reserved); }

}  // extern "C"
