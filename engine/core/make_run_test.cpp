#include "make_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "diacritics_addin.h"
#include "line_reader.h"
#include "test_records.h"

namespace tw {
namespace {

using testing::BuildRecord;

struct Made {
  RunResult result;
  std::string bytes;
};

class FixedAddin : public AddinProvider {
 public:
  explicit FixedAddin(std::string_view file) : table(AddinTable::Parse(file)) {}
  const AddinTable* Current() override { return &table; }
  AddinTable table;
};

Made Make(const std::string& text, AddinProvider* addin = nullptr) {
  MemorySource in(text);
  StringSink out;
  EngineHost host;
  host.addin = addin;
  Made m;
  m.result = RunMake(in, out, addin != nullptr, host);
  m.bytes = out.text;
  return m;
}

Made BreakThenMake(const std::string& source, int mode = 0) {
  MemorySource in(source);
  StringSink text;
  EngineHost host;
  RunBreak(in, text, BreakOptions{mode, false}, host);
  return Make(text.text);
}

const std::string kLeader = "=LDR  00000nam a2200000 a 4500\r\n";

TEST(Make, AFieldLineBecomesItsBytes) {
  Made m = Make(kLeader + "=245  10$aTitle\r\n\r\n");
  EXPECT_EQ(m.result.count, 1);
  EXPECT_EQ(m.bytes, BuildRecord({{"245", "10\037aTitle"}}));
  EXPECT_NE(m.bytes.find("245001000000"), std::string::npos);  // length 10, start 0
}

TEST(Make, FieldTextDecoding) {
  struct Case {
    std::string tag, text, bytes;
  };
  // clang-format off
  const Case cases[] = {
      {"245", "\\\\$aA\\B", "  \037aA\\B"},
      {"008", "a\\b\\", "a b "},
      {"245", "{bsol}0$a{dollar}{bsol}", "\\0\037a$\\"},
      {"245", "10$a{acute}e {lcub}acute}", "10\037a\xE2" "e {acute}"},
      {"245", "10$a{8F}{8f}{diaer}", "10\037a\x8F{8f}{diaer}"},
      {"245", "10$a{dol$lar}", "10\037a{dol\037lar}"},
      {"100", "", ""},
      {"082", "{ostrok}\\$a1", "\xB2 \037a1"},  // a written form is one indicator
  };
  // clang-format on
  for (const Case& c : cases) {
    Made m = Make(kLeader + "=" + c.tag + "  " + c.text + "\r\n");
    EXPECT_EQ(m.bytes, BuildRecord({{c.tag, c.bytes}})) << c.text;
  }
}

TEST(Make, RecordBoundaries) {
  struct Case {
    std::string text;
    int records;
  };
  const Case cases[] = {
      {kLeader + "=245  00$aA\r\n\r\n=500  \\\\$aB\r\n", 1},      // one blank line inside a record
      {kLeader + "=245  00$aA\r\n\r\n\r\n=500  \\\\$aB\r\n", 2},  // two blank lines
      {kLeader + "=245  00$aA\r\n\r\n" + kLeader + "=500  \\\\$aB\r\n", 2},
      {"=245  00$aA\r\n\r\n=500  \\\\$aB\r\n", 1},
      {"=245  00$aA\r\n\r\n   \r\n=500  \\\\$aB", 2},
      {kLeader + "=245  00$aA", 1},  // the last line of the file ends the record
      {kLeader + "\r\n\r\n", 0},     // a leader without fields is not written
      {"", 0},
      {"no equals sign\r\n", 0},
      {kLeader + "=245  00$aA\n=500  00$aB\n\n\n=245  00$aC\n", 2},  // lone LF
      {kLeader + "=245  00$aA\r\n\x1A=500  00$aB\r\n", 1},           // 0x1A ends the file
  };
  for (const Case& c : cases) EXPECT_EQ(Make(c.text).result.count, c.records) << c.text;
}

TEST(Make, LeaderRules) {
  // A record without a leader line gets the default leader.
  Made m = Make("=245  00$aA\r\n");
  EXPECT_EQ(m.bytes.substr(5, 19), std::string("00000nam  2200000   45e0").substr(5, 19).replace(7, 5, "00037"));
  // A leader line without fields carries over to the next record.
  Made carried = Make("=LDR  00000cam a2200000 i 4500\r\n\r\n\r\n=245  00$aA\r\n");
  EXPECT_EQ(carried.bytes.substr(5, 4), "cam ");
  // "=000" is a leader line too; "=ldr" is a field line.
  EXPECT_EQ(Make("=000  00000cam a2200000 i 4500\r\n=245  00$aA\r\n").bytes.substr(5, 3), "cam");
  EXPECT_NE(Make("=ldr  x\r\n").bytes.find("ldr"), std::string::npos);
  // Only the first line of a record is its leader line; a later one is a field.
  Made later = Make(kLeader + "=LDR  later\r\n=000  zero\r\n");
  EXPECT_EQ(later.bytes, BuildRecord({{"LDR", "later"}, {"000", "zero"}}));
  // A UTF-8 mark in front of the first line is no part of it.
  EXPECT_EQ(Make("\xEF\xBB\xBF=LDR  00000cam a2200000 i 4500\r\n=245  00$aA\r\n").bytes,
            BuildRecord({{"245", "00\037aA"}}, "00000cam a2200000 i 4500"));
  // Short and long leaders are made 24 bytes, so the record stays readable.
  for (std::string leader : {"00000nam", "00000nam a2200000 a 4500EXTRA"}) {
    Made r = Make("=LDR  " + leader + "\r\n=245  00$aA\r\n");
    EXPECT_EQ(r.bytes.size(), 24u + 12u + 1u + 5u + 1u + 1u) << leader;
    EXPECT_EQ(r.bytes.substr(24, 3), "245");
  }
}

TEST(Make, LimitsOfTheRecordFormat) {
  // 24 + 12 + 1 + field + 1 = 99999 is the largest record.
  auto withData = [](std::size_t n) {
    std::string text = kLeader;
    for (std::size_t left = n; left > 0;) {
      std::size_t take = std::min<std::size_t>(left, 9990);
      text += "=500  " + std::string(take, 'x') + "\r\n";
      left -= take;
    }
    return text + "\r\n";
  };
  // 26 bytes of frame, 13 per field (directory entry and terminator), the data.
  std::size_t fit = 0;
  while (26 + 13 * ((fit + 9989) / 9990) + fit < 99999) ++fit;
  ASSERT_EQ(26 + 13 * ((fit + 9989) / 9990) + fit, 99999u);
  Made largest = Make(withData(fit));
  EXPECT_EQ(largest.result.error, 0);
  EXPECT_EQ(largest.bytes.size(), 99999u);
  EXPECT_EQ(Make(kLeader + "=245  00$aA\r\n\r\n\r\n" + withData(fit + 1)).result.error, -501);
  EXPECT_EQ(Make(kLeader + "=500  " + std::string(9998, 'x') + "\r\n").result.error, 0);
  EXPECT_EQ(Make(kLeader + "=500  " + std::string(9999, 'x') + "\r\n").result.error, -500);
  // A line longer than any field's text is refused with its record without being held;
  // a leader line that long gives its first 24 bytes, a long blank line is blank.
  const std::string longText(LineReader::kMaxHeld * 2, 'x'), longBlank(LineReader::kMaxHeld * 2, ' ');
  EXPECT_EQ(Make(kLeader + "=245  00$aA\r\n\r\n\r\n" + kLeader + "=500  " + longText + "\r\n").result.error, -501);
  Made longLeader = Make("=LDR  00000cam a2200000 i 4500" + longText + "\r\n=245  00$aA\r\n");
  EXPECT_EQ(longLeader.bytes, BuildRecord({{"245", "00\037aA"}}, "00000cam a2200000 i 4500"));
  EXPECT_EQ(Make(kLeader + "=245  00$aA\r\n" + longBlank + "\r\n\r\n" + kLeader + "=245  00$aB\r\n").result.count, 2);
  // A tag that is not three characters cannot make a directory entry.
  EXPECT_EQ(Make(kLeader + "= 5   x\r\n").result.error, -500);
}

TEST(Make, AddinInTheMakeDirection) {
  FixedAddin addin("232 , {xyz}\r\n100 , |a|\r\n101 , |a|\r\n  \r\nabc , {bad}\r\n5 ,\r\n");
  Made m = Make(kLeader + "=245  00$a|xyz| |a| {diaer}\r\n", &addin);
  EXPECT_EQ(m.bytes, BuildRecord({{"245", "00\037a\xE8 e \xE8"}}));
  Made without = Make(kLeader + "=245  00$a|xyz| {diaer}\r\n");
  EXPECT_EQ(without.bytes, BuildRecord({{"245", "00\037a|xyz| {diaer}"}}));
}

// Records that came back changed: each comes back byte for byte from every form the make
// reads, the table form (modes 0 and 8) and the Unicode form (mode 1, and mode 0 for a
// record that is all UTF-8).
TEST(RoundTrip, EveryFormTheMakeReads) {
  for (const std::string& record : testing::CarefulRecords()) {
    ASSERT_TRUE(testing::WellFormed(record));
    for (int mode : {0, 1, 8}) {
      Made m = BreakThenMake(record, mode);
      EXPECT_EQ(m.result.error, 0);
      EXPECT_TRUE(m.bytes == record) << "mode " << mode << ": " << record;
    }
  }
}

// Every well-formed record of the shared record files comes back byte for byte.
TEST(RoundTrip, SharedRecordFiles) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TW_SHARED_DATA "/records")) {
    std::string bytes = testing::ReadFileBytes(entry.path().string());
    std::size_t pos = 0;
    for (std::size_t end; (end = bytes.find('\x1D', pos)) != std::string::npos; pos = end + 1) {
      std::string record = bytes.substr(pos, end + 1 - pos);
      if (!testing::WellFormed(record)) continue;
      Made m = BreakThenMake(record);
      EXPECT_EQ(m.bytes, record) << entry.path().filename() << " at " << pos;
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace tw
