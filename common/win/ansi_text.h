#pragma once
// Text in the system ANSI code page, as the libraries take it, made UTF-16 for the calls
// and objects that speak only that.
#include <windows.h>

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

}  // namespace tw::win
