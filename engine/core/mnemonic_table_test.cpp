/*
 * Checks the written-form table byte by byte and the decoding of forms in text. The checks cover
 * the default rule and its exceptions, the set of bytes that keep hex forms and a round trip of
 * every form. Decoding cases cover case sensitivity, unknown or over-long names, unclosed braces
 * and braces produced by decoding.
 */
#include "mnemonic_table.h"

#include <gtest/gtest.h>

#include <set>

namespace tw {
namespace {

TEST(MnemonicTable, FollowsTheRuleOutsideTheNamedBytes) {
  const auto& t = MnemonicTable();
  EXPECT_EQ(t[0x41], "A");
  EXPECT_EQ(t[0x20], " ");
  EXPECT_EQ(t[0x0A], "\n");
  EXPECT_EQ(t[0x0D], "\r");
  EXPECT_EQ(t[0x1D], "");
  EXPECT_EQ(t[0x1E], "");
  EXPECT_EQ(t[0x1F], "$");
  EXPECT_EQ(t[0x00], "{00}");
  EXPECT_EQ(t[0x1A], "{1A}");
  EXPECT_EQ(t[0x7F], "{7F}");
  EXPECT_EQ(t[0x8F], "{8F}");
  EXPECT_EQ(t[0xFF], "{FF}");
  EXPECT_EQ(t[0x24], "{dollar}");
  EXPECT_EQ(t[0xA1], "{Lstrok}");
  EXPECT_EQ(t[0xB1], "{lstrok}");
  EXPECT_EQ(t[0xE2], "{acute}");
  EXPECT_EQ(t[0xFE], "{commaa}");
}

// Expected: every byte outside 0x20–0x7E, LF, CR and 0x1D–0x1F that has no name in the list.
TEST(MnemonicTable, HexFormsExistForExactlyTheUnnamedOtherBytes) {
  const std::set<int> expected = [] {
    std::set<int> s;
    auto range = [&](int a, int b) {
      for (int i = a; i <= b; ++i) s.insert(i);
    };
    range(0x00, 0x09), range(0x0B, 0x0C), range(0x0E, 0x1A), range(0x1C, 0x1C), range(0x7F, 0x8C), range(0x8F, 0xA0),
        range(0xAF, 0xAF), range(0xBB, 0xBB), range(0xBE, 0xBF), range(0xC7, 0xDF), range(0xFC, 0xFD),
        range(0xFF, 0xFF);
    return s;
  }();
  std::set<int> hex;
  std::size_t longest = 0;
  for (int b = 0; b < 256; ++b) {
    std::string_view e = MnemonicTable()[b];
    longest = std::max(longest, e.size());
    // No name is four characters long, so a four-character entry opening "{" plus a hex digit can
    // only be a hex form.
    if (e.size() == 4 && e[0] == '{' && isxdigit(static_cast<unsigned char>(e[1]))) hex.insert(b);
  }
  EXPECT_EQ(hex, expected);
  // Ten matches kLongestForm, the scan limit the decoder relies on.
  EXPECT_EQ(longest, 10u);
}

TEST(MnemonicTable, EveryWrittenFormDecodesToItsByte) {
  for (int b = 0; b < 256; ++b) {
    std::string_view e = MnemonicTable()[b];
    // Entries shorter than three characters are literal text (single characters or empty), not
    // braced forms.
    if (e.size() < 3) continue;
    EXPECT_EQ(DecodeMnemonics(e), std::string(1, static_cast<char>(b))) << e;
  }
}

TEST(DecodeMnemonics, Cases) {
  struct Case {
    std::string in, out;
  };
  // "{lcub}{lcub}dollar}" becomes "{{dollar}" because each produced "{" lies behind the scan
  // position and is never looked at again.
  const Case cases[] = {
      {"plain", "plain"},
      {"{esc}", "\x1B"},
      {"{ESC}", "{ESC}"},  // names are case-sensitive
      {"{8F}", "\x8F"},
      {"{8f}", "{8f}"},
      {"{1F}", "{1F}"},  // 0x1F is written "$", so it has no hex form
      {"{diaer}", "{diaer}"},
      {"{bsol}", "{bsol}"},
      {"{THORN}{thorn}", "\xA4\xB4"},
      {"a{lcub}b", "a{b"},
      {"{", "{"},
      {"{}", "{}"},
      {"x{acute", "x{acute"},
      {"{{acute}", "{\xE2"},
      // A "{" made from "{lcub}" never starts a new form: the text comes back as it was
      // written, which is what makes a break followed by a make exact.
      {"{lcub}{lcub}dollar}", "{{dollar}"},
      {"{lcub}acute}", "{acute}"},
      {"{lcub}acute} and {acute}", "{acute} and \xE2"},
      {"{toolongname}", "{toolongname}"},
  };
  // The input is streamed after a failure so the failing case can be identified.
  for (const Case& c : cases) EXPECT_EQ(DecodeMnemonics(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tw
