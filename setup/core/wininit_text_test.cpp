// The rename section of "\Wininit.ini" for the 9x family.
#include <gtest/gtest.h>

#include "wininit_text.h"

namespace tw::setup {
namespace {

const char kA[] = "C:\\SETUPF~1\\STAGEA.EXE";
const char kB[] = "C:\\SETUPF~1\\STAGEB.EXE";

TEST(WininitText, NewFileHasAnEmptyLineAfterEachLine) {
  EXPECT_EQ(NewRenameFile(kA, kB),
            "[rename]\r\n\r\nNUL=C:\\SETUPF~1\\STAGEA.EXE\r\n\r\nNUL=C:\\SETUPF~1\\STAGEB.EXE\r\n\r\n");
  // A stage program that is missing has no short path: the lines stop before it.
  EXPECT_EQ(NewRenameFile(kA, ""), "[rename]\r\n\r\nNUL=C:\\SETUPF~1\\STAGEA.EXE\r\n\r\n");
  EXPECT_EQ(NewRenameFile("", kB), "[rename]\r\n\r\n");
}

TEST(WininitText, ExistingFiles) {
  const struct {
    const char* existing;
    const char* rewritten;
  } cases[] = {
      // The lines follow the section line directly; the rest is kept, trimmed.
      {"[Rename]\r\nNUL=C:\\OLD.EXE\r\n  C:\\X.NEW=C:\\X.OLD  \r\n",
       "[Rename]\r\nNUL=C:\\SETUPF~1\\STAGEA.EXE\r\nNUL=C:\\SETUPF~1\\STAGEB.EXE\r\nNUL=C:\\OLD.EXE\r\n"
       "C:\\X.NEW=C:\\X.OLD\r\n\r\n"},
      {"; before\r\n  [RENAME]  \r\n",
       "; before\r\n[RENAME]\r\nNUL=C:\\SETUPF~1\\STAGEA.EXE\r\nNUL=C:\\SETUPF~1\\STAGEB.EXE\r\n\r\n"},
      // Without the section nothing is added.
      {"[other]\r\nkey=value\r\n", "[other]\r\nkey=value\r\n\r\n"},
      {"", "\r\n"},
      // Lines end at CR LF, a CR or an LF; a last line without an end is a line too.
      {"a\nb\rc\r\n\r\nd", "a\r\nb\r\nc\r\n\r\nd\r\n\r\n"},
      {"\n\n", "\r\n\r\n\r\n"},
      // Every section line gets the two lines.
      {"[rename]\r\n[rename]",
       "[rename]\r\nNUL=C:\\SETUPF~1\\STAGEA.EXE\r\nNUL=C:\\SETUPF~1\\STAGEB.EXE\r\n"
       "[rename]\r\nNUL=C:\\SETUPF~1\\STAGEA.EXE\r\nNUL=C:\\SETUPF~1\\STAGEB.EXE\r\n\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithRenameLines(c.existing, kA, kB), c.rewritten) << c.existing;
}

TEST(WininitText, MissingShortPathLeavesAFileWithTheSectionAlone) {
  EXPECT_EQ(WithRenameLines("[rename]\r\n", kA, ""), std::nullopt);
  EXPECT_EQ(WithRenameLines("[rename]\r\n", "", kB), std::nullopt);
  EXPECT_EQ(WithRenameLines(" x \r\n", "", ""), "x\r\n\r\n");
}

}  // namespace
}  // namespace tw::setup
