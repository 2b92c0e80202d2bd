#pragma once
// How the launcher finds the earlier installation among the installed programs and what it
// starts to remove it.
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

// A command whose program is the Windows Installer named without a folder ("msiexec" or
// "msiexec.exe", any letter case, quoted or not) names it by its full path in
// `systemFolder` instead, with the rest of the command unchanged. A bare name is looked up
// in the launcher's own folder first, where anything of that name might lie beside a
// downloaded launcher. Every other command is returned unchanged.
std::string InstallerByFullPath(std::string_view command, std::string_view systemFolder);

}  // namespace tw::setup
