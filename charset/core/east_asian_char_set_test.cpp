/*
 * Tests the three-byte set against the generated resource and a conversion that the test controls.
 * The checks cover lookups by byte code, the length check both operations share, and when the
 * conversion is called. They also show that a missing or empty conversion fails only the known
 * codes, and that a resource without codes fails construction.
 */
#include "east_asian_char_set.h"

#include <gtest/gtest.h>

#include "charset_error.h"
#include "charset_test_support.h"

namespace tw::charset {
namespace {

using testing::EastAsianDb;
using testing::Hex;
using testing::ToHex;

struct EaccCase {
  std::string code;  // hex
  std::string utf8;  // hex
};

class EastAsianLookup : public ::testing::TestWithParam<EaccCase> {};

// Each case builds its own set from the resource, so no state carries from one code to the next.
TEST_P(EastAsianLookup, GivesTheCharacter) {
  const EastAsianCharSet set(EastAsianDb(), PortableUtf16ToUtf8);
  EXPECT_EQ(ToHex(set.Lookup(Hex(GetParam().code))), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Codes, EastAsianLookup,
                         ::testing::Values(EaccCase{"21 30 21", "E4 B8 80"},
                                           // A third byte of 20 is part of the code.
                                           EaccCase{"21 23 20", "E3 80 80"},
                                           // The variant maps to the ideograph, not to a private-use code.
                                           EaccCase{"21 30 57", "E4 BA 99"}, EaccCase{"21 2A 21", "EE A3 90"},
                                           // Private use as published, not the geta mark of the alternative column.
                                           EaccCase{"6F 76 24", "EE A2 B0"},
                                           // The three codes beyond the BMP come out as their real characters.
                                           EaccCase{"21 75 59", "F0 A1 8B 84"}, EaccCase{"22 2A 34", "F0 A2 94 9B"},
                                           EaccCase{"22 33 39", "F0 A2 B1 8D"},
                                           // A code the table lacks.
                                           EaccCase{"7E 7E 7E", "7B 3F 7D"}, EaccCase{"21 30 1B", "7B 3F 7D"}));

TEST(EastAsianCharSet, DescribesItself) {
  const EastAsianCharSet set(EastAsianDb(), PortableUtf16ToUtf8);
  EXPECT_EQ(set.Name(), "EastAsianCharSet");
  EXPECT_EQ(set.CharSize(), 3);
  EXPECT_EQ(set.size(), 15739u);
  EXPECT_FALSE(set.Combining(Hex("21 30 21")));
  EXPECT_FALSE(set.Combining(Hex("7E 7E 7E")));
}

TEST(EastAsianCharSet, CodeOfOtherThanThreeBytesRaises103) {
  const EastAsianCharSet set(EastAsianDb(), PortableUtf16ToUtf8);
  for (const std::string& code : {Hex("21 30"), Hex("21 30 21 21"), std::string()}) {
    // Both operations are run for every bad length, so each must raise on its own.
    for (int op = 0; op < 2; ++op) {
      try {
        if (op == 0)
          (void)set.Lookup(code);
        else
          (void)set.Combining(code);
        // This line is reached only when no exception was thrown.
        ADD_FAILURE() << "took " << ToHex(code);
      } catch (const CharsetError& e) {
        EXPECT_EQ(e.id(), 103);
        EXPECT_EQ(e.description(), "The 'c' param must be 3 bytes long");
        // The source carries a prefix that Name() lacks, so it is added where the error is built.
        EXPECT_EQ(e.source(), "twCharacterSet.EastAsianCharSet");
      }
    }
  }
}

// The conversion stands in for the engine's export: it can be missing, and
// a later call may find it.
struct SwitchableConversion {
  bool available = true;
  int calls = 0;
  std::u16string last;
  // The lambda captures this, so the struct must outlive any set built from it. Its available flag
  // is read at every call, so the tests can switch the conversion on after construction.
  Utf16ToUtf8 Function() {
    return [this](std::u16string_view text, std::string& out) {
      ++calls;
      last = text;
      return available && PortableUtf16ToUtf8(text, out);
    };
  }
};

TEST(EastAsianCharSet, MissingConversionFailsOnlyForKnownCodes) {
  SwitchableConversion conversion;
  conversion.available = false;
  const EastAsianCharSet set(EastAsianDb(), conversion.Function());
  EXPECT_EQ(set.Lookup(Hex("7E 7E 7E")), "{?}");
  // A call count of zero shows that the unknown code was answered without the conversion.
  EXPECT_EQ(conversion.calls, 0);
  try {
    (void)set.Lookup(Hex("21 30 21"));
    ADD_FAILURE() << "a failed conversion gave a character";
  } catch (const CharsetError& e) {
    EXPECT_EQ(e.id(), 104);
  }
  conversion.available = true;
  // The same set now succeeds, so a failed conversion is not remembered.
  EXPECT_EQ(ToHex(set.Lookup(Hex("21 30 21"))), "E4 B8 80");
}

TEST(EastAsianCharSet, ConversionGetsOneCharacterAsUtf16) {
  SwitchableConversion conversion;
  const EastAsianCharSet set(EastAsianDb(), conversion.Function());
  (void)set.Lookup(Hex("21 30 21"));
  EXPECT_EQ(conversion.last, std::u16string(u"\u4E00"));
  (void)set.Lookup(Hex("21 75 59"));
  // A code beyond the BMP reaches the conversion as two UTF-16 units, and a BMP code as one.
  EXPECT_EQ(conversion.last, std::u16string(u"\U000212C4"));
  EXPECT_EQ(conversion.last.size(), 2u);
}

TEST(EastAsianCharSet, ConversionGivingNothingIsAFailure) {
  // The conversion reports success yet writes nothing, and Lookup treats that as a failure.
  const EastAsianCharSet set(EastAsianDb(), [](std::u16string_view, std::string&) { return true; });
  EXPECT_THROW((void)set.Lookup(Hex("21 30 21")), CharsetError);
}

TEST(EastAsianCharSet, ResourceWithoutCodesFailsTheCreation) {
  // The resource holds one comment line and a NUL with no CR LF after it, so it yields no codes,
  // just like the empty span.
  const std::vector<unsigned char> comments = {'#', 'x', '\r', '\n', 0};
  EXPECT_THROW(EastAsianCharSet(std::span<const unsigned char>(), PortableUtf16ToUtf8), CharsetError);
  EXPECT_THROW(EastAsianCharSet(comments, PortableUtf16ToUtf8), CharsetError);
}

}  // namespace
}  // namespace tw::charset
