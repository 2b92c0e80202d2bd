// The line a caught failure leaves for a debugger; under Wine it shows with
// WINEDEBUG=+debugstr. Linked into every Windows target with the portable failures.
#include <windows.h>

#include <cstdio>

#include "failure.h"

namespace tw {

void NoteCaughtFailure(const char* where, int number) noexcept {
  // snprintf cuts a long name short; the line never outgrows the buffer.
  char line[160];
  if (where)
    std::snprintf(line, sizeof line, "Tarnwick: failure %d caught in %s\n", number, where);
  else
    std::snprintf(line, sizeof line, "Tarnwick: failure %d caught\n", number);
  OutputDebugStringA(line);
}

}  // namespace tw
