#pragma once
// The user's own diacritics ("diacritics_addin.dat"): each line a character code and a
// mnemonic. The break writes such a byte as its name between two "|", the make turns
// the name back into the byte.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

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

  // The "BREAK" direction. Replacing every byte of a pair in turn is a byte-by-byte
  // substitution, so what each byte becomes is worked out once per byte value.
  std::string ApplyBreak(std::string_view text) const;

  // What each byte is written as in the table form with this add-in applied first.
  const std::array<std::string, 256>& TableForms() const { return tableForms_; }

 private:
  std::vector<AddinPair> pairs_;
  std::array<std::string, 256> breakExpansion_;
  std::array<std::string, 256> tableForms_;
};

// The text with every occurrence of `from` replaced by `to`, left to right.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace tw
