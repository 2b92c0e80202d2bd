// The single-byte sets' codes, generated at build time from the published
// MARC-8 code tables (charset_tables.cpp in the build tree).
#pragma once

#include <cstdint>
#include <span>

#include "char_set.h"

namespace tw::charset {

struct CodeMapping {
  std::uint8_t code;
  char32_t codePoint;
  bool combining;  // written behind the next base character
};

// Indexed by CharSetType; empty for the East Asian set, which has a resource.
extern const std::span<const CodeMapping> kSingleByteCodes[kCharSetTypeCount];

}  // namespace tw::charset
