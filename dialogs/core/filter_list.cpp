/*
 * Turns each "|" into a NUL and appends one more NUL.
 */
#include "filter_list.h"

namespace tw::dialogs {

std::string FilterList(std::string_view filter) {
  std::string list(filter);
  for (char& c : list)
    if (c == '|') c = '\0';
  list += '\0';
  return list;
}

}  // namespace tw::dialogs
