#pragma once
// Lets one pending window message of the calling thread through, for callers that run a
// long loop on a thread with windows.

namespace tw::win {

// Removes at most one pending message of the calling thread (any window, any kind) and
// translates and dispatches it; never waits. A quit message is posted again with its exit
// code instead, so that the caller's own message loop still sees it and the program ends.
void PassEvents();

}  // namespace tw::win
