#pragma once
// Texts that the system writes into a caller's buffer (folders, full and short paths).
#include <windows.h>

#include <string>

namespace tw::setup {

// Asks `query(buffer, size)` again with more room until the text fits, so that it is never
// cut however long it is; empty when the query fails. The query answers as these calls of
// the system do: the length of the text when it fitted, else the room it needs, 0 on failure.
// Char is wchar_t for the calls that give UTF-16.
template <class Char = char, class Query>
std::basic_string<Char> AskSystemText(Query query) {
  std::basic_string<Char> text(MAX_PATH, Char());
  for (;;) {
    DWORD n = query(text.data(), static_cast<DWORD>(text.size()));
    if (n == 0) return {};
    if (n < text.size()) {
      text.resize(n);
      return text;
    }
    text.resize(n);
  }
}

}  // namespace tw::setup
