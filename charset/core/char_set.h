// The interface of every MARC-8 character set and the numbering by which the
// decoder creates them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tw::charset {

// The class names in alphabetical order, ignoring case.
enum class CharSetType : int {
  AnselCharSet = 0,
  ArabicBasicCharSet = 1,
  ArabicExtendedCharSet = 2,
  ASCIICharSet = 3,
  ControlCharSet = 4,
  CyrillicBasicCharSet = 5,
  CyrillicExtendedCharSet = 6,
  EastAsianCharSet = 7,
  GreekCharSet = 8,
  GreekSymbolsCharSet = 9,
  HebrewCharSet = 10,
  SubscriptsCharSet = 11,
  SuperscriptsCharSet = 12,
};
inline constexpr int kCharSetTypeCount = 13;

inline constexpr std::array<std::string_view, kCharSetTypeCount> kCharSetNames = {
    "AnselCharSet",         "ArabicBasicCharSet",      "ArabicExtendedCharSet", "ASCIICharSet", "ControlCharSet",
    "CyrillicBasicCharSet", "CyrillicExtendedCharSet", "EastAsianCharSet",      "GreekCharSet", "GreekSymbolsCharSet",
    "HebrewCharSet",        "SubscriptsCharSet",       "SuperscriptsCharSet",
};

// A code `c` is the run of bytes that the decoder cut for one character, one
// byte per char; `Combining` and `Lookup` raise error 103 when it does not
// have exactly CharSize() bytes.
class ICharSet {
 public:
  virtual ~ICharSet() = default;
  virtual std::uint8_t CharSize() const = 0;
  virtual bool Combining(std::string_view c) const = 0;
  // The UTF-8 bytes of the character; empty when the code is not in the set.
  virtual std::string Lookup(std::string_view c) const = 0;
  virtual std::string_view Name() const = 0;
};

}  // namespace tw::charset
