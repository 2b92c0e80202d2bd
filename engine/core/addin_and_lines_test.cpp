#include "diacritics_addin.h"
#include "line_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "failure_of.h"
#include "mnemonic_table.h"
#include "test_records.h"

namespace tw {
namespace {

using testing::ChainedAddin;
using testing::FailureOf;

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

// The pairs applied to each byte one after another, as the lines read: what the break
// must write for an add-in within the bound.
std::string ExpandedInTurn(const AddinTable& t, unsigned char b) {
  std::string s(1, static_cast<char>(b));
  for (const AddinPair& p : t.Pairs())
    if (p.hasByte) s = ReplaceAll(s, std::string_view(reinterpret_cast<const char*>(&p.byte), 1), p.name);
  return s;
}

std::string WrittenWithTheTable(std::string_view s) {
  std::string out;
  for (unsigned char c : s) out += MnemonicTable()[c];
  return out;
}

TEST(AddinTable, ChainedLinesGiveWhatApplyingThemInTurnGives) {
  std::vector<std::string> files = {
      ChainedAddin(1),
      ChainedAddin(6),
      "65 , {B}\r\n66 , {A}\r\n",                          // each line sees the names before it
      "124 , {x}\r\n232 , {diaer}\r\n",                    // a later name is not expanded again
      "97 , {a}\r\n97 , {b}\r\n",                          // a name holding its own byte
      "226 , {\xE2\xE2}\r\n-1 , {none}\r\n36 , {x$}\r\n",  // names written with the table's
  };
  // Small add-ins of random lines over a few bytes, so that the lines chain often.
  std::mt19937 random(20261217);
  const char bytes[] = {'a', 'b', '|', '{', '\xE8', '\x1E'};
  for (int n = 0; n < 200; ++n) {
    std::string file;
    for (int line = 0, lines = 1 + random() % 4; line < lines; ++line) {
      file += std::to_string(static_cast<unsigned char>(bytes[random() % 6])) + " , ";
      for (int c = 0, length = 1 + random() % 3; c < length; ++c) file += bytes[random() % 6];
      file += "\r\n";
    }
    files.push_back(file);
  }
  for (const std::string& file : files) {
    AddinTable t = AddinTable::Parse(file);
    ASSERT_TRUE(t.BreakFits()) << file;
    for (int b = 0; b < 256; ++b) {
      std::string inTurn = ExpandedInTurn(t, static_cast<unsigned char>(b));
      ASSERT_EQ(t.ApplyBreak(std::string(1, static_cast<char>(b))), inTurn) << file << " byte " << b;
      ASSERT_EQ(t.TableForms()[b], WrittenWithTheTable(inTurn)) << file << " byte " << b;
    }
  }
  EXPECT_EQ(AddinTable::Parse(ChainedAddin(2)).ApplyBreak("\xE8|"), "|x|x|x|diaer|x|x|x||x|x|x|");
}

TEST(AddinTable, AByteMadeIntoMoreThanTheBoundCannotBeBroken) {
  // Two bars and the letters between them: the bound itself, and one byte more.
  const std::string fitting(kMaxAddinForm - 2, 'a'), oneMore(kMaxAddinForm - 1, 'a');
  struct Case {
    std::string file;
    bool fits;
  };
  const Case cases[] = {
      {"65 , {" + fitting + "}\r\n", true},
      {"65 , {" + oneMore + "}\r\n", false},
      {ChainedAddin(7), true},    // the umlaut byte written in 515 bytes
      {ChainedAddin(8), false},   // in 1,027
      {ChainedAddin(26), false},  // without the bound, a 13 GB table
      {ChainedAddin(100000), false},
      // Written with the table's names: 147 acute accents are 1,029 bytes written.
      {"66 , " + std::string(146, '\xE2') + "\r\n", true},
      {"66 , " + std::string(147, '\xE2') + "\r\n", false},
      // Bytes that are written as nothing still count as the lines make them.
      {"66 , " + std::string(kMaxAddinForm + 1, '\x1E') + "\r\n", false},
      // Only what a byte finally becomes counts: the later line's long name for "a" is
      // never reached, since the first line turns every "a" into a "b".
      {"97 , b\r\n97 , {" + oneMore + "}\r\n", true},
  };
  for (const Case& c : cases) {
    AddinTable t = AddinTable::Parse(c.file);
    EXPECT_EQ(t.BreakFits(), c.fits) << c.file.size();
    if (c.fits) continue;
    for (auto call : {+[](const AddinTable& a) { a.ApplyBreak("x"); }, +[](const AddinTable& a) { a.TableForms(); }})
      EXPECT_EQ(FailureOf([&] { call(t); }), kOutOfMemory) << "an add-in of " << c.file.size() << " bytes";
  }
}

TEST(AddinTable, TheMakeDirectionOnlyShrinksTheText) {
  // Every name holds at least one byte and becomes one byte or none; "{diaer}" becomes one.
  const std::string texts[] = {"", "|x|", "|x||x||diaer||x|x|", "{diaer}{diaer}", "|diaer| {diaer} |x|diaer|x|"};
  for (const std::string& file : {ChainedAddin(1), ChainedAddin(26), std::string("5 , |\r\n-1 , {x}\r\n9 , x\r\n")}) {
    AddinTable t = AddinTable::Parse(file);
    for (const std::string& text : texts) EXPECT_LE(t.ApplyMake(text).size(), text.size()) << file << text;
  }
  // The make applies an add-in that the break cannot, as it always did.
  EXPECT_EQ(AddinTable::Parse(ChainedAddin(26)).ApplyMake("|x|diaer|x|"), "\xE8");
}

}  // namespace
}  // namespace tw
