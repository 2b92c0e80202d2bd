#include "xml_escape.h"

#include <gtest/gtest.h>

#include "xml_strict_check.h"

namespace tw {
namespace {

std::string Escaped(std::string_view text, bool attribute) {
  std::string out;
  AppendXmlEscaped(out, text, attribute);
  return out;
}

TEST(XmlEscape, TextAndAttributeValues) {
  struct Case {
    std::string text, asText, asAttribute;
  };
  const std::string fffd = "\xEF\xBF\xBD";
  // clang-format off
  const Case cases[] = {
      {"plain", "plain", "plain"},
      {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e'f", "a&amp;b&lt;c&gt;d&quot;e'f"},
      {"&amp;", "&amp;amp;", "&amp;amp;"},
      // Controls that XML cannot carry are left out; TAB, LF and CR stay, in a value as
      // references so that a parser does not make blanks of them.
      {std::string("a\x00\x01\x1B\035\036\037\x1A" "b", 9), "ab", "ab"},
      {"a\tb\nc\rd", "a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
      {"\x7F", "\x7F", "\x7F"},
      // Well-formed UTF-8 of every length stays as it is, C1 controls included.
      {"\xC3\xA9\xE4\xB8\x80\xF0\xA0\x8B\x84\xC2\x85", "\xC3\xA9\xE4\xB8\x80\xF0\xA0\x8B\x84\xC2\x85",
       "\xC3\xA9\xE4\xB8\x80\xF0\xA0\x8B\x84\xC2\x85"},
      {"\xEF\xBF\xBD", fffd, fffd},
      // Every byte of a sequence that is broken or names no XML character becomes U+FFFD.
      {"Caf\xE2" "e", "Caf" + fffd + "e", "Caf" + fffd + "e"},
      {"\x80", fffd, fffd},
      {"\xC3", fffd, fffd},
      {"\xC3" "A", fffd + "A", fffd + "A"},
      {"\xE4\xB8", fffd + fffd, fffd + fffd},
      {"\xC0\x80", fffd + fffd, fffd + fffd},
      {"\xE0\x80\x80", fffd + fffd + fffd, fffd + fffd + fffd},
      {"\xED\xA0\x80", fffd + fffd + fffd, fffd + fffd + fffd},
      {"\xEF\xBF\xBE", fffd + fffd + fffd, fffd + fffd + fffd},
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd, fffd + fffd + fffd + fffd},
      {"\xF8\x88\x80\x80\x80", fffd + fffd + fffd + fffd + fffd, fffd + fffd + fffd + fffd + fffd},
      {"\xFE\xFF", fffd + fffd, fffd + fffd},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(Escaped(c.text, false), c.asText) << c.text;
    EXPECT_EQ(Escaped(c.text, true), c.asAttribute) << c.text;
  }
}

TEST(XmlEscape, EveryByteValueGivesWellFormedText) {
  std::string all;
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; b += 17) {
      all.push_back(static_cast<char>(a));
      all.push_back(static_cast<char>(b));
    }
  for (bool attribute : {false, true}) {
    std::string xml = "<r a=\"" + Escaped(all, true) + "\">" + Escaped(all, attribute) + "</r>";
    EXPECT_EQ(testing::XmlProblem(xml), "");
  }
}

TEST(XmlEscape, CharLength) {
  struct Case {
    std::string text;
    std::size_t length;
  };
  const Case cases[] = {{"", 0},
                        {"a", 1},
                        {"\xC3\xA9x", 2},
                        {"\xE4\xB8\x80", 3},
                        {"\xF0\xA0\x8B\x84", 4},
                        // clang-format off
                        {"\xE2" "e", 1}, {"\xE4\xB8", 1}};
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(XmlCharLength(c.text), c.length) << c.text;
}

}  // namespace
}  // namespace tw
