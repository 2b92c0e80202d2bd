#pragma once
// Small text routines shared by the engine's readers and writers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
std::int64_t LeadingNumber(std::string_view s);

// Splits at every occurrence of the whole delimiter (a blank when it is empty); the
// result always has at least one element.
std::vector<std::string> SplitToArray(std::string_view text, std::string_view delimiter);

// Case-insensitive (ASCII) search.
bool ContainsNoCase(std::string_view haystack, std::string_view needle);

// `value` in exactly `width` decimal digits with leading zeros (the caller checks range).
void AppendZeroPadded(std::string& out, std::int64_t value, int width);

}  // namespace tw
