// A failure that a boundary swallows must still show to someone watching with a debugger
// (under Wine, WINEDEBUG=+debugstr).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "failure_boundary.h"
#include "test_support.h"

namespace tw {
namespace {

static_assert(kHresultOutOfMemory == E_OUTOFMEMORY && kHresultUnexpected == E_UNEXPECTED && kHresultFail == E_FAIL);

TEST(CaughtFailure, LeavesOneLineForADebuggerNamingWhereAndTheNumber) {
  std::vector<std::string> lines = test::DebugLinesOf([] {
    long code = FailureAsNegativeCode("DELIMITED_OUTPUT", []() -> long { Fail(kInvalidCall); });
    EXPECT_EQ(code, -kInvalidCall);
    // What finishes leaves nothing.
    EXPECT_EQ(FailureAsValue("F_ADDFIELD", 2L, [] { return 1L; }), 1);
    // A name of any length gives a line of bounded length.
    std::string longName(100000, 'x');
    FailureAsHresult(longName.c_str(), []() -> HRESULT { throw std::bad_alloc(); });
    // An automation error's number, high bit set, as it is looked up.
    FailureAsHresult("MARC8UTF8", []() -> HRESULT { throw DescribedFailure(static_cast<int>(0x8004012Fu), "x"); });
  });
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Tarnwick: failure 5 caught in DELIMITED_OUTPUT\n");
  EXPECT_EQ(lines[1].rfind("Tarnwick: failure 7 caught in xxx", 0), 0u) << lines[1];
  EXPECT_LT(lines[1].size(), 200u);
  EXPECT_EQ(lines[2], "Tarnwick: failure 0x8004012F caught in MARC8UTF8\n");
}

}  // namespace
}  // namespace tw
