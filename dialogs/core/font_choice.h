#pragma once
// The record that the caller of the font export owns and passes by address, and how the
// font dialog's answer is written into it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tw::dialogs {

// 44 bytes without gaps. The flags come in the order italic, strike-out, underline (not
// the system's), and bold is a byte of its own.
#pragma pack(push, 1)
struct FontChoice {
  char faceName[32];
  std::int32_t size;
  std::uint8_t bold;
  std::uint8_t italic;
  std::uint8_t strikeOut;
  std::uint8_t underline;
  std::uint32_t colour;  // 0x00BBGGRR
};
#pragma pack(pop)
static_assert(sizeof(FontChoice) == 44);
static_assert(offsetof(FontChoice, size) == 32 && offsetof(FontChoice, bold) == 36 &&
              offsetof(FontChoice, italic) == 37 && offsetof(FontChoice, strikeOut) == 38 &&
              offsetof(FontChoice, underline) == 39 && offsetof(FontChoice, colour) == 40);

// The value of the bold byte when the chosen weight is 700 or more.
inline constexpr std::uint8_t kBold = 188;
inline constexpr std::size_t kFaceNameLength = 31;

// The caller's face name: up to its NUL, and never more than 31 bytes, even when the
// caller's 32 bytes hold no NUL at all.
std::string FaceNameOf(const FontChoice& choice);

// What the font dialog answered.
struct ChosenFont {
  std::string_view faceName;  // at most the first 31 bytes are used
  int pointSizeTenths;
  int weight;
  std::uint8_t italic;
  std::uint8_t strikeOut;
  std::uint8_t underline;
  std::uint32_t colour;
};

// Tenths of a point to whole points, a half going to the even neighbour (10.5 gives 10,
// 11.5 gives 12).
int PointsFromTenths(int tenths);

// Writes the answer into the record: the face name NUL-terminated within its 32 bytes,
// the size in whole points, bold 188 or 0, the three flags and the colour.
void WriteChoice(const ChosenFont& chosen, FontChoice& choice);

}  // namespace tw::dialogs
