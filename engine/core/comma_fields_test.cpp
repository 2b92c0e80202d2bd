#include "comma_fields.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(SplitCommaFields, Cases) {
  struct Case {
    std::string list;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"", {""}},
      {"a,b", {"a", "b"}},
      {"  a  ,  b  ", {"a", "b"}},          // blanks before skipped, after dropped
      {"\"a,b\",c", {"a,b", "c"}},          // a quoted comma does not separate
      {"  \" x \" junk ,y", {" x ", "y"}},  // inside the quotes blanks stay
      {"\"open,ended", {"open,ended"}},     // an unclosed quote runs to the end
      {"a,,b,", {"a", "", "b", ""}},        // empty fields count
      {"x\"y\",z", {"x\"y\"", "z"}},        // a quote inside a field is text
      {"\"\",\"\"", {"", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommaFields(c.list), c.fields) << c.list;
}

}  // namespace
}  // namespace tw
