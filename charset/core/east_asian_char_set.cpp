/*
 * Answers three-byte EACC codes. Lookup packs the bytes into a key, finds the code point in the
 * table and hands it as UTF-16 to the supplied conversion, whose UTF-8 is returned.
 */
#include "east_asian_char_set.h"

#include <utility>

#include "charset_error.h"
#include "failure_boundary.h"

namespace tw::charset {

EastAsianCharSet::EastAsianCharSet(std::span<const unsigned char> resource, Utf16ToUtf8 toUtf8)
    : table_(resource), toUtf8_(std::move(toUtf8)) {
  // The table is built in the member initializer, so its size is already known here.
  if (table_.size() == 0)
    throw CharsetError::Platform(std::string(Name()), static_cast<std::uint32_t>(kHresultFail),
                                 "The EASTASIANDB resource holds no codes");
}

bool EastAsianCharSet::Combining(std::string_view c) const {
  if (c.size() != 3) RaiseError(Name(), kErrCodeLength, {"3"});
  return false;
}

std::string EastAsianCharSet::Lookup(std::string_view c) const {
  if (c.size() != 3) RaiseError(Name(), kErrCodeLength, {"3"});
  const auto found = table_.Find(
      EaccKey(static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]), static_cast<unsigned char>(c[2])));
  // An unknown code returns before UcsToUtf8, so it never calls the conversion.
  if (!found) return "{?}";
  return UcsToUtf8(*found);
}

std::string EastAsianCharSet::UcsToUtf8(char32_t character) const {
  std::u16string units;
  if (character >= 0x10000) {
    // Above the BMP the code point becomes a surrogate pair: 0x212C4 minus 0x10000 is 0x112C4,
    // whose top ten bits give 0xD844 and whose low ten bits give 0xDEC4.
    units += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
    units += static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
  } else {
    units += static_cast<char16_t>(character);
  }
  std::string utf8;
  // Every character of the table has UTF-8 bytes, so nothing back is a failure too.
  if (!toUtf8_ || !toUtf8_(units, utf8) || utf8.empty()) RaiseError(Name(), kErrToUtf8);
  return utf8;
}

}  // namespace tw::charset
