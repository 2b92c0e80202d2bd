// The line a caught failure leaves for a debugger; under Wine it shows with
// WINEDEBUG=+debugstr. Linked into every Windows target with the portable failures.
#include <windows.h>

#include <cstdio>

#include "failure.h"

namespace tw {

void NoteCaughtFailure(const char* where, int number) noexcept {
  // An automation error's number has its high bit set; it is looked up in hexadecimal.
  char digits[16];
  if (number < 0)
    std::snprintf(digits, sizeof digits, "0x%08X", static_cast<unsigned>(number));
  else
    std::snprintf(digits, sizeof digits, "%d", number);
  // snprintf cuts a long name short; the line never outgrows the buffer.
  char line[160];
  if (where)
    std::snprintf(line, sizeof line, "Tarnwick: failure %s caught in %s\n", digits, where);
  else
    std::snprintf(line, sizeof line, "Tarnwick: failure %s caught\n", digits);
  OutputDebugStringA(line);
}

}  // namespace tw
