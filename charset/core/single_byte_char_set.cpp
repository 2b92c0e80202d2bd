/*
 * Builds each one-byte set's tables once, at construction, from the generated code list, then
 * answers every call by indexing them. Lookup and Combining read the set's own table; CellsFor
 * hands the decoder a copy in which the set's empty half is filled from its other half.
 */
#include "single_byte_char_set.h"

#include <cstring>
#include <string>

#include "charset_error.h"
#include "code_tables.h"
#include "utf16_to_utf8.h"

namespace tw::charset {

SingleByteCharSet::SingleByteCharSet(CharSetType type) : name_(kCharSetNames[static_cast<int>(type)]) {
  for (const CodeMapping& m : kSingleByteCodes[static_cast<int>(type)]) {
    std::string utf8;
    // A code point of at most U+10FFFF encodes in at most four bytes, so it fits Cell::bytes;
    // codes absent from the list keep length 0.
    AppendUtf8(m.codePoint, utf8);
    Cell& cell = codeTable_[m.code];
    std::memcpy(cell.bytes, utf8.data(), utf8.size());
    cell.length = static_cast<std::uint8_t>(utf8.size());
    cell.combining = m.combining;
  }
  asG0_ = codeTable_;
  asG1_ = codeTable_;
  // Only empty cells among the graphic codes 21-7E and A1-FE are filled, so a set with codes in
  // both halves keeps its own; e.g. Hebrew 0x60 also fills asG1_[0xE0].
  for (unsigned b = 0x21; b <= 0x7E; ++b) {
    if (asG0_[b].length == 0) asG0_[b] = codeTable_[b | 0x80];
    if (asG1_[b | 0x80].length == 0) asG1_[b | 0x80] = codeTable_[b];
  }
}

bool SingleByteCharSet::Combining(std::string_view c) const {
  // Any other length, empty included, raises error 103 naming this set before the table is read.
  if (c.size() != 1) RaiseError(name_, kErrCodeLength, {"1"});
  return codeTable_[static_cast<unsigned char>(c[0])].combining;
}

std::string SingleByteCharSet::Lookup(std::string_view c) const {
  if (c.size() != 1) RaiseError(name_, kErrCodeLength, {"1"});
  const Cell& cell = codeTable_[static_cast<unsigned char>(c[0])];
  return std::string(cell.bytes, cell.length);
}

const Cell* SingleByteCharSet::CellsFor(int slot) const {
  switch (slot) {
    case 0: return asG0_.data();
    case 1: return asG1_.data();
    default: return codeTable_.data();
  }
}

}  // namespace tw::charset
