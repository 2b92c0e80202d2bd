#pragma once
// Where the running program lies. In a library the running program is the host.
#include <string>

namespace tw::win {

// The running executable's whole path (mode 1), its folder with the trailing backslash
// (2), its file name (3), or the empty text for any other mode. The path is never cut,
// however long it is: a cut path could name another program.
std::string ExePath(int mode);

// The same in UTF-16, as the system holds it: the ANSI path has a look-alike in place of
// every character that the ANSI code page lacks.
std::wstring ExePathWide(int mode);

}  // namespace tw::win
