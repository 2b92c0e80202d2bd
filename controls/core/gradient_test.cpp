#include "gradient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tw::controls {
namespace {

TEST(MakeGradient, Examples) {
  struct Case {
    Colour from, to;
    std::int32_t count;
    std::vector<Colour> items;
  };
  const Case cases[] = {
      {0x000000, 0x000005, 2, {0x000000, 0x000002}},
      {0x000000, 0x000003, 2, {0x000000, 0x000002}},  // 1.5 goes to 2
      {0x000000, 0x0000FF, 2, {0x000000, 0x000080}},  // 127.5 goes to 128
      // Steps below one half: the last item can be `to` itself.
      {0x000000, 0x000001, 4, {0x000000, 0x000000, 0x000000, 0x000001}},
      {0x123456, 0x123456, 3, {0x123456, 0x123456, 0x123456}},
      {0xF7F7F7, 0xE7EBEF, 1, {0xF7F7F7}},
      {0x123456, 0x123456, 0, {}},
      {0x123456, 0x123456, -1, {}},
      {0xF7F7F7, 0xE7EBEF, 0, {}},
      {0xF7F7F7, 0xE7EBEF, -1, {}},
      // Channels move each way: red up, blue down.
      {0xFF0000, 0x0000FF, 2, {0xFF0000, 0x800080}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MakeGradient(c.from, c.to, c.count), c.items) << std::hex << c.from << " " << c.to << " " << c.count;
}

// The XP normal body of a button 21 pixels high.
TEST(MakeGradient, SixteenRowsOfTheXpBody) {
  const std::vector<Colour> list = MakeGradient(0xF7F7F7, 0xE7EBEF, 16);
  ASSERT_EQ(list.size(), 16u);
  EXPECT_EQ(list[0], 0xF7F7F7u);
  EXPECT_EQ(list[1], 0xF6F6F6u);   // red 246.5 goes to 246
  EXPECT_EQ(list[2], 0xF5F6F6u);   // green 245.5 goes to 246
  EXPECT_EQ(list[15], 0xE8ECF0u);  // one step short of 0xE7EBEF
}

// No clamping is needed: every channel of every item lies between its two ends.
TEST(MakeGradient, ChannelsStayBetweenTheirEnds) {
  const Colour ends[] = {0x000000, 0xFFFFFF, 0x733200, 0xF7F7F7, 0xE7EBEF, 0x9CDFE1, 0x30B6FF, 0xF7D3BD,
                         0xE7AE8C, 0xE9E9E9, 0xA5A5A5, 0xDADEE0, 0xCED3D6, 0x010203, 0xFEFDFC};
  for (Colour from : ends)
    for (Colour to : ends)
      for (std::int32_t count : {1, 2, 3, 7, 16, 30, 255, 1000}) {
        for (Colour item : MakeGradient(from, to, count))
          for (int shift : {0, 8, 16}) {
            const Colour a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF, v = (item >> shift) & 0xFF;
            ASSERT_GE(v, std::min(a, b)) << std::hex << from << " " << to << " " << std::dec << count;
            ASSERT_LE(v, std::max(a, b)) << std::hex << from << " " << to << " " << std::dec << count;
          }
      }
}

TEST(SplitColor, ChannelsOfTheAbsoluteValue) {
  struct Case {
    std::int32_t colour;
    float r, g, b;
  };
  const Case cases[] = {
      {0x00E7EBEF, 0xEF, 0xEB, 0xE7},
      {0x00000000, 0, 0, 0},
      {-0x00E7EBEF, 0xEF, 0xEB, 0xE7},
      {0x7FFFFFFF, 0xFF, 0xFF, 0xFF},
      // The most negative value has an absolute value too: 2^31, whose low bytes are 0.
      {std::numeric_limits<std::int32_t>::min(), 0, 0, 0},
      {std::numeric_limits<std::int32_t>::min() + 0x010203, 0xFD, 0xFD, 0xFE},
  };
  for (const Case& c : cases) {
    const ChannelTriple t = SplitColor(c.colour);
    EXPECT_EQ(t.r, c.r) << std::hex << c.colour;
    EXPECT_EQ(t.g, c.g) << std::hex << c.colour;
    EXPECT_EQ(t.b, c.b) << std::hex << c.colour;
  }
}

TEST(RoundHalfEven, HalvesGoToTheEvenInteger) {
  const struct {
    double value;
    std::int32_t rounded;
  } cases[] = {
      {246.5, 246},
      {245.5, 246},
      {2.5, 2},
      {1.5, 2},
      {0.5, 0},
      {-0.5, 0},
      {-1.5, -2},
      {2.4999, 2},
      {2.5001, 3},
      {-2.6, -3},
      {7.0, 7},
      {1e12, std::numeric_limits<std::int32_t>::max()},
      {-1e12, std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

}  // namespace
}  // namespace tw::controls
