// The small conversions of the dialogs: filter lists, page ranges, colour texts.
#include <gtest/gtest.h>

#include <string>

#include "colour_text.h"
#include "filter_list.h"
#include "print_pages.h"

namespace tw::dialogs {
namespace {

using namespace std::string_literals;

TEST(FilterList, BarsBecomeNulsAndOneIsAppended) {
  struct Case {
    std::string filter, list;
  };
  const Case cases[] = {
      {"", "\0"s},
      {"Text|*.txt", "Text\0*.txt\0"s},
      {"All Files|*.*|", "All Files\0*.*\0\0"s},
      {"Dynamic Library (*.dll) | *.dll| All Files|*.*|", "Dynamic Library (*.dll) \0 *.dll\0 All Files\0*.*\0\0"s},
      {"||", "\0\0\0"s},
  };
  for (const Case& c : cases) EXPECT_EQ(FilterList(c.filter), c.list) << c.filter;
}

TEST(PreparePages, HeldBetweenMinimumAndMaximum) {
  struct Case {
    std::uint16_t first, last, minimum, maximum;
    PageRange range;
  };
  const Case cases[] = {
      {0, 20, 1, 10, {1, 10}}, {0, 5, 1, 10, {1, 5}},
      {3, 7, 1, 10, {3, 7}},   {12, 0, 1, 10, {12, 1}},  // only the last page is held below the maximum
      {1, 1, 1, 1, {1, 1}},    {0, 65535, 0, 65535, {0, 65535}},
      {5, 5, 8, 2, {8, 8}},  // a minimum above the maximum wins
  };
  for (const Case& c : cases)
    EXPECT_EQ(PreparePages(c.first, c.last, c.minimum, c.maximum), c.range)
        << c.first << ' ' << c.last << ' ' << c.minimum << ' ' << c.maximum;
}

TEST(ColourText, SixUpperCaseDigitsBlueFirst) {
  struct Case {
    std::uint32_t colour;
    std::string text;
  };
  const Case cases[] = {
      {0x000000FF, "0000FF"},  // pure red
      {0x00FF0000, "FF0000"},  // pure blue
      {0x0000FF00, "00FF00"}, {0x00000000, "000000"}, {0x00FFFFFF, "FFFFFF"},
      {0x00ABCDEF, "ABCDEF"}, {0x00000A0B, "000A0B"},
  };
  for (const Case& c : cases) EXPECT_EQ(ColourText(c.colour), c.text) << c.colour;
}

}  // namespace
}  // namespace tw::dialogs
