// The AddinList files byte for byte: what is read from them and what is written back.
#include <gtest/gtest.h>

#include "addin_list.h"

namespace tw::wizards {
namespace {

using Entries = std::vector<AddinEntry>;

// Each case reads a file's bytes, compares the entries, then writes them straight back. The
// written text shows how every entry is normalised to code, blank, comma, blank, mnemonic and CR
// LF, whatever blanks or line ends the file had.
TEST(AddinList, ReadingAndWritingBack) {
  struct Case {
    const char* name;
    std::string file;
    Entries entries;
    std::string written;  // the file after an Apply without changes
  };
  const Case cases[] = {
      {"one entry", "233 , {eacute}\r\n", {{"233", "{eacute}"}}, "233 , {eacute}\r\n"},
      {"blanks around the fields", " 65,A \r\n", {{"65", "A"}}, "65 , A\r\n"},
      {"only the first comma splits", "1,2,3\r\n", {{"1", "2,3"}}, "1 , 2,3\r\n"},
      {"blank lines and lines of blanks skipped",
       "\r\n   \r\n1,a\r\n\r\n 2 , b\r\n  \r\n",
       {{"1", "a"}, {"2", "b"}},
       "1 , a\r\n2 , b\r\n"},
      {"empty fields", " , \r\n,\r\n", {{"", ""}, {"", ""}}, " , \r\n , \r\n"},
      {"last line without its line end", "1 , a\r\n2 , b", {{"1", "a"}, {"2", "b"}}, "1 , a\r\n2 , b\r\n"},
      {"a CR alone ends a line", "1,a\r2,b\r", {{"1", "a"}, {"2", "b"}}, "1 , a\r\n2 , b\r\n"},
      {"an LF alone stays in the line", "1,a\n2,b\r\n", {{"1", "a\n2,b"}}, "1 , a\n2,b\r\n"},
      {"tabs are not trimmed", "\t7 ,\tx\t\r\n", {{"\t7", "\tx\t"}}, "\t7 , \tx\t\r\n"},
      {"bytes of the ANSI code page as they stand", "233 , caf\xE9\r\n", {{"233", "caf\xE9"}}, "233 , caf\xE9\r\n"},
      {"nothing at all", "", {}, ""},
      {"blank lines only", "\r\n \r\n", {}, ""},
  };
  // For example, the line " 65,A " reads as 65 and A, and is written back as "65 , A" with CR LF.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddinFile read = ReadAddinList(c.file);
    EXPECT_EQ(read.entries, c.entries);
    // No case here holds a non-blank line without a comma, so none is reported as unreadable.
    EXPECT_TRUE(read.unreadable.empty());
    EXPECT_EQ(WriteAddinList(read.entries), c.written);
  }
}

// Such lines are kept untrimmed and in file order, and reading goes on past them.
TEST(AddinList, LinesWithoutACommaAreReportedAsTheyStand) {
  AddinFile read = ReadAddinList("1 , a\r\n  no comma here \r\n2 , b\r\nnor here\r\n");
  EXPECT_EQ(read.entries, (Entries{{"1", "a"}, {"2", "b"}}));
  EXPECT_EQ(read.unreadable, (std::vector<std::string>{"  no comma here ", "nor here"}));
}

// Only blanks are trimmed on writing, and an empty mnemonic still gets its " , " separator. An
// empty list writes nothing.
TEST(AddinList, WritingTrimsBlanksOnly) {
  EXPECT_EQ(WriteAddinList({{"  233 ", " {x} "}, {"0xE9", ""}}), "233 , {x}\r\n0xE9 , \r\n");
  EXPECT_EQ(WriteAddinList({}), "");
}

// The list box item joins code and mnemonic with two tabs, even when both are empty.
TEST(AddinList, ItemIsFirstTwoTabsSecond) {
  EXPECT_EQ(ItemText({"233", "{eacute}"}), "233\t\t{eacute}");
  EXPECT_EQ(ItemText({"", ""}), "\t\t");
}

}  // namespace
}  // namespace tw::wizards
