#include "normalize_lines.h"

#include <cstring>
#include <string>

#include "line_reader.h"
#include "text_util.h"

namespace tw {

void NormalizeWrappedLines(ByteSource& source, ByteSink& destination, InputPoll* poll) {
  LineReader reader(source);
  // A UTF-8 mark stays in front of the text.
  if (reader.SkipUtf8Mark()) destination.Write(kUtf8Mark);
  std::string line, out;
  while (reader.Next(line)) {
    out.clear();
    if (IsBlankLine(line)) {
      out = "\r\n";
    } else {
      if (line[0] == '=') out = "\r\n";
      if (std::memchr(line.data(), 0, line.size()) == nullptr) {
        out.append(line);
      } else {
        for (std::size_t i = 0; i < line.size(); ++i) {
          if (line[i] != '\0')
            out.push_back(line[i]);
          else if (i + 1 < line.size() && line[i + 1] == '=')
            out.append("\r\n");
          else
            out.push_back(' ');
        }
      }
    }
    destination.Write(out);
    if (poll) poll->Poll();
  }
}

}  // namespace tw
