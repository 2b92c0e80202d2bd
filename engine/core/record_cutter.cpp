#include "record_cutter.h"

#include <cstring>

#include "fast_bytes.h"
#include "marc_record.h"
#include "text_util.h"

namespace tw {

bool RecordCutter::ReadBlock() {
  if (done_) return false;
  std::size_t old = carry_.size();
  carry_.resize(old + kBlockSize);
  std::size_t got = 0;
  while (got < kBlockSize) {
    std::size_t n = source_.Read(carry_.data() + old + got, kBlockSize - got);
    if (n == 0) {
      done_ = true;
      break;
    }
    got += n;
  }
  carry_.resize(old + got);
  return got > 0;
}

void RecordCutter::DropLeadingFill() {
  if (dropped_) return;  // inside a record cut short: its front is already trimmed
  while (head_ < carry_.size() && IsRecordFill(carry_[head_])) ++head_;
  if (scanned_ < head_) scanned_ = head_;
}

bool RecordCutter::Next(std::string_view& record, std::size_t& realLength) {
  for (;;) {
    DropLeadingFill();
    std::size_t from = scanned_ < head_ ? head_ : scanned_;
    const char* hit = from < carry_.size() ? FindByte(carry_.data() + from, carry_.size() - from, 0x1D) : nullptr;
    if (hit) {
      std::size_t end = hit - carry_.data() + 1;
      char* b = carry_.data() + head_;
      std::size_t n = end - head_;
      for (char lineEnd : {'\r', '\n'})
        for (char* q = b; (q = const_cast<char*>(FindByte(q, b + n - q, lineEnd))) != nullptr;) *q++ = ' ';
      // For an oversized record this is its kept front closed with its terminator.
      realLength = n + dropped_;
      record = std::string_view(b, n);
      head_ = end;
      scanned_ = end;
      dropped_ = 0;
      return true;
    }
    scanned_ = carry_.size();
    if (head_ > 0) {
      carry_.erase(0, head_);
      scanned_ -= head_;
      head_ = 0;
    }
    if (carry_.size() > kMaxHeld) {
      // Keep the front (and room for the terminator); count the rest.
      dropped_ += carry_.size() - kMaxHeld;
      carry_.resize(kMaxHeld);
      scanned_ = kMaxHeld;
    }
    if (!ReadBlock()) return false;
    if (dropped_ && carry_.size() > kMaxHeld) {
      // Look for the terminator in the new bytes only; drop what precedes it.
      std::size_t p = kMaxHeld;
      while (p < carry_.size() && carry_[p] != 0x1D) ++p;
      if (p < carry_.size()) {
        dropped_ += p - kMaxHeld;
        carry_.erase(kMaxHeld, p - kMaxHeld);
        scanned_ = kMaxHeld;
      }
    }
  }
}

}  // namespace tw
