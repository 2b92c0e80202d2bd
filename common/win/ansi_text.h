#pragma once
// Text in the system ANSI code page, as the libraries take it, made UTF-16 for the calls
// and objects that speak only that, and back.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tw::win {

inline std::wstring WideFromAnsi(std::string_view text) {
  if (text.empty()) return std::wstring();
  const int length = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), n);
  return wide;
}

// `text` in the ANSI code page when the code page holds every character of it; none when
// it does not, where the system would put a look-alike ("X" for a fullwidth "X") or "?".
inline std::optional<std::string> AnsiFromWide(std::wstring_view text) {
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::nullopt;
  std::string ansi(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), length, ansi.data(), n, nullptr, nullptr);
  // Only a text that comes back as it was names the same thing.
  if (WideFromAnsi(ansi) != text) return std::nullopt;
  return ansi;
}

}  // namespace tw::win
