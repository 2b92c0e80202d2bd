/*
 * Table-driven checks of SplitToArray: empty pieces are kept, an empty delimiter means a blank,
 * delimiters may be several characters, and quotes are not treated specially.
 */
#include "split_to_array.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(SplitToArray, Cases) {
  struct Case {
    std::string text, delimiter;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"a\t\tb", "\t", {"a", "", "b"}}, {"", ",", {""}},
      {"a b", "", {"a", "b"}},          {"a,,b", ",,", {"a", "b"}},
      {"a,b,", ",", {"a", "b", ""}},    {"a, b", ",", {"a", " b"}},
      {"\"a,b\"", ",", {"\"a", "b\""}}, {"{A}|{B}||", "|", {"{A}", "{B}", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitToArray(c.text, c.delimiter), c.pieces) << c.text;
}

}  // namespace
}  // namespace tw
