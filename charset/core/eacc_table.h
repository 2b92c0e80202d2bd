// The EACC to Unicode table, read from the text of the "EASTASIANDB" resource:
// lines ending in CR LF, "#" lines as comments, and data lines of the form
// code,code point,alternative,description (six hex digits for the code, four
// or five for a code point; the alternative, when given, is the one used).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

namespace tw::charset {

// The three bytes of a code as one key, first byte highest.
constexpr std::uint32_t EaccKey(unsigned char b0, unsigned char b1, unsigned char b2) {
  return (std::uint32_t{b0} << 16) | (std::uint32_t{b1} << 8) | b2;
}

class EaccTable {
 public:
  // Lines that are not a code with a valid code point are skipped; so is a
  // last line without CR LF (the resource ends in a NUL after the last one)
  // and every line after the first for the same code.
  explicit EaccTable(std::span<const unsigned char> resource);

  std::optional<char32_t> Find(std::uint32_t key) const;
  std::size_t size() const { return map_.size(); }

 private:
  std::unordered_map<std::uint32_t, char32_t> map_;
};

}  // namespace tw::charset
