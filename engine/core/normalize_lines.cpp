#include "normalize_lines.h"

#include <string>

#include "fast_bytes.h"
#include "line_reader.h"
#include "text_util.h"

namespace tw {

namespace {

// Writes a line's bytes with a NUL before "=" as CR LF and every other NUL as a blank.
// The line comes in pieces, so a NUL at the end of one waits for the next.
class NulRule {
 public:
  explicit NulRule(ByteSink& out) : out_(out) {}
  void Put(std::string_view piece) {
    if (piece.empty()) return;
    if (pendingNul_) {
      out_.Write(piece[0] == '=' ? std::string_view("\r\n") : std::string_view(" "));
      pendingNul_ = false;
    }
    for (const char* at; (at = FindByte(piece.data(), piece.size(), '\0')) != nullptr;
         piece.remove_prefix(at - piece.data() + 1)) {
      std::size_t nul = at - piece.data();
      out_.Write(piece.substr(0, nul));
      if (nul + 1 == piece.size()) {
        pendingNul_ = true;
        return;
      }
      out_.Write(piece[nul + 1] == '=' ? std::string_view("\r\n") : std::string_view(" "));
    }
    out_.Write(piece);
  }
  void End() {
    if (pendingNul_) out_.Write(" ");
    pendingNul_ = false;
  }

 private:
  ByteSink& out_;
  bool pendingNul_ = false;
};

}  // namespace

void NormalizeWrappedLines(ByteSource& source, ByteSink& destination, InputPoll* poll) {
  LineReader reader(source);
  // A UTF-8 mark stays in front of the text.
  if (reader.SkipUtf8Mark()) destination.Write(kUtf8Mark);
  TextLine line;
  while (reader.Next(line)) {
    if (line.blank) {
      destination.Write("\r\n");
    } else {
      if (line.head[0] == '=') destination.Write("\r\n");
      NulRule rule(destination);
      rule.Put(line.head);
      WriteBlanks(destination, line.blanksAfterHead);
      for (std::string_view piece; reader.MoreOfLine(piece);) rule.Put(piece);
      rule.End();
    }
    if (poll) poll->Poll();
  }
}

}  // namespace tw
