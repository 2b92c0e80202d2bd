/*
 * Holds one 32-bit status per thread, each thread starting at 0.
 */
#include "thread_status.h"

namespace tw::charset::win {
namespace {

thread_local std::int32_t t_status = 0;

}  // namespace

void SetThreadStatus(std::int32_t value) { t_status = value; }
std::int32_t ThreadStatus() { return t_status; }

}  // namespace tw::charset::win
