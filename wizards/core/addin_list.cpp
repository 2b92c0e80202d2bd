/*
 * Reads and writes the two-field comma lists. ReadAddinList splits the bytes into lines at CR,
 * drops blank lines and splits each remaining line at its first comma. WriteAddinList joins the
 * entries back with " , " and CR LF. Both trim spaces through TrimBlanks.
 */
#include "addin_list.h"

namespace tw::wizards {

std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  // Only spaces are trimmed: "  a b " gives "a b", and an all-space text gives an empty view.
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

bool HoldsTabOrLineBreak(std::string_view field) { return field.find_first_of("\t\r\n") != std::string_view::npos; }

AddinFile ReadAddinList(std::string_view bytes) {
  AddinFile file;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t cr = bytes.find('\r', pos);
    std::string_view line = bytes.substr(pos, cr == std::string_view::npos ? std::string_view::npos : cr - pos);
    pos = cr == std::string_view::npos ? bytes.size() : cr + 1;
    // An LF right after the CR is skipped, so "x , y" followed by CR LF yields one entry {"x",
    // "y"}.
    if (pos < bytes.size() && cr != std::string_view::npos && bytes[pos] == '\n') ++pos;
    if (TrimBlanks(line).empty()) continue;
    std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
      file.unreadable.emplace_back(line);
      continue;
    }
    file.entries.push_back(
        AddinEntry{std::string(TrimBlanks(line.substr(0, comma))), std::string(TrimBlanks(line.substr(comma + 1)))});
  }
  return file;
}

std::string WriteAddinList(const std::vector<AddinEntry>& entries) {
  std::string bytes;
  for (const AddinEntry& entry : entries) {
    bytes += TrimBlanks(entry.first);
    bytes += " , ";
    bytes += TrimBlanks(entry.second);
    bytes += "\r\n";
  }
  return bytes;
}

std::string ItemText(const AddinEntry& entry) { return entry.first + "\t\t" + entry.second; }

}  // namespace tw::wizards
