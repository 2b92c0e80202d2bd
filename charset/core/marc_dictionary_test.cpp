/*
 * Runs MARC-8 text through the public entry point. The inputs range from short byte strings to the
 * shared sample records. The tests check the converted bytes, that designations are reset for each
 * text, and that any failure hands back an exact copy of the input with the error. They also check
 * that real records come out as valid UTF-8 with their control bytes intact.
 */
#include "marc_dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "charset_test_support.h"

namespace tw::charset {
namespace {

using testing::EastAsianDb;
using testing::Hex;
using testing::ToHex;

// The cases include an escape with no characters after it, which gives empty output. They also
// include a diacritic byte that comes before its base in the input and after it in the output. The
// last is an escape into the three-byte set, one code, and the escape back.
TEST(MARC8UTF8, ConvertsText) {
  MarcDictionary dictionary(EastAsianDb(), PortableUtf16ToUtf8);
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"61 62 63", "61 62 63"},
      {"E1 61", "61 CC 80"},
      {"1B 29 21 45", ""},
      {"1B 29 21 45 41 E2 65", "41 65 CC 81"},
      {"1B 24 31 21 30 21 1B 28 42", "E4 B8 80"},
  };
  for (const auto& [in, out] : cases) {
    const Marc8Result result = dictionary.MARC8UTF8(Hex(in));
    EXPECT_FALSE(result.error.has_value()) << in;
    EXPECT_EQ(ToHex(result.text), out) << in;
  }
}

TEST(MARC8UTF8, SubfieldCodesStayAsciiUnderAnotherSet) {
  // Cyrillic in G0 across a delimiter: the letter after it is the subfield code.
  MarcDictionary dictionary(EastAsianDb(), PortableUtf16ToUtf8);
  const std::string text = dictionary.MARC8UTF8(Hex("1B 28 4E 61 1F 63 61")).text;
  // The delimiter and the subfield code "c" are searched for together; their finding the pair
  // shows the code after the delimiter stayed ASCII.
  const std::size_t delimiter = text.find(std::string{'\x1F', 'c'});
  ASSERT_NE(delimiter, std::string::npos) << ToHex(text);
  // Both 'a' bytes, one before the delimiter and one after the subfield code, give the same
  // output.
  EXPECT_EQ(text.substr(0, delimiter), text.substr(delimiter + 2));
  // That output is not a plain 'a', so both went through the designated set.
  EXPECT_NE(text.substr(0, delimiter), "a");
}

TEST(MARC8UTF8, DesignationsDoNotCarryIntoTheNextText) {
  MarcDictionary dictionary(EastAsianDb(), PortableUtf16ToUtf8);
  EXPECT_EQ(ToHex(dictionary.MARC8UTF8(Hex("41 1B 28 4E")).text), "41");
  // The text before left G0 on another set, yet this 'a' comes out as it would from a new
  // dictionary.
  EXPECT_EQ(ToHex(dictionary.MARC8UTF8(Hex("61")).text), "61");
  EXPECT_EQ(ToHex(MarcDictionary(EastAsianDb(), PortableUtf16ToUtf8).MARC8UTF8(Hex("61")).text), "61");
}

TEST(MARC8UTF8, CutEastAsianCodeReturnsACopyOfTheInput) {
  MarcDictionary dictionary(EastAsianDb(), PortableUtf16ToUtf8);
  const std::string input = Hex("41 1B 24 31 21 30");
  const Marc8Result result = dictionary.MARC8UTF8(input);
  EXPECT_TRUE(result.failed);
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->id(), 103);
  // The number is the id added to 0x800400C8: 103 gives 0x8004012F.
  EXPECT_EQ(result.error->number(), 0x800400C8u + 103);
  EXPECT_EQ(result.error->description(), "The 'c' param must be 3 bytes long");
  EXPECT_EQ(result.text, input);
  // The returned text has its own buffer, not the caller's.
  EXPECT_NE(static_cast<const void*>(result.text.data()), static_cast<const void*>(input.data()));
  // The failure leaves nothing behind for the next text.
  const Marc8Result next = dictionary.MARC8UTF8(Hex("61"));
  EXPECT_FALSE(next.error.has_value());
  EXPECT_EQ(ToHex(next.text), "61");
}

TEST(MARC8UTF8, WithoutTheConversionOnlyEastAsianTextFails) {
  bool available = false;
  MarcDictionary dictionary(EastAsianDb(), [&available](std::u16string_view text, std::string& out) {
    return available && PortableUtf16ToUtf8(text, out);
  });
  const std::string eastAsian = Hex("1B 24 31 21 30 21 1B 28 42");
  const Marc8Result failed = dictionary.MARC8UTF8(eastAsian);
  ASSERT_TRUE(failed.error.has_value());
  EXPECT_EQ(failed.text, eastAsian);
  // Codes the table lacks need no conversion; other sets need none either.
  EXPECT_EQ(ToHex(dictionary.MARC8UTF8(Hex("1B 24 31 7E 7E 7E")).text), "7B 3F 7D");
  EXPECT_EQ(ToHex(dictionary.MARC8UTF8(Hex("E1 61")).text), "61 CC 80");
  // The lambda captures available by reference, so switching it here changes the next call on the
  // same dictionary.
  available = true;
  const Marc8Result later = dictionary.MARC8UTF8(eastAsian);
  EXPECT_FALSE(later.error.has_value());
  EXPECT_EQ(ToHex(later.text), "E4 B8 80");
}

TEST(MARC8UTF8, KeepsEveryByteOfTheInputWhenItFails) {
  MarcDictionary dictionary(EastAsianDb(), PortableUtf16ToUtf8);
  std::string input;
  for (int b = 0; b < 256; ++b) input += static_cast<char>(b);
  // The cut three-byte code at the end forces a failure after all 256 byte values, NUL included,
  // so the copy must keep embedded zeros.
  input += Hex("1B 24 31 21");
  const Marc8Result result = dictionary.MARC8UTF8(input);
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.text, input);
}

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte fixes the length. For 0xE4, the test (0xE4 & 0xF0) == 0xE0 gives 3, and the
    // mask 0xFF >> 4 keeps 4 as the first bits.
    const std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    char32_t cp = len == 1 ? b : b & (0xFF >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      // Continuing with E4 B8 80: (4 << 6 | 0x38) << 6 | 0 gives 0x4E00.
      cp = (cp << 6) | (c & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // least[len] rejects overlong forms, such as C0 80 for zero. The other tests reject values
    // beyond Unicode and surrogates.
    if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// The MARC-8 records (leader position 9 blank) of every shared record file.
std::vector<std::pair<std::string, std::string>> Marc8Records() {
  std::vector<std::pair<std::string, std::string>> records;
  for (const auto& entry : std::filesystem::directory_iterator(testing::SharedData("records"))) {
    if (entry.path().extension() != ".mrc") continue;
    const std::string data = testing::ReadFile(entry.path().string());
    std::size_t start = 0;
    // Records are split at each 0x1D, and each one keeps its terminator.
    for (std::size_t end = data.find('\x1D'); end != std::string::npos; end = data.find('\x1D', start)) {
      const std::string record = data.substr(start, end + 1 - start);
      // A record of at most 24 bytes has no full leader and is skipped. The label gives the file
      // and the offset of the record.
      if (record.size() > 24 && record[9] == ' ')
        records.emplace_back(entry.path().filename().string() + " at " + std::to_string(start), record);
      start = end + 1;
    }
  }
  return records;
}

TEST(MARC8UTF8, RealRecordsBecomeUtf8WithTheirStructureIntact) {
  MarcDictionary dictionary(EastAsianDb(), PortableUtf16ToUtf8);
  const auto records = Marc8Records();
  ASSERT_FALSE(records.empty());
  for (const auto& [where, record] : records) {
    const Marc8Result result = dictionary.MARC8UTF8(record);
    // The message is built only when the expectation fails, which here means that error holds a
    // value.
    EXPECT_FALSE(result.error.has_value()) << where << ": " << result.error->description();
    EXPECT_TRUE(IsUtf8(result.text)) << where;
    // Delimiters, terminators and line ends are never lost or moved into a character.
    for (char control : {'\x1D', '\x1E', '\x1F', '\r', '\n'})
      EXPECT_EQ(std::count(result.text.begin(), result.text.end(), control),
                std::count(record.begin(), record.end(), control))
          << where << " byte " << int(control);
  }
}

TEST(MARC8UTF8, RealRecordsShowTheirScripts) {
  const std::pair<std::string, std::string> cases[] = {
      {"diacritic4.mrc", "Polish L (\xC5\x81)"},                                      // ANSEL
      {"diacritic4.mrc", "alpha (\xCE\xB1)"},                                         // ESC g ... ESC s
      {"cyrillic_capital_e.mrc", "\xD0\x91\xD1\x83\xD0\xB9\xD0\xB4\xD0\xB0"},         // Буйда
      {"greekmissingcharsetchange.mrc", "\xCE\xB1\xCE\xB3\xCE\xBF\xCF\x81\xCE\xB1"},  // αγορα
      {"chinese_mangled_multibyte.mrc", "\xE9\x95\xBF\xE6\x98\xA5"},                  // 长春
  };
  MarcDictionary dictionary(EastAsianDb(), PortableUtf16ToUtf8);
  for (const auto& [file, expected] : cases) {
    // A whole file is converted as one text, so the expected characters are searched anywhere in
    // the output.
    const std::string text = dictionary.MARC8UTF8(testing::ReadFile(testing::SharedData("records/" + file))).text;
    EXPECT_NE(text.find(expected), std::string::npos) << file << " lacks " << ToHex(expected);
  }
}

}  // namespace
}  // namespace tw::charset
