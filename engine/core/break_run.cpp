#include "break_run.h"

#include <cstring>

#include "diacritics_addin.h"
#include "failure.h"
#include "marc_record.h"
#include "record_cutter.h"
#include "text_util.h"

namespace tw {

RunResult RunBreak(ByteSource& source, ByteSink& destination, const BreakOptions& options, EngineHost& host) {
  ConverterRelease release{host};
  // An add-in that makes more of a byte than the table form takes fails a run in the table
  // form (modes 0 and 8) here, before anything is written. Without this, each record would
  // meet it only when it is written in that form: the records before the first such one
  // would be written and the file left cut short, and a mode 0 run whose records are all
  // UTF-8 (written in the Unicode form, which never applies the add-in) would go through
  // where a run with a single MARC-8 record fails.
  if ((options.mode <= 0 || options.mode == 8) && host.addin)
    if (const AddinTable* addin = host.addin->Current(); addin && !addin->BreakFits()) Fail(kOutOfMemory);
  RunResult result;
  BreakBuffers buffers;
  ForEachRecord(source, host.poll, [&](std::string_view record, std::size_t realLength) {
    if (!RecordToMnemonic(record, realLength, options, host, destination, buffers)) {
      result.error = -(500 + result.count);
      return false;
    }
    ++result.count;
    return true;
  });
  return result;
}

bool LooksLikeBinaryMarc(ByteSource& source) {
  char block[1024];
  for (;;) {
    std::size_t got = 0;
    while (got < sizeof block) {
      std::size_t n = source.Read(block + got, sizeof block - got);
      if (n == 0) break;
      got += n;
    }
    if (got == 0) return false;
    std::memset(block + got, 0, sizeof block - got);
    std::size_t b = 0, e = sizeof block;
    while (b < e && IsRecordFill(block[b])) ++b;
    while (e > b && IsRecordFill(block[e - 1])) --e;
    if (b < e) {
      std::size_t n = e - b < 4 ? e - b : 4;
      return IsAllDigits(std::string_view(block + b, n)) == 1;
    }
    if (got < sizeof block) return false;
  }
}

}  // namespace tw
