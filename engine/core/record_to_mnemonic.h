#pragma once
// One binary MARC 21 record turned into its MnemonicText lines.
#include <string>
#include <string_view>

#include "byte_stream.h"
#include "engine_host.h"

namespace tw {

struct BreakOptions {
  int mode = 0;
  bool lengthCheckOff = false;
};

// Memory a break reuses from record to record; it goes with the run.
struct BreakBuffers {
  std::string text, converted;
};

// Writes the record's lines and the empty line that ends it to `out`. Returns false,
// writing nothing, when the length check is on and the leader's record length is not
// `realLength` (the record's length as read, which the caller passes because it may have
// cut an oversized record short). The text goes out in pieces as it is made, except in
// the modes that convert, where the converter needs it whole.
bool RecordToMnemonic(std::string_view record, std::size_t realLength, const BreakOptions& options, EngineHost& host,
                      ByteSink& out, BreakBuffers& buffers);

}  // namespace tw
