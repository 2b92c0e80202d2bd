/*
 * Checks that RaiseError throws a CharsetError whose id, number, description, source and arguments
 * follow the string table and the placeholder rules. It also checks that MessageText answers
 * exactly for ids 101 to 105, and that both library and platform errors are caught as the common
 * Failure type with their own numbers.
 */
#include "charset_error.h"

#include <gtest/gtest.h>

#include "failure_of.h"

namespace tw::charset {
namespace {

struct ErrorCase {
  int id;
  std::vector<std::string> args;
  std::string description;
};

class RaiseErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// The expected number is the base plus the id: id 103 gives 0x800400C8 + 103 = 0x8004012F.
TEST_P(RaiseErrorTest, FillsTheMessageAndNumbersTheError) {
  const ErrorCase& c = GetParam();
  try {
    RaiseError("CharsetFactory", c.id, c.args);
    FAIL() << "RaiseError returned";
  } catch (const CharsetError& e) {
    EXPECT_EQ(e.id(), c.id);
    EXPECT_EQ(e.number(), 0x800400C8u + static_cast<unsigned>(c.id));
    EXPECT_EQ(e.description(), c.description);
    EXPECT_STREQ(e.what(), c.description.c_str());
    EXPECT_EQ(e.source(), "twCharacterSet.CharsetFactory");
    EXPECT_EQ(e.args(), c.args);
  }
}

// In the last case the first argument "%s" replaces the placeholder with itself, and then "x"
// replaces that inserted "%s", leaving "Diagnostic: x".
INSTANTIATE_TEST_SUITE_P(StringTable, RaiseErrorTest,
                         ::testing::Values(ErrorCase{101, {}, "Byte arrays must be zero based"},
                                           ErrorCase{102, {"Unknown charset &H5A"}, "Diagnostic: Unknown charset &H5A"},
                                           ErrorCase{103, {"3"}, "The 'c' param must be 3 bytes long"},
                                           ErrorCase{104, {}, "Unable to convert string to UTF-8"},
                                           ErrorCase{105, {"13"}, "Unknown CharSet Type: 13"},
                                           // An id the table lacks still raises, with a text that names it.
                                           ErrorCase{7, {}, "Unknown error code: 7"},
                                           // Too few arguments leave the placeholder, too many are ignored.
                                           ErrorCase{103, {}, "The 'c' param must be %s bytes long"},
                                           ErrorCase{103, {"1", "2"}, "The 'c' param must be 1 bytes long"},
                                           // Arguments fill the placeholders in order, each the first one left.
                                           ErrorCase{102, {"%s", "x"}, "Diagnostic: x"}));

// Ids 100 and 106 sit just outside the table on either side.
TEST(MessageText, HoldsTheStringTableAndNothingElse) {
  for (int id = 101; id <= 105; ++id) EXPECT_FALSE(MessageText(id).empty()) << id;
  EXPECT_TRUE(MessageText(100).empty());
  EXPECT_TRUE(MessageText(106).empty());
}

TEST(CharsetError, IsAFailureOfTheCommonKindWithItsOwnNumber) {
  // A boundary that catches it notes the library's own number, not a stand-in.
  struct Case {
    void (*raise)();
    std::uint32_t number;
  };
  // One lambda raises a library error and the other a platform error; both must be caught as
  // Failure and keep their own number.
  const Case cases[] = {
      {[] { RaiseError("CharsetFactory", kErrCodeLength, {"3"}); }, 0x800400C8u + 103},
      {[] { throw CharsetError::Platform("MARCDictionary", 0x8007000Eu, "Out of memory"); }, 0x8007000Eu},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(c.raise(), Failure) << std::hex << c.number;
    // FailureOf is expected to report the number carried by the thrown failure, not a generic one.
    EXPECT_EQ(static_cast<std::uint32_t>(tw::testing::FailureOf(c.raise)), c.number);
  }
}

// A platform error bypasses the string table, so its description is the text passed in,
// unformatted.
TEST(CharsetError, PlatformFailureKeepsItsOwnNumber) {
  const CharsetError e = CharsetError::Platform("MARCDictionary", 0x8007000Eu, "Out of memory");
  EXPECT_EQ(e.id(), 0);
  EXPECT_EQ(e.number(), 0x8007000Eu);
  EXPECT_EQ(e.description(), "Out of memory");
  EXPECT_EQ(e.source(), "twCharacterSet.MARCDictionary");
}

}  // namespace
}  // namespace tw::charset
