#pragma once
// The AddinList line format of "diacritics_addin.dat" and "plugin.dat": one entry a line,
// two fields joined by " , ", each without surrounding blanks, every line ending in CR LF.
// An empty list is no file at all.
#include <string>
#include <string_view>
#include <vector>

namespace tw::wizards {

struct AddinEntry {
  std::string first;
  std::string second;
  bool operator==(const AddinEntry&) const = default;
};

struct AddinFile {
  std::vector<AddinEntry> entries;
  // Lines that are not blank but hold no comma, as they stand in the file.
  std::vector<std::string> unreadable;
};

// A line ends at CR (an LF right after it belongs to the line end; an LF alone stays in
// the line). Blank lines are skipped; the first field is the text before the first comma,
// the second the text after it, each trimmed of blanks (not of tabs).
AddinFile ReadAddinList(std::string_view bytes);

// The file's bytes for `entries`, fields trimmed of blanks; empty for an empty list.
std::string WriteAddinList(const std::vector<AddinEntry>& entries);

// The list box item of an entry: the first field, two tabs, the second field.
std::string ItemText(const AddinEntry& entry);

std::string_view TrimBlanks(std::string_view text);

// A field that holds a tab, CR or LF would not come back the same: the line would end
// inside it, or its list box item would show a column too many. (The first field must
// not hold a comma either, which would end it.)
bool HoldsTabOrLineBreak(std::string_view field);

}  // namespace tw::wizards
