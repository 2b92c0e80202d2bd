/*
 * Table test: each input goes through DeclareUtf8 in place and must then equal its expected text.
 */
#include "xml_declaration.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(XmlDeclaration, NamesUtf8) {
  struct Case {
    std::string in, out;
  };
  // Besides plain rewrites, the cases cover single quotes, blanks around '=', a pair after the
  // encoding, a byte-order mark, lower-case utf-8, an encoding attribute outside the declaration,
  // text, a blank or <?xml-stylesheet in front, and cut-off, unquoted or empty input.
  const Case cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>"},
      {"<?xml version='1.0' encoding = 'ISO-8859-1' standalone='yes'?>\r\n<r/>",
       "<?xml version='1.0' encoding = 'UTF-8' standalone='yes'?>\r\n<r/>"},
      {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?><r/>",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>"},
      // Already UTF-8, in any case of letters, or no encoding named: unchanged.
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?><r/>", "<?xml version=\"1.0\" encoding=\"utf-8\"?><r/>"},
      {"<?xml version=\"1.0\"?><r encoding=\"UTF-16\"/>", "<?xml version=\"1.0\"?><r encoding=\"UTF-16\"/>"},
      // Only a declaration at the front counts.
      {"text <?xml version=\"1.0\" encoding=\"UTF-16\"?>", "text <?xml version=\"1.0\" encoding=\"UTF-16\"?>"},
      {"<?xml-stylesheet encoding=\"UTF-16\"?><r/>", "<?xml-stylesheet encoding=\"UTF-16\"?><r/>"},
      {" <?xml version=\"1.0\" encoding=\"UTF-16\"?>", " <?xml version=\"1.0\" encoding=\"UTF-16\"?>"},
      // Broken declarations are left alone.
      {"<?xml version=\"1.0\" encoding=\"UTF-16", "<?xml version=\"1.0\" encoding=\"UTF-16"},
      {"<?xml encoding=UTF-16?>", "<?xml encoding=UTF-16?>"},
      {"<?xml", "<?xml"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    DeclareUtf8(s);
    // Streaming the input names the failing case in the message.
    EXPECT_EQ(s, c.out) << c.in;
  }
}

}  // namespace
}  // namespace tw
