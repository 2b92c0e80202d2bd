// What the diacritics wizard's Add takes from its two boxes.
#include <gtest/gtest.h>

#include "diacritic_code.h"

namespace tw::wizards {
namespace {

TEST(DiacriticCode, AcceptedAndRefused) {
  struct Case {
    const char* code;
    const char* mnemonic;
    bool hex;
    bool accepted;
    const char* written;
  };
  const Case cases[] = {
      {"e9", "{eacute}", true, true, "233"},
      {"1A", "x", true, true, "26"},
      {"ff", "x", true, true, "255"},
      {"E9 ", "x", true, true, "233"},
      {" e 9", "x", true, true, "233"},  // blanks inside are skipped
      {"xyz", "x", true, true, "0"},
      {"", "", true, true, "0"},
      {"9g7", "x", true, true, "9"},  // reading stops at the first other character
      {"100", "x", true, false, ""},  // above one byte
      {"FFFF", "x", true, false, ""},
      {"123456789", "x", true, false, ""},  // beyond 32 bits
      {"0xE9", "x", false, true, "0xE9"},   // decimal text is kept as typed
      {"", "", false, true, ""},
      {" 233 ", "a,b", false, true, " 233 "},  // the mnemonic may hold a comma
      {"2,33", "x", false, false, ""},
      {"233", "a\tb", false, false, ""},
      {"2\t3", "x", true, false, ""},
      {"233", "a\r\nb", false, false, ""},
      {"233\n", "x", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " / " + c.mnemonic + (c.hex ? " hex" : " decimal"));
    DiacriticInput input = CheckDiacritic(c.code, c.mnemonic, c.hex);
    EXPECT_EQ(input.accepted, c.accepted);
    if (c.accepted)
      EXPECT_EQ(input.code, c.written);
    else
      EXPECT_FALSE(input.refusal.empty());
  }
}

}  // namespace
}  // namespace tw::wizards
