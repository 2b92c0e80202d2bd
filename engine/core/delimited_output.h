#pragma once
// Chosen fields and subfields of every MnemonicText record as one tab-delimited line.
#include <string>
#include <string_view>
#include <vector>

#include "byte_stream.h"
#include "engine_host.h"

namespace tw {

// One item of the column list: "=" and a tag, optionally "$" and a code.
struct DelimitedColumn {
  std::string item;        // trimmed; an empty item has a title but no column
  std::string tagItem;     // the item without its code; looked up as tagItem + two blanks
  std::string code;        // "$a", or empty for the whole field
  bool dataField = false;  // the tag's number is 10 or more: the indicators are dropped
};

std::vector<DelimitedColumn> ParseDelimitedColumns(std::string_view columnList);

// The line for one record (its lines that start with "=", each followed by 0x1E): per
// column the values of its repeated fields joined with 0x1D, within a field the repeated
// subfields joined with 0x1C, each column followed by a TAB, and CR LF. While headerDone
// is 0 the header line (every item without its first character, each with a TAB) goes
// in front, and headerDone becomes 1. Appends to `line`.
void RecordToDelimitedLine(std::string_view record, const std::vector<DelimitedColumn>& columns, long& headerDone,
                           std::string& line);

// Writes the line of every record of the MnemonicText source. Lines that do not start
// with "=" are left out; a blank line ends a record. `poll` (may be null) is asked after
// every line.
void RunDelimited(ByteSource& source, ByteSink& destination, std::string_view columnList, long& headerDone,
                  InputPoll* poll);

}  // namespace tw
