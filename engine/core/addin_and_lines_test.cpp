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

TEST(LineReader, LineEnds) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\n\r\nd", {"a", "b", "c", "", "d"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\x1A" "b\r\n", {"a"}},
      {"a\x1A" "b", {"a"}},
  };
  // Every way of reading gives the same lines, also when each byte arrives on its own.
  auto read = [](const std::string& bytes, bool trickle, bool inPlace) {
    MemorySource mem(bytes);
    TrickleSource slow(bytes);
    LineReader reader(trickle ? static_cast<ByteSource&>(slow) : mem);
    std::vector<std::string> lines;
    std::string line;
    std::string_view view;
    while (inPlace ? reader.NextView(view) : reader.Next(line)) lines.emplace_back(inPlace ? std::string(view) : line);
    return lines;
  };
  for (const Case& c : cases) {
    for (int trickle = 0; trickle < 2; ++trickle) {
      EXPECT_EQ(read(c.bytes, trickle, false), c.lines) << c.bytes;
      EXPECT_EQ(read(c.bytes, trickle, true), c.lines) << c.bytes;
      std::vector<std::string> split;
      LineSplitter splitter(c.bytes);
      std::string_view v;
      while (splitter.Next(v)) split.emplace_back(v);
      EXPECT_EQ(split, c.lines) << c.bytes;
    }
  }
}

TEST(LineReader, ByteOneAIsDataWhereTheReaderSaysSo) {
  MemorySource mem("a\x1A" "b\r\nc");
  LineReader reader(mem, false);
  std::string line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "a\x1A" "b");
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "c");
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
