#pragma once
// Lets one pending window message of the calling thread through, for callers that run a
// long loop on a thread with windows.

namespace tw::win {

// Removes at most one pending message of the calling thread (any window, any kind) and
// translates and dispatches it; never waits. A quit message is posted again with its exit
// code instead, so that the caller's own message loop still sees it and the program ends.
void PassEvents();

// Lets the messages now pending on the calling thread through, as a control does to show a
// change on the screen before it goes on; never waits. It takes at most 1,000 messages and
// starts none after 250 ms, so that a queue that never empties (a handler that posts again,
// a paint that never validates) is left to the host's loop. Messages are taken in their
// UTF-16 form, so that characters typed into Unicode windows arrive whole. A quit message is
// posted again and ends the loop.
void PassPendingEvents();

}  // namespace tw::win
