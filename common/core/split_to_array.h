#pragma once
// Cutting a text at a delimiter, as the engine, the wizards and the setup launcher all do.
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Splits at every occurrence of the whole delimiter (a blank when it is empty); the
// result always has at least one element.
std::vector<std::string> SplitToArray(std::string_view text, std::string_view delimiter);

}  // namespace tw
