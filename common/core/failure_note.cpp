// A native build has no debugger channel to leave the line in; Windows builds link
// common/win/failure_note.cpp in its place.
#include "failure.h"

namespace tw {

void NoteCaughtFailure(const char*, int) noexcept {}

}  // namespace tw
