/*
 * Checks PortableUtf16ToUtf8 on characters of one to four UTF-8 bytes, on the NUL cut and on
 * unpaired surrogates, and AppendUtf8 at the first and last code point of each length.
 */
#include "utf16_to_utf8.h"

#include <gtest/gtest.h>

#include "charset_test_support.h"

namespace tw::charset {
namespace {

using testing::ToHex;

struct Utf16Case {
  std::u16string text;
  std::string utf8;  // hex
};

class PortableUtf16ToUtf8Test : public ::testing::TestWithParam<Utf16Case> {};

// Every case must also report success, as the portable conversion returns true on every path.
TEST_P(PortableUtf16ToUtf8Test, Converts) {
  std::string out;
  EXPECT_TRUE(PortableUtf16ToUtf8(GetParam().text, out));
  EXPECT_EQ(ToHex(out), GetParam().utf8);
}

// U+212C4 enters as a surrogate pair, testing the pairing; the lone low surrogate before 'a' tests
// that the unit after a replaced one is still converted.
INSTANTIATE_TEST_SUITE_P(Texts, PortableUtf16ToUtf8Test,
                         ::testing::Values(Utf16Case{u"\u00E9", "C3 A9"}, Utf16Case{u"\u4E00", "E4 B8 80"},
                                           Utf16Case{u"\U000212C4", "F0 A1 8B 84"}, Utf16Case{u"abc", "61 62 63"},
                                           Utf16Case{u"", ""},
                                           // The engine's export stops at the first NUL; so does this.
                                           Utf16Case{std::u16string(u"a\0b", 3), "61"},
                                           // An unpaired surrogate becomes the replacement character.
                                           Utf16Case{std::u16string(1, char16_t(0xD800)), "EF BF BD"},
                                           Utf16Case{std::u16string{char16_t(0xDC00), u'a'}, "EF BF BD 61"}));

// Each length's first and last code point; 0x10FFFF, the last of all, gives F4 8F BF BF.
TEST(AppendUtf8, EncodesEachLengthAtItsBoundaries) {
  const std::pair<char32_t, std::string> cases[] = {
      {0x7F, "7F"},         {0x80, "C2 80"},          {0x7FF, "DF BF"},          {0x800, "E0 A0 80"},
      {0xFFFF, "EF BF BF"}, {0x10000, "F0 90 80 80"}, {0x10FFFF, "F4 8F BF BF"},
  };
  for (const auto& [cp, hex] : cases) {
    std::string out;
    AppendUtf8(cp, out);
    EXPECT_EQ(ToHex(out), hex) << std::hex << static_cast<unsigned>(cp);
  }
}

}  // namespace
}  // namespace tw::charset
