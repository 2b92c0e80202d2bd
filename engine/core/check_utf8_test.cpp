#include "check_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

int Check(const std::string& s, bool stop = false) {
  return CheckUtf8(reinterpret_cast<const unsigned char*>(s.data()), s.size(), stop);
}

TEST(CheckUtf8, Cases) {
  struct Case {
    std::string bytes;
    bool stop;
    int result;
  };
  const Case cases[] = {
      {"", false, 0},
      {"abc", false, 0},
      {"\xC3\xA9", false, 1},
      {"caf\xC3\xA9 long enough to pass the eight-byte skip", false, 1},
      {"\xA9", false, 3},
      {"\xFF", false, 2},
      {"\xFE", false, 2},
      {"\xC3\x41zz", false, 4},
      // A sequence cut by the end of the range is broken: a MARC-8 field that ends in a
      // diacritic and a letter must not pass for UTF-8.
      {"\x41\xC3", false, 4},
      {"\xE2\x82", false, 4},
      {"\xE2\x82\xAC", false, 1},
      {"\xF0\x9F\x98\x80", false, 1},
      {"\xC3\xA9\xFF", false, 2},
      {"\xC3\xA9\xFF", true, 1},  // stops at the first character
      {"\xC0\x80", false, 1},     // overlong forms pass
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check(c.bytes, c.stop), c.result) << c.bytes;
    if (c.stop) continue;
    // Fed in pieces of every size, the incremental check agrees.
    for (std::size_t piece = 1; piece <= c.bytes.size(); ++piece) {
      Utf8Check check;
      for (std::size_t i = 0; i < c.bytes.size(); i += piece) {
        std::string part = c.bytes.substr(i, piece);
        check.Add(reinterpret_cast<const unsigned char*>(part.data()), part.size());
      }
      EXPECT_EQ(check.Result(), c.result) << c.bytes << " in pieces of " << piece;
    }
  }
}

}  // namespace
}  // namespace tw
