#pragma once
// The text in which the colour dialog's choice is handed back.
#include <cstdint>
#include <string>

namespace tw::dialogs {

// Six upper-case hexadecimal digits of the 0x00BBGGRR value, so blue comes first and red
// last: pure red is "0000FF".
std::string ColourText(std::uint32_t colour);

}  // namespace tw::dialogs
