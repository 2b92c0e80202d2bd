/*
 * Checks each text helper on typical, blank, non-digit and empty input.
 */
#include "text_util.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(TextUtil, NumbersAndBlanks) {
  EXPECT_EQ(LeadingNumber("00500"), 500);
  // The leading blank stops the header's short loop at k = 0, so this text goes through
  // LeadingNumberSlow.
  EXPECT_EQ(LeadingNumber(" 12ab"), 12);
  EXPECT_EQ(LeadingNumber("ab"), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
  EXPECT_EQ(IsAllDigits("0123"), 1);
  EXPECT_EQ(IsAllDigits("01a3"), 0);
  EXPECT_TRUE(IsBlankLine(""));
  EXPECT_TRUE(IsBlankLine("   "));
  EXPECT_FALSE(IsBlankLine(" x "));
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_TRUE(ContainsNoCase("x =LdR y", "=ldr"));
  EXPECT_FALSE(ContainsNoCase("=LD", "=ldr"));
  std::string s;
  AppendZeroPadded(s, 42, 5);
  EXPECT_EQ(s, "00042");
}

}  // namespace
}  // namespace tw
