#pragma once
// Splitting a binary MARC 21 file into files of a given number of records, with a report
// that lists the files made.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "byte_stream.h"
#include "engine_host.h"

namespace tw {

// A split file being written; Close() reports a failed write.
class SplitFile : public ByteSink {
 public:
  virtual void Close() = 0;
};

// What the split needs from the platform. Failures throw Failure.
class SplitPlatform {
 public:
  virtual ~SplitPlatform() = default;
  virtual std::unique_ptr<SeekableSource> OpenSource() = 0;
  // Creates the file afresh, an earlier file of that name replaced.
  virtual std::unique_ptr<SplitFile> CreateSplitFile(const std::string& path) = 0;
  // Replaces the report file with these bytes.
  virtual void WriteReport(std::string_view bytes) = 0;
  // Asks the shell to show the report; whether it could is not the split's concern.
  virtual void OpenReport() = 0;
};

// The prefix of the split files: the destination's folder (up to its last backslash,
// empty when it has none) followed by "msplit".
std::string SplitPrefix(std::string_view destination);

// The report's bytes for the files made, in order.
std::string SplitReport(const std::vector<std::string>& files);

// Cuts the source into records at every 0x1D (CR and LF made blanks, blanks trimmed
// around each record) and writes `perFile` records to each of prefix0.mrc, prefix1.mrc
// and so on (a negative count counts as its magnitude, 0 puts every record in the first
// file). Then writes the report of the files begun for records (never one that could
// not be created) and asks for it to be shown, also after a failure. Returns 1, or -k for
// the run-time failure k that stopped the split.
int RunSplit(SplitPlatform& platform, std::string_view prefix, long perFile, InputPoll* poll);

}  // namespace tw
