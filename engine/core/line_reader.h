#pragma once
// Text lines as the engine reads them: a line ends at CR LF, at a CR or at an LF alone
// (editors that save LF only), and a byte 0x1A ends the file where the reader says so.
#include <string>
#include <string_view>
#include <vector>

#include "byte_stream.h"

namespace tw {

// The byte-order mark a text may begin with, as Windows editors write them.
enum class TextMark { kNone, kUtf8, kUtf16 };
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The mark at the start of `head` (the first bytes of a text, at least three of them
// when the text has three): UTF-8 EF BB BF, or UTF-16 FF FE or FE FF.
TextMark TextMarkOf(std::string_view head);

class LineReader {
 public:
  explicit LineReader(ByteSource& source, bool endAt1A = true);
  // Before the first line: steps over a UTF-8 byte-order mark; true when there was one.
  bool SkipUtf8Mark();
  // The next line without its line end; false when no line is left.
  bool Next(std::string& line);
  // The same without a copy where it can: the view holds until the next call.
  bool NextView(std::string_view& line);
  bool AtEnd();

 private:
  bool Fill();  // more bytes into the buffer; false at the end of the source

  ByteSource& source_;
  bool endAt1A_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, len_ = 0;
  bool sourceDone_ = false, stopped_ = false;
  std::string spill_;  // a line that crossed the end of the buffer
};

// The same rule over bytes already in memory.
class LineSplitter {
 public:
  explicit LineSplitter(std::string_view bytes, bool endAt1A = true);
  bool Next(std::string_view& line);

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace tw
