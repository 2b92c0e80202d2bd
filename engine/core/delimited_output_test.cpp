/*
 * Tests the tab-delimited export. RecordToDelimitedLine is run directly on records already joined
 * with 0x1E, and RunDelimited reads MnemonicText from a MemorySource into a StringSink. headerDone
 * is passed by reference, so a test can check whether the header was written.
 */
#include "delimited_output.h"

#include <gtest/gtest.h>

#include "failure.h"
#include "line_reader.h"
#include "test_records.h"

namespace tw {
namespace {

using testing::CountingPoll;

std::string Export(const std::string& source, const std::string& columnList, long& headerDone) {
  MemorySource in(source);
  StringSink out;
  RunDelimited(in, out, columnList, headerDone, nullptr);
  return out.text;
}

// Starts with the header not yet written, so the output opens with the header line.
std::string Export(const std::string& source, const std::string& columnList) {
  long headerDone = 0;
  return Export(source, columnList, headerDone);
}

// The first record has three 650 fields, and the middle one lacks $a. Its value is empty, so it
// shows as two 0x1D joins in a row.
const std::string kTwoRecords =
    "=LDR  00000nam  2200000   4500\r\n=001  rec1\r\n=245  10$aFirst title$bsub\r\n"
    "=650  \\0$aOne$aOne more\r\n=650  \\0$xNo a\r\n=650  \\0$aThree\r\n\r\n"
    "=LDR  00000nam  2200000   4500\r\n=001  rec2\r\n=245  00$aSecond\r\n\r\n";

TEST(RunDelimited, HeaderAndJoins) {
  long headerDone = 0;
  EXPECT_EQ(Export(kTwoRecords, "=001,=245$a,=650$a", headerDone),
            "001\t245$a\t650$a\t\r\n"
            "rec1\tFirst title\tOne\x1COne more\035\035Three\t\r\n"
            "rec2\tSecond\t\t\r\n");
  EXPECT_EQ(headerDone, 1);
}

TEST(RecordToDelimitedLine, Columns) {
  struct Case {
    const char* what;
    std::string record, columnList, line;
  };
  // The 245 and 500 fields hold "=650  x" and "=245  no" mid-line, which must not count as fields
  // because only a line start does.
  const std::string rec =
      "=LDR  00000cam\036=008  860506s1957\036=100  1\\$aAuthor\036=245  10$aTitle /$cBy =650  x\036"
      "=650  \\0$aOne\036=500  \\\\$aNote =245  no\036";
  const Case cases[] = {
      {"a whole data field loses its indicators", rec, "=245", "$aTitle /$cBy =650  x\t\r\n"},
      {"a control field and the leader keep their text", rec, "=008,=LDR", "860506s1957\t00000cam\t\r\n"},
      {"a missing tag gives an empty column", rec, "=001,=100$a", "\tAuthor\t\r\n"},
      {"a field without the subfield is empty", rec, "=100$b,=650", "\t$aOne\t\r\n"},
      {"an empty item gives no column", rec, "=100$a,,=500$a,", "Author\tNote =245  no\t\r\n"},
      {"a tag inside another field's data is no field", rec, "=650$a", "One\t\r\n"},
      {"quoted items and blanks", rec, "  \"=100$a\" , =008 ", "Author\t860506s1957\t\r\n"},
      {"trailing subfield separators go", "=245  10$aA$a$a\036", "=245$a", "A\t\r\n"},
      {"a field line that is only its tag", "=245  \036", "=245,=245$a", "\t\t\r\n"},
      {"a lone $ as an item", "=245  10$aA\036", "$", "\t\r\n"},
  };
  for (const Case& c : cases) {
    // headerDone starts at 1, so the expected lines carry no header.
    long headerDone = 1;
    std::string line;
    RecordToDelimitedLine(c.record, ParseDelimitedColumns(c.columnList), headerDone, line);
    EXPECT_EQ(line, c.line) << c.what;
  }
}

TEST(RecordToDelimitedLine, HeaderOnlyWhileNotDone) {
  std::vector<DelimitedColumn> columns = ParseDelimitedColumns("=001,,=245$a,");
  long headerDone = 0;
  std::string line;
  RecordToDelimitedLine("=001  x\036", columns, headerDone, line);
  // The header has a TAB for each of the four items, but the data line has one only for each
  // non-empty item.
  EXPECT_EQ(line, "001\t\t245$a\t\t\r\nx\t\t\r\n");
  line.clear();
  // headerDone is now 1, so no second header is written.
  RecordToDelimitedLine("=001  y\036", columns, headerDone, line);
  EXPECT_EQ(line, "y\t\t\r\n");
}

TEST(RunDelimited, RecordsAsRead) {
  struct Case {
    const char* what;
    std::string source, line;
  };
  const Case cases[] = {
      {"a continuation line is left out", "=001  a\r\n=500  \\\\$aNo\r\nte\r\n\r\n", "a\tNo\t\r\n"},
      {"several blank lines end one record", "\r\n=001  a\r\n\r\n  \r\n=001  b", "a\t\t\r\nb\t\t\r\n"},
      {"a line with a blank before = is no field", "=001  a\r\n =500  \\\\$aX\r\n", "a\t\t\r\n"},
      {"0x1A ends the file", "=001  a\r\n\x1A=001  b\r\n", "a\t\t\r\n"},
      {"LF alone ends a line", "=001  a\n=500  \\\\$aX\n\n=001  b\n", "a\tX\t\r\nb\t\t\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Export(c.source, "=001,=500$a"), "001\t500$a\t\r\n" + c.line) << c.what;
}

TEST(RunDelimited, ALineLongerThanAnyFieldIsRefusedNotHeld) {
  const std::string longText(LineReader::kMaxHeld * 2, 'x');
  // A long line that is no field line is passed over, as any such line.
  EXPECT_EQ(Export("=001  a\r\n" + longText + "\r\n\r\n", "=001"), "001\t\r\na\t\r\n");
  // The field line must throw Failure with kOutOfMemory, and reaching ADD_FAILURE means nothing
  // was thrown.
  try {
    Export("=001  a\r\n=520  " + longText + "\r\n\r\n", "=001");
    ADD_FAILURE() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, kOutOfMemory);
  }
}

TEST(RunDelimited, NoRecordsNoHeader) {
  long headerDone = 0;
  // No line starts with "=", so no record is flushed and the header is never written.
  EXPECT_EQ(Export("\r\nno field lines\r\n\r\n", "=001", headerDone), "");
  EXPECT_EQ(headerDone, 0);
}

TEST(RunDelimited, AsksForInputAfterEveryLine) {
  MemorySource in("=001  a\r\n\r\n=001  b\r\n");
  StringSink out;
  long headerDone = 0;
  CountingPoll poll;
  RunDelimited(in, out, "=001", headerDone, &poll);
  // Three lines are read, the blank one included. The last record is flushed after the loop
  // without a further poll.
  EXPECT_EQ(poll.calls, 3);
}

}  // namespace
}  // namespace tw
