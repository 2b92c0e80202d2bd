/*
 * Blank trimming, digit checks, leading-number reading and ASCII case-insensitive search, all on
 * string_view without copying; LeadingNumber in the header hands the texts its short loop cannot
 * settle to LeadingNumberSlow.
 */
#include "text_util.h"

namespace tw {

std::string_view TrimBlanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}

bool IsBlankLine(std::string_view s) { return TrimBlanks(s).empty(); }

int IsAllDigits(std::string_view s) {
  for (char c : s)
    if (!IsDigit(c)) return 0;
  return 1;
}

std::int64_t LeadingNumberSlow(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  std::int64_t n = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    // Once n reaches (INT64_MAX - 9) / 10, later digits are still read but dropped, so n * 10 + 9
    // never overflows.
    if (n < (INT64_MAX - 9) / 10) n = n * 10 + (s[i] - '0');
  }
  return n;
}

bool ContainsNoCase(std::string_view h, std::string_view n) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
  if (n.size() > h.size()) return false;
  // An empty needle matches at i = 0, even in an empty haystack.
  for (std::size_t i = 0; i + n.size() <= h.size(); ++i) {
    std::size_t k = 0;
    while (k < n.size() && lower(h[i + k]) == lower(n[k])) ++k;
    if (k == n.size()) return true;
  }
  return false;
}

}  // namespace tw
