#pragma once
// A binary MARC 21 record as the break and the MARCXML writer read it: the leader, then
// 12-byte directory entries (tag, length in 4 digits, start in 5 digits) up to the first
// field terminator, then the data. Every read stays within the record's bytes, however
// damaged its leader or directory.
#include <cstdint>
#include <string_view>

#include "fast_bytes.h"
#include "text_util.h"

namespace tw {

inline constexpr char kRecordTerminator = 0x1D;
inline constexpr char kFieldTerminator = 0x1E;
inline constexpr char kSubfieldDelimiter = 0x1F;

// What may stand around a record in a file and is no part of it: NUL (the fill of a short
// last block), blank, CR and LF.
inline bool IsRecordFill(char c) { return c == 0 || c == ' ' || c == '\r' || c == '\n'; }

// The first 24 bytes, or all of a record shorter than a leader.
inline std::string_view LeaderOf(std::string_view record) {
  return record.substr(0, record.size() < 24 ? record.size() : 24);
}

// Hands each(tag, text) every field the directory names, in directory order. A field's
// text is the data from its start for its length less the terminator (a length of 0
// takes one byte), cut at the end of the data; a start beyond the data gives the empty
// text. Without any field terminator the directory and the data are both the whole rest
// of the record. An incomplete last entry names no field.
template <class Each>
void ForEachField(std::string_view record, Each&& each) {
  std::string_view rest = record.size() > 24 ? record.substr(24) : std::string_view();
  const char* end = FindByte(rest.data(), rest.size(), kFieldTerminator);
  std::size_t dirEnd = end ? static_cast<std::size_t>(end - rest.data()) : rest.size();
  std::string_view directory = rest.substr(0, dirEnd);
  std::string_view data = end ? rest.substr(dirEnd + 1) : rest;
  for (std::size_t d = 0; d + 12 <= directory.size(); d += 12) {
    std::string_view entry = directory.substr(d, 12);
    std::int64_t length = LeadingNumber(entry.substr(3, 4));
    std::int64_t start = LeadingNumber(entry.substr(7, 5));
    std::string_view text;
    if (start < static_cast<std::int64_t>(data.size()))
      text = data.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length == 0 ? 1 : length - 1));
    each(entry.substr(0, 3), text);
  }
}

}  // namespace tw
