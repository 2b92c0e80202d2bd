#pragma once
// A status value kept per thread inside the library; every conversion starts it at 0.
#include <cstdint>

namespace tw::charset::win {

void SetThreadStatus(std::int32_t value);
std::int32_t ThreadStatus();

}  // namespace tw::charset::win
