// A failure that a boundary swallows must still show to someone watching with a debugger
// (under Wine, WINEDEBUG=+debugstr). The test reads the lines the way a debugger would be
// told of them: OutputDebugStringA raises DBG_PRINTEXCEPTION_C, which a vectored handler
// sees first.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "failure_boundary.h"

namespace tw {
namespace {

static_assert(kHresultOutOfMemory == E_OUTOFMEMORY && kHresultUnexpected == E_UNEXPECTED);

std::vector<std::string>* g_lines = nullptr;

LONG CALLBACK KeepDebugLine(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  if (g_lines && record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
    const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    std::size_t length = static_cast<std::size_t>(record->ExceptionInformation[0]);
    if (text && length > 0) g_lines->emplace_back(text, length - 1);  // the length counts the NUL
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

// The debugger lines written while `run` runs.
template <class Run>
std::vector<std::string> DebugLinesOf(Run&& run) {
  std::vector<std::string> lines;
  g_lines = &lines;
  void* handler = AddVectoredExceptionHandler(1, KeepDebugLine);
  run();
  RemoveVectoredExceptionHandler(handler);
  g_lines = nullptr;
  return lines;
}

TEST(CaughtFailure, LeavesOneLineForADebuggerNamingWhereAndTheNumber) {
  std::vector<std::string> lines = DebugLinesOf([] {
    long code = FailureAsNegativeCode("DELIMITED_OUTPUT", []() -> long { Fail(kInvalidCall); });
    EXPECT_EQ(code, -kInvalidCall);
    // What finishes leaves nothing.
    EXPECT_EQ(FailureAsValue("F_ADDFIELD", 2L, [] { return 1L; }), 1);
    // A name of any length gives a line of bounded length.
    std::string longName(100000, 'x');
    FailureAsHresult(longName.c_str(), []() -> HRESULT { throw std::bad_alloc(); });
  });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Tarnwick: failure 5 caught in DELIMITED_OUTPUT\n");
  EXPECT_EQ(lines[1].rfind("Tarnwick: failure 7 caught in xxx", 0), 0u) << lines[1];
  EXPECT_LT(lines[1].size(), 200u);
}

}  // namespace
}  // namespace tw
