#pragma once
// The colour arithmetic of the button painters: a colour split into its channels, and the
// list of colours that leads from one colour towards another.
#include <cstdint>
#include <vector>

#include "surface.h"

namespace tw::controls {

struct ChannelTriple {
  float r;
  float g;
  float b;
};

// The three low bytes of |colour| as 32-bit floats. The absolute value is taken in 64 bits,
// so that even the most negative 32-bit value has one.
ChannelTriple SplitColor(std::int32_t colour);

// `count` colours from `from` towards `to`: each channel moves by a fixed step, computed in
// double precision and held as a 32-bit float, added (or taken off) once per item, and each
// item's channels go to the nearest integer with halves to the even one. The last item so
// stands one step short of `to`. No items for a count of 0 or less.
std::vector<Colour> MakeGradient(Colour from, Colour to, std::int32_t count);

// The nearest integer, a value exactly halfway going to the even one (2.5 gives 2, 3.5
// gives 4); values beyond the 32-bit range are held at its ends.
std::int32_t RoundHalfEven(double value);

}  // namespace tw::controls
