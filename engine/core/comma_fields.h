#pragma once
// Comma-separated lists as the host writes them: replacement pairs and the column list
// of the delimited export.
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The fields of a comma-separated list. Blanks before a field are skipped; a field that
// then opens with a double quote runs to the next double quote (commas inside it do not
// separate, the quotes are dropped, and whatever follows the closing quote up to the next
// comma is ignored); any other field runs to the next comma, without its trailing blanks.
// An empty list has one empty field.
std::vector<std::string> SplitCommaFields(std::string_view list);

}  // namespace tw
