// The twelve MARC-8 sets of one byte a code, each a table of 256 entries
// built from the generated code lists.
#pragma once

#include <array>
#include <cstdint>

#include "char_set.h"

namespace tw::charset {

// The decoder's view of one byte: its UTF-8 bytes, padded so that a fixed
// four bytes can be copied and the output advanced by `length`.
struct Cell {
  char bytes[4];
  std::uint8_t length;  // 0: the byte is not in the set
  bool combining;
};

class SingleByteCharSet final : public ICharSet {
 public:
  // Any type but CharSetType::EastAsianCharSet.
  explicit SingleByteCharSet(CharSetType type);

  std::uint8_t CharSize() const override { return 1; }
  bool Combining(std::string_view c) const override;
  std::string Lookup(std::string_view c) const override;
  std::string_view Name() const override { return name_; }

  // The table the decoder reads in slot 0 (G0), 1 (G1) or 2 (the control
  // set). A set sits in one half of the code table; designated into the
  // other half it decodes that half by the same low seven bits, so Hebrew
  // or Cyrillic as G1 reads A1-FE and ANSEL as G0 reads 21-7E.
  const Cell* CellsFor(int slot) const;

 private:
  std::string_view name_;
  std::array<Cell, 256> codeTable_{};
  std::array<Cell, 256> asG0_{};
  std::array<Cell, 256> asG1_{};
};

}  // namespace tw::charset
