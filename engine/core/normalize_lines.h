#pragma once
// Joins the wrapped pieces of long field lines back onto their field lines.
#include "byte_stream.h"
#include "engine_host.h"

namespace tw {

// Every line that starts with "=" begins a new line of the output (so the output opens
// with CR LF); any other non-blank line is appended to the line before it as it stands; a
// blank line becomes an empty line. Within a line a NUL before "=" starts a new line and
// any other NUL becomes a blank. `poll` (may be null) is asked after every line.
void NormalizeWrappedLines(ByteSource& source, ByteSink& destination, InputPoll* poll);

}  // namespace tw
