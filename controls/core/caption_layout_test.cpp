#include "caption_layout.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "test_canvas.h"

namespace tw::controls {
namespace {

using test::FixedWidthMeasure;

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

TEST(AccessKeyOf, Cases) {
  const struct {
    std::u16string caption;
    std::u16string key;
  } cases[] = {
      {u"Save &As", u"A"},
      {u"&Save", u"S"},
      {u"Fish && &Chips", u"C"},  // the pair is a literal ampersand
      {u"&&&x", u"x"},
      {u"Save&", u""},   // the marker at the end names nothing
      {u"&&Save", u""},  // no marker at all
      {u"Close", u""},
      {u"", u""},
      {u"a&&", u""},
      {u"&\u00E9t\u00E9", u"\u00E9"},
      {u"&1st &2nd", u"1"},  // only the first marker counts
  };
  for (const auto& c : cases) EXPECT_EQ(AccessKeyOf(c.caption), c.key) << Narrow(c.caption);
}

// Width limit 30 pixels: four characters fit on a line, five do not.
TEST(WrapCaption, Cases) {
  const struct {
    std::u16string caption;
    float limit;
    std::u16string wrapped;
  } cases[] = {
      {u"Save", 30, u"Save"},
      {u"ab cd", 35, u"ab cd"},  // exactly at the limit: equal is not greater
      {u"ab cd", 34, u"ab\r\ncd"},
      {u"ab cd ef", 30, u"ab\r\ncd\r\nef"},
      {u"a b c d e", 30, u"a b\r\nc d\r\ne"},
      // A first word wider than the limit leaves an empty first line; once a line wider than
      // the limit stands in the text, every later word starts a line of its own.
      {u"Wonderful a b", 30, u"\r\nWonderful\r\na\r\nb"},
      {u"a Wonderful b c", 30, u"a\r\nWonderful\r\nb\r\nc"},
      // Two blanks in a row give an empty word, which takes part like any other.
      {u"ab  cd", 42, u"ab  cd"},
      {u"ab  cd", 30, u"ab \r\ncd"},
      {u"", 30, u""},
      {u"Fish && &Chips", 70, u"Fish &&\r\n&Chips"},
  };
  FixedWidthMeasure measure;
  for (const auto& c : cases)
    EXPECT_EQ(Narrow(WrapCaption(c.caption, c.limit, measure)), Narrow(c.wrapped)) << Narrow(c.caption);
}

// The rule as it reads: the whole text so far, measured again for every word.
std::u16string WrapByTheRule(std::u16string_view caption, float limit, TextMeasure& measure) {
  std::u16string text;
  std::u16string_view rest = caption;
  for (;;) {
    const std::size_t blank = rest.find(u' ');
    const std::u16string_view word = rest.substr(0, blank);
    if (TextWidth(text + std::u16string(word), measure) > limit) {
      if (!text.empty()) text.pop_back();
      text += u"\r\n";
    }
    text += word;
    text += u' ';
    if (blank == std::u16string_view::npos) break;
    rest.remove_prefix(blank + 1);
  }
  text.pop_back();
  return text;
}

// Words of 0 to 11 characters, now and then two blanks in a row, now and then a word wider
// than the limit, at limits that hold from none to several words a line.
TEST(WrapCaption, SameLinesAsTheRule) {
  FixedWidthMeasure measure;
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 300; ++round) {
    std::u16string caption;
    const std::uint32_t words = next(40);
    for (std::uint32_t i = 0; i < words; ++i) {
      if (i) caption += u' ';
      const std::uint32_t length = next(12);
      for (std::uint32_t c = 0; c < length; ++c) caption += static_cast<char16_t>(u'a' + next(26));
    }
    const float limit = static_cast<float>(next(120)) - 10.0f;
    ASSERT_EQ(Narrow(WrapCaption(caption, limit, measure)), Narrow(WrapByTheRule(caption, limit, measure)))
        << Narrow(caption) << " within " << limit;
  }
}

// Counts the measures, and stops a layout that takes more than it should.
class CountingMeasure final : public TextMeasure {
 public:
  explicit CountingMeasure(std::size_t budget) : budget_(budget) {}
  float LineWidth(std::u16string_view line) override {
    if (++calls > budget_) throw std::runtime_error("measured more often than the words allow");
    return inner_.LineWidth(line);
  }
  float LineHeight() override { return inner_.LineHeight(); }
  std::size_t calls = 0;

 private:
  std::size_t budget_;
  FixedWidthMeasure inner_;
};

// A caption of 20,000 words costs a few measures a word, on a surface that holds a few
// words a line and on one that a single word already overfills.
TEST(WrapCaption, LongCaptionMeasuresEachWordOnce) {
  constexpr std::size_t kWords = 20000;
  std::u16string caption;
  for (std::size_t i = 0; i < kWords; ++i) caption += i % 7 == 0 ? u"Wonderful " : u"ab ";
  caption.pop_back();
  for (const float limit : {75.0f, 40.0f}) {
    CountingMeasure measure(2 * kWords + 2);
    const std::u16string wrapped = WrapCaption(caption, limit, measure);
    EXPECT_LE(measure.calls, 2 * kWords + 2) << limit;
    const std::vector<std::u16string> lines = SplitLines(wrapped);
    if (limit < 63) {
      // "Wonderful" comes first and is too wide alone: an empty line, then a word a line.
      EXPECT_EQ(lines.size(), kWords + 1);
    } else {
      std::u16string joined;
      for (const std::u16string& line : lines) {
        EXPECT_LE(FixedWidthMeasure().LineWidth(line), limit);
        joined += line + u' ';
      }
      joined.pop_back();
      EXPECT_TRUE(joined == caption);
    }
  }
}

TEST(TextMeasures, SeveralLines) {
  FixedWidthMeasure measure;
  EXPECT_EQ(TextWidth(u"ab\r\nabcd\r\nc", measure), 28);
  EXPECT_EQ(TextHeight(u"ab\r\nabcd\r\nc", measure), 39);
  EXPECT_EQ(TextHeight(u"", measure), 13);
  EXPECT_EQ(SplitLines(u"\r\nx\r\n"), (std::vector<std::u16string>{u"", u"x", u""}));
}

// A button 75 by 23 and 75 by 50 with 7-pixel characters and 13-pixel lines.
TEST(LayoutButtonCaption, Cases) {
  const struct {
    std::u16string caption;
    float width, height;
    std::vector<PlacedLine> lines;
  } cases[] = {
      // 37.5 - 14/2 = 30.5 goes to 30; 11.5 - 6.5 = 5.
      {u"OK", 75, 23, {{u"OK", 30, 5}}},
      {u"Cancel", 75, 23, {{u"Cancel", 16, 5}}},  // 37.5 - 21 = 16.5 goes to 16
      // One marker's width off: 37.5 - (21 - 7)/2 = 30.5.
      {u"&OK", 75, 23, {{u"&OK", 30, 5}}},
      {u"&&Save", 75, 23, {{u"&&Save", 20, 5}}},  // 37.5 - (42 - 7)/2 = 20
      // Two lines one line height apart, the pair centred: 25 - 13 = 12.
      {u"Save file as", 75, 50, {{u"Save file", 6, 12}, {u"as", 30, 25}}},
      // Three lines: 25 - 19.5 = 5.5 goes to 6, then 18.5 goes to 18, 31.5 to 32.
      {u"Save file as pdf", 60, 50, {{u"Save", 16, 6}, {u"file as", 6, 18}, {u"pdf", 20, 32}}},
      // A word too wide for width - 3 = 47: an empty first line above it, so the word sits
      // lower than a single line would (-1.5 goes to -2, 11.5 to 12).
      {u"Wonderfully", 50, 23, {{u"", 25, -2}, {u"Wonderfully", -14, 12}}},
      // The correction applies to each line that holds an "&", measured on the whole caption.
      {u"Fish && &Chips", 75, 50, {{u"Fish &&", 16, 12}, {u"&Chips", 20, 25}}},
  };
  FixedWidthMeasure measure;
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.caption));
    const std::vector<PlacedLine> placed = LayoutButtonCaption(c.caption, c.width, c.height, measure);
    ASSERT_EQ(placed.size(), c.lines.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(Narrow(placed[i].text), Narrow(c.lines[i].text)) << i;
      EXPECT_EQ(placed[i].x, c.lines[i].x) << i;
      EXPECT_EQ(placed[i].y, c.lines[i].y) << i;
    }
  }
}

}  // namespace
}  // namespace tw::controls
