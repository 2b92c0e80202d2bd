/*
 * Finds and rewrites uninstall commands. ProductCodeKeys keeps the brace-started names from a NUL-
 * or bar-separated list, and NamesProduct looks for a fixed name in any letter case. QuietRemoval
 * swaps install switches for quiet-removal ones. ProgramFolders builds an ordered search list: the
 * system and Windows folders come first, then the full PATH entries that match neither ownFolder
 * nor currentFolder, either by text key or by the caller's identity. CommandByFullPath uses that
 * list to turn a bare program name into a quoted full path.
 */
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

// A path that names its drive or server and its folders from the root ("C:\...", "\\server\...").
bool IsFullPath(std::string_view path) {
  auto slash = [](char c) { return c == '\\' || c == '/'; };
  // Two leading separators mark a server path.
  if (path.size() >= 2 && slash(path[0]) && slash(path[1])) return true;
  // OR-ing with 0x20 folds the drive letter's case: 'C' | 0x20 is 'c'.
  return path.size() >= 3 && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':' && slash(path[2]);
}

// A folder as two paths of it are compared: lower case, backslashes, no backslash at the end.
std::string FolderKey(std::string_view folder) {
  std::string key = Lowered(folder);
  for (char& c : key)
    if (c == '/') c = '\\';
  while (key.size() > 1 && key.back() == '\\') key.pop_back();
  return key;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search goes on after the inserted text, so a replacement is never scanned again.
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

// Lowering the whole list makes the search insensitive to case; the name can be anywhere in it.
bool NamesProduct(std::string_view valueList) { return Lowered(valueList).find("tarnwick") != std::string::npos; }

std::string QuietRemoval(std::string command) {
  ReplaceAll(command, "/I", "/q /x");
  // The "/q /x" put in by the first pass holds no "/i", so this pass leaves it alone.
  ReplaceAll(command, "/i", "/q /x");
  return command;
}

std::vector<std::string> ProgramFolders(std::string_view systemFolder, std::string_view windowsFolder,
                                        std::string_view pathVariable, std::string_view ownFolder,
                                        std::string_view currentFolder, const FolderIdentity& identity) {
  std::vector<std::string> folders;
  // Empty folders are skipped; these two are not filtered against ownFolder or currentFolder.
  for (std::string_view folder : {systemFolder, windowsFolder})
    if (!folder.empty()) folders.emplace_back(folder);
  const std::string own = FolderKey(ownFolder);
  const std::string current = FolderKey(currentFolder);
  const std::optional<std::string> ownIdentity = identity(std::string(ownFolder));
  // Each identity is worked out once and compared against every PATH entry below.
  const std::optional<std::string> currentIdentity = identity(std::string(currentFolder));
  for (std::string& entry : SplitToArray(pathVariable, ";")) {
    // Quotes are removed wherever they stand, so "\"C:\\Tools\"" is tested as C:\Tools.
    std::erase(entry, '"');
    // A relative entry ("." among them) would be found from the current folder.
    if (!IsFullPath(entry)) continue;
    const std::string key = FolderKey(entry);
    // The text keys catch the same folder spelled with another case, other slashes or a trailing
    // backslash.
    if (key == own || key == current) continue;
    const std::optional<std::string> entryIdentity = identity(entry);
    // The identity comparison catches folders that the text keys miss, and an entry with no
    // identity is dropped.
    if (!entryIdentity || entryIdentity == ownIdentity || entryIdentity == currentIdentity) continue;
    folders.push_back(std::move(entry));
  }
  return folders;
}

std::optional<std::string> CommandByFullPath(std::string_view command, const std::vector<std::string>& folders,
                                             const std::function<bool(const std::string&)>& exists) {
  std::size_t start = command.find_first_not_of(" \t");
  // A blank or empty command has no program.
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view program;
  std::string_view rest;
  if (command[start] == '"') {
    std::size_t close = command.find('"', start + 1);
    // An opening quote with no closing one gives no result.
    if (close == std::string_view::npos) return std::nullopt;
    program = command.substr(start + 1, close - start - 1);
    rest = command.substr(close + 1);
  } else {
    // An unquoted program ends at the first blank or tab; the rest keeps its leading blank.
    std::size_t end = command.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = command.size();
    program = command.substr(start, end - start);
    rest = command.substr(end);
  }
  if (program.empty()) return std::nullopt;
  // A separator or colon means a path: a full path returns the command unchanged, and a relative
  // one gives no result.
  if (program.find_first_of("\\/:") != std::string_view::npos) {
    if (IsFullPath(program)) return std::string(command);
    return std::nullopt;
  }
  std::string name(program);
  // A name with no dot gets ".exe", so "setup /x" is looked for as "<folder>\setup.exe".
  if (name.find('.') == std::string::npos) name += ".exe";
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    std::string full = folder;
    if (full.back() != '\\') full.push_back('\\');
    full += name;
    // The first folder where exists is true wins, so the folder order decides. The full path is
    // quoted and the rest of the command is kept as it was.
    if (exists(full)) return "\"" + full + "\"" + std::string(rest);
  }
  return std::nullopt;
}

}  // namespace tw::setup
