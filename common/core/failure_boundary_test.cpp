/*
 * Runs every boundary adapter against each way a body can end: a plain finish and five kinds of
 * exception. It checks what each adapter hands its caller. A second test checks that a show
 * callback that throws is still stopped inside FailureAsMessage. Outcomes and expected answers are
 * kept in two parallel arrays that are matched by index.
 */
#include "failure_boundary.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>

namespace tw {
namespace {

// What the body of a boundary does: finish with 1, or fail in one of the ways code fails.
struct Outcome {
  const char* name;
  std::function<void()> fail;  // empty: the body finishes
};

const Outcome kOutcomes[] = {
    {"finishes", {}},
    {"Failure", [] { Fail(kAccessDenied); }},
    {"DescribedFailure", [] { throw DescribedFailure(kSubscriptOutOfRange, "Subscript out of range"); }},
    {"no memory", [] { throw std::bad_alloc(); }},
    {"standard exception", [] { throw std::length_error("too long"); }},
    {"anything else", [] { throw 5; }},
};

// Returns 1 only when the outcome has no fail, so a 1 marks a body that finished.
long Body(const Outcome& outcome) {
  if (outcome.fail) outcome.fail();
  return 1;
}

TEST(FailureBoundary, EachAdapterGivesItsCallersAnswer) {
  struct Expected {
    long negative;    // FailureAsNegativeCode without an error pointer
    long viaPointer;  // the code through the pointer (99: left alone)
    long value;       // FailureAsValue with -99
    std::int32_t hresult;
    std::optional<std::string> message;  // FailureAsMessage: what is shown
  };
  // Rows follow kOutcomes' order. A bare Failure carries no text, so its row shows "Unexpected
  // failure". Only bad_alloc gives kHresultOutOfMemory.
  const Expected expected[] = {
      {1, 99, 1, 1, std::nullopt},
      {-kAccessDenied, -kAccessDenied, -99, kHresultUnexpected, "70:  Unexpected failure"},
      {-kSubscriptOutOfRange, -kSubscriptOutOfRange, -99, kHresultUnexpected, "9:  Subscript out of range"},
      {-kOutOfMemory, -kOutOfMemory, -99, kHresultOutOfMemory, "7:  Out of memory"},
      {-kInternal, -kInternal, -99, kHresultUnexpected, "51:  too long"},
      {-kInternal, -kInternal, -99, kHresultUnexpected, "51:  Unexpected failure"},
  };
  // Keeps the two tables the same length when an outcome is added.
  static_assert(std::size(kOutcomes) == std::size(expected));
  for (std::size_t i = 0; i < std::size(kOutcomes); ++i) {
    const Outcome& outcome = kOutcomes[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(outcome.name);
    EXPECT_EQ(FailureAsNegativeCode("test", [&] { return Body(outcome); }), e.negative);

    // err starts at 99 so that the finishing case shows the adapter left it untouched.
    long err = 99;
    long result = FailureAsNegativeCode("test", &err, [&] { return Body(outcome); });
    // On failure the adapter returns 0 and sends the code through err; a finishing body gives back
    // Body's 1.
    EXPECT_EQ(result, outcome.fail ? 0 : 1);
    EXPECT_EQ(err, e.viaPointer);
    // A caller that wants no code passes no pointer.
    EXPECT_EQ(FailureAsNegativeCode("test", nullptr, [&] { return Body(outcome); }), outcome.fail ? 0 : 1);

    EXPECT_EQ(FailureAsValue<long>("test", -99, [&] { return Body(outcome); }), e.value);
    // The cast makes the body return int32, which FailureAsHresult then uses as its result type.
    EXPECT_EQ(FailureAsHresult("test", [&] { return static_cast<std::int32_t>(Body(outcome)); }), e.hresult);

    // shown stays empty unless show was called, so the finishing row expects nullopt.
    std::optional<std::string> shown;
    FailureAsMessage(
        "test", [&] { Body(outcome); }, [&](const std::string& text) { shown = text; });
    EXPECT_EQ(shown, e.message);
  }
}

TEST(FailureBoundary, AMessageThatCannotBeShownEndsThereToo) {
  bool asked = false;
  FailureAsMessage(
      "test", [] { Fail(kPathFileAccess); },
      [&](const std::string&) {
        asked = true;
        throw std::bad_alloc();
      });
  // Reaching this line shows that the bad_alloc thrown from show was swallowed; asked shows that
  // show ran.
  EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace tw
