#pragma once
// Texts that the system writes into a caller's buffer (folders, full and short paths).
#include <windows.h>

#include <string>

namespace tw::setup {

// Asks `query(buffer, size)` again with more room until the text fits, so that it is never
// cut however long it is; empty when the query fails. The query answers as these calls of
// the system do: the length of the text when it fitted, else the room it needs, 0 on failure.
template <class Query>
std::string AskSystemText(Query query) {
  std::string text(MAX_PATH, '\0');
  for (;;) {
    DWORD n = query(text.data(), static_cast<DWORD>(text.size()));
    if (n == 0) return std::string();
    if (n < text.size()) {
      text.resize(n);
      return text;
    }
    text.resize(n);
  }
}

}  // namespace tw::setup
