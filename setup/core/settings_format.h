#pragma once
// The settings store's texts: root abbreviations, type letters, the number form and the
// NUL-separated lists that the enumerations hand back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw::setup {

// The registry hives that a root text may name by abbreviation.
enum class Hive { None, CurrentUser, LocalMachine, Users, DynData, CurrentConfig, ClassesRoot };

// "HKCU", "HKLM", "HKU", "HKDD", "HKCC" or "HKCR" in any letter case; anything else
// (the full hive names included) is no abbreviation.
Hive ParseHiveName(std::string_view root);

// The type letters of a read or a write, in any letter case.
enum class TypeLetter { Text, Binary, Number, Other };
TypeLetter ParseTypeLetter(std::string_view letter);

// Whether a read or a write of an INI file takes the letter: only "S", in any letter case,
// since "SZ" names the registry's text type and an INI file has no types.
bool IniTextLetter(std::string_view letter);

// A number as the store writes it: a blank before zero and positive numbers, a minus sign
// before negative ones (" 5", "-1").
std::string NumberText(std::int32_t number);

// The 32-bit number a decimal text gives: blanks around it, an optional sign and digits
// (" 5", "5", "+5", "-1"); none for anything else or a number outside the signed range.
std::optional<std::int32_t> ParseNumberText(std::string_view text);

// The number that a binary value written with the letter "B" holds: 1 for "true" in any
// letter case or a text whose number is 1, else 0.
std::uint32_t BinaryFlag(std::string_view text);

// Up to four bytes read as a little-endian number (missing high bytes are 0).
std::uint32_t LittleEndian(const unsigned char* bytes, std::size_t count);

// A registry list: every entry followed by a NUL, the whole ended by one more NUL, so that
// an empty list (on an empty text) is exactly two NULs. Entries are added to what the
// caller's text already holds.
void AppendEntry(std::string& list, std::string_view entry);
void EndRegistryList(std::string& list);

// A value entry of an enumeration: name, "=", data.
std::string ValueEntry(std::string_view name, std::string_view data);

// What a profile function returned (`count` characters of `buffer`, every entry ended by a
// NUL) as the store hands it on: the entries separated by one NUL, none after the last.
std::string ProfileList(const char* buffer, std::size_t count);

// Blanks (not tabs) trimmed from both ends.
std::string_view TrimBlanks(std::string_view text);

// The text up to its first NUL.
std::string_view UpToNul(std::string_view text);

}  // namespace tw::setup
