// UTF-16 to UTF-8, as the East Asian set needs it. In the library this is the
// record engine's export, bound at run time, which can fail; the core takes
// it as a function so that the shell can supply that binding.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tw::charset {

// Appends the UTF-8 bytes of `text` to `out`; false when the conversion
// could not be made (then `out` is not to be used).
using Utf16ToUtf8 = std::function<bool(std::u16string_view text, std::string& out)>;

// The plain conversion: stops at the first NUL, as the engine's export does,
// and writes U+FFFD for an unpaired surrogate. Never fails.
bool PortableUtf16ToUtf8(std::u16string_view text, std::string& out);

// Appends the UTF-8 encoding of one code point (at most U+10FFFF).
void AppendUtf8(char32_t codePoint, std::string& out);

}  // namespace tw::charset
