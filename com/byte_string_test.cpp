// Byte strings under single-byte and multi-byte ANSI code pages.
#include <gtest/gtest.h>

#include <string>

#include "bstr.h"
#include "byte_string.h"

namespace tw::com {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(ByteString, EveryByteSurvivesTheRoundTrip) {
  // 1252 is the test prefix's own code page; 932 and 936 are double-byte, where a lead byte
  // alone denotes nothing and the bytes must cross as units of their own value.
  const std::string bytes = AllBytes();
  for (UINT codePage : {UINT{CP_ACP}, 1252u, 1251u, 932u, 936u}) {
    com::Bstr s(BytesToByteString(bytes, codePage));
    ASSERT_NE(s.Get(), nullptr);
    ASSERT_EQ(s.Length(), bytes.size()) << "code page " << codePage;
    EXPECT_EQ(ByteStringToBytes(s.Get(), s.Length(), codePage), bytes) << "code page " << codePage;
  }
}

TEST(ByteString, CharactersAreTheCodePagesOwnWhenItIsSingleByte) {
  // The record engine widens with the ANSI code page: the two sides must agree on every
  // character, or a converted text would change on its way back.
  com::Bstr single(BytesToByteString("a\x80\xE9", 1252));
  EXPECT_EQ(std::wstring(single.Get(), single.Length()), std::wstring(L"a\x20AC\xE9"));
  com::Bstr dbcs(BytesToByteString("a\x80\xE9\x82\xA0", 932));
  EXPECT_EQ(std::wstring(dbcs.Get(), dbcs.Length()), std::wstring(L"a\x0080\x00E9\x0082\x00A0"));
}

TEST(ByteString, NarrowingNeverGuessesACharacter) {
  // A character that the code page lacks is not replaced by a look-alike or a question mark:
  // the text falls back to one byte per unit, as under a multi-byte code page.
  const wchar_t text[] = L"A\x0100";  // A-macron has no 1252 byte; best fit would give "A"
  EXPECT_EQ(ByteStringToBytes(text, 2, 1252), std::string("A\x00", 2));
}

TEST(ByteString, EmptyTextAndNulBytes) {
  com::Bstr empty(BytesToByteString("", 1252));
  ASSERT_NE(empty.Get(), nullptr);
  EXPECT_EQ(empty.Length(), 0u);
  EXPECT_EQ(ByteStringToBytes(nullptr, 0, 1252), "");
  const std::string withNul("a\0b", 3);
  com::Bstr s(BytesToByteString(withNul, 1252));
  EXPECT_EQ(ByteStringToBytes(s.Get(), s.Length(), 1252), withNul);
}

}  // namespace
}  // namespace tw::com
