/*
 * Builds colour gradients by splitting packed colours into float channels, stepping each channel a
 * fixed amount per item, and rounding each channel half to even before packing it again.
 * MakeGradient drives the flow: SplitColor gives the two ends, Step gives each channel's step
 * size, RoundHalfEven packs the current item, and StepTowards then moves the running channels on.
 */
#include "gradient.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace tw::controls {

ChannelTriple SplitColor(std::int32_t colour) {
  const std::int64_t a = std::llabs(static_cast<std::int64_t>(colour));
  // Red is the lowest byte, green the next and blue the third, so 0xE7EBEF gives r 0xEF, g 0xEB, b
  // 0xE7.
  return {static_cast<float>(a % 256), static_cast<float>((a / 256) % 256), static_cast<float>((a / 65536) % 256)};
}

std::int32_t RoundHalfEven(double value) {
  // The comparisons are negated so that a NaN, for which every comparison is false, also lands on
  // the minimum.
  if (!(value > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (!(value < std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  double whole = std::floor(value);
  const double fraction = value - whole;
  // An odd whole part means the half goes up: 245.5 gives 246 and 246.5 stays 246. For -0.5, whole
  // is -1 and fmod is -1, so the result is 0.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<std::int32_t>(whole);
}

namespace {

// Every sum is stored back into a float: the arithmetic is 32-bit by design, and the i686
// build keeps it so by computing with SSE2 rather than the x87's wider registers.
void StepTowards(float& value, float target, float step) {
  // Once a channel equals its target exactly, it stops moving for the remaining items.
  if (value == target) return;
  if (value < target)
    value = value + step;
  else
    value = value - step;
}

// The step has no sign; StepTowards picks the direction. From 0xF7 to 0xEB over 16 items, the step
// is 12 / 16 = 0.75.
float Step(float from, float to, std::int32_t count) {
  return static_cast<float>(std::fabs(static_cast<double>(to) - static_cast<double>(from)) /
                            static_cast<double>(count));
}

}  // namespace

std::vector<Colour> MakeGradient(Colour from, Colour to, std::int32_t count) {
  std::vector<Colour> list;
  if (count <= 0) return list;
  list.reserve(static_cast<std::size_t>(count));
  if (from == to) {
    list.assign(static_cast<std::size_t>(count), from);
    return list;
  }
  const ChannelTriple start = SplitColor(static_cast<std::int32_t>(from));
  const ChannelTriple end = SplitColor(static_cast<std::int32_t>(to));
  const float stepR = Step(start.r, end.r, count);
  const float stepG = Step(start.g, end.g, count);
  const float stepB = Step(start.b, end.b, count);
  float r = start.r, g = start.g, b = start.b;
  for (std::int32_t i = 0; i < count; ++i) {
    // Each item is rounded from the running float sums. For 0 to 3 over 2 items, red is 0 and then
    // 1.5, giving 0 and 2.
    list.push_back(static_cast<Colour>(RoundHalfEven(r) + 256 * RoundHalfEven(g) + 65536 * RoundHalfEven(b)));
    StepTowards(r, end.r, stepR);
    StepTowards(g, end.g, stepG);
    StepTowards(b, end.b, stepB);
  }
  return list;
}

}  // namespace tw::controls
