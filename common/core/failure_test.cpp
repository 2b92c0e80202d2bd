/*
 * Checks that CatchFailure turns each kind of exception into its number and passes through the
 * value of a body that finishes. It also spot-checks the system error mapping, including codes
 * that no switch case names.
 */
#include "failure.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace tw {
namespace {

TEST(Failure, EveryExceptionBecomesANumber) {
  auto numberOf = [](auto&& body) { return CatchFailure(body, [](int number) { return number; }); };
  EXPECT_EQ(numberOf([]() -> int { Fail(kAccessDenied); }), kAccessDenied);
  EXPECT_EQ(numberOf([]() -> int { throw std::bad_alloc(); }), kOutOfMemory);
  EXPECT_EQ(numberOf([]() -> int { throw std::length_error("too long"); }), kInternal);
  EXPECT_EQ(numberOf([]() -> int { throw 5; }), kInternal);
  // A body that finishes returns its own 0, and onFailure is never called.
  EXPECT_EQ(numberOf([] { return 0; }), 0);
}

TEST(Failure, SystemErrorCodes) {
  const std::pair<std::uint32_t, int> cases[] = {
      {0, kInternal},       {2, kFileNotFound},       {3, kPathNotFound},     {5, kAccessDenied},
      {8, kOutOfMemory},    {17, kRenameAcrossDisks}, {21, kDiskNotReady},    {23, kDiskError},
      {32, kAccessDenied},  {38, kInputPastEnd},      {39, kDiskFull},        {112, kDiskFull},
      {1, kPathFileAccess}, {40, kPathFileAccess},    {183, kPathFileAccess},
  };
  for (auto [code, number] : cases) EXPECT_EQ(FailureNumberForSystemError(code), number) << code;
}

}  // namespace
}  // namespace tw
