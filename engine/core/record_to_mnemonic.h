#pragma once
// One binary MARC 21 record turned into its MnemonicText lines.
#include <string>
#include <string_view>

#include "engine_host.h"

namespace tw {

struct BreakOptions {
  int mode = 0;
  bool lengthCheckOff = false;
};

// Appends the record's lines and the empty line that ends it to `out`. Returns false,
// appending nothing, when the length check is on and the leader's record length is not
// `realLength` (the record's length as read, which the caller passes because it may have
// cut an oversized record short).
bool RecordToMnemonic(std::string_view record, std::size_t realLength, const BreakOptions& options,
                      EngineHost& host, std::string& out);

}  // namespace tw
