// The break in the Unicode modes through the real character set server, registered in the
// test prefix, as the host runs it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine_calls.h"
#include "test_records.h"

namespace tw::test {
namespace {

using tw::testing::BuildRecord;

// Strict UTF-8: no stray, cut or overlong sequences.
bool ValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = s[i];
    int more = c < 0x80 ? 0 : c >= 0xC2 && c < 0xE0 ? 1 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xF0 && c < 0xF5 ? 3 : -1;
    if (more < 0 || i + more >= s.size() + (more == 0)) return false;
    for (int k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += more + 1;
  }
  return true;
}

const std::string kLeader = "00000nam  2200000 a 4500";  // byte 9 blank: MARC-8

struct Broken {
  HostResult host;
  std::string text;
};

Broken BreakThroughHost(const std::string& source, int mode) {
  ScratchDir dir;
  WriteFile(dir.File("in.mrc"), source);
  Broken b;
  b.host = RunTwhost({"SMARCFILE", dir.File("in.mrc"), dir.File("out.txt"), std::to_string(mode), "1"});
  b.text = ReadFile(dir.File("out.txt"));
  return b;
}

TEST(UnicodeModes, Marc8BecomesUtf8) {
  // clang-format off
  std::string rec = BuildRecord({{"100", "1 \037a\xA1" "em, Stanis\xB1" "aw."},
                                 {"245", "10\037aCaf\xE2" "e $5 /\037c\x1B(NMIR\x1B(B."}},
                                // clang-format on
                                kLeader);
  Broken three = BreakThroughHost(rec, 3);
  EXPECT_EQ(three.host.result, 1);
  EXPECT_EQ(three.host.err, 0);
  EXPECT_EQ(three.text[6 + 9], 'a');
  // clang-format off
  EXPECT_NE(three.text.find("=100  1\\$a\xC5\x81" "em, Stanis\xC5\x82" "aw.\r\n"), std::string::npos) << three.text;
  // clang-format on
  EXPECT_NE(three.text.find("$aCafe\xCC\x81 {dollar}5 /$c"), std::string::npos) << three.text;
  EXPECT_EQ(three.text.find('\x1B'), std::string::npos);
  EXPECT_TRUE(ValidUtf8(three.text));
  Broken two = BreakThroughHost(rec, 2);
  EXPECT_NE(two.text.find("\037aCafe\xCC\x81 $5 /\037c"), std::string::npos) << two.text;
}

TEST(UnicodeModes, EveryRecordStartsInTheDefaultSets) {
  // A record that leaves Cyrillic designated does not turn the next one into Cyrillic.
  std::string left = BuildRecord({{"245", "10\037a\x1B(NMIR"}}, kLeader);
  // clang-format off
  std::string next = BuildRecord({{"245", "10\037aPlain \xE2" "e"}}, kLeader);
  // clang-format on
  Broken b = BreakThroughHost(left + next, 3);
  EXPECT_EQ(b.host.result, 2);
  EXPECT_NE(b.text.find("=245  10$aPlain e\xCC\x81\r\n"), std::string::npos) << b.text;
}

TEST(UnicodeModes, SharedMarc8FilesGiveValidUtf8) {
  const char* files[] = {"diacritic4.mrc",
                         "cyrillic_capital_e.mrc",
                         "greekmissingcharsetchange.mrc",
                         "chinese_mangled_multibyte.mrc",
                         "incomplete_esc_seq.mrc",
                         "brkrtest.mrc"};
  for (const char* name : files) {
    std::string source = ReadFile(SharedData(std::string("records/") + name));
    for (int mode : {2, 3}) {
      Broken b = BreakThroughHost(source, mode);
      EXPECT_GT(b.host.result, 0) << name;
      EXPECT_EQ(b.host.err, 0) << name;
      EXPECT_TRUE(ValidUtf8(b.text)) << name << " mode " << mode;
      // Only an escape that starts no valid sequence is left as it came.
      if (std::string(name) != "incomplete_esc_seq.mrc") {
        EXPECT_EQ(b.text.find('\x1B'), std::string::npos) << name << " mode " << mode;
      }
    }
  }
}

// Run by its own test entry under a multi-byte ANSI code page (the locale ja_JP.UTF-8): bytes
// that would form double-byte characters there still cross to the converter and back one by
// one. Under 1252 it would show nothing, so that run fails here.
TEST(MultiByteCodePage, BytesCrossUnchanged) {
  ASSERT_EQ(GetACP(), 932u) << "the locale ja_JP.UTF-8 did not reach the process";
  // clang-format off
  std::string rec = BuildRecord({{"245", "10\037aCaf\xE2" "e \xB1\xA1 \x8E\xE8u"}}, kLeader);
  // clang-format on
  Broken b = BreakThroughHost(rec, 3);
  EXPECT_EQ(b.host.result, 1);
  EXPECT_NE(b.text.find("$aCafe\xCC\x81 \xC5\x82\xC5\x81 \xE2\x80\x8Cu\xCC\x88\r\n"), std::string::npos) << b.text;
}

}  // namespace
}  // namespace tw::test
