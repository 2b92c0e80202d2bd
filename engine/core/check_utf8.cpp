/*
 * Classifies bytes as ASCII, UTF-8 or broken, either in one call or piece by piece through
 * Utf8Check. Utf8Check's need_ carries an unfinished character from one piece to the next. Only
 * lead and continuation bit patterns are tested, so overlong forms pass.
 */
#include "check_utf8.h"

#include <cstdint>
#include <cstring>

namespace tw {

int CheckUtf8(const unsigned char* p, std::size_t n, bool stopAtFirst) {
  // With the early stop, only the first ten million bytes are scanned, and a range with no
  // multi-byte character there returns 0.
  if (stopAtFirst && n > 10000000) n = 10000000;
  int seen = 0;
  std::size_t i = 0;
  while (i < n) {
    // Plain ASCII runs are the common case: skip them eight bytes at a time.
    while (i + 8 <= n) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      if (w & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= n) break;
    unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c < 0xC0) return 3;
    if (c >= 0xFE) return 2;
    // The lead byte gives the count of continuation bytes: 0xE2 gives 2, 0xF0 gives 3.
    int more = c >= 0xFC ? 5 : c >= 0xF8 ? 4 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    for (int k = 1; k <= more; ++k) {
      if (i + k >= n) return 4;
      if ((p[i + k] & 0xC0) != 0x80) return 4;
    }
    i += more + 1;
    seen = 1;
    if (stopAtFirst) return 1;
  }
  return seen;
}

void Utf8Check::Add(const unsigned char* p, std::size_t n) {
  if (fault_) return;
  std::size_t i = 0;
  while (i < n) {
    if (need_ == 0) {
      while (i + 8 <= n) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ull) break;
        i += 8;
      }
      if (i >= n) return;
    }
    unsigned char c = p[i++];
    if (need_ > 0) {
      if ((c & 0xC0) != 0x80) {
        fault_ = 4;
        return;
      }
      // A character counts as seen only once its last continuation byte arrives, so Result()
      // reports 4 while need_ is still nonzero.
      if (--need_ == 0) seen_ = 1;
    } else if (c >= 0x80) {
      if (c < 0xC0) {
        fault_ = 3;
        return;
      }
      if (c >= 0xFE) {
        fault_ = 2;
        return;
      }
      need_ = c >= 0xFC ? 5 : c >= 0xF8 ? 4 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    }
  }
}

}  // namespace tw
