/*
 * Builds the 9x family's rename-file text that asks for the two stage programs' deletion, either
 * as a new file or by rewriting an existing one. WithRenameLines walks the text line by line,
 * evens out each line's end and blanks, and asks HoldsRenameSection where the two "NUL=" lines go.
 */
#include "wininit_text.h"

#include "settings_format.h"

namespace tw::setup {

namespace {

// Finds "[rename]" anywhere in the untrimmed line, folding only ASCII capitals, so "  [ReNaMe] ;
// x" matches, and so does a line with text before the bracket.
bool HoldsRenameSection(std::string_view line) {
  static constexpr std::string_view kSection = "[rename]";
  for (std::size_t i = 0; i + kSection.size() <= line.size(); ++i) {
    std::size_t k = 0;
    while (k < kSection.size()) {
      char c = line[i + k];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != kSection[k]) break;
      ++k;
    }
    if (k == kSection.size()) return true;
  }
  return false;
}

}  // namespace

std::string NewRenameFile(std::string_view shortStageA, std::string_view shortStageB) {
  std::string text = "[rename]\r\n\r\n";
  for (std::string_view path : {shortStageA, shortStageB}) {
    if (path.empty()) break;
    text.append("NUL=").append(path).append("\r\n\r\n");
  }
  return text;
}

std::optional<std::string> WithRenameLines(std::string_view text, std::string_view shortStageA,
                                           std::string_view shortStageB) {
  std::string out;
  out.reserve(text.size() + 64);
  // A line ends at CR LF, at a CR or at an LF alone; text after the last line end is a line.
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end;
    // Always consumes one end character, plus an LF right after a CR, so "c\r\n" ends one line
    // while "\n\r" ends two.
    if (at < text.size() && text[at++] == '\r' && at < text.size() && text[at] == '\n') ++at;
    out.append(TrimBlanks(line)).append("\r\n");
    if (HoldsRenameSection(line)) {
      // Empty paths are refused only once a section line is found, so a file without one is
      // rewritten whatever the paths are.
      if (shortStageA.empty() || shortStageB.empty()) return std::nullopt;
      out.append("NUL=").append(shortStageA).append("\r\n");
      out.append("NUL=").append(shortStageB).append("\r\n");
    }
  }
  out.append("\r\n");
  return out;
}

}  // namespace tw::setup
