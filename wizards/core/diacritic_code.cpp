/*
 * Checks the two boxes of the diacritics wizard before an entry is added. Tabs and line breaks in
 * either box are refused first. A hexadecimal code is then read through ReadHexadecimal and stored
 * as decimal text, while decimal text is kept as typed unless it holds a comma.
 */
#include "diacritic_code.h"

#include "addin_list.h"

namespace tw::wizards {

bool ReadHexadecimal(std::string_view text, unsigned long& value) {
  unsigned long long v = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n') continue;
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      break;
    // The check runs after every digit, so v always fits an unsigned long long. Nine digits such
    // as 123456789 give false.
    v = v * 16 + static_cast<unsigned>(digit);
    if (v > 0xFFFFFFFFull) return false;
  }
  value = static_cast<unsigned long>(v);
  return true;
}

DiacriticInput CheckDiacritic(std::string_view codeText, std::string_view mnemonic, bool hexadecimal) {
  DiacriticInput input;
  if (HoldsTabOrLineBreak(codeText) || HoldsTabOrLineBreak(mnemonic)) {
    input.refusal = "The character code and the mnemonic cannot hold a tab or a line break.";
    return input;
  }
  if (hexadecimal) {
    unsigned long value = 0;
    if (!ReadHexadecimal(codeText, value) || value > 255) {
      input.refusal = "A hexadecimal character code must lie between 0 and FF.";
      return input;
    }
    input.code = std::to_string(value);
  } else {
    if (codeText.find(',') != std::string_view::npos) {
      input.refusal = "The character code cannot hold a comma.";
      return input;
    }
    input.code = std::string(codeText);
  }
  input.accepted = true;
  return input;
}

}  // namespace tw::wizards
