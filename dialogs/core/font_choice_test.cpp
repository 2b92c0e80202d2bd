/*
 * Tests the record's packed byte layout, the 31-byte limit on reading face names, half-to-even
 * rounding of tenths, and that WriteChoice fills every field within the record.
 */
#include "font_choice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tw::dialogs {
namespace {

using namespace std::string_literals;

TEST(FontChoice, PackedLayoutOf44Bytes) {
  // The record as a caller lays it out, byte by byte.
  unsigned char bytes[44] = {};
  std::memcpy(bytes, "Arial", 5);
  bytes[32] = 12;
  bytes[36] = 188;
  bytes[37] = 1;
  bytes[38] = 2;
  bytes[39] = 3;
  // On little-endian Windows bytes 40 to 42 read back as the colour 0x332211, with the fourth byte
  // still zero from the initialiser.
  bytes[40] = 0x11, bytes[41] = 0x22, bytes[42] = 0x33;
  FontChoice choice;
  std::memcpy(&choice, bytes, sizeof choice);
  EXPECT_EQ(FaceNameOf(choice), "Arial");
  EXPECT_EQ(choice.size, 12);
  EXPECT_EQ(choice.bold, 188);
  EXPECT_EQ(choice.italic, 1);
  EXPECT_EQ(choice.strikeOut, 2);
  EXPECT_EQ(choice.underline, 3);
  EXPECT_EQ(choice.colour, 0x332211u);
}

TEST(FontChoice, FaceNameReadAtMost31Bytes) {
  struct Case {
    std::string bytes, face;
  };
  const Case cases[] = {
      {"", ""},
      {"Tahoma", "Tahoma"},
      {std::string(31, 'a'), std::string(31, 'a')},
      // 32 bytes and no NUL: the 32nd is never read as part of the name.
      {std::string(31, 'a') + "b", std::string(31, 'a')},
      {"Ab\0cd"s, "Ab"},
  };
  for (const Case& c : cases) {
    FontChoice choice;
    // Filling the record with 'Z' first makes any read past the face name show up as extra
    // letters.
    std::memset(&choice, 'Z', sizeof choice);
    std::memcpy(choice.faceName, c.bytes.data(), c.bytes.size());
    // Only names under 32 bytes get a NUL after them; the 32-byte case depends on FaceNameOf
    // stopping at 31.
    if (c.bytes.size() < 32) choice.faceName[c.bytes.size()] = '\0';
    EXPECT_EQ(FaceNameOf(choice), c.face) << c.bytes;
  }
}

TEST(PointsFromTenths, HalvesGoToTheEvenNeighbour) {
  struct Case {
    int tenths, points;
  };
  // Negatives round by magnitude: -25 gives 2 rest 5, 2 is even, so -2; -26 has rest 6, so -3.
  const Case cases[] = {
      {100, 10}, {105, 10}, {115, 12}, {120, 12}, {124, 12}, {125, 12}, {126, 13}, {135, 14}, {95, 10},
      {85, 8},   {0, 0},    {4, 0},    {5, 0},    {15, 2},   {720, 72}, {-15, -2}, {-25, -2}, {-26, -3},
  };
  for (const Case& c : cases) EXPECT_EQ(PointsFromTenths(c.tenths), c.points) << c.tenths;
}

TEST(WriteChoice, WritesEveryFieldWithinTheRecord) {
  struct Case {
    std::string face;
    int tenths, weight;
    std::string writtenFace;
    int size;
    std::uint8_t bold;
  };
  const Case cases[] = {
      {"Tahoma", 120, 700, "Tahoma", 12, 188},
      {"Tahoma", 105, 400, "Tahoma", 10, 0},
      {"Tahoma", 115, 699, "Tahoma", 12, 0},
      {"Tahoma", 110, 900, "Tahoma", 11, 188},
      // A face name without a NUL in the system's 32 bytes is cut to 31 and terminated.
      {std::string(32, 'f'), 100, 400, std::string(31, 'f'), 10, 0},
  };
  for (const Case& c : cases) {
    FontChoice choice;
    // The 0x7F fill shows whether each field, and the face name's tail, is actually overwritten.
    std::memset(&choice, 0x7F, sizeof choice);
    // Italic 1, strike-out 0, underline 1 and the colour stay fixed, so only face, size and bold
    // vary between cases.
    WriteChoice({c.face, c.tenths, c.weight, 1, 0, 1, 0x00FF0000}, choice);
    EXPECT_EQ(std::string(choice.faceName), c.writtenFace);
    // Byte 31 must be NUL even when the system's face held 32 letters.
    EXPECT_EQ(choice.faceName[31], '\0');
    EXPECT_EQ(choice.size, c.size);
    EXPECT_EQ(choice.bold, c.bold);
    EXPECT_EQ(choice.italic, 1);
    EXPECT_EQ(choice.strikeOut, 0);
    EXPECT_EQ(choice.underline, 1);
    EXPECT_EQ(choice.colour, 0x00FF0000u);
  }
}

}  // namespace
}  // namespace tw::dialogs
