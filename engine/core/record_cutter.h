#pragma once
// Cuts a binary MARC 21 source into records at each record terminator (0x1D). The
// source is read in blocks of 16385 bytes and a record may span blocks.
#include <string>
#include <string_view>

#include "byte_stream.h"
#include "engine_host.h"

namespace tw {

class RecordCutter {
 public:
  static constexpr std::size_t kBlockSize = 16385;
  // A record may have at most 99999 bytes. Bytes beyond this many without a terminator
  // are counted but not kept, so a source without terminators is never held whole.
  static constexpr std::size_t kMaxHeld = 1 << 20;

  explicit RecordCutter(ByteSource& source) : source_(source) {}

  // The next record, its terminator included, with CR and LF made blanks and NUL, blank,
  // CR and LF removed from its front. `realLength` is its length as read, which is larger
  // than record.size() only for a record cut short at kMaxHeld. False at the end: bytes
  // after the last terminator are never a record.
  bool Next(std::string_view& record, std::size_t& realLength);

 private:
  bool ReadBlock();
  void DropLeadingFill();

  ByteSource& source_;
  std::string carry_;
  std::size_t head_ = 0;     // start of what is not yet cut
  std::size_t scanned_ = 0;  // no terminator in [head_, scanned_)
  std::size_t dropped_ = 0;  // bytes of the current record counted but not kept
  bool done_ = false;
};

// Hands every record of the source to `each(record, realLength)` until it returns false,
// asking for pending input after each record.
template <class Each>
void ForEachRecord(ByteSource& source, InputPoll* poll, Each&& each) {
  RecordCutter cutter(source);
  std::string_view record;
  std::size_t realLength = 0;
  while (cutter.Next(record, realLength)) {
    if (!each(record, realLength)) return;
    if (poll) poll->Poll();
  }
}

}  // namespace tw
