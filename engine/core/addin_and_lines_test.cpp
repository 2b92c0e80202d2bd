#include "diacritics_addin.h"
#include "line_reader.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Hands out one byte at a time, so every line end meets a buffer border.
class TrickleSource : public ByteSource {
 public:
  explicit TrickleSource(std::string_view s) : s_(s) {}
  std::size_t Read(char* b, std::size_t n) override {
    if (pos_ == s_.size() || n == 0) return 0;
    *b = s_[pos_++];
    return 1;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
};

// Every line whole, however the reader hands it out.
std::vector<std::string> ReadLines(ByteSource& source, bool endAt1A, std::size_t maxHeld) {
  LineReader reader(source, endAt1A, maxHeld);
  std::vector<std::string> lines;
  TextLine line;
  while (reader.Next(line)) {
    EXPECT_LE(line.head.size(), maxHeld);
    std::string whole(line.head);
    whole.append(line.blanksAfterHead, ' ');
    for (std::string_view piece; reader.MoreOfLine(piece);) whole.append(piece);
    EXPECT_EQ(line.blank, whole.find_first_not_of(' ') == std::string::npos) << whole;
    lines.push_back(whole);
  }
  return lines;
}

TEST(LineReader, LineEnds) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // clang-format off
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\n\r\nd", {"a", "b", "c", "", "d"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\x1A" "b\r\n", {"a"}},
      {"a\x1A" "b", {"a"}},
      {"abcdef\r\n      \r\n   x\r\ngh", {"abcdef", "      ", "   x", "gh"}},
      {"abc\r", {"abc"}},
  };
  // clang-format on
  // Every way of reading gives the same lines: each byte on its own, and lines held
  // whole or only a byte or a few of them at a time.
  for (const Case& c : cases) {
    for (std::size_t maxHeld : {std::size_t(1), std::size_t(2), std::size_t(5), LineReader::kMaxHeld}) {
      MemorySource mem(c.bytes);
      TrickleSource slow(c.bytes);
      EXPECT_EQ(ReadLines(mem, true, maxHeld), c.lines) << c.bytes << " " << maxHeld;
      EXPECT_EQ(ReadLines(slow, true, maxHeld), c.lines) << c.bytes << " " << maxHeld;
    }
    std::vector<std::string> split;
    LineSplitter splitter(c.bytes);
    std::string_view v;
    while (splitter.Next(v)) split.emplace_back(v);
    EXPECT_EQ(split, c.lines) << c.bytes;
  }
}

TEST(LineReader, ALongLineIsHeldOnlyInPart) {
  const std::string longLine(3 * LineReader::kMaxHeld + 17, 'x');
  const std::string blanks(2 * LineReader::kMaxHeld, ' ');
  const std::string text = longLine + "\r\n" + blanks + "\r\n" + blanks + "y\r\nlast";
  MemorySource in(text);
  LineReader reader(in);
  TextLine line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_FALSE(line.complete);
  EXPECT_EQ(line.head.size(), LineReader::kMaxHeld);
  EXPECT_FALSE(line.blank);
  ASSERT_TRUE(reader.Next(line));  // the rest of the long line is passed over
  EXPECT_TRUE(line.blank);
  ASSERT_TRUE(reader.Next(line));
  EXPECT_FALSE(line.blank);
  EXPECT_EQ(line.blanksAfterHead, blanks.size() - LineReader::kMaxHeld);
  std::string_view rest;
  ASSERT_TRUE(reader.MoreOfLine(rest));
  EXPECT_EQ(rest, "y");
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line.head, "last");
  EXPECT_FALSE(reader.Next(line));
}

TEST(LineReader, ByteOneAIsDataWhereTheReaderSaysSo) {
  // clang-format off
  MemorySource mem("a\x1A" "b\r\nc");
  EXPECT_EQ(ReadLines(mem, false, LineReader::kMaxHeld), (std::vector<std::string>{"a\x1A" "b", "c"}));
  // clang-format on
}

TEST(LineReader, Utf8MarkAndTextMarks) {
  MemorySource marked("\xEF\xBB\xBF=LDR\r\n"), plain("=LDR"), shortText("\xEF\xBB");
  LineReader a(marked), b(plain), c(shortText);
  EXPECT_TRUE(a.SkipUtf8Mark());
  EXPECT_FALSE(b.SkipUtf8Mark());
  EXPECT_FALSE(c.SkipUtf8Mark());
  TextLine line;
  ASSERT_TRUE(a.Next(line));
  EXPECT_EQ(line.head, "=LDR");
  ASSERT_TRUE(b.Next(line));
  EXPECT_EQ(line.head, "=LDR");
  EXPECT_EQ(TextMarkOf("\xFF\xFE=\0"), TextMark::kUtf16);
  EXPECT_EQ(TextMarkOf("\xFE\xFF\0="), TextMark::kUtf16);
  EXPECT_EQ(TextMarkOf("\xEF\xBB\xBF="), TextMark::kUtf8);
  EXPECT_EQ(TextMarkOf("=LDR"), TextMark::kNone);
  EXPECT_EQ(TextMarkOf("\xFF"), TextMark::kNone);
}

TEST(AddinTable, ParsesLinesAndSkipsWhatCannotBeAPair) {
  AddinTable t = AddinTable::Parse(
      "232 , {xyz}\r\n\r\n   \r\n 65.6,|b|\r\n-1 , {gone}\r\nabc , {nan}\r\n7 ,  \r\n300 , {wrap}\r\n{solo}\r\n");
  struct Want {
    bool hasByte;
    int byte;
    std::string name;
  };
  const Want want[] = {{true, 232, "|xyz|"}, {true, 66, "|b|"}, {false, 0, "|gone|"}, {true, 300 & 0xFF, "|wrap|"}};
  ASSERT_EQ(t.Pairs().size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(t.Pairs()[i].hasByte, want[i].hasByte);
    if (want[i].hasByte) {
      EXPECT_EQ(t.Pairs()[i].byte, want[i].byte);
    }
    EXPECT_EQ(t.Pairs()[i].name, want[i].name);
  }
}

TEST(AddinTable, Directions) {
  // Two lines for one mnemonic: in the make the line nearer the end wins. Two lines for
  // one code: the break writes the mnemonic of the line nearer the top.
  AddinTable t = AddinTable::Parse("200 , {m}\r\n201 , {m}\r\n202 , {first}\r\n202 , {second}\r\n");
  EXPECT_EQ(t.ApplyMake("|m|"), "\xC9");
  EXPECT_EQ(t.ApplyBreak("\xCA"), "|first|");
  EXPECT_EQ(t.ApplyMake("x {diaer}"), "x \xE8");
  EXPECT_EQ(t.TableForms()[0xCA], "|first|");
  EXPECT_EQ(t.TableForms()[0xE2], "{acute}");
}

}  // namespace
}  // namespace tw
