/*
 * Tests the MARC-8 decoder end to end: hex inputs are decoded by a fresh factory and compared with
 * the expected UTF-8 hex, grouped by basics, escapes, escapes cut by the end of the text,
 * designation resets, marks before control bytes and sets used in the other half. Further tests
 * walk every byte in the default sets and force the output buffer to grow. Others check that no
 * state leaks between texts and that cut East Asian codes raise error 103. The rest cover
 * GetCharSet caching and range checks, lazy building of the East Asian set, and the three
 * diagnostic levels.
 */
#include "charset_factory.h"

#include <gtest/gtest.h>

#include <set>

#include "charset_error.h"
#include "charset_test_support.h"

namespace tw::charset {
namespace {

using testing::EastAsianDb;
using testing::Hex;
using testing::ToHex;

// `what` names the case; the operator below prints it when an expectation fails.
struct DecodeCase {
  const char* what;
  std::string input;     // hex
  std::string expected;  // hex
};

std::ostream& operator<<(std::ostream& os, const DecodeCase& c) { return os << c.what; }

class Decode : public ::testing::TestWithParam<DecodeCase> {};

// A new factory for every case, so each starts with the default designations, diagnostic level 1
// and an empty set cache.
TEST_P(Decode, GivesTheUtf8Bytes) {
  CharsetFactory factory(EastAsianDb(), PortableUtf16ToUtf8);
  EXPECT_EQ(ToHex(factory.MARC8ToString(Hex(GetParam().input))), GetParam().expected);
}

// In "E1 80 41" the held grave goes out alone when 80 matches no set, and 80 itself is dropped.
// The bytes 88, 89, 8D and 8E are answered by the control set, tried after G0 and G1.
INSTANTIATE_TEST_SUITE_P(Basics, Decode,
                         ::testing::Values(DecodeCase{"empty", "", ""},
                                           DecodeCase{"ascii, nothing appended", "41 42 43", "41 42 43"},
                                           DecodeCase{"mark behind its base", "E1 61", "61 CC 80"},
                                           DecodeCase{"marks in their order", "E1 E2 61", "61 CC 80 CC 81"},
                                           DecodeCase{"mark at the end", "61 E1", "61 CC 80"},
                                           DecodeCase{"mark before an unmapped byte", "E1 80 41", "CC 80 41"},
                                           DecodeCase{"mark behind an extended Latin letter", "E2 A2", "C3 98 CC 81"},
                                           DecodeCase{"line end", "0D 0A", "0D 0A"},
                                           DecodeCase{"terminators and delimiter", "1D 1E 1F", "1D 1E 1F"},
                                           DecodeCase{"NUL", "00", "00"}, DecodeCase{"unmapped byte dropped", "80", ""},
                                           DecodeCase{"non-sort marks", "88 41 89", "C2 98 41 C2 9C"},
                                           DecodeCase{"joiners", "8D 8E", "E2 80 8D E2 80 8C"}));

// ESC ( N designates Cyrillic as G0, and ESC s returns G0 to ASCII. In "! in a G0 designation",
// ESC ( ! E puts ANSEL in G0, and the following 21 is read through ANSEL by its low seven bits. In
// "EACC in G1, ASCII stays G0", 21 30 21 is taken by ASCII because G0 is tried first.
INSTANTIATE_TEST_SUITE_P(
    Escapes, Decode,
    ::testing::Values(
        DecodeCase{"Cyrillic as G0", "1B 28 4E 61", "D0 90"}, DecodeCase{"G0 by comma", "1B 2C 4E 61", "D0 90"},
        DecodeCase{"ESC s back to ASCII", "1B 28 4E 1B 73 61", "61"},
        DecodeCase{"ESC s alone writes nothing", "1B 73", ""}, DecodeCase{"subscripts", "1B 62 32", "E2 82 82"},
        DecodeCase{"superscripts", "1B 70 32 1B 73 32", "C2 B2 32"}, DecodeCase{"Greek symbols", "1B 67 61", "CE B1"},
        DecodeCase{"unknown final passes through", "1B 28 5A", "1B 28 5A"},
        DecodeCase{"no intermediate", "1B 41", "1B 41"}, DecodeCase{"ANSEL as G1 with !", "1B 29 21 45", ""},
        DecodeCase{"! restores ANSEL", "1B 29 4E 1B 29 21 45 E1 61", "61 CC 80"},
        DecodeCase{"! in a G0 designation", "1B 28 21 45 21", "C5 81"},
        DecodeCase{"EACC for one character", "1B 24 31 21 30 21 1B 28 42 41", "E4 B8 80 41"},
        DecodeCase{"EACC as G0 by comma", "1B 24 2C 31 21 30 21", "E4 B8 80"},
        DecodeCase{"EACC as G1", "1B 24 29 31 A1 B0 A1", "E4 B8 80"},
        DecodeCase{"EACC as G1 by minus", "1B 24 2D 31 A1 B0 A1", "E4 B8 80"},
        DecodeCase{"EACC in G1, ASCII stays G0", "1B 24 29 31 21 30 21", "21 30 21"},
        DecodeCase{"ANSEL as G1 with ESC - E", "1B 2D 45 E1 61", "61 CC 80"}));

// An escape too short to finish designates nothing, so ESC and the bytes after it pass through as
// plain ASCII. In "ESC $ )" there is no fourth byte, so ")" is taken as the final, and it names no
// set; "ESC ) !" fails the same way with "!".
INSTANTIATE_TEST_SUITE_P(EscapeAtTheEnd, Decode,
                         ::testing::Values(DecodeCase{"ESC", "1B", "1B"}, DecodeCase{"after text", "41 1B", "41 1B"},
                                           DecodeCase{"ESC (", "1B 28", "1B 28"}, DecodeCase{"ESC $", "1B 24", "1B 24"},
                                           DecodeCase{"ESC $ ) takes ) as final", "1B 24 29", "1B 24 29"},
                                           DecodeCase{"ESC $ ,", "1B 24 2C", "1B 24 2C"},
                                           DecodeCase{"ESC ) ! takes ! as final", "1B 29 21", "1B 29 21"},
                                           DecodeCase{"ESC ( ! ", "1B 28 21", "1B 28 21"},
                                           DecodeCase{"complete ESC $ ) 1", "1B 24 29 31", ""},
                                           DecodeCase{"complete ESC ( B", "1B 28 42", ""},
                                           DecodeCase{"complete ESC b", "1B 62", ""},
                                           DecodeCase{"after a mark", "E1 1B", "CC 80 1B"}));

// Every field starts in the default sets: a designation ends at a line end,
// a field terminator and a record terminator, though not at a subfield.
INSTANTIATE_TEST_SUITE_P(
    DesignationsReset, Decode,
    ::testing::Values(DecodeCase{"G0 after CR", "1B 28 4E 61 0D 61", "D0 90 0D 61"},
                      DecodeCase{"G0 after LF", "1B 28 4E 61 0A 61", "D0 90 0A 61"},
                      DecodeCase{"G0 after field terminator", "1B 28 4E 61 1E 61", "D0 90 1E 61"},
                      DecodeCase{"G0 after record terminator", "1B 28 4E 61 1D 61", "D0 90 1D 61"},
                      DecodeCase{"G1 after CR", "1B 29 4E E1 0D E1 61", "D0 90 0D 61 CC 80"},
                      DecodeCase{"G1 after LF", "1B 29 4E E1 0A E1 61", "D0 90 0A 61 CC 80"},
                      DecodeCase{"G1 after field terminator", "1B 29 4E E1 1E E1 61", "D0 90 1E 61 CC 80"},
                      DecodeCase{"G1 after record terminator", "1B 29 4E E1 1D E1 61", "D0 90 1D 61 CC 80"},
                      DecodeCase{"EACC after field terminator", "1B 24 31 21 30 21 1E 41", "E4 B8 80 1E 41"},
                      DecodeCase{"not after a subfield delimiter, whose code stays ASCII", "1B 28 4E 61 1F 61 61",
                                 "D0 90 1F 61 D0 90"}));

// A held mark is written before a control byte, never carried past it.
INSTANTIATE_TEST_SUITE_P(
    MarkBeforeControlByte, Decode,
    ::testing::Values(DecodeCase{"CR", "E1 0D 0A", "CC 80 0D 0A"}, DecodeCase{"LF", "E1 0A", "CC 80 0A"},
                      DecodeCase{"field terminator", "E1 1E", "CC 80 1E"},
                      DecodeCase{"record terminator", "E1 1D", "CC 80 1D"},
                      DecodeCase{"subfield delimiter", "E1 1F 61", "CC 80 1F 61"},
                      DecodeCase{"NUL", "E1 00", "CC 80 00"},
                      DecodeCase{"ESC that designates nothing", "E1 1B 41", "CC 80 1B 41"},
                      DecodeCase{"a designation writes nothing", "E1 1B 28 4E 61", "D0 90 CC 80"}));

// A set used in the other half reads it by the low seven bits.
INSTANTIATE_TEST_SUITE_P(
    OtherHalf, Decode,
    ::testing::Values(
        DecodeCase{"Hebrew as G1", "1B 29 32 E0 41", "D7 90 41"},
        DecodeCase{"Cyrillic as G1", "1B 29 4E E1 C1", "D0 90 D0 B0"},
        DecodeCase{"Greek as G1 moves its accent", "1B 29 53 A2 C1", "CE 91 CC 81"},
        DecodeCase{"Basic Arabic as G1", "1B 29 33 C1", "D8 A1"}, DecodeCase{"ASCII as G1", "1B 29 42 C1", "41"},
        DecodeCase{"Extended Cyrillic as G0", "1B 28 51 44", "D1 91"},
        DecodeCase{"Extended Arabic as G0", "1B 28 34 21", "DB BD"},
        DecodeCase{"ANSEL as G0", "1B 28 45 61 21", "C5 81 CC 80"},
        DecodeCase{"control byte inside EACC text", "1B 24 31 21 30 21 1F 61 21 30 21", "E4 B8 80 1F 61 E4 B8 80"},
        DecodeCase{"blank inside EACC text", "1B 24 31 21 30 21 20 21 30 21", "E4 B8 80 20 E4 B8 80"},
        DecodeCase{"DEL starts no EACC code", "1B 24 31 7F 21 30 21", "E4 B8 80"},
        DecodeCase{"subfield delimiter cuts an EACC code", "1B 24 31 21 30 1F 61 21 30 21", "7B 3F 7D 1F 61 E4 B8 80"},
        DecodeCase{"line end cuts an EACC code", "1B 24 31 21 0D 0A 41", "7B 3F 7D 0D 0A 41"},
        DecodeCase{"escape cuts an EACC code", "1B 24 31 21 30 1B 28 42 41", "7B 3F 7D 41"},
        DecodeCase{"field terminator cuts an EACC code at the end", "1B 24 31 21 30 1E", "7B 3F 7D 1E"},
        DecodeCase{"control byte cuts an EACC code in G1", "1B 24 29 31 A1 B0 1F 61", "7B 3F 7D 1F 61"},
        DecodeCase{"EACC in G0, ANSEL in G1", "1B 24 31 21 30 21 A1", "E4 B8 80 C5 81"},
        DecodeCase{"EACC in G1 among ASCII", "1B 24 29 31 41 A1 B0 A1 20 42", "41 E4 B8 80 20 42"},
        DecodeCase{"blank with Hebrew as G0", "1B 28 32 60 20 61", "D7 90 20 D7 91"}));

// Every byte alone in the default sets (G0 = ASCII, G1 = ANSEL), and again
// before "a", which shows whether it is a mark.
TEST(DecodeDefaultSets, EverySingleByte) {
  // High bytes that no set in the default designations maps: alone they give no output, and before
  // "a" only the 61 remains.
  const std::set<int> dropped = [] {
    std::set<int> s;
    for (int b = 0x7F; b <= 0x87; ++b) s.insert(b);
    for (int b : {0x8A, 0x8B, 0x8C, 0xAF, 0xBB, 0xBE, 0xBF, 0xFC, 0xFD, 0xFF}) s.insert(b);
    for (int b = 0x8F; b <= 0xA0; ++b) s.insert(b);
    for (int b = 0xC9; b <= 0xDF; ++b) s.insert(b);
    return s;
  }();
  // High bytes answered by the control set, the third slot; none is a mark, so "a" follows them.
  const std::map<int, std::string> controls = {
      {0x88, "C2 98"}, {0x89, "C2 9C"}, {0x8D, "E2 80 8D"}, {0x8E, "E2 80 8C"}};
  CharsetFactory factory(EastAsianDb(), PortableUtf16ToUtf8);
  // ANSEL serves as the oracle for every other high byte: Lookup gives the expected text, and
  // Combining decides whether "a" goes before or after it.
  ICharSet& ansel = factory.GetCharSet(static_cast<int>(CharSetType::AnselCharSet));
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    std::string alone, beforeA;
    // Bytes below 7F come back unchanged. ESC followed by "a" designates nothing, 1F followed by
    // "a" keeps "a" as a subfield code, and CR or LF followed by "a" only resets the sets.
    if (b < 0x7F) {
      alone = ToHex(byte);
      beforeA = ToHex(byte + "a");
    } else if (dropped.count(b)) {
      beforeA = "61";
    } else if (controls.count(b)) {
      alone = controls.at(b);
      beforeA = alone + " 61";
    } else {
      const std::string utf8 = ansel.Lookup(byte);
      // Stops at the first high byte that ANSEL does not map yet that the sets above do not list
      // as dropped or control.
      ASSERT_FALSE(utf8.empty()) << std::hex << b;
      alone = ToHex(utf8);
      beforeA = ansel.Combining(byte) ? "61 " + alone : alone + " 61";
    }
    // Every call starts again in the default sets, so one byte's text cannot change the result of
    // the next.
    EXPECT_EQ(ToHex(factory.MARC8ToString(byte)), alone) << "byte " << std::hex << b;
    EXPECT_EQ(ToHex(factory.MARC8ToString(byte + "a")), beforeA) << "byte " << std::hex << b;
  }
}

// Input of 20000 bytes gives a first buffer of 30016 bytes, but the output is 60000 bytes of euro
// signs or 40000 bytes of graves, so Output must grow. Neither byte is in G0, so the growth
// happens in Put of a cell and in the flush of held marks, not in the fast run.
TEST(DecodeDefaultSets, LongTextsGrowTheOutput) {
  CharsetFactory factory(EastAsianDb(), PortableUtf16ToUtf8);
  std::string letters, marks, expectedLetters, expectedMarks;
  for (int i = 0; i < 20000; ++i) {
    letters += "\xC8";  // euro sign: three bytes out of one
    expectedLetters += "\xE2\x82\xAC";
    marks += "\xE1";
    expectedMarks += "\xCC\x80";
  }
  EXPECT_EQ(factory.MARC8ToString(letters), expectedLetters);
  // All 20000 graves stay held until "a" is written, then go out as one 40000-byte Put.
  EXPECT_EQ(factory.MARC8ToString(marks + "a"), "a" + expectedMarks);
}

// One factory decodes several texts in turn, and each call resets the designations and held marks.
// A designation or mark from one text therefore never carries into the next, even after a throw.
TEST(DecodeAcrossTexts, EveryTextStartsInTheDefaultSets) {
  CharsetFactory factory(EastAsianDb(), PortableUtf16ToUtf8);
  EXPECT_EQ(ToHex(factory.MARC8ToString(Hex("1B 28 4E 61"))), "D0 90");
  EXPECT_EQ(ToHex(factory.MARC8ToString(Hex("61"))), "61");
  // ESC ) N makes Cyrillic the G1 set and writes nothing; in the next text E1 is an ANSEL grave
  // again.
  EXPECT_EQ(ToHex(factory.MARC8ToString(Hex("1B 29 4E"))), "");
  EXPECT_EQ(ToHex(factory.MARC8ToString(Hex("E1 61"))), "61 CC 80");
  // The text ends two bytes into an EACC code, so the call throws. The next call starts with ASCII
  // in G0, so 21 30 passes through unchanged.
  EXPECT_THROW(factory.MARC8ToString(Hex("1B 24 31 21 30")), CharsetError);
  EXPECT_EQ(ToHex(factory.MARC8ToString(Hex("21 30"))), "21 30");
  // Marks left over from a failed text do not reach the next one.
  EXPECT_THROW(factory.MARC8ToString(Hex("E1 1B 24 31 21")), CharsetError);
  EXPECT_EQ(ToHex(factory.MARC8ToString(Hex("61"))), "61");
}

struct CutCase {
  const char* what;
  std::string input;
};

class CutEastAsianCode : public ::testing::TestWithParam<CutCase> {};

// Each input ends with fewer than three bytes of an EACC code and no control byte among them, so
// the length check raises 103 out of MARC8ToString.
TEST_P(CutEastAsianCode, Raises103) {
  CharsetFactory factory(EastAsianDb(), PortableUtf16ToUtf8);
  try {
    factory.MARC8ToString(Hex(GetParam().input));
    FAIL() << "converted";
  } catch (const CharsetError& e) {
    EXPECT_EQ(e.id(), 103);
    EXPECT_EQ(e.description(), "The 'c' param must be 3 bytes long");
  }
}

// The second input has a whole code, 21 30 21, and then a lone 21. Names come from the index
// because `what` holds blanks, which gtest parameter names may not contain.
INSTANTIATE_TEST_SUITE_P(Inputs, CutEastAsianCode,
                         ::testing::Values(CutCase{"two bytes left in G0", "1B 24 31 21 30"},
                                           CutCase{"one byte left in G0", "1B 24 31 21 30 21 21"},
                                           CutCase{"two bytes left in G1", "1B 24 29 31 A1 B0"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Each valid type is built on first request, and the same object is returned afterwards; its Name
// matches kCharSetNames at the same index.
TEST(CharsetFactory, GetCharSetCachesEachTypeAndRefusesOthers) {
  CharsetFactory factory(EastAsianDb(), PortableUtf16ToUtf8);
  for (int cs = 0; cs < kCharSetTypeCount; ++cs) {
    ICharSet& set = factory.GetCharSet(cs);
    EXPECT_EQ(&set, &factory.GetCharSet(cs));
    EXPECT_EQ(set.Name(), kCharSetNames[cs]);
  }
  // 13 is one past the last type and -1 is below the first; both raise 105 with the number in the
  // text.
  for (int cs : {13, -1}) {
    try {
      factory.GetCharSet(cs);
      ADD_FAILURE() << cs;
    } catch (const CharsetError& e) {
      EXPECT_EQ(e.id(), 105);
      EXPECT_EQ(e.description(), "Unknown CharSet Type: " + std::to_string(cs));
      EXPECT_EQ(e.source(), "twCharacterSet.CharsetFactory");
    }
  }
}

TEST(CharsetFactory, EastAsianSetIsBuiltOnlyWhenDesignated) {
  // Without its resource the factory still decodes everything else, and
  // every EACC designation tries to build the set again.
  CharsetFactory factory(std::span<const unsigned char>(), PortableUtf16ToUtf8);
  // Cyrillic and an ANSEL mark decode without ever building the East Asian set.
  EXPECT_EQ(ToHex(factory.MARC8ToString(Hex("1B 28 4E 61 E1 61"))), "D0 90 D0 90 CC 80");
  // Building the set fails on the empty resource, and the cache entry stays empty, so the second
  // designation tries again and fails again.
  EXPECT_THROW(factory.MARC8ToString(Hex("1B 24 31 21 30 21")), CharsetError);
  EXPECT_THROW(factory.MARC8ToString(Hex("1B 24 31 21 30 21")), CharsetError);
  // After both failures the factory still decodes plain text.
  EXPECT_EQ(ToHex(factory.MARC8ToString(Hex("41"))), "41");
}

// Collects every message the log sink receives during one Decode call; the factory calls the sink
// only at level 2.
class Diagnostics : public ::testing::Test {
 protected:
  Diagnostics() : factory(EastAsianDb(), PortableUtf16ToUtf8) {
    factory.SetLogSink([this](std::string_view m) { logged.emplace_back(m); });
  }
  std::vector<std::string> Decode(std::string_view hex) {
    logged.clear();
    factory.MARC8ToString(Hex(hex));
    return logged;
  }
  CharsetFactory factory;
  std::vector<std::string> logged;
};

// Level 1 discards both the unmapped 80 and the unknown final; writing 0 then leaves the level at
// 1.
TEST_F(Diagnostics, DiscardedAtTheDefaultLevel) {
  EXPECT_EQ(factory.Diagnostics(), 1);
  EXPECT_TRUE(Decode("80 1B 28 5A").empty());
  factory.Diagnostics(0);
  EXPECT_EQ(factory.Diagnostics(), 1);
}

TEST_F(Diagnostics, LoggedAtLevelTwo) {
  factory.Diagnostics(2);
  using V = std::vector<std::string>;
  // Unmapped bytes are numbered from 1, so the byte at index 0 is "position 1", while escape
  // messages use the 0-based index.
  EXPECT_EQ(Decode("80"), V{"No mapping to a valid character at position 1: considered &H80 (128) in "
                            "ASCIICharSet ; &H80 (128) in AnselCharSet ; &H80 (128) in ControlCharSet"});
  // An unknown final is logged twice: first by CharSetForFinal, then as an invalid escape by
  // ParseEscape.
  EXPECT_EQ(Decode("1B 28 5A"), (V{"Unknown charset &H5A", "Invalid character escape at position 0"}));
  // HexByte drops a leading zero, so 05 prints as "&H5".
  EXPECT_EQ(Decode("41 1B 28 05"), (V{"Unknown charset &H5", "Invalid character escape at position 1"}));
  // "A" is no known intermediate, so no final is looked up and only the invalid-escape message
  // appears.
  EXPECT_EQ(Decode("1B 41 42"), V{"Invalid character escape at position 0"});
  // With no fourth byte, ESC $ ) takes ")" as its final, and ")" names no set.
  EXPECT_EQ(Decode("1B 24 29"), (V{"Unknown charset &H29", "Invalid character escape at position 0"}));
  // Escapes cut before their final byte log nothing.
  EXPECT_EQ(Decode("1B"), V{});
  EXPECT_EQ(Decode("1B 28"), V{});
  // DEL starts no EACC code, so all three slots are tried and described. The EACC entry shows
  // three bytes from the DEL because that set's CharSize is 3, and "position 4" is the 1-based
  // index of 7F.
  EXPECT_EQ(Decode("1B 24 31 7F 21 30 21"),
            V{"No mapping to a valid character at position 4: considered &H7F &H21 &H30 (127) in "
              "EastAsianCharSet ; &H7F (127) in AnselCharSet ; &H7F (127) in ControlCharSet"});
}

// At level 3 the first diagnostic throws error 102 with its message and ends the decode, so the
// escape's second message is never produced.
TEST_F(Diagnostics, RaisedAsError102AtLevelThree) {
  factory.Diagnostics(3);
  try {
    Decode("41 1B 28 5A");
    FAIL() << "no error";
  } catch (const CharsetError& e) {
    EXPECT_EQ(e.id(), 102);
    EXPECT_EQ(e.description(), "Diagnostic: Unknown charset &H5A");
  }
}

}  // namespace
}  // namespace tw::charset
