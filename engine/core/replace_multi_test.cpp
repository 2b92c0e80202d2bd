#include "replace_multi.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(ReplaceMulti, Cases) {
  struct Case {
    std::string text, pairs, result;
  };
  const Case cases[] = {
      {"abcabc", "b,X", "aXcaXc"},              // every occurrence
      {"abcabc", "a,1,c", "1b1b"},              // an odd last field removes its text
      {"a,b and a,b", "\"a,b\",Y", "Y and Y"},  // quotes carry a comma
      {"abcabc", "  b  ,  X  ", "aXcaXc"},      // blanks around a field go
      {"abc", "b,\" X \"", "aXc"},              // also inside quotes
      {"aaaa", "aa,b", "bb"},                   // no overlaps
      {"aaa", "a,aa", "aaaaaa"},                // the replacement is not searched again
      {"abc", "a,b,b,c", "ccc"},                // each pair works on the result before it
      {"abc", "", "abc"},
      {"abc", ",X", "abc"},   // an empty find does nothing
      {"aBc", "b,X", "aBc"},  // case-sensitive
      {"", "a,b", ""},
      {std::string("a\0b", 3), std::string("\0,-", 3), "a-b"},  // bytes, NUL included
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceMulti(c.text, c.pairs), c.result) << c.text << " / " << c.pairs;
}

}  // namespace
}  // namespace tw
