#include "eacc_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset_test_support.h"

namespace tw::charset {
namespace {

// A resource with the lines a damaged or hand-edited table may hold. Parsed
// from a buffer of exactly its own size, so that reading past a line or past
// the end shows under the address sanitizer.
constexpr std::string_view kDamaged =
    "# EACC to Unicode\r\n"
    "# 212121,4E00,,a code in a comment\r\n"
    "213021,4E00,,East Asian ideograph\r\n"
    "213057,E930,4E99,the alternative is the one used\r\n"
    "217559,212C4,,beyond the BMP\r\n"
    "21302D,4E0A,,a description, with commas\r\n"
    "213022,4e01,,lower-case digits\r\n"
    "\r\n"
    "2130,4E02,,code too short\r\n"
    "21302G,4E03,,not hex\r\n"
    "213024\r\n"
    "213025,\r\n"
    "213026,4E0,,three digits\r\n"
    "213027,110000,,beyond Unicode\r\n"
    "213028,D800,,a surrogate\r\n"
    "213029,4E05,XYZ,bad alternative\r\n"
    "21302A,,4E06,alternative without a code point\r\n"
    "213021,4E01,,the same code again\r\n"
    "21302B,4E08,,runs on past a lone CR\r21302E,4E0B,,\r\n"
    "21302C,4E09,,last line without CR LF";

std::vector<unsigned char> Buffer(std::string_view text) { return {text.begin(), text.end()}; }

TEST(EaccTable, TakesWellFormedLinesAndSkipsTheRest) {
  const std::vector<unsigned char> buffer = Buffer(kDamaged);
  const EaccTable table(buffer);
  const std::pair<std::uint32_t, char32_t> found[] = {
      {EaccKey(0x21, 0x30, 0x21), 0x4E00},  // the first line for a code wins
      {EaccKey(0x21, 0x30, 0x57), 0x4E99},
      {EaccKey(0x21, 0x75, 0x59), 0x212C4},
      {EaccKey(0x21, 0x30, 0x2D), 0x4E0A},
      {EaccKey(0x21, 0x30, 0x22), 0x4E01},
      // Only CR LF ends a line: the line after the lone CR is part of this one.
      {EaccKey(0x21, 0x30, 0x2B), 0x4E08},
  };
  for (const auto& [key, cp] : found) {
    ASSERT_TRUE(table.Find(key).has_value()) << std::hex << key;
    EXPECT_EQ(*table.Find(key), cp) << std::hex << key;
  }
  for (std::uint32_t key :
       {EaccKey(0x21, 0x21, 0x21), EaccKey(0x21, 0x30, 0x24), EaccKey(0x21, 0x30, 0x25), EaccKey(0x21, 0x30, 0x26),
        EaccKey(0x21, 0x30, 0x27), EaccKey(0x21, 0x30, 0x28), EaccKey(0x21, 0x30, 0x29), EaccKey(0x21, 0x30, 0x2A),
        EaccKey(0x21, 0x30, 0x2C), EaccKey(0x21, 0x30, 0x2E)})
    EXPECT_FALSE(table.Find(key).has_value()) << std::hex << key;
  EXPECT_EQ(table.size(), std::size(found));
}

TEST(EaccTable, CutAnywhereItStaysInsideItsBuffer) {
  for (std::size_t cut = 0; cut <= kDamaged.size(); ++cut) {
    const std::vector<unsigned char> buffer = Buffer(kDamaged.substr(0, cut));
    const EaccTable table(buffer);
    EXPECT_LE(table.size(), 6u);
  }
}

TEST(EaccTable, GeneratedResourceHoldsEveryCodeOnce) {
  const EaccTable table(testing::EastAsianDb());
  EXPECT_EQ(table.size(), 15739u);
  // The comment lines and the trailing NUL add nothing.
  EXPECT_EQ(testing::EastAsianDb().back(), 0);
}

TEST(EaccTable, GeneratedResourceMatchesThePublishedTable) {
  const EaccTable table(testing::EastAsianDb());
  const auto published = testing::PublishedCodes("31");
  ASSERT_EQ(published.size(), 15739u);
  for (const auto& [marc, code] : published) {
    const std::uint32_t key = std::stoul(marc, nullptr, 16);
    const auto cp = table.Find(key);
    ASSERT_TRUE(cp.has_value()) << marc;
    // The code point column, never the alternative (U+3013) of the tables.
    EXPECT_EQ(static_cast<unsigned long>(*cp), std::stoul(code.ucs, nullptr, 16)) << marc;
  }
}

}  // namespace
}  // namespace tw::charset
