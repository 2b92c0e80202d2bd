#include "make_run.h"

#include <array>
#include <cstring>

#include "diacritics_addin.h"
#include "line_reader.h"
#include "mnemonic_table.h"
#include "text_util.h"

namespace tw {
namespace {

constexpr char kFieldTerminator = 0x1E;
constexpr std::int64_t kMaxRecordLength = 99999;
constexpr std::int64_t kMaxFieldLength = 9999;

struct RecordInProgress {
  std::string leader;
  std::string directory;
  std::string body;
  bool invalid = false;  // a field that the record format cannot carry
  bool started = false;  // a line of the record has been read

  bool Empty() const { return directory.empty() && body.empty(); }
  void Reset() {
    leader.clear();
    directory.clear();
    body.clear();
    invalid = false;
  }
};

class Maker {
 public:
  Maker(ByteSink& destination, bool addinOn, EngineHost& host)
      : destination_(destination), addinOn_(addinOn), host_(host) {}

  // `complete` is false for a line of which only its first part was read.
  void Line(std::string_view line, bool complete) {
    if (line.empty() || line[0] != '=') return;
    // Only the first line of a record is its leader line: a later "=LDR" or "=000" is a
    // field with that tag, as the break writes it.
    const bool first = !record_.started;
    record_.started = true;
    const bool leader = first && (line.compare(0, 4, "=LDR") == 0 || line.compare(0, 4, "=000") == 0);
    // A field line longer than any field the format can carry is refused with its
    // record, and nothing more of a refused record is kept.
    if (!leader && !complete) record_.invalid = true;
    if (!leader && record_.invalid) return;
    std::string_view text = line.size() > 6 ? line.substr(6) : std::string_view();
    std::string withAddin;
    if (addinOn_ && host_.addin) {
      if (const AddinTable* addin = host_.addin->Current()) {
        withAddin = addin->ApplyMake(text);
        text = withAddin;
      }
    }
    if (leader) {
      record_.leader = DecodeLeaderText(text);
      return;
    }
    std::string_view tag = TrimBlanks(line.substr(1, 3));
    std::size_t before = record_.body.size();
    DecodeFieldText(text, LeadingNumber(tag) < 10, record_.body);
    std::int64_t length = static_cast<std::int64_t>(record_.body.size() - before);
    // A record with a tag that is not three characters, or a field or offset that the
    // directory's digits cannot hold, is refused when it is flushed.
    if (tag.size() != 3 || length > kMaxFieldLength || start_ > kMaxRecordLength) {
      record_.invalid = true;
    } else {
      // The entry is made whole and appended once, one copy of fixed size (fast_bytes.h).
      char entry[12];
      std::memcpy(entry, tag.data(), 3);
      std::int64_t n = length;
      for (int k = 6; k >= 3; --k, n /= 10) entry[k] = static_cast<char>('0' + n % 10);
      n = start_;
      for (int k = 11; k >= 7; --k, n /= 10) entry[k] = static_cast<char>('0' + n % 10);
      record_.directory.append(entry, sizeof entry);
    }
    start_ += length;
  }

  // Returns false when the record cannot be written (the run stops).
  bool Flush(bool atEnd) {
    if (atEnd ? record_.leader.empty() : IsBlankLine(record_.leader)) record_.leader = kDefaultLeader;
    // The next line begins a record, even where this one had no field and its leader
    // carries over.
    record_.started = false;
    if (record_.invalid) return false;
    if (record_.Empty()) return true;
    // Every field's data carries the terminator of the one before; the last field's
    // terminator comes here, even when that field is empty.
    record_.body.push_back(kFieldTerminator);
    assembled_.clear();
    if (!AssembleRecord(record_.leader, record_.directory, record_.body, assembled_)) return false;
    destination_.Write(assembled_);
    record_.Reset();
    start_ = 0;
    ++count_;
    return true;
  }

  int Count() const { return count_; }

 private:
  ByteSink& destination_;
  bool addinOn_;
  EngineHost& host_;
  RecordInProgress record_;
  std::int64_t start_ = 0;
  int count_ = 0;
  std::string assembled_;
};

}  // namespace

bool AssembleRecord(std::string_view leader, std::string_view directory, std::string_view body, std::string& out) {
  std::int64_t length = static_cast<std::int64_t>(leader.size() + directory.size() + body.size() + 1);
  if (length > kMaxRecordLength) return false;
  // The first field's data follows the leader, the directory and its terminator.
  std::int64_t base = static_cast<std::int64_t>(leader.size() + directory.size() + 1);
  out.reserve(out.size() + length);
  AppendZeroPadded(out, length, 5);
  out.append(leader.substr(std::min<std::size_t>(5, leader.size()), 7));
  if (leader.size() >= 12) {
    AppendZeroPadded(out, base, 5);
    if (leader.size() > 17) out.append(leader.substr(17));
  }
  out.append(directory);
  out.append(body);
  out.push_back(0x1D);
  return true;
}

namespace {

// The two characters that the field decoding must look at; everything else is copied.
constexpr auto kSpecial = [] {
  std::array<bool, 256> t{};
  t['$'] = t['{'] = true;
  return t;
}();

// Decodes the "$" or "{" at text[i]; returns where the scan goes on.
std::size_t DecodeSpecial(std::string_view text, std::size_t i, std::string& out) {
  if (text[i] == '$') {
    out.push_back(0x1F);
    return i + 1;
  }
  if (text.compare(i, 6, "{bsol}") == 0) {
    out.push_back('\\');
    return i + 6;
  }
  // A written form of the table; the scan goes on after the byte it gives.
  std::size_t q = i + 1;
  std::size_t limit = std::min(text.size(), i + 10);
  while (q < limit && text[q] != '}' && text[q] != '{' && text[q] != '$') ++q;
  int b = (q < limit && text[q] == '}') ? LookupWrittenForm(text.substr(i, q - i + 1)) : -1;
  if (b < 0) {
    out.push_back('{');
    return i + 1;
  }
  out.push_back(static_cast<char>(b));
  return q + 1;
}

}  // namespace

void DecodeFieldText(std::string_view text, bool controlField, std::string& out) {
  out.push_back(kFieldTerminator);
  // The indicators are the first two characters of a data field, a written form counting
  // as one character: an indicator written "{ostrok}" is followed by a "" that is still
  // the second indicator.
  const std::size_t markedUnits = controlField ? text.size() : 2;
  std::size_t i = 0;
  for (std::size_t unit = 0; i < text.size(); ++unit) {
    if (unit >= markedUnits) {
      std::size_t j = i;
      while (j < text.size() && !kSpecial[static_cast<unsigned char>(text[j])]) ++j;
      out.append(text.data() + i, j - i);
      if (j == text.size()) break;
      i = DecodeSpecial(text, j, out);
      continue;
    }
    char c = text[i];
    if (c == '\\') {
      out.push_back(' ');
      ++i;
    } else if (c == '$' || c == '{') {
      i = DecodeSpecial(text, i, out);
    } else {
      out.push_back(c);
      ++i;
    }
  }
}

std::string DecodeLeaderText(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\\') c = ' ';
  s = DecodeMnemonics(s);
  // The leader of a record has 24 bytes, whatever the line held.
  s.resize(24, ' ');
  return s;
}

RunResult RunMake(ByteSource& source, ByteSink& destination, bool addinOn, EngineHost& host) {
  RunResult result;
  Maker maker(destination, addinOn, host);
  LineReader reader(source);
  // Editors that save UTF-8 put a mark in front of the first line.
  reader.SkipUtf8Mark();
  // Lines are looked at in the reader's buffer; only the look-ahead line is kept.
  struct Held {
    std::string text;  // its memory is kept from line to line
    bool blank = true, complete = true;
    void Take(const TextLine& line) {
      text.assign(line.head);
      blank = line.blank;
      complete = line.complete;
    }
  } lookAhead, held;
  TextLine line;
  for (;;) {
    std::string_view text;
    bool blank, complete;
    if (!lookAhead.blank) {
      std::swap(held, lookAhead);
      lookAhead.blank = true;
      text = held.text;
      blank = false;
      complete = held.complete;
    } else {
      if (!reader.Next(line)) break;
      text = line.head;
      blank = line.blank;
      complete = line.complete;
    }
    if (blank) {
      lookAhead.blank = true;
      lookAhead.text.clear();
      if (reader.Next(line)) lookAhead.Take(line);
      if (lookAhead.blank || ContainsNoCase(lookAhead.text, "=ldr")) {
        if (!maker.Flush(false)) {
          result.count = maker.Count();
          result.error = -(500 + maker.Count());
          return result;
        }
      }
    } else {
      maker.Line(text, complete);
    }
    if (host.poll) host.poll->Poll();
  }
  result.count = maker.Count();
  if (!maker.Flush(true)) {
    result.error = -(500 + maker.Count());
    return result;
  }
  result.count = maker.Count();
  return result;
}

}  // namespace tw
