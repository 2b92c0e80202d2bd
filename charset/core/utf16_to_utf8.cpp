/*
 * Encodes code points as UTF-8, and converts UTF-16 text by pairing surrogates, replacing unpaired
 * ones and encoding each result.
 */
#include "utf16_to_utf8.h"

namespace tw::charset {

// The length follows the range: one byte below 0x80, two below 0x800, three below 0x10000, else
// four; the lead byte marks the length and each following byte carries six bits.
void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool PortableUtf16ToUtf8(std::u16string_view text, std::string& out) {
  // Everything from the first NUL on is dropped.
  const std::size_t nul = text.find(u'\0');
  if (nul != std::u16string_view::npos) text = text.substr(0, nul);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    // A high surrogate before a low one is one code point: D844 DEC4 gives 0x10000 + (0x44 << 10)
    // + 0x2C4 = 0x212C4.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(0xFFFD, out);
    } else {
      AppendUtf8(unit, out);
    }
  }
  return true;
}

}  // namespace tw::charset
