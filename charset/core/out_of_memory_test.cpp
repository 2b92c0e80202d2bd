// MARC8UTF8 with memory running out at each of its allocations in turn, and at every one
// after it: it still answers, with the text converted or the input back unchanged, and
// never lets an exception out, which would end the host's whole process. A program of its
// own, since it replaces the allocator.
#include <gtest/gtest.h>

#include "charset_test_support.h"
#include "failing_allocator.h"
#include "failure_boundary.h"
#include "marc_dictionary.h"

namespace tw::charset {
namespace {

using testing::EastAsianDb;
using testing::Hex;
using testing::ToHex;

TEST(OutOfMemory, MARC8UTF8AnswersWithWhateverMemoryIsLeft) {
  MarcDictionary dictionary(EastAsianDb(), PortableUtf16ToUtf8);
  // The East Asian set is built once, with memory to spare; a cut code then fails in it.
  const std::string back = Hex("1B 28 42");
  ASSERT_EQ(ToHex(dictionary.MARC8UTF8(Hex("1B 24 31 21 30 21") + back).text), "E4 B8 80");
  struct Case {
    std::string input, converted;  // converted empty: the text always fails
  };
  const Case cases[] = {
      {Hex("41 1B 24 31 21 30"), ""},  // a cut East Asian code
      {Hex("E1 61 1B 24 31 21 30 21") + back, Hex("61 CC 80 E4 B8 80")},
  };
  for (const Case& c : cases) {
    const std::string what = ToHex(c.input);
    int failures = 0, undescribed = 0;
    tw::testing::ExhaustEachAllocation(
        what.c_str(), [&] { return dictionary.MARC8UTF8(c.input); },
        [&](const Marc8Result& result, bool ranOut, long long n) {
          if (result.failed) {
            ++failures;
            EXPECT_TRUE(result.text == c.input || (ranOut && result.text.empty())) << what << " at " << n;
            const bool outOfMemory =
                result.error ? result.error->number() == static_cast<std::uint32_t>(kHresultOutOfMemory) : ranOut;
            if (c.converted.empty()) {
              // Its own failure, or memory's.
              if (!outOfMemory && result.error) {
                EXPECT_EQ(result.error->id(), kErrCodeLength) << what << " at " << n;
              }
            } else {
              // A text that converts fails only for want of memory.
              EXPECT_TRUE(ranOut && outOfMemory)
                  << what << " at " << n << " failed with " << (result.error ? result.error->id() : 0);
            }
            EXPECT_TRUE(result.error || ranOut) << what << " at " << n;
            if (!result.error) ++undescribed;
          } else {
            EXPECT_FALSE(c.converted.empty()) << what << " at " << n;
            EXPECT_EQ(ToHex(result.text), ToHex(c.converted)) << what << " at " << n;
          }
          // Whatever the text left designated, the next one starts from ASCII.
          dictionary.MARC8UTF8(back);
        });
    // Every allocation failed in turn, so some run failed; where the text fails by itself,
    // some run had no memory left even to describe the failure.
    EXPECT_GT(failures, 0) << what;
    if (c.converted.empty()) {
      EXPECT_GT(undescribed, 0) << what;
    }
  }
}

}  // namespace
}  // namespace tw::charset
