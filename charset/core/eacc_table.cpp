/*
 * Builds the EACC lookup from the resource text. Each line ended by CR LF is split into comma
 * fields: the first is parsed as a six-digit key, and the second, or the third when it is present,
 * as a code point. The pair is stored when both parse, and Find answers from that map.
 */
#include "eacc_table.h"

#include <string_view>

namespace tw::charset {

namespace {

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// A whole field of hex digits, or nothing.
std::optional<std::uint32_t> ParseHex(std::string_view field, std::size_t minDigits, std::size_t maxDigits) {
  // The digit-count bound keeps a six-digit value within 0xFFFFFF, so the uint32_t cannot
  // overflow; an empty field fails the minimum.
  if (field.size() < minDigits || field.size() > maxDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (char ch : field) {
    const int d = HexDigit(ch);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  return value;
}

std::optional<char32_t> ParseCodePoint(std::string_view field) {
  const auto cp = ParseHex(field, 4, 6);
  // "110000" and "D800" parse as hex but are refused here, as is zero.
  if (!cp || *cp == 0 || *cp > 0x10FFFF || (*cp >= 0xD800 && *cp <= 0xDFFF)) return std::nullopt;
  return static_cast<char32_t>(*cp);
}

// Cuts the next comma-separated field off `rest`.
std::string_view NextField(std::string_view& rest) {
  const std::size_t comma = rest.find(',');
  const std::string_view field = rest.substr(0, comma);
  // With no comma the whole remainder is the field and rest becomes empty, so on a line like
  // "213024" the later fields come back empty and fail to parse.
  rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  return field;
}

}  // namespace

EaccTable::EaccTable(std::span<const unsigned char> resource) {
  const std::string_view text(reinterpret_cast<const char*>(resource.data()), resource.size());
  map_.reserve(16384);
  std::size_t start = 0;
  // Only text before a CR LF is ever taken, so a tail without one, such as the resource's trailing
  // NUL, is never parsed.
  for (std::size_t end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n", start)) {
    std::string_view rest = text.substr(start, end - start);
    start = end + 2;
    if (rest.empty() || rest[0] == '#') continue;
    const auto key = ParseHex(NextField(rest), 6, 6);
    auto codePoint = ParseCodePoint(NextField(rest));
    const std::string_view alternative = NextField(rest);
    // A non-empty alternative that fails to parse drops the line rather than falling back to the
    // code point.
    if (codePoint && !alternative.empty()) codePoint = ParseCodePoint(alternative);
    // emplace leaves an existing key untouched, so the first line for a code wins.
    if (key && codePoint) map_.emplace(*key, *codePoint);
  }
}

std::optional<char32_t> EaccTable::Find(std::uint32_t key) const {
  const auto it = map_.find(key);
  if (it == map_.end()) return std::nullopt;
  return it->second;
}

}  // namespace tw::charset
