#pragma once
// Texts that the system writes into a caller's buffer (folders, full and short paths).
#include <windows.h>

#include <string>

namespace tw::setup {

// Asks `query(buffer, size)` again with more room until the text fits, so that it is never
// cut however long it is; empty when the query fails. The query answers as these calls of
// the system do: the length of the text when it fitted, else the room it needs, 0 on failure.
// An answer that asks for no more room than it was just given is a failure too: asking
// again could only get the same answer, for ever (some ANSI calls answer a fixed size
// whatever the room). Char is wchar_t for the calls that give UTF-16.
template <class Char = char, class Query>
std::basic_string<Char> AskSystemText(Query query) {
  std::basic_string<Char> text(MAX_PATH, Char());
  for (;;) {
    const DWORD room = static_cast<DWORD>(text.size());
    const DWORD n = query(text.data(), room);
    if (n == 0) return {};
    if (n < room) {
      text.resize(n);
      return text;
    }
    if (n == room) return {};
    text.resize(n);
  }
}

}  // namespace tw::setup
