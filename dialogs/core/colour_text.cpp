/*
 * Writes the low 24 bits of the colour as six upper-case hex digits, lowest nibble last.
 */
#include "colour_text.h"

namespace tw::dialogs {

std::string ColourText(std::uint32_t colour) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(6, '0');
  for (int i = 5; i >= 0; --i, colour >>= 4) text[static_cast<std::size_t>(i)] = kDigits[colour & 0xF];
  return text;
}

}  // namespace tw::dialogs
