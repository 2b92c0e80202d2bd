/*
 * Splits a byte stream into lines that end at CR LF, a lone CR or a lone LF, optionally stopping
 * at byte 0x1A, while holding at most maxHeld bytes of any line in the buffer. Fill compacts the
 * unread bytes to the front and reads more. Next hands out a line or its first part, and
 * MoreOfLine hands out the rest piece by piece. AtEnd drains whatever rest the caller skipped and
 * swallows an LF left over from a CR, so Next starts on a fresh line. LineSplitter applies the
 * same line ends to bytes already in memory.
 */
#include "line_reader.h"

#include <algorithm>
#include <cstring>

#include "text_util.h"

namespace tw {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;

inline bool EndsLine(char c) { return c == '\r' || c == '\n'; }

// The bytes that stop a line: CR and LF, and 0x1A where it ends the file.
struct StopTable {
  bool stop[256] = {};
  explicit StopTable(bool with1A) {
    stop[0x0D] = stop[0x0A] = true;
    stop[0x1A] = with1A;
  }
};
const StopTable kStopWith1A(true), kStopWithout1A(false);
}  // namespace

// A head shorter than a mark yields a shorter substring, so it gives kNone.
TextMark TextMarkOf(std::string_view head) {
  if (head.substr(0, 3) == kUtf8Mark) return TextMark::kUtf8;
  if (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF") return TextMark::kUtf16;
  return TextMark::kNone;
}

// A maxHeld of zero is raised to one, so a long line still advances by at least one byte per
// piece.
LineReader::LineReader(ByteSource& source, bool endAt1A, std::size_t maxHeld)
    : source_(source), endAt1A_(endAt1A), maxHeld_(std::max<std::size_t>(maxHeld, 1)), buffer_(kBufferSize) {}

bool LineReader::Fill() {
  if (sourceDone_) return false;
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, len_ - pos_);
    len_ -= pos_;
    pos_ = 0;
  }
  // The buffer grows only as far as the part of a line that is held, and its end.
  if (len_ == buffer_.size()) buffer_.resize(std::max(buffer_.size(), std::min(buffer_.size() * 2, maxHeld_ + 1)));
  if (len_ == buffer_.size()) return true;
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

void LineReader::EndLineAt(std::size_t stop) {
  inLine_ = false;
  // A 0x1A stop is left in place, and stopped_ makes AtEnd report the end from then on.
  if (buffer_[stop] == 0x1A) {
    stopped_ = true;
    pos_ = stop;
    return;
  }
  // The LF of a CR LF may only arrive with the next Fill, so AtEnd drops it later instead of
  // counting it as an empty line.
  skipLf_ = buffer_[stop] == '\r';
  pos_ = stop + 1;
}

bool LineReader::AtEnd() {
  std::string_view rest;
  while (MoreOfLine(rest)) {
  }
  for (;;) {
    if (stopped_) return true;
    if (pos_ == len_ && !Fill()) return true;
    if (skipLf_) {
      skipLf_ = false;
      if (buffer_[pos_] == '\n') {
        ++pos_;
        continue;
      }
    }
    // A 0x1A at the very start of a line ends the file too, not only one met inside a line.
    if (endAt1A_ && buffer_[pos_] == 0x1A) stopped_ = true;
    return stopped_;
  }
}

bool LineReader::Next(TextLine& line) {
  if (AtEnd()) return false;
  const bool* stop = (endAt1A_ ? kStopWith1A : kStopWithout1A).stop;
  std::size_t scanned = 0;
  for (;;) {
    const char* b = buffer_.data();
    // One byte beyond the held part tells whether the line ends there.
    std::size_t limit = std::min(len_, pos_ + maxHeld_ + 1), i = pos_ + scanned;
    while (i < limit && !stop[static_cast<unsigned char>(b[i])]) ++i;
    // `scanned` is kept as an offset from pos_, because Fill may move pos_ to zero; bytes already
    // checked are not checked again.
    scanned = i - pos_;
    if (i < limit) {
      line.head = std::string_view(b + pos_, scanned);
      line.complete = true;
      EndLineAt(i);
      break;
    }
    // No stop within maxHeld + 1 bytes: exactly maxHeld bytes are handed out, and the line stays
    // open for MoreOfLine.
    if (scanned > maxHeld_) {
      line.head = std::string_view(b + pos_, maxHeld_);
      line.complete = false;
      pos_ += maxHeld_;
      inLine_ = true;
      break;
    }
    if (!Fill()) {  // the last line, without a line end
      line.head = std::string_view(buffer_.data() + pos_, len_ - pos_);
      line.complete = true;
      pos_ = len_;
      break;
    }
  }
  line.blanksAfterHead = 0;
  line.blank = IsBlankLine(line.head);
  if (line.blank && !line.complete) {
    // Reading on moves the buffer under the first part; it is blanks, so a copy serves.
    blanks_.assign(line.head.size(), ' ');
    line.head = blanks_;
    // If a non-blank byte follows the blanks, the line is not blank. blanksAfterHead then holds
    // the blanks skipped, and MoreOfLine goes on from that byte.
    line.blank = RestIsBlank(line.blanksAfterHead);
  }
  return true;
}

bool LineReader::MoreOfLine(std::string_view& piece) {
  if (!inLine_) return false;
  if (pos_ == len_ && !Fill()) {
    inLine_ = false;
    return false;
  }
  const bool* stop = (endAt1A_ ? kStopWith1A : kStopWithout1A).stop;
  std::size_t i = pos_;
  while (i < len_ && !stop[static_cast<unsigned char>(buffer_[i])]) ++i;
  piece = std::string_view(buffer_.data() + pos_, i - pos_);
  if (i < len_)
    EndLineAt(i);
  else
    pos_ = len_;
  return true;
}

// Reads on over the blanks of an incomplete line. True when nothing but blanks is left
// of it; false at the first other byte, from which MoreOfLine() goes on.
bool LineReader::RestIsBlank(std::uint64_t& blanks) {
  const bool* stop = (endAt1A_ ? kStopWith1A : kStopWithout1A).stop;
  while (inLine_) {
    if (pos_ == len_ && !Fill()) {
      inLine_ = false;
      break;
    }
    std::size_t i = pos_;
    while (i < len_ && buffer_[i] == ' ') ++i;
    blanks += i - pos_;
    pos_ = i;
    if (i == len_) continue;
    if (!stop[static_cast<unsigned char>(buffer_[i])]) return false;
    EndLineAt(i);
  }
  return true;
}

void WriteBlanks(ByteSink& out, std::uint64_t count) {
  // Writes chunks of at most 4096 bytes from one static string, so a count of 10000 becomes writes
  // of 4096, 4096 and 1808.
  static const std::string kBlanks(4096, ' ');
  for (; count > 0; count -= std::min<std::uint64_t>(count, kBlanks.size()))
    out.Write(std::string_view(kBlanks).substr(0, std::min<std::uint64_t>(count, kBlanks.size())));
}

void WriteWholeLine(LineReader& reader, const TextLine& line, ByteSink& out) {
  out.Write(line.head);
  WriteBlanks(out, line.blanksAfterHead);
  for (std::string_view piece; reader.MoreOfLine(piece);) out.Write(piece);
}

LineSplitter::LineSplitter(std::string_view bytes, bool endAt1A) : bytes_(bytes) {
  if (endAt1A) {
    std::size_t eof = bytes_.find('\x1A');
    if (eof != std::string_view::npos) bytes_ = bytes_.substr(0, eof);
  }
}

bool LineSplitter::Next(std::string_view& line) {
  // A final line end produces no extra empty line: "a\r\n" gives only "a".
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
