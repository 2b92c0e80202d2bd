#pragma once
#include <cstddef>

namespace tw {

// 0 plain ASCII, 1 valid UTF-8 with at least one multi-byte character, 2 a byte FE or FF,
// 3 a stray continuation byte, 4 a lead byte not followed by its continuation bytes
// (a sequence cut by the end of the range counts as broken). With stopAtFirst the scan
// returns 1 at the first complete multi-byte character.
int CheckUtf8(const unsigned char* p, std::size_t n, bool stopAtFirst);

// The same test over a text that arrives in pieces; Result() equals CheckUtf8 over the
// pieces joined, without the early stop.
class Utf8Check {
 public:
  void Add(const unsigned char* p, std::size_t n);
  int Result() const { return fault_ ? fault_ : need_ ? 4 : seen_; }

 private:
  int need_ = 0;  // continuation bytes still expected
  int seen_ = 0;
  int fault_ = 0;
};

}  // namespace tw
