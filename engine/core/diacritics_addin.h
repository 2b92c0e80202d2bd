#pragma once
// The user's own diacritics ("diacritics_addin.dat"): each line a character code and a
// mnemonic. The break writes such a byte as its name between two "|", the make turns
// the name back into the byte.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The most bytes that the add-in may make of one byte, counted both as its lines make it
// and as that is then written with the table's names. A real add-in gives tens of bytes;
// a line may expand a byte that an earlier line's name holds, so without a bound each
// such line could double the text ("124 , {x}" after any name between bars).
inline constexpr std::size_t kMaxAddinForm = 1024;

struct AddinPair {
  bool hasByte = false;  // a code of -1 stands for no byte at all
  unsigned char byte = 0;
  std::string name;  // the mnemonic with its braces turned into "|"
};

class AddinTable {
 public:
  // Reads the file's bytes. Blank lines, lines whose code is not a number and lines
  // with an empty mnemonic are skipped.
  static AddinTable Parse(std::string_view fileBytes);

  const std::vector<AddinPair>& Pairs() const { return pairs_; }

  // The "MAKE" direction: names back to bytes, the last line of the file first, then
  // "{diaer}" to the umlaut byte.
  std::string ApplyMake(std::string_view text) const;

  // False when the lines make more than kMaxAddinForm bytes of some byte: such an
  // add-in cannot be applied in the "BREAK" direction, and ApplyBreak and TableForms
  // fail as if memory had run out. The "MAKE" direction only ever shrinks a text.
  bool BreakFits() const { return breakFits_; }

  // The "BREAK" direction. Replacing every byte of a pair in turn is a byte-by-byte
  // substitution, so what each byte becomes is worked out once per byte value.
  std::string ApplyBreak(std::string_view text) const;

  // What each byte is written as in the table form with this add-in applied first.
  const std::array<std::string, 256>& TableForms() const;

 private:
  void WorkOutBreakForms();

  std::vector<AddinPair> pairs_;
  bool breakFits_ = true;
  std::array<std::string, 256> breakExpansion_;
  std::array<std::string, 256> tableForms_;
};

// The text with every occurrence of `from` replaced by `to`, left to right.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace tw
