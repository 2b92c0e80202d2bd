#include "uninstall_command.h"

#include "split_to_array.h"

namespace tw::setup {

namespace {

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
}

}  // namespace

std::vector<std::string> ProductCodeKeys(std::string_view keyList) {
  // The list is cut where it has NULs, as "|" would cut it; the empty pieces at its end
  // drop out with every other piece that does not begin with "{".
  std::string text(keyList);
  for (char& c : text)
    if (c == '\0') c = '|';
  std::vector<std::string> keys;
  for (std::string& piece : SplitToArray(text, "|"))
    if (!piece.empty() && piece[0] == '{') keys.push_back(std::move(piece));
  return keys;
}

bool NamesProduct(std::string_view valueList) {
  return Lowered(valueList).find("tarnwick") != std::string::npos;
}

std::string QuietRemoval(std::string command) {
  ReplaceAll(command, "/I", "/q /x");
  ReplaceAll(command, "/i", "/q /x");
  return command;
}

std::string InstallerByFullPath(std::string_view command, std::string_view systemFolder) {
  std::size_t start = command.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::string(command);
  std::string_view program;
  std::string_view rest;
  if (command[start] == '"') {
    std::size_t close = command.find('"', start + 1);
    if (close == std::string_view::npos) return std::string(command);
    program = command.substr(start + 1, close - start - 1);
    rest = command.substr(close + 1);
  } else {
    std::size_t end = command.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = command.size();
    program = command.substr(start, end - start);
    rest = command.substr(end);
  }
  std::string name = Lowered(program);
  if (name != "msiexec" && name != "msiexec.exe") return std::string(command);
  std::string full = "\"";
  full.append(systemFolder);
  if (!systemFolder.empty() && systemFolder.back() != '\\') full.push_back('\\');
  full.append("msiexec.exe\"").append(rest);
  return full;
}

}  // namespace tw::setup
