#pragma once
// Where the running program lies. In a library the running program is the host.
#include <string>

namespace tw::win {

// The running executable's whole path (mode 1), its folder with the trailing backslash
// (2), its file name (3), or the empty text for any other mode. The path is never cut,
// however long it is: a cut path could name another program.
std::string ExePath(int mode);

}  // namespace tw::win
