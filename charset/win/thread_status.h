#pragma once
// A status value kept per thread inside the library; every conversion starts it at 0.
// Nothing reads it yet: the reader is kept beside the writer so that the value stays
// part of the library's documented per-thread state, ready for a diagnostic that wants it.
#include <cstdint>

namespace tw::charset::win {

void SetThreadStatus(std::int32_t value);
std::int32_t ThreadStatus();

}  // namespace tw::charset::win
