#pragma once
// Whether two names are one file or folder, told by what they name: a folder has many
// spellings (another drive letter, a substituted drive, its 8.3 name, "." and "..",
// trailing dots, "\\?\"), and no folding of the text finds them all.
#include <optional>
#include <string>

namespace tw::setup {

// The volume serial number and file index of what `path` names (a link at its end
// followed), as text; none when it cannot be opened.
std::optional<std::string> IdentityOf(const std::wstring& path);
// The same for an ANSI path, as the system's ANSI calls read it.
std::optional<std::string> IdentityOf(const std::string& path);

// An ANSI path that names `folder`: the path itself when the ANSI code page holds every
// character of it, else its short (8.3) path when the code page holds that one and it
// names the same folder; empty when neither does. The system's own ANSI form of such a
// path holds look-alikes, and may name another folder.
std::string AnsiNameOf(const std::wstring& folder);

}  // namespace tw::setup
