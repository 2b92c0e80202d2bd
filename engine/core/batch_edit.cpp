#include "batch_edit.h"

#include <algorithm>

#include "line_reader.h"
#include "split_to_array.h"
#include "text_util.h"

namespace tw {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// The file is rewritten in place, so every byte is data: a 0x1A ends nothing.
constexpr bool kEndAt1A = false;

}  // namespace

std::vector<std::string> EditPieces(std::string_view list, bool sorted) {
  std::vector<std::string> pieces = SplitToArray(list, "\t");
  // char_traits<char> compares as unsigned bytes, and a prefix sorts first.
  if (sorted) std::sort(pieces.begin(), pieces.end());
  return pieces;
}

// Every line is written as it is read, so a line or a record of any length passes
// without being held; the file sink gathers the writes.
int AddFields(ByteSource& source, ByteSink& destination, const std::vector<std::string>& pieces) {
  std::string added;
  for (const std::string& p : pieces) added.append(p).append(kCrLf);
  LineReader reader(source, kEndAt1A);
  // A UTF-8 mark stays where it was, in front of the first line.
  if (reader.SkipUtf8Mark()) destination.Write(kUtf8Mark);
  TextLine line;
  bool inRecord = false;  // lines have been written since the last blank line
  int count = 0;
  while (reader.Next(line)) {
    if (!line.blank) {
      WriteWholeLine(reader, line, destination);
      destination.Write(kCrLf);
      inRecord = true;
      continue;
    }
    if (inRecord) {
      destination.Write(added);
      ++count;
      inRecord = false;
    }
    destination.Write(kCrLf);
  }
  if (inRecord) {
    destination.Write(added);
    destination.Write(kCrLf);
    ++count;
  }
  return count;
}

int DeleteFields(ByteSource& source, ByteSink& destination, const std::vector<std::string>& pieces) {
  // Only a piece of at most four bytes can equal a line's first four bytes.
  std::vector<std::string_view> keys;
  for (const std::string& p : pieces)
    if (p.size() <= 4) keys.push_back(p);
  LineReader reader(source, kEndAt1A);
  // A UTF-8 mark stays where it was, in front of the first line.
  if (reader.SkipUtf8Mark()) destination.Write(kUtf8Mark);
  TextLine line;
  bool inRecord = false;
  int count = 0;
  while (reader.Next(line)) {
    if (line.blank) {
      destination.Write(kCrLf);
      ++count;
      inRecord = false;
      continue;
    }
    if (std::find(keys.begin(), keys.end(), line.head.substr(0, 4)) != keys.end()) continue;
    WriteWholeLine(reader, line, destination);
    destination.Write(kCrLf);
    inRecord = true;
  }
  if (inRecord) {
    destination.Write(kCrLf);
    ++count;
  }
  return count;
}

int EditInPlace(InPlaceFiles& files, bool add, const std::vector<std::string>& pieces) {
  std::unique_ptr<NewText> text;
  int count;
  {
    std::unique_ptr<ByteSource> edited = files.OpenEdited();
    text = files.CreateNewText();
    count = add ? AddFields(*edited, *text, pieces) : DeleteFields(*edited, *text, pieces);
  }  // the edited file is closed before it is replaced
  text->ReplaceEdited();
  return count;
}

}  // namespace tw
