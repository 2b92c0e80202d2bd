#pragma once
// The break: a binary MARC 21 source into MnemonicText.
#include "byte_stream.h"
#include "engine_host.h"
#include "record_to_mnemonic.h"

namespace tw {

struct RunResult {
  int count = 0;  // records written
  int error = 0;  // the code for the caller's error pointer; 0 when the run went through
};

// Converts record after record until the source ends or a record fails the length
// check (error -(500 + n)). Run-time failures throw Failure. The converter is
// released whichever way the run ends.
RunResult RunBreak(ByteSource& source, ByteSink& destination, const BreakOptions& options, EngineHost& host);

// Whether the source looks like binary MARC 21: its first stretch that is not NUL,
// blank, CR or LF (within one block of 1024 bytes) begins with four digits.
bool LooksLikeBinaryMarc(ByteSource& source);

}  // namespace tw
