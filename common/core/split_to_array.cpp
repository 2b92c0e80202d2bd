/*
 * Cuts a text at each whole occurrence of a delimiter and keeps empty pieces. The text after the
 * last delimiter is always added as a final piece.
 */
#include "split_to_array.h"

namespace tw {

std::vector<std::string> SplitToArray(std::string_view text, std::string_view delimiter) {
  if (delimiter.empty()) delimiter = " ";
  std::vector<std::string> pieces;
  std::size_t i = 0;
  for (std::size_t p; (p = text.find(delimiter, i)) != std::string_view::npos; i = p + delimiter.size())
    pieces.emplace_back(text.substr(i, p - i));
  pieces.emplace_back(text.substr(i));
  return pieces;
}

}  // namespace tw
