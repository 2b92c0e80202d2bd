#include "break_run.h"

#include <gtest/gtest.h>

#include "diacritics_addin.h"
#include "failure.h"
#include "failure_of.h"
#include "test_records.h"

namespace tw {
namespace {

using testing::BuildRecord;
using testing::ChainedAddin;
using testing::FailureOf;

// Upper-cases what it is given, or refuses the call, and counts the calls.
class FakeConverter : public Marc8Converter {
 public:
  bool refuse = false;
  int calls = 0, releases = 0;
  std::string last;
  bool Convert(std::string_view in, std::string& out) override {
    ++calls;
    last.assign(in);
    if (refuse) return false;
    out.assign(in);
    for (char& c : out)
      if (c >= 'a' && c <= 'z') c -= 32;
    return true;
  }
  void Release() override { ++releases; }
};

class FixedAddin : public AddinProvider {
 public:
  explicit FixedAddin(std::string_view file) : table(AddinTable::Parse(file)) {}
  const AddinTable* Current() override { return &table; }
  AddinTable table;
};

struct Broken {
  RunResult result;
  std::string text;
};

Broken Break(const std::string& source, int mode = 0, bool checkOff = false, EngineHost host = {}) {
  MemorySource in(source);
  StringSink out;
  Broken b;
  b.result = RunBreak(in, out, BreakOptions{mode, checkOff}, host);
  b.text = out.text;
  return b;
}

const std::string kSimple = BuildRecord({{"001", "12 34"}, {"245", "10\037aTitle $5 {x}"}});

TEST(Break, TableFormOfASimpleRecord) {
  Broken b = Break(kSimple);
  EXPECT_EQ(b.result.count, 1);
  EXPECT_EQ(b.result.error, 0);
  EXPECT_EQ(b.text,
            "=LDR  00073nam a2200049 a 4500\r\n"
            "=001  12\\34\r\n"
            "=245  10$aTitle {dollar}5 {lcub}x{rcub}\r\n"
            "\r\n");
}

TEST(Break, BlanksAndBackslashesInControlFieldsAndIndicators) {
  // Only a control field and the two indicators write blanks as "\"; a backslash there
  // is written "{bsol}", so the make gives back both.
  std::string rec = BuildRecord({{"008", " a\\b "}, {"100", " \\\037a\\ b"}, {"500", "1  x"}});
  Broken b = Break(rec);
  EXPECT_NE(b.text.find("=008  \\a{bsol}b\\\r\n"), std::string::npos) << b.text;
  EXPECT_NE(b.text.find("=100  \\{bsol}$a\\ b\r\n"), std::string::npos) << b.text;
  EXPECT_NE(b.text.find("=500  1\\ x\r\n"), std::string::npos) << b.text;
}

TEST(Break, RecordsSeparatedByLineEndsAndLineEndsInside) {
  std::string a = BuildRecord({{"245", "00\037aOne\rTwo"}});
  std::string b = BuildRecord({{"245", "00\037aThree"}});
  Broken r = Break("\r\n  " + a + "\r\n" + b + "trailing bytes without terminator");
  EXPECT_EQ(r.result.count, 2);
  EXPECT_NE(r.text.find("$aOne Two"), std::string::npos);
  EXPECT_NE(r.text.find("$aThree"), std::string::npos);
}

TEST(Break, LengthCheck) {
  std::string good = BuildRecord({{"245", "00\037aA"}});
  std::string bad = good;
  bad[4] = static_cast<char>(bad[4] + 1);  // the leader claims one byte more
  Broken on = Break(good + bad + good);
  EXPECT_EQ(on.result.error, -501);
  EXPECT_EQ(on.result.count, 1);
  EXPECT_EQ(on.text, Break(good).text);
  Broken off = Break(good + bad + good, 0, true);
  EXPECT_EQ(off.result.error, 0);
  EXPECT_EQ(off.result.count, 3);
}

TEST(Break, RecordsAcrossBlockBorders) {
  // Enough records of awkward sizes that many straddle a 16385-byte block border, and a
  // source whose size is an exact multiple of the block.
  std::string source;
  int n = 0;
  while (source.size() < 5 * 16385) {
    source += BuildRecord({{"001", std::to_string(n)}, {"500", "  \037a" + std::string(37 + n % 301, 'x')}});
    ++n;
  }
  Broken all = Break(source);
  EXPECT_EQ(all.result.count, n);
  std::string exact = source.substr(0, 2 * 16385);
  std::size_t lastEnd = exact.rfind('\x1D');
  exact[exact.size() - 1] = '\x1D';
  exact.replace(lastEnd + 1, exact.size() - lastEnd - 2, exact.size() - lastEnd - 2, ' ');
  // The padding makes the last record fail its length check; off, it is broken too.
  Broken exactRun = Break(exact, 0, true);
  EXPECT_EQ(exactRun.result.error, 0);
  EXPECT_EQ(static_cast<std::size_t>(exactRun.result.count),
            static_cast<std::size_t>(std::count(exact.begin(), exact.end(), '\x1D')));
}

TEST(Break, SourceWithoutTerminatorsIsNeverHeldWhole) {
  std::string source(8 << 20, 'x');
  Broken none = Break(source);
  EXPECT_EQ(none.result.count, 0);
  EXPECT_EQ(none.result.error, 0);
  // An oversized record fails the length check as it would whole.
  Broken oversized = Break("00099" + source + "\035" + kSimple);
  EXPECT_EQ(oversized.result.error, -500);
  Broken unchecked = Break("00099" + source + "\035" + kSimple, 0, true);
  EXPECT_EQ(unchecked.result.count, 2);
}

TEST(Break, Modes) {
  // Leader byte 9 is blank, so the Unicode modes' "a" shows.
  const std::string leader = "00000nam  2200000 a 4500";
  // clang-format off
  std::string marc8 = BuildRecord({{"245", "10\037acaf\xE2" "e $1"}}, leader);
  // clang-format on
  std::string utf8 = BuildRecord({{"245", "10\037acaf\xC3\xA9 $1"}}, leader);
  std::string ascii = BuildRecord({{"245", "10\037a{x} \x1A"}}, leader);
  struct Case {
    const std::string* record;
    int mode;
    std::string field;  // the 245 line as written
    int conversions;
  };
  // clang-format off
  const Case cases[] = {
      {&marc8, 0, "10$acaf{acute}e {dollar}1", 0},
      {&marc8, -3, "10$acaf{acute}e {dollar}1", 0},
      {&utf8, 0, "10$acaf\xC3\xA9 {dollar}1", 0},
      {&ascii, 0, "10$a{lcub}x{rcub} {1A}", 0},
      {&ascii, 1, "10$a{lcub}x} {1A}", 0},
      {&marc8, 1, "10$acaf\xE2" "e {dollar}1", 0},
      {&marc8, 2, "10\037ACAF\xE2" "E $1", 1},
      {&marc8, 3, "10$ACAF\xE2" "E {dollar}1", 1},
      {&ascii, 2, "10\037a{x} ", 0},
      {&utf8, 3, "10$acaf\xC3\xA9 {dollar}1", 0},
      {&utf8, 8, "10$acaf{copy}{flat} {dollar}1", 0},
      {&marc8, 5, "10\037acaf\xE2" "e $1", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    FakeConverter conv;
    EngineHost host;
    host.converter = &conv;
    Broken b = Break(*c.record, c.mode, false, host);
    SCOPED_TRACE(c.mode);
    EXPECT_NE(b.text.find("=245  " + c.field + "\r\n"), std::string::npos) << b.text;
    EXPECT_EQ(conv.calls, c.conversions);
    EXPECT_EQ(conv.releases, 1);
    bool unicodeLeader = c.mode == 2 || c.mode == 3;
    EXPECT_EQ(std::tolower(b.text[6 + 9]) == 'a', unicodeLeader);
  }
}

TEST(Break, UnicodeFormWritesWhatTheMakeWouldReadOtherwise) {
  // UTF-8 records: "$", "{" and 0x1A in their written forms, so that a text such as
  // "{esc}" in the data, or a 0x1A, which ends the file for the make, comes back as it
  // was. A backslash of an indicator or a control field is "{bsol}", a blank there "\".
  struct Case {
    const char* what;
    std::string tag, data, line;
  };
  const Case cases[] = {
      {"mnemonic texts", "245", "10\037a\xC3\xA9 {dollar} {esc} {lcub}",
       "10$a\xC3\xA9 {lcub}dollar} {lcub}esc} {lcub}lcub}"},
      {"a dollar sign and 0x1A", "500", "  \037a$5 \x1A\xC3\xA9", "\\\\$a{dollar}5 {1A}\xC3\xA9"},
      {"backslashes where blanks are marked", "008", "a\\ \xC3\xA9{", "a{bsol}\\\xC3\xA9{lcub}"},
  };
  for (const Case& c : cases) {
    std::string rec = BuildRecord({{c.tag, c.data}});
    for (int mode : {0, 1, 3}) {
      FakeConverter conv;
      EngineHost host;
      host.converter = &conv;
      Broken b = Break(rec, mode, false, host);
      EXPECT_NE(b.text.find("=" + c.tag + "  " + c.line + "\r\n"), std::string::npos)
          << c.what << " " << mode << b.text;
      EXPECT_EQ(conv.calls, 0) << c.what;
    }
  }
}

TEST(Break, ModeZeroDecidesOnTheWholeRecord) {
  // Bytes that are not UTF-8 in the leader, a control field or an indicator make the
  // table form, even where the data fields alone would pass as UTF-8.
  const std::string leader = "00000nam a2200000 a 4500";
  struct Case {
    const char* what;
    std::string leader;
    testing::Fields fields;
    std::string line;
  };
  const Case cases[] = {
      {"a control field", leader, {{"008", "\xC3x\xA9"}, {"245", "10\037a\xC3\xA9"}}, "=008  {copy}x{flat}"},
      {"an indicator", leader, {{"245", "\xC3 \037a\xA9"}}, "=245  {copy}\\$a{flat}"},
      {"the leader", "00000nam a2200000 \xE2 4500", {{"245", "10\037a\xC3\xA9"}}, "=245  10$a{copy}{flat}"},
  };
  for (const Case& c : cases) {
    Broken b = Break(BuildRecord(c.fields, c.leader));
    EXPECT_NE(b.text.find(c.line + "\r\n"), std::string::npos) << c.what << "\n" << b.text;
  }
}

TEST(Break, ModeTwoPassesTheWholeRecordTextToTheConverter) {
  FakeConverter conv;
  EngineHost host;
  host.converter = &conv;
  std::string rec = BuildRecord({{"008", "a b"}, {"245", "10\037a\x1B(Sx\x1B(B"}});
  Break(rec, 2, false, host);
  EXPECT_EQ(conv.last.substr(0, 6), "=LDR  ");
  EXPECT_NE(conv.last.find("\r\n=008  a\\b\r\n=245  10\037a\x1B(Sx\x1B(B\r\n"), std::string::npos);
}

TEST(Break, AFailedConverterCallStopsTheRun) {
  FakeConverter conv;
  conv.refuse = true;
  EngineHost host;
  host.converter = &conv;
  // clang-format off
  std::string marc8 = BuildRecord({{"245", "10\037acaf\xE2" "e"}});
  // clang-format on
  std::string source = kSimple + marc8;
  MemorySource in(source);
  StringSink out;
  try {
    RunBreak(in, out, BreakOptions{3, false}, host);
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, 429);
  }
  EXPECT_EQ(conv.releases, 1);
  EXPECT_EQ(out.text, Break(kSimple, 3).text);  // the ASCII record before it stays
}

TEST(Break, AddinWritesTheUserNameInTheTableFormOnly) {
  FixedAddin addin("232 , {xyz}\r\n");
  EngineHost host;
  host.addin = &addin;
  // clang-format off
  std::string rec = BuildRecord({{"245", "10\037a\xE8" "a"}});
  // clang-format on
  EXPECT_NE(Break(rec, 0, false, host).text.find("$a|xyz|a"), std::string::npos);
  EXPECT_NE(Break(rec, 8, false, host).text.find("$a|xyz|a"), std::string::npos);
  // clang-format off
  EXPECT_NE(Break(rec, 1, false, host).text.find("$a\xE8" "a"), std::string::npos);
  // clang-format on
}

TEST(Break, AnAddinThatMakesTooMuchOfAByteFailsBeforeTheRecordIsWritten) {
  FixedAddin addin(ChainedAddin(26));
  EngineHost host;
  host.addin = &addin;
  // A plain record first: in mode 0 it needs no add-in, and is not written either. Records
  // that are all UTF-8 are written in the Unicode form in mode 0, which never applies the
  // add-in: the run fails all the same, as any run in that mode does with such an add-in.
  const std::string mixed = kSimple + BuildRecord({{"245", "10\037aM\xE8ller |"}});
  const std::string utf8 = BuildRecord({{"245", "10\037aM\xC3\xBCller"}}) + BuildRecord({{"100", "1 \037a\xC3\xA9"}});
  const struct {
    const std::string* source;
    int mode;
  } cases[] = {{&mixed, 0}, {&mixed, 8}, {&utf8, 0}, {&utf8, 8}};
  for (const auto& c : cases) {
    MemorySource in(*c.source);
    StringSink out;
    EXPECT_EQ(FailureOf([&] { RunBreak(in, out, BreakOptions{c.mode, false}, host); }), kOutOfMemory) << c.mode;
    EXPECT_EQ(out.text, "") << c.mode;
  }
  // The Unicode form never applies the add-in.
  EXPECT_EQ(Break(mixed, 1, false, host).result.count, 2);
  // What the UTF-8 records are in mode 0 without an add-in: the Unicode form.
  EXPECT_EQ(Break(utf8, 0).text, Break(utf8, 1).text);
}

TEST(Break, ShortAndDamagedRecordsStayInsideTheirBytes) {
  const std::string cases[] = {
      "\035", "00005\035", "00030nam a2200000 a 4500\036x\035", "00050nam a2200000 a 4500245009900099\036ab\035",
      // clang-format off
      "00045nam a2200000 a 4500245000500002" "12\036ab\035",  // incomplete entry
      // clang-format on
  };
  for (const std::string& rec : cases) {
    Broken b = Break(rec, 0, true);
    EXPECT_EQ(b.result.count, 1) << rec;
    EXPECT_EQ(b.text.substr(0, 6), "=LDR  ");
  }
}

TEST(Break, EntriesThatNameTheSameDataManyTimes) {
  // 400 directory entries all naming one field of 5000 bytes: the text is far longer
  // than the record, in every mode.
  std::string field = "10\037a" + std::string(4996, '\xE2');
  std::string record = BuildRecord({{"245", field}});
  std::string entry = record.substr(24, 12);
  std::string many = record.substr(0, 24);
  for (int i = 0; i < 400; ++i) many += entry;
  many += record.substr(36);
  for (int mode : {0, 1, 8, 5}) {
    Broken b = Break(many, mode, true);
    EXPECT_EQ(b.result.count, 1);
    EXPECT_GT(b.text.size(), 400u * 4996u) << mode;
  }
}

TEST(LooksLikeBinaryMarc, Cases) {
  struct Case {
    std::string bytes;
    bool binary;
  };
  const Case cases[] = {
      {"\r\n   00123nam", true},
      {"", false},
      {" \r\n \r\n", false},
      {"=LDR  00123", false},
      {std::string(1500, ' ') + "01234", true},
      {std::string(1021, ' ') + "012", true},  // digits cut by the end of the block
  };
  for (const Case& c : cases) {
    MemorySource in(c.bytes);
    EXPECT_EQ(LooksLikeBinaryMarc(in), c.binary) << c.bytes.substr(0, 20);
  }
}

}  // namespace
}  // namespace tw
