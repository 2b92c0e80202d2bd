/*
 * Moves a face name from the caller's packed record into the font dialog, and writes the dialog's
 * answer back into that record, rounding tenths of a point to whole points.
 */
#include "font_choice.h"

#include <cstring>

namespace tw::dialogs {

std::string FaceNameOf(const FontChoice& choice) {
  std::string_view face(choice.faceName, kFaceNameLength);
  return std::string(face.substr(0, face.find('\0')));
}

int PointsFromTenths(int tenths) {
  // Rounded as magnitudes, so that the rule is the same on both sides of zero.
  bool negative = tenths < 0;
  // Widening before negating keeps the most negative int from overflowing.
  long long magnitude = negative ? -static_cast<long long>(tenths) : tenths;
  long long points = magnitude / 10, rest = magnitude % 10;
  // Ties go to even: 125 gives 12 rest 5, and 12 is even, so 12; 135 gives 13 rest 5, and 13 is
  // odd, so 14.
  if (rest > 5 || (rest == 5 && points % 2 == 1)) ++points;
  return static_cast<int>(negative ? -points : points);
}

void WriteChoice(const ChosenFont& chosen, FontChoice& choice) {
  std::string_view face = chosen.faceName.substr(0, kFaceNameLength);
  face = face.substr(0, face.find('\0'));
  // Zeroing all 32 bytes first leaves byte 31 a NUL whatever the face length.
  std::memset(choice.faceName, 0, sizeof choice.faceName);
  std::memcpy(choice.faceName, face.data(), face.size());
  choice.size = PointsFromTenths(chosen.pointSizeTenths);
  choice.bold = chosen.weight >= 700 ? kBold : 0;
  choice.italic = chosen.italic;
  choice.strikeOut = chosen.strikeOut;
  choice.underline = chosen.underline;
  choice.colour = chosen.colour;
}

}  // namespace tw::dialogs
