#pragma once
// The character code and mnemonic that the diacritics wizard's Add takes from its boxes.
#include <string>
#include <string_view>

namespace tw::wizards {

struct DiacriticInput {
  bool accepted = false;
  std::string code;     // the code field as it will be written
  std::string refusal;  // why it was refused
};

// Hexadecimal text as read for "&H" + text: blanks, tabs and line feeds are skipped,
// reading stops at the first character that is no hexadecimal digit, text without a
// leading digit is 0. Read unsigned; false when the value does not fit 32 bits.
bool ReadHexadecimal(std::string_view text, unsigned long& value);

// Refuses what would not come back the same from the file: a comma in the code, a tab, CR
// or LF in either box, and a hexadecimal code above 255 (the engine keeps one byte of a
// code). Decimal text is the code exactly as typed.
DiacriticInput CheckDiacritic(std::string_view codeText, std::string_view mnemonic, bool hexadecimal);

}  // namespace tw::wizards
