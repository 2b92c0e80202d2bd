#include "line_reader.h"

#include <cstring>

namespace tw {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;

inline bool EndsLine(char c) { return c == '\r' || c == '\n'; }

// The bytes that stop a line: CR and LF, and 0x1A where it ends the file.
struct StopTable {
  bool stop[256] = {};
  explicit StopTable(bool with1A) {
    stop['\r'] = stop['\n'] = true;
    stop[0x1A] = with1A;
  }
};
const StopTable kStopWith1A(true), kStopWithout1A(false);
}  // namespace

TextMark TextMarkOf(std::string_view head) {
  if (head.substr(0, 3) == kUtf8Mark) return TextMark::kUtf8;
  if (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF") return TextMark::kUtf16;
  return TextMark::kNone;
}

LineReader::LineReader(ByteSource& source, bool endAt1A)
    : source_(source), endAt1A_(endAt1A), buffer_(kBufferSize) {}

bool LineReader::Fill() {
  if (sourceDone_) return false;
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, len_ - pos_);
    len_ -= pos_;
    pos_ = 0;
  }
  if (len_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  std::size_t got = source_.Read(buffer_.data() + len_, buffer_.size() - len_);
  if (got == 0) {
    sourceDone_ = true;
    return false;
  }
  len_ += got;
  return true;
}

bool LineReader::SkipUtf8Mark() {
  while (len_ - pos_ < kUtf8Mark.size() && Fill()) {
  }
  if (TextMarkOf(std::string_view(buffer_.data() + pos_, len_ - pos_)) != TextMark::kUtf8) return false;
  pos_ += kUtf8Mark.size();
  return true;
}

bool LineReader::AtEnd() {
  if (stopped_) return true;
  if (pos_ == len_ && !Fill()) return true;
  if (endAt1A_ && buffer_[pos_] == 0x1A) stopped_ = true;
  return stopped_;
}

bool LineReader::Next(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  for (;;) {
    std::size_t i = pos_;
    const char* b = buffer_.data();
    const bool* stop = (endAt1A_ ? kStopWith1A : kStopWithout1A).stop;
    while (i < len_ && !stop[static_cast<unsigned char>(b[i])]) ++i;
    line.append(b + pos_, i - pos_);
    pos_ = i;
    if (i == len_) {
      if (!Fill()) return true;  // last line without a line end
      continue;
    }
    char c = b[i];
    if (c == 0x1A) {
      stopped_ = true;
      return true;
    }
    ++pos_;
    if (c == '\r') {
      if (pos_ == len_) Fill();
      if (pos_ < len_ && buffer_[pos_] == '\n') ++pos_;
    }
    return true;
  }
}

bool LineReader::NextView(std::string_view& line) {
  if (AtEnd()) return false;
  const bool* stop = (endAt1A_ ? kStopWith1A : kStopWithout1A).stop;
  const char* b = buffer_.data();
  std::size_t i = pos_;
  while (i < len_ && !stop[static_cast<unsigned char>(b[i])]) ++i;
  // A line whose end (and the LF after a CR) lies in the buffer is handed out in place.
  if (i < len_ && (b[i] != '\r' || i + 1 < len_)) {
    line = std::string_view(b + pos_, i - pos_);
    if (b[i] == 0x1A) {
      stopped_ = true;
      pos_ = i;
      return true;
    }
    pos_ = i + 1;
    if (b[i] == '\r' && b[pos_] == '\n') ++pos_;
    return true;
  }
  Next(spill_);
  line = spill_;
  return true;
}

LineSplitter::LineSplitter(std::string_view bytes, bool endAt1A) : bytes_(bytes) {
  if (endAt1A) {
    std::size_t eof = bytes_.find('\x1A');
    if (eof != std::string_view::npos) bytes_ = bytes_.substr(0, eof);
  }
}

bool LineSplitter::Next(std::string_view& line) {
  if (pos_ >= bytes_.size()) return false;
  std::size_t i = pos_;
  while (i < bytes_.size() && !EndsLine(bytes_[i])) ++i;
  line = bytes_.substr(pos_, i - pos_);
  if (i < bytes_.size()) {
    if (bytes_[i] == '\r' && i + 1 < bytes_.size() && bytes_[i + 1] == '\n') ++i;
    ++i;
  }
  pos_ = i;
  return true;
}

}  // namespace tw
