// The settings store's texts: abbreviations, type letters, numbers and lists.
#include <gtest/gtest.h>

#include "settings_format.h"

namespace tw::setup {
namespace {

using namespace std::string_literals;

// Case is the only freedom allowed: the rows with a trailing backslash, a leading blank, an empty
// text or a bare prefix show that nothing is trimmed and no partial match counts.
TEST(SettingsFormat, HiveAbbreviationsInAnyLetterCase) {
  const struct {
    const char* root;
    Hive hive;
  } cases[] = {
      {"HKCU", Hive::CurrentUser},
      {"hklm", Hive::LocalMachine},
      {"HkU", Hive::Users},
      {"hkdd", Hive::DynData},
      {"HKcc", Hive::CurrentConfig},
      {"hkcr", Hive::ClassesRoot},
      // The full names are no abbreviations; they may still name a file.
      {"HKEY_LOCAL_MACHINE", Hive::None},
      {"HKLM\\", Hive::None},
      {" HKLM", Hive::None},
      {"", Hive::None},
      {"HK", Hive::None},
  };
  // Streaming the root after a failure names the row that failed.
  for (const auto& c : cases) EXPECT_EQ(ParseHiveName(c.root), c.hive) << c.root;
}

TEST(SettingsFormat, TypeLetters) {
  const struct {
    const char* letter;
    TypeLetter type;
  } cases[] = {
      {"S", TypeLetter::Text},   {"sz", TypeLetter::Text},   {"Sz", TypeLetter::Text}, {"b", TypeLetter::Binary},
      {"D", TypeLetter::Number}, {"d", TypeLetter::Number},  {"", TypeLetter::Other},  {"DW", TypeLetter::Other},
      {"X", TypeLetter::Other},  {"SZ ", TypeLetter::Other},
  };
  // "SZ " fails because ParseTypeLetter does not trim.
  for (const auto& c : cases) EXPECT_EQ(ParseTypeLetter(c.letter), c.type) << c.letter;
  for (const char* letter : {"S", "s"}) EXPECT_TRUE(IniTextLetter(letter)) << letter;
  // IniTextLetter takes only the one letter, so "SZ", which the registry reads as text, is refused
  // here.
  for (const char* letter : {"SZ", "sz", "", "D", "B", "S "}) EXPECT_FALSE(IniTextLetter(letter)) << letter;
}

TEST(SettingsFormat, NumberForm) {
  const struct {
    std::int32_t number;
    const char* text;
  } cases[] = {
      {5, " 5"}, {0, " 0"}, {-1, "-1"}, {2147483647, " 2147483647"}, {-2147483647 - 1, "-2147483648"},
  };
  // Each row is checked in both directions, so NumberText and ParseNumberText must stay inverses
  // at the range edges. The lowest value is written as -2147483647 - 1 because the literal
  // 2147483648 does not fit in an int.
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText(c.number), c.text);
    // What the store writes it reads back.
    EXPECT_EQ(ParseNumberText(c.text), c.number) << c.text;
  }
}

TEST(SettingsFormat, DecimalTextsAndWhatIsNoNumber) {
  const struct {
    const char* text;
    std::optional<std::int32_t> number;
  } cases[] = {
      {"5", 5},
      {" 5", 5},
      {"5 ", 5},
      {"+5", 5},
      {"-1", -1},
      {"007", 7},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-", std::nullopt},
      {"5x", std::nullopt},
      {"x5", std::nullopt},
      {"- 5", std::nullopt},
      {"1.0", std::nullopt},
      {"\t5", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  // "2147483648" passes the digit loop's limit and is refused only by the range check after the
  // sign. The twenty-digit row stops inside the loop, before the 64-bit value could overflow.
  for (const auto& c : cases) EXPECT_EQ(ParseNumberText(c.text), c.number) << '"' << c.text << '"';
}

TEST(SettingsFormat, BinaryFlag) {
  const struct {
    const char* text;
    std::uint32_t flag;
  } cases[] = {
      {"true", 1}, {"TRUE", 1}, {"True", 1}, {"1", 1}, {" 1", 1}, {"false", 0}, {"0", 0}, {"2", 0}, {"", 0}, {"yes", 0},
  };
  // "2" gives 0 because only the number 1 sets the flag.
  for (const auto& c : cases) EXPECT_EQ(BinaryFlag(c.text), c.flag) << c.text;
}

TEST(SettingsFormat, LittleEndianBytes) {
  const unsigned char bytes[] = {0x05, 0x01, 0xFF, 0x80, 0x77};
  EXPECT_EQ(LittleEndian(bytes, 0), 0u);
  EXPECT_EQ(LittleEndian(bytes, 1), 0x05u);
  EXPECT_EQ(LittleEndian(bytes, 2), 0x0105u);
  // Bytes are read lowest first, so bytes[3], 0x80, becomes the top byte.
  EXPECT_EQ(LittleEndian(bytes, 4), 0x80FF0105u);
  EXPECT_EQ(LittleEndian(bytes, 5), 0x80FF0105u);  // never more than four
}

TEST(SettingsFormat, RegistryListsEndInTwoNuls) {
  std::string empty;
  EndRegistryList(empty);
  EXPECT_EQ(empty, "\0\0"s);

  std::string two;
  AppendEntry(two, "a");
  AppendEntry(two, "");
  AppendEntry(two, ValueEntry("n", " 5"));
  EndRegistryList(two);
  // An empty entry adds only its own NUL, so the double NUL after "a" is not the end of the list;
  // the last NUL comes from EndRegistryList.
  EXPECT_EQ(two, "a\0\0n= 5\0\0"s);

  // Entries go after what the caller's text held; then one NUL ends it.
  std::string held = "x";
  EndRegistryList(held);
  EXPECT_EQ(held, "x\0"s);
}

TEST(SettingsFormat, ProfileListsHaveNoNulAfterTheLast) {
  const struct {
    std::string returned;
    std::string list;
  } cases[] = {
      {""s, ""s},
      {"a\0"s, "a"s},
      {"a\0b=1\0"s, "a\0b=1"s},
      {"a\0b"s, "a\0b"s},
  };
  // The rows show that only one trailing NUL is removed and a text without one is kept whole.
  for (const auto& c : cases) EXPECT_EQ(ProfileList(c.returned.data(), c.returned.size()), c.list);
}

TEST(SettingsFormat, TrimsBlanksOnlyAndCutsAtNul) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("   "), "");
  // Tabs stay because TrimBlanks looks only for the blank character.
  EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
  // The s suffix keeps the characters after the NUL in the text; a plain literal would already
  // stop at it.
  EXPECT_EQ(UpToNul("abc\0def"s), "abc");
  EXPECT_EQ(UpToNul("abc"), "abc");
}

}  // namespace
}  // namespace tw::setup
