#include "delimited_output.h"

#include "comma_fields.h"
#include "failure.h"
#include "fast_bytes.h"
#include "line_reader.h"
#include "text_util.h"

namespace tw {
namespace {

constexpr char kLineEnd = '\x1E';       // ends every line of a record's text
constexpr char kFieldJoin = '\x1D';     // between the values of repeated fields
constexpr char kSubfieldJoin = '\x1C';  // between repeated subfields of one field

// The text of a record of the largest size, every byte written in its longest form,
// with room to spare.
constexpr std::size_t kMaxRecordText = 16 << 20;

// The first line at or after `from` (a line start) that begins with `key`; npos if none.
// Only a line start counts: a tag's text inside another field's data is no field.
std::size_t FindLineStarting(std::string_view record, std::string_view key, std::size_t from) {
  while (from < record.size()) {
    if (record.compare(from, key.size(), key) == 0) return from;
    std::size_t end = FindText(record, std::string_view(&kLineEnd, 1), from);
    if (end == std::string_view::npos) break;
    from = end + 1;
  }
  return std::string_view::npos;
}

void AppendSubfields(std::string_view field, std::string_view code, std::string& out) {
  std::size_t start = out.size();
  for (std::size_t hit = FindText(field, code); hit != std::string_view::npos;
       hit = FindText(field, code, hit + code.size())) {
    std::size_t from = hit + code.size();
    std::size_t to = FindText(field, std::string_view("$"), from);
    if (to == std::string_view::npos) to = field.size();
    if (out.size() > start) out.push_back(kSubfieldJoin);
    out.append(field.substr(from, to - from));
  }
  while (out.size() > start && out.back() == kSubfieldJoin) out.pop_back();
}

}  // namespace

std::vector<DelimitedColumn> ParseDelimitedColumns(std::string_view columnList) {
  std::vector<DelimitedColumn> columns;
  for (const std::string& field : SplitCommaFields(columnList)) {
    DelimitedColumn c;
    c.item = TrimBlanks(field);
    std::string_view item = c.item;
    if (FindText(item, std::string_view("$")) != std::string_view::npos) {
      std::size_t codeSize = item.size() < 2 ? item.size() : 2;
      c.code = item.substr(item.size() - codeSize);
      item.remove_suffix(codeSize);
    }
    c.tagItem = item;
    c.dataField = item.size() > 1 && LeadingNumber(item.substr(1)) >= 10;
    columns.push_back(std::move(c));
  }
  return columns;
}

void RecordToDelimitedLine(std::string_view record, const std::vector<DelimitedColumn>& columns, long& headerDone,
                           std::string& line) {
  if (headerDone == 0) {
    for (const DelimitedColumn& c : columns) {
      if (!c.item.empty()) line.append(c.item, 1);
      line.push_back('\t');
    }
    line.append("\r\n");
    headerDone = 1;
  }
  std::string key;
  for (const DelimitedColumn& c : columns) {
    if (c.item.empty()) continue;
    key.assign(c.tagItem).append("  ");
    bool first = true;
    for (std::size_t at = FindLineStarting(record, key, 0); at != std::string_view::npos;) {
      std::size_t from = at + c.tagItem.size();
      std::size_t end = FindText(record, std::string_view(&kLineEnd, 1), from);
      if (end == std::string_view::npos) end = record.size();
      std::string_view field = TrimBlanks(record.substr(from, end - from));
      if (c.dataField) field.remove_prefix(field.size() < 2 ? field.size() : 2);
      if (!first) line.push_back(kFieldJoin);
      first = false;
      if (c.code.empty())
        line.append(field);
      else
        AppendSubfields(field, c.code, line);
      at = FindLineStarting(record, key, end + 1);
    }
    line.push_back('\t');
  }
  line.append("\r\n");
}

void RunDelimited(ByteSource& source, ByteSink& destination, std::string_view columnList, long& headerDone,
                  InputPoll* poll) {
  std::vector<DelimitedColumn> columns = ParseDelimitedColumns(columnList);
  LineReader reader(source);
  reader.SkipUtf8Mark();
  TextLine text;
  std::string record, line;
  auto flush = [&] {
    line.clear();
    RecordToDelimitedLine(record, columns, headerDone, line);
    destination.Write(line);
    record.clear();
  };
  while (reader.Next(text)) {
    if (text.blank) {
      if (!record.empty()) flush();
    } else if (text.head[0] == '=') {
      // A record is searched whole for its columns: one longer than any record the format
      // can carry is refused, as if memory had run out, rather than held.
      if (!text.complete || record.size() + text.head.size() > kMaxRecordText) Fail(kOutOfMemory);
      record.append(text.head).push_back(kLineEnd);
    }
    if (poll) poll->Poll();
  }
  if (!record.empty()) flush();
}

}  // namespace tw
