/*
 * Checks the one-byte sets against chosen codes, against the published code tables read at test
 * time, and for the half-filling the decoder reads through CellsFor. Each test builds its sets
 * fresh. The published-table test needs the shared data directory and stops at once if the ASCII
 * table is not found there.
 */
#include "single_byte_char_set.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "charset_error.h"
#include "charset_test_support.h"
#include "utf16_to_utf8.h"

namespace tw::charset {
namespace {

using testing::Hex;
using testing::ToHex;
using T = CharSetType;

// Every set type but the East Asian one, in the enum's order.
std::vector<T> SingleByteTypes() {
  std::vector<T> types;
  for (int i = 0; i < kCharSetTypeCount; ++i)
    if (i != static_cast<int>(T::EastAsianCharSet)) types.push_back(static_cast<T>(i));
  return types;
}

// One expected answer; an empty utf8 means the byte is not in the set, so Lookup gives an empty
// string.
struct CodeCase {
  T type;
  int code;
  std::string utf8;  // hex
  bool combining;
};

class SingleByteLookup : public ::testing::TestWithParam<CodeCase> {};

// Lookup and Combining are checked apart, so a right character with a wrong flag still fails.
TEST_P(SingleByteLookup, GivesTheCharacterAndItsCombiningFlag) {
  const CodeCase& c = GetParam();
  const SingleByteCharSet set(c.type);
  const std::string code(1, static_cast<char>(c.code));
  EXPECT_EQ(ToHex(set.Lookup(code)), ToHex(Hex(c.utf8))) << set.Name() << " " << std::hex << c.code;
  EXPECT_EQ(set.Combining(code), c.combining) << set.Name() << " " << std::hex << c.code;
}

// Each set with codes present and absent: ANSEL 0xEB and 0xEC both give U+0361 as combining, and
// ASCII 0x1B gives nothing while the control set gives it.
INSTANTIATE_TEST_SUITE_P(
    Latin, SingleByteLookup,
    ::testing::Values(
        CodeCase{T::ControlCharSet, 0x88, "C2 98", false}, CodeCase{T::ControlCharSet, 0x89, "C2 9C", false},
        CodeCase{T::ControlCharSet, 0x8D, "E2 80 8D", false}, CodeCase{T::ControlCharSet, 0x8E, "E2 80 8C", false},
        CodeCase{T::ControlCharSet, 0x20, "20", false}, CodeCase{T::ControlCharSet, 0x1B, "1B", false},
        CodeCase{T::ControlCharSet, 0x1F, "1F", false}, CodeCase{T::ControlCharSet, 0x41, "", false},
        CodeCase{T::ASCIICharSet, 0x41, "41", false}, CodeCase{T::ASCIICharSet, 0x20, "20", false},
        CodeCase{T::ASCIICharSet, 0x7E, "7E", false}, CodeCase{T::ASCIICharSet, 0x7F, "", false},
        CodeCase{T::ASCIICharSet, 0x1B, "", false}, CodeCase{T::ASCIICharSet, 0xA1, "", false},
        CodeCase{T::AnselCharSet, 0xE1, "CC 80", true}, CodeCase{T::AnselCharSet, 0xA1, "C5 81", false},
        CodeCase{T::AnselCharSet, 0xC7, "C3 9F", false}, CodeCase{T::AnselCharSet, 0xC8, "E2 82 AC", false},
        CodeCase{T::AnselCharSet, 0xAE, "CA BE", false}, CodeCase{T::AnselCharSet, 0xEB, "CD A1", true},
        CodeCase{T::AnselCharSet, 0xEC, "CD A1", true}, CodeCase{T::AnselCharSet, 0xFA, "CD A0", true},
        CodeCase{T::AnselCharSet, 0xFB, "CD A0", true}, CodeCase{T::AnselCharSet, 0xFE, "CC 93", true},
        CodeCase{T::AnselCharSet, 0xFC, "", false}, CodeCase{T::AnselCharSet, 0xFD, "", false},
        CodeCase{T::AnselCharSet, 0xAF, "", false}, CodeCase{T::AnselCharSet, 0x88, "", false},
        CodeCase{T::AnselCharSet, 0x61, "", false}, CodeCase{T::SuperscriptsCharSet, 0x30, "E2 81 B0", false},
        CodeCase{T::SuperscriptsCharSet, 0x31, "C2 B9", false}, CodeCase{T::SuperscriptsCharSet, 0x32, "C2 B2", false},
        CodeCase{T::SuperscriptsCharSet, 0x33, "C2 B3", false},
        CodeCase{T::SuperscriptsCharSet, 0x34, "E2 81 B4", false},
        CodeCase{T::SuperscriptsCharSet, 0x39, "E2 81 B9", false},
        CodeCase{T::SuperscriptsCharSet, 0x28, "E2 81 BD", false},
        CodeCase{T::SubscriptsCharSet, 0x28, "E2 82 8D", false},
        CodeCase{T::SubscriptsCharSet, 0x2D, "E2 82 8B", false},
        CodeCase{T::SubscriptsCharSet, 0x30, "E2 82 80", false},
        CodeCase{T::SubscriptsCharSet, 0x39, "E2 82 89", false}, CodeCase{T::SubscriptsCharSet, 0x41, "", false},
        CodeCase{T::GreekSymbolsCharSet, 0x61, "CE B1", false}, CodeCase{T::GreekSymbolsCharSet, 0x63, "CE B3", false},
        CodeCase{T::GreekSymbolsCharSet, 0x64, "", false}));

// Cyrillic basic 0x21 gives '!' and Cyrillic extended 0xDB gives '[', so those sets carry some
// ASCII punctuation of their own.
INSTANTIATE_TEST_SUITE_P(
    OtherScripts, SingleByteLookup,
    ::testing::Values(
        CodeCase{T::ArabicBasicCharSet, 0x41, "D8 A1", false}, CodeCase{T::ArabicBasicCharSet, 0x30, "D9 A0", false},
        // Vowel signs stay where they stand: not combining.
        CodeCase{T::ArabicBasicCharSet, 0x6E, "D9 8E", false}, CodeCase{T::ArabicBasicCharSet, 0x72, "D9 92", false},
        CodeCase{T::ArabicBasicCharSet, 0x7A, "E2 80 9C", false}, CodeCase{T::ArabicBasicCharSet, 0x40, "", false},
        CodeCase{T::ArabicBasicCharSet, 0xC1, "", false}, CodeCase{T::ArabicExtendedCharSet, 0xA1, "DB BD", false},
        CodeCase{T::ArabicExtendedCharSet, 0xEC, "DA B9", false},
        CodeCase{T::ArabicExtendedCharSet, 0xEB, "DA BD", false},
        CodeCase{T::ArabicExtendedCharSet, 0xFD, "CC 86", true},
        CodeCase{T::ArabicExtendedCharSet, 0xFE, "CC 8C", true}, CodeCase{T::ArabicExtendedCharSet, 0xF9, "", false},
        CodeCase{T::CyrillicBasicCharSet, 0x40, "D1 8E", false},
        CodeCase{T::CyrillicBasicCharSet, 0x60, "D0 AE", false},
        CodeCase{T::CyrillicBasicCharSet, 0x61, "D0 90", false},
        CodeCase{T::CyrillicBasicCharSet, 0x5F, "D1 8A", false}, CodeCase{T::CyrillicBasicCharSet, 0x7F, "", false},
        CodeCase{T::CyrillicBasicCharSet, 0x21, "21", false}, CodeCase{T::CyrillicBasicCharSet, 0xE1, "", false},
        CodeCase{T::CyrillicExtendedCharSet, 0xC4, "D1 91", false},
        CodeCase{T::CyrillicExtendedCharSet, 0xE4, "D0 81", false},
        CodeCase{T::CyrillicExtendedCharSet, 0xEF, "D0 AA", false},
        CodeCase{T::CyrillicExtendedCharSet, 0xDB, "5B", false}, CodeCase{T::CyrillicExtendedCharSet, 0xCF, "", false},
        CodeCase{T::GreekCharSet, 0x22, "CC 81", true}, CodeCase{T::GreekCharSet, 0x27, "CD 85", true},
        CodeCase{T::GreekCharSet, 0x41, "CE 91", false}, CodeCase{T::GreekCharSet, 0x77, "CF 82", false},
        CodeCase{T::GreekCharSet, 0x76, "CF 83", false}, CodeCase{T::GreekCharSet, 0x43, "", false},
        CodeCase{T::GreekCharSet, 0x57, "", false}, CodeCase{T::GreekCharSet, 0x20, "", false},
        CodeCase{T::HebrewCharSet, 0x60, "D7 90", false}, CodeCase{T::HebrewCharSet, 0x4E, "EF AC 9E", false},
        // Points stay where they stand: not combining.
        CodeCase{T::HebrewCharSet, 0x40, "D6 B7", false}, CodeCase{T::HebrewCharSet, 0x2D, "D6 BE", false},
        // A set of 21-7E looked up directly answers nothing in A1-FE.
        CodeCase{T::HebrewCharSet, 0xE0, "", false}));

// Name must be the type's entry in kCharSetNames; the two spelled out pin the strings themselves.
TEST(SingleByteCharSet, EverySetHasOneByteCodesAndItsClassName) {
  for (T type : SingleByteTypes()) {
    const SingleByteCharSet set(type);
    EXPECT_EQ(set.CharSize(), 1);
    EXPECT_EQ(set.Name(), kCharSetNames[static_cast<int>(type)]);
  }
  EXPECT_EQ(SingleByteCharSet(T::ControlCharSet).Name(), "ControlCharSet");
  EXPECT_EQ(SingleByteCharSet(T::HebrewCharSet).Name(), "HebrewCharSet");
}

// An empty code and a two-byte one must each throw CharsetError 103, from Lookup and from
// Combining alike, carrying this set's name as its class.
TEST(SingleByteCharSet, CodeOfOtherThanOneByteRaises103) {
  for (T type : SingleByteTypes()) {
    const SingleByteCharSet set(type);
    for (const std::string& code : {std::string(), std::string("AB")}) {
      for (int op = 0; op < 2; ++op) {
        try {
          if (op == 0)
            (void)set.Lookup(code);
          else
            (void)set.Combining(code);
          // Reached only when no exception came.
          ADD_FAILURE() << set.Name() << " took a code of " << code.size() << " bytes";
        } catch (const CharsetError& e) {
          EXPECT_EQ(e.id(), 103);
          EXPECT_EQ(e.description(), "The 'c' param must be 1 bytes long");
          EXPECT_EQ(e.className(), set.Name());
        }
      }
    }
  }
}

// Both sets answer 0x60 twice with different characters, so neither reads the other's table nor a
// table changed by an earlier lookup.
TEST(SingleByteCharSet, AnswersDoNotChangeAndSetsDoNotShareTables) {
  const SingleByteCharSet hebrew(T::HebrewCharSet);
  const SingleByteCharSet cyrillic(T::CyrillicBasicCharSet);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(ToHex(hebrew.Lookup("\x60")), "D7 90");
    EXPECT_EQ(ToHex(cyrillic.Lookup("\x60")), "D0 AE");
  }
}

// The sets' every code against the published code tables, with the places
// where this decoder departs from them.
TEST(SingleByteCharSet, EveryCodeMatchesThePublishedTable) {
  // Each set's ISO code in the published tables; the control set has none and is assembled below
  // from the ASCII and ANSEL entries.
  const std::map<T, std::string> iso = {
      {T::AnselCharSet, "45"},      {T::ArabicBasicCharSet, "33"},   {T::ArabicExtendedCharSet, "34"},
      {T::ASCIICharSet, "42"},      {T::CyrillicBasicCharSet, "4E"}, {T::CyrillicExtendedCharSet, "51"},
      {T::GreekCharSet, "53"},      {T::GreekSymbolsCharSet, "67"},  {T::HebrewCharSet, "32"},
      {T::SubscriptsCharSet, "62"}, {T::SuperscriptsCharSet, "70"},
  };
  // Codes the decoder gives to the control set, so ANSEL must answer nothing there.
  const std::set<int> anselControls = {0x88, 0x89, 0x8D, 0x8E};
  // Where the decoder gives another code point than the table: 0xAE as U+02BE, 0xEB and 0xEC as
  // U+0361, 0xFA and 0xFB as U+0360.
  const std::map<int, char32_t> anselOverrides = {
      {0xAE, 0x02BE}, {0xEB, 0x0361}, {0xEC, 0x0361}, {0xFA, 0x0360}, {0xFB, 0x0360}};
  // Only these three sets keep the published combining flag; in the rest a mark stands where it
  // is, as the Arabic and Hebrew cases above show.
  const std::set<T> movesMarks = {T::AnselCharSet, T::ArabicExtendedCharSet, T::GreekCharSet};

  // MARC code, read as hex, to its code point and combining flag.
  const auto published = [](const std::string& isoCode) {
    std::map<int, std::pair<char32_t, bool>> codes;
    for (const auto& [marc, code] : testing::PublishedCodes(isoCode))
      codes[std::stoi(marc, nullptr, 16)] = {code.ucs.empty() ? 0 : std::stoul(code.ucs, nullptr, 16), code.combining};
    return codes;
  };
  const auto ascii = published("42");
  const auto ansel = published("45");
  ASSERT_FALSE(ascii.empty()) << "code tables not found under " << TW_SHARED_DATA;

  for (T type : SingleByteTypes()) {
    std::map<int, std::pair<char32_t, bool>> expected;
    if (type == T::ControlCharSet) {
      // Five codes come from ASCII's table and four from ANSEL's; every other byte must be empty.
      for (int c : {0x1B, 0x1D, 0x1E, 0x1F, 0x20}) expected[c] = ascii.at(c);
      for (int c : anselControls) expected[c] = ansel.at(c);
    } else {
      for (const auto& [c, v] : published(iso.at(type))) {
        // The published ASCII table lists codes outside 20-7E too; this set has only 20-7E.
        if (type == T::ASCIICharSet && (c < 0x20 || c > 0x7E)) continue;
        if (type == T::AnselCharSet && anselControls.count(c)) continue;
        expected[c] = {v.first, v.second && movesMarks.count(type) > 0};
      }
      if (type == T::AnselCharSet)
        for (const auto& [c, cp] : anselOverrides) expected[c].first = cp;
    }
    const SingleByteCharSet set(type);
    // All 256 bytes are tried, so a byte absent from the expectation must give an empty string and
    // false.
    for (int b = 0; b < 256; ++b) {
      const std::string code(1, static_cast<char>(b));
      std::string utf8;
      bool combining = false;
      if (auto it = expected.find(b); it != expected.end()) {
        AppendUtf8(it->second.first, utf8);
        combining = it->second.second;
      }
      EXPECT_EQ(ToHex(set.Lookup(code)), ToHex(utf8)) << set.Name() << " code " << std::hex << b;
      EXPECT_EQ(set.Combining(code), combining) << set.Name() << " code " << std::hex << b;
    }
  }
}

// Hebrew, a 21-7E set, read as G1 at b|0x80 must give its own entry at b, e.g. 0xE0 gives D7 90
// like 0x60; ANSEL, an A1-FE set, read as G0 at b must give its entry and flag at b|0x80.
TEST(SingleByteCharSet, DesignatedIntoTheOtherHalfReadsItByTheLowSevenBits) {
  const SingleByteCharSet hebrew(T::HebrewCharSet);
  const SingleByteCharSet ansel(T::AnselCharSet);
  for (int b = 0x21; b <= 0x7E; ++b) {
    const Cell& g1 = hebrew.CellsFor(1)[b | 0x80];
    EXPECT_EQ(ToHex(std::string(g1.bytes, g1.length)), ToHex(hebrew.Lookup(std::string(1, char(b))))) << b;
    const Cell& g0 = ansel.CellsFor(0)[b];
    EXPECT_EQ(ToHex(std::string(g0.bytes, g0.length)), ToHex(ansel.Lookup(std::string(1, char(b | 0x80)))));
    EXPECT_EQ(g0.combining, ansel.Combining(std::string(1, char(b | 0x80))));
  }
  // A0 and FF are outside either half of graphic codes.
  EXPECT_EQ(hebrew.CellsFor(1)[0xA0].length, 0);
  // ASCII, with nothing in A1-FE, leaves A0 and FF empty as well.
  EXPECT_EQ(SingleByteCharSet(T::ASCIICharSet).CellsFor(1)[0xA0].length, 0);
  EXPECT_EQ(SingleByteCharSet(T::ASCIICharSet).CellsFor(1)[0xFF].length, 0);
}

}  // namespace
}  // namespace tw::charset
