#pragma once
#include <cstddef>

namespace tw {

// 0 plain ASCII, 1 valid UTF-8 with at least one multi-byte character, 2 a byte FE or FF,
// 3 a stray continuation byte, 4 a lead byte not followed by its continuation bytes
// (a sequence cut by the end of the range counts as broken). With stopAtFirst the scan
// returns 1 at the first complete multi-byte character.
int CheckUtf8(const unsigned char* p, std::size_t n, bool stopAtFirst);

}  // namespace tw
