#pragma once
// The filter of the file dialogs: the caller gives descriptions and patterns separated by
// "|", the system wants them separated by NUL bytes with two NUL bytes at the end.
#include <string>
#include <string_view>

namespace tw::dialogs {

// Every "|" becomes a NUL and one NUL is appended; with the NUL that ends the string's
// own text, the list ends in two NUL bytes however the caller ended it.
std::string FilterList(std::string_view filter);

}  // namespace tw::dialogs
