#pragma once
// The text of this library's "EASTASIANDB" resource (id 101), the EACC to Unicode table.
#include <span>

namespace tw::charset::win {

// Mapped with the library, so it stays valid as long as the library is loaded; empty when
// the resource cannot be had (then the first EACC designation fails, not the object).
std::span<const unsigned char> EastAsianResource();

}  // namespace tw::charset::win
