#pragma once
// Small text routines shared by the engine's readers and writers.
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leading and trailing blanks (0x20) removed.
std::string_view TrimBlanks(std::string_view s);

// Empty, or nothing but blanks.
bool IsBlankLine(std::string_view s);

// 1 if every byte is a decimal digit; the caller passes a non-empty text.
int IsAllDigits(std::string_view s);

// The number that the leading decimal digits of a text spell (after leading blanks);
// 0 when it does not begin with a digit. Saturates instead of overflowing.
std::int64_t LeadingNumberSlow(std::string_view s);
inline std::int64_t LeadingNumber(std::string_view s) {
  // Directory numbers are all digits: the common case needs no more than that.
  if (s.size() <= 9) {
    std::int64_t n = 0;
    std::size_t k = 0;
    for (; k < s.size() && IsDigit(s[k]); ++k) n = n * 10 + (s[k] - '0');
    if (k > 0 || s.empty()) return n;
  }
  return LeadingNumberSlow(s);
}

// Case-insensitive (ASCII) search.
bool ContainsNoCase(std::string_view haystack, std::string_view needle);

// `value` in exactly `width` decimal digits with leading zeros (the caller checks range).
inline void AppendZeroPadded(std::string& out, std::int64_t value, int width) {
  char buf[24];
  for (int i = width - 1; i >= 0; --i) {
    buf[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buf, static_cast<std::size_t>(width));
}

}  // namespace tw
