#pragma once
// Where the engine keeps away from the C library in its hottest loops. Under Wine the C
// library searches for a byte one byte at a time, and a copy of a few bytes of varying
// length costs far more than the bytes it moves; the break looks for terminators in every
// byte it reads and writes each byte of the table form as a short text, and the make
// decodes every line. So searches here go eight bytes at a time, and short texts are
// copied as fixed blocks of 16 bytes. (For the same reason the runs keep their buffers
// from record to record: each allocation is a call into that library too.)
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tw {

// The first `c` in [p, p + n), or nullptr.
inline const char* FindByte(const char* p, std::size_t n, char c) {
  const std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  const std::uint64_t pattern = ones * static_cast<unsigned char>(c);
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    w ^= pattern;
    if ((w - ones) & ~w & highs) break;
  }
  for (; i < n; ++i)
    if (p[i] == c) return p + i;
  return nullptr;
}

// The position of `needle` in `text` from `from` on, or npos.
inline std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from = 0) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  while (from + needle.size() <= text.size()) {
    const char* hit = FindByte(text.data() + from, text.size() - from - needle.size() + 1, needle[0]);
    if (!hit) break;
    std::size_t at = static_cast<std::size_t>(hit - text.data());
    if (text.compare(at, needle.size(), needle) == 0) return at;
    from = at + 1;
  }
  return std::string_view::npos;
}

// One short text per byte value, each kept padded to 16 bytes, so that writing one is a
// single copy of fixed size. A text longer than 16 bytes (a long add-in name) makes every
// copy one of the text's own length.
class PaddedTexts {
 public:
  explicit PaddedTexts(const std::array<std::string_view, 256>& texts) : texts_(texts) {
    for (int b = 0; b < 256; ++b) {
      const std::string_view t = texts[b];
      self_[b] = t.size() == 1 && static_cast<unsigned char>(t[0]) == b;
      if (t.size() > longest_) longest_ = t.size();
      if (t.size() > 16) {
        fits_ = false;
        continue;
      }
      std::memcpy(padded_[b].data(), t.data(), t.size());
      length_[b] = static_cast<unsigned char>(t.size());
    }
  }

  std::size_t Longest() const { return longest_; }

  // Writes the text of `c` at `at`, where there is room for 16 bytes more than the
  // longest text; returns where it ends.
  char* Put(char* at, unsigned char c) const {
    if (self_[c]) {
      *at = static_cast<char>(c);
      return at + 1;
    }
    if (fits_) {
      std::memcpy(at, padded_[c].data(), 16);
      return at + length_[c];
    }
    std::memcpy(at, texts_[c].data(), texts_[c].size());
    return at + texts_[c].size();
  }

 private:
  std::array<std::string_view, 256> texts_;
  std::array<std::array<char, 16>, 256> padded_{};
  std::array<unsigned char, 256> length_{};
  std::array<bool, 256> self_{};
  std::size_t longest_ = 1;
  bool fits_ = true;
};

}  // namespace tw
