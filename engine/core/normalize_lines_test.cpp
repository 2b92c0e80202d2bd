/*
 * Feeds text through NormalizeWrappedLines from a memory source into a string sink. It checks how
 * field lines, wrapped pieces, blank lines, NULs, a leading piece and an empty source come out,
 * and how many times the poll is called.
 */
#include "normalize_lines.h"

#include <gtest/gtest.h>

#include "line_reader.h"
#include "test_records.h"

namespace tw {
namespace {

using testing::CountingPoll;

// Outputs open with CR LF exactly when the first line starts with "="; the "text" case does not,
// so it starts with its piece as written.
TEST(NormalizeWrappedLines, Cases) {
  struct Case {
    const char* what;
    std::string source, output;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"a wrapped piece joins its field line", "=245  10$aA long ti\r\ntle of a book\r\n\r\n",
       "\r\n=245  10$aA long title of a book\r\n"},
      {"several pieces and records", "=LDR  x\r\n=500  a\r\nb\r\nc\r\n\r\n=LDR  y\r\n",
       "\r\n=LDR  x\r\n=500  abc\r\n\r\n=LDR  y"},
      {"a blank line becomes empty", "=001  a\r\n   \r\n", "\r\n=001  a\r\n"},
      {"a NUL before = starts a line, others are blanks", "=001  a\0=002  b\0c\r\n"s, "\r\n=001  a\r\n=002  b c"},
      {"a piece with a NUL", "=500  a\r\n\0=x\0\r\n"s, "\r\n=500  a\r\n=x "},
      {"0x1A ends the file", "=001  a\r\n\x1A=002  b\r\n", "\r\n=001  a"},
      {"a piece before any field line", "text\r\n=001  a", "text\r\n=001  a"},
      {"an empty source", "", ""},
  };
  // A fresh source, sink and poll per case, so no state carries between cases.
  for (const Case& c : cases) {
    MemorySource in(c.source);
    StringSink out;
    CountingPoll poll;
    NormalizeWrappedLines(in, out, &poll);
    EXPECT_EQ(out.text, c.output) << c.what;
  }
}

// "=500  " is six bytes, so the NUL sits at offset kMaxHeld - 1.
TEST(NormalizeWrappedLines, LongLinesPassWhole) {
  // A NUL at the end of the part the reader holds still sees the "=" after it.
  std::string longLine = "=500  " + std::string(LineReader::kMaxHeld - 7, 'x') + std::string(1, '\0') + "=501  y";
  // A blank line of 2 * kMaxHeld blanks still becomes one empty line, while blanks followed by
  // "tail" are appended whole to the line before.
  std::string blanks(2 * LineReader::kMaxHeld, ' ');
  std::string source = longLine + "\r\n" + blanks + "\r\n" + blanks + "tail\r\n";
  MemorySource in(source);
  StringSink out;
  NormalizeWrappedLines(in, out, nullptr);
  // EXPECT_TRUE on the comparison prints no operands on failure, which keeps megabyte strings out
  // of the log.
  EXPECT_TRUE(out.text ==
              "\r\n=500  " + std::string(LineReader::kMaxHeld - 7, 'x') + "\r\n=501  y\r\n" + blanks + "tail");
}

TEST(NormalizeWrappedLines, AsksForInputAfterEveryLine) {
  MemorySource in("=001  a\r\nb\r\n\r\n");
  StringSink out;
  CountingPoll poll;
  NormalizeWrappedLines(in, out, &poll);
  // Three lines are read ("=001  a", "b" and the blank one), so there are three polls.
  EXPECT_EQ(poll.calls, 3);
}

}  // namespace
}  // namespace tw
