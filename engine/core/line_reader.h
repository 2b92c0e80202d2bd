#pragma once
// Text lines as the engine reads them: a line ends at CR LF, at a CR or at an LF alone
// (editors that save LF only), and a byte 0x1A ends the file where the reader says so.
// However long a line is, the reader holds at most a bounded part of it.
#include <cstdint>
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

// One line, however long: its first part (the whole line when `complete`), and whether
// the whole line is blank (empty or nothing but blanks). Of a long line that is not
// blank, `blanksAfterHead` blanks follow the first part before the rest, which
// LineReader::MoreOfLine() hands out.
struct TextLine {
  std::string_view head;
  bool complete = true;
  bool blank = false;
  std::uint64_t blanksAfterHead = 0;
};

class LineReader {
 public:
  // Longer than the text of any field the record format can carry, however written.
  static constexpr std::size_t kMaxHeld = 1 << 20;

  explicit LineReader(ByteSource& source, bool endAt1A = true, std::size_t maxHeld = kMaxHeld);
  // Before the first line: steps over a UTF-8 byte-order mark; true when there was one.
  bool SkipUtf8Mark();
  // The next line; its views hold until the next call. What a caller leaves of a long
  // line is passed over. False when no line is left.
  bool Next(TextLine& line);
  // The next piece of a line that Next() gave incomplete; false once the line has ended.
  bool MoreOfLine(std::string_view& piece);
  bool AtEnd();

 private:
  bool Fill();  // more bytes into the buffer; false at the end of the source
  void EndLineAt(std::size_t stop);
  bool RestIsBlank(std::uint64_t& blanks);

  ByteSource& source_;
  bool endAt1A_;
  std::size_t maxHeld_;
  std::vector<char> buffer_;
  std::string blanks_;  // the first part of a long line of blanks
  std::size_t pos_ = 0, len_ = 0;
  bool sourceDone_ = false, stopped_ = false;
  bool inLine_ = false;  // a line handed out incomplete has more to come
  bool skipLf_ = false;  // the last line ended at a CR: an LF next belongs to that end
};

// Writes `count` blanks.
void WriteBlanks(ByteSink& out, std::uint64_t count);

// Writes the whole of a line that Next() gave: its first part, the blanks after it and
// the rest.
void WriteWholeLine(LineReader& reader, const TextLine& line, ByteSink& out);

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
