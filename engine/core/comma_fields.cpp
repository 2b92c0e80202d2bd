/*
 * Splits a comma-separated list into fields, where a double-quoted field may hold commas.
 */
#include "comma_fields.h"

namespace tw {

std::vector<std::string> SplitCommaFields(std::string_view list) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  for (;;) {
    while (i < list.size() && list[i] == ' ') ++i;
    std::string_view field;
    if (i < list.size() && list[i] == '"') {
      std::size_t close = list.find('"', i + 1);
      if (close == std::string_view::npos) close = list.size();
      field = list.substr(i + 1, close - i - 1);
      // i stops at the closing quote, so the comma search below passes over any text after the
      // quote.
      i = close;
    } else {
      std::size_t comma = list.find(',', i);
      if (comma == std::string_view::npos) comma = list.size();
      field = list.substr(i, comma - i);
      while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
      i = comma;
    }
    fields.emplace_back(field);
    std::size_t comma = list.find(',', i);
    // A trailing comma leaves one more empty field: "a," gives "a" and "".
    if (comma == std::string_view::npos) return fields;
    i = comma + 1;
  }
}

}  // namespace tw
