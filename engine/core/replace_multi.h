#pragma once
// Find-and-replace pairs applied to one text.
#include <string>
#include <string_view>

namespace tw {

// `pairs` is a comma-separated list read as (find, replacement) pairs, each field trimmed
// of blanks; a last find without its replacement removes its text. Each pair replaces
// every occurrence, left to right and without overlaps, in the result of the pairs
// before it; an empty find does nothing.
std::string ReplaceMulti(std::string_view text, std::string_view pairs);

}  // namespace tw
