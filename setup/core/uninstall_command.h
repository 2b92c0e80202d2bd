#pragma once
// How the launcher finds the earlier installation among the installed programs and what it
// starts to remove it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::setup {

// The subkeys of an installed-programs list (as the settings store enumerates them) that a
// Windows Installer product can have: those whose name begins with "{", in list order.
std::vector<std::string> ProductCodeKeys(std::string_view keyList);

// Whether a subkey's value list (names and data) mentions the product in any letter case.
bool NamesProduct(std::string_view valueList);

// The registered command turned into a quiet removal: every "/I" and then every "/i"
// becomes "/q /x", so an installer command that installs or repairs the product by its code
// removes it instead. A command that already says "/x" keeps it.
std::string QuietRemoval(std::string command);

// What a folder is, whatever its spelling: the same text for every name of one folder
// (on Windows its volume's serial number and file index), none for a name that cannot be
// opened.
using FolderIdentity = std::function<std::optional<std::string>(const std::string& folder)>;

// The folders in which a program named without a folder is looked for, in this order: the
// system folder, the Windows folder, then the folders of `pathVariable` (split at ";",
// quotes dropped) that are full paths and name neither `ownFolder` nor `currentFolder`.
// Anything of that name may lie beside a downloaded launcher or in the folder it was
// started from, so neither is ever searched. An entry names one of them when its text
// does, or when `identity` gives it theirs; an entry whose identity cannot be had could
// be either, and is not searched either.
std::vector<std::string> ProgramFolders(std::string_view systemFolder, std::string_view windowsFolder,
                                        std::string_view pathVariable, std::string_view ownFolder,
                                        std::string_view currentFolder, const FolderIdentity& identity);

// The command with its program named by a full path, quoted, and the rest of the command
// unchanged. A program named without a folder (quoted or not) is the first "folder\name" of
// `folders` for which `exists` holds, ".exe" added to a name without an extension as the
// system adds it; a program named by a full path is kept as the command names it. None
// when a bare name is found nowhere, when the program is a relative path (which only the
// current folder could complete), or when the command has no program.
std::optional<std::string> CommandByFullPath(std::string_view command, const std::vector<std::string>& folders,
                                             const std::function<bool(const std::string&)>& exists);

}  // namespace tw::setup
