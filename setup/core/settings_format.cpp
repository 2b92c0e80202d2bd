/*
 * Implements the settings-store text helpers on ASCII case folding. Every match of an
 * abbreviation, a type letter, an INI letter or "true" goes through SameLetters. ParseNumberText
 * trims with TrimBlanks, and BinaryFlag builds on ParseNumberText. The list helpers only append to
 * or cut the texts they are given and keep no state.
 */
#include "settings_format.h"

#include <array>
#include <utility>

namespace tw::setup {

namespace {

// Only A to Z are folded; every other byte, including any byte above 127, must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
  // The lengths are checked first, so "HK" can never match "HKU" as a prefix.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

Hive ParseHiveName(std::string_view root) {
  static constexpr std::array<std::pair<std::string_view, Hive>, 6> kHives{{
      {"HKCU", Hive::CurrentUser},
      {"HKLM", Hive::LocalMachine},
      {"HKU", Hive::Users},
      {"HKDD", Hive::DynData},
      {"HKCC", Hive::CurrentConfig},
      {"HKCR", Hive::ClassesRoot},
  }};
  for (const auto& [name, hive] : kHives)
    if (SameLetters(root, name)) return hive;
  return Hive::None;
}

TypeLetter ParseTypeLetter(std::string_view letter) {
  if (SameLetters(letter, "S") || SameLetters(letter, "SZ")) return TypeLetter::Text;
  if (SameLetters(letter, "B")) return TypeLetter::Binary;
  if (SameLetters(letter, "D")) return TypeLetter::Number;
  return TypeLetter::Other;
}

bool IniTextLetter(std::string_view letter) { return SameLetters(letter, "S"); }

std::string NumberText(std::int32_t number) {
  std::string digits = std::to_string(number);
  // For example, 5 gives " 5" and -1 gives "-1"; zero also gets the blank.
  return number < 0 ? digits : " " + digits;
}

std::optional<std::int32_t> ParseNumberText(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Accumulating in 64 bits, with the stop at 205, means a long run of digits cannot overflow.
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // The limit is the magnitude of the lowest int32, so "-2147483648" still gets through this
    // loop.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  // Checked after the sign is applied, so a positive 2147483648 is refused here while its negative
  // fits.
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::uint32_t BinaryFlag(std::string_view text) {
  if (SameLetters(text, "true")) return 1;
  // ParseNumberText trims blanks and accepts a sign, so " 1" and "+1" give 1; an empty optional is
  // never equal to 1.
  return ParseNumberText(text) == 1 ? 1 : 0;
}

std::uint32_t LittleEndian(const unsigned char* bytes, std::size_t count) {
  std::uint32_t value = 0;
  // Walks from the highest of the first min(count, 4) bytes down to byte 0. For {05, 01} the value
  // becomes 0x01 and then 0x0105.
  for (std::size_t i = count < 4 ? count : 4; i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

void AppendEntry(std::string& list, std::string_view entry) {
  list.append(entry);
  list.push_back('\0');
}

void EndRegistryList(std::string& list) {
  list.push_back('\0');
  // A size of 1 means the text was empty before the end was added, so a second NUL makes the empty
  // list two NULs.
  if (list.size() == 1) list.push_back('\0');
}

std::string ValueEntry(std::string_view name, std::string_view data) {
  std::string entry;
  entry.reserve(name.size() + 1 + data.size());
  entry.append(name).append("=").append(data);
  return entry;
}

std::string ProfileList(const char* buffer, std::size_t count) {
  std::string list(buffer, count);
  // At most one trailing NUL is dropped.
  if (!list.empty() && list.back() == '\0') list.pop_back();
  return list;
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // For "  a b  ", first is 2 and the last non-blank is at 4, which gives a length of 3: "a b".
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// When there is no NUL, find returns npos and the whole text is kept.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace tw::setup
