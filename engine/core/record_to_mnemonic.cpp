#include "record_to_mnemonic.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "check_utf8.h"
#include "diacritics_addin.h"
#include "engine_failure.h"
#include "mnemonic_table.h"
#include "text_util.h"

namespace tw {
namespace {

constexpr char kFieldTerminator = 0x1E;
constexpr char kSubfieldDelimiter = 0x1F;
constexpr std::string_view kBackslashForm = "{bsol}";

// Walks the record's lines and hands every piece to an emitter: Text() for bytes that
// stand as they are, Marked() for a byte of a control field or an indicator, where a
// blank is written "\" and a backslash "{bsol}" so that the make gives both back.
template <class Emitter>
void WalkRecord(std::string_view record, bool unicodeLeader, Emitter& e) {
  std::string_view leader = record.substr(0, 24);
  e.Text("=LDR  ");
  if (unicodeLeader && leader.size() > 9) {
    e.Text(leader.substr(0, 9));
    e.Text("a");
    e.Text(leader.substr(10));
  } else {
    e.Text(leader);
  }
  e.Text("\r\n");
  std::string_view rest = record.size() > 24 ? record.substr(24) : std::string_view();
  const char* terminator = FindByte(rest.data(), rest.size(), kFieldTerminator);
  std::size_t dirEnd = terminator ? static_cast<std::size_t>(terminator - rest.data()) : std::string_view::npos;
  std::string_view directory = dirEnd == std::string_view::npos ? rest : rest.substr(0, dirEnd);
  std::string_view data = dirEnd == std::string_view::npos ? rest : rest.substr(dirEnd + 1);
  // An incomplete last entry cannot name a field; it is left out.
  for (std::size_t d = 0; d + 12 <= directory.size(); d += 12) {
    std::string_view entry = directory.substr(d, 12);
    std::string_view tag = entry.substr(0, 3);
    std::int64_t length = LeadingNumber(entry.substr(3, 4));
    std::int64_t start = LeadingNumber(entry.substr(7, 5));
    std::int64_t take = length == 0 ? 1 : length - 1;
    std::string_view field;
    if (start < static_cast<std::int64_t>(data.size()))
      field = data.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(take));
    e.Text("=");
    e.Text(tag);
    e.Text("  ");
    std::size_t marked = LeadingNumber(tag) < 10 ? field.size() : std::min<std::size_t>(2, field.size());
    for (std::size_t i = 0; i < marked; ++i) e.Marked(static_cast<unsigned char>(field[i]));
    e.Text(field.substr(marked));
    e.Text("\r\n");
  }
}

// The lines as built: "\" and "{bsol}" in place, every other byte as it is.
struct RawEmitter {
  std::string& out;
  void Text(std::string_view s) { out.append(s); }
  void Marked(unsigned char c) {
    if (c == ' ')
      out.push_back('\\');
    else if (c == '\\')
      out.append(kBackslashForm);
    else
      out.push_back(static_cast<char>(c));
  }
};

// Only asks whether the lines as built would be UTF-8, without building them.
struct CheckEmitter {
  Utf8Check check;
  void Text(std::string_view s) { check.Add(reinterpret_cast<const unsigned char*>(s.data()), s.size()); }
  void Marked(unsigned char c) {
    // A blank or a backslash is written as ASCII text either way.
    if (c >= 0x80) check.Add(&c, 1);
  }
};

// The table form: every byte through the add-in and then the MnemonicTable. The texts
// are kept padded to 16 bytes, so each one is a fixed-size copy into a scratch buffer
// that is reserved once per record for the longest possible result: small copies of
// varying length are what the C library does slowest.
struct PaddedForms {
  std::array<std::array<char, 16>, 256> bytes{};
  std::array<unsigned char, 256> length{};
  std::array<bool, 256> self{};
  std::size_t longest = 1;
  bool fits = true;  // every text fits in 16 bytes (not so for long add-in names)

  explicit PaddedForms(const std::array<std::string_view, 256>& forms) {
    for (int b = 0; b < 256; ++b) {
      const std::string_view f = forms[b];
      self[b] = f.size() == 1 && static_cast<unsigned char>(f[0]) == b;
      longest = std::max(longest, f.size());
      if (f.size() > 16) {
        fits = false;
        continue;
      }
      std::memcpy(bytes[b].data(), f.data(), f.size());
      length[b] = static_cast<unsigned char>(f.size());
    }
    longest = std::max(longest, kBackslashForm.size());
  }
};

struct TableEmitter {
  const std::array<std::string_view, 256>& forms;
  const PaddedForms& padded;
  std::string& out;
  std::string& scratch;
  char* at = nullptr;

  TableEmitter(const std::array<std::string_view, 256>& f, const PaddedForms& p, std::string& o, std::string& buffer,
               std::size_t recordSize)
      : forms(f), padded(p), out(o), scratch(buffer) {
    // A first guess; Ensure() grows it, since directory entries may name the same data
    // many times over.
    std::size_t guess = recordSize * 2 + 1024;
    if (scratch.size() < guess) scratch.resize(guess);
    at = scratch.data();
  }

  // Room for `bytes` input bytes at the longest text each, and the 16 bytes of a copy.
  void Ensure(std::size_t bytes) {
    std::size_t used = at - scratch.data();
    std::size_t need = bytes * padded.longest + 16;
    if (scratch.size() - used < need) {
      scratch.resize(std::max(scratch.size() * 2, used + need));
      at = scratch.data() + used;
    }
  }
  ~TableEmitter() { out.append(scratch.data(), at - scratch.data()); }

  void Put(unsigned char c) {
    if (padded.self[c]) {
      *at++ = static_cast<char>(c);
    } else if (padded.fits) {
      std::memcpy(at, padded.bytes[c].data(), 16);
      at += padded.length[c];
    } else {
      std::memcpy(at, forms[c].data(), forms[c].size());
      at += forms[c].size();
    }
  }
  void Text(std::string_view s) {
    Ensure(s.size());
    for (unsigned char c : s) Put(c);
  }
  void Marked(unsigned char c) {
    Ensure(1);
    if (c == ' ') {
      Put('\\');
    } else if (c == '\\') {
      std::memcpy(at, kBackslashForm.data(), kBackslashForm.size());
      at += kBackslashForm.size();
    } else {
      Put(c);
    }
  }
};

// Unicode form: "$" as "{dollar}", the delimiter as "$", no 0x1A.
void AppendUnicodeForm(std::string_view text, std::string& out) {
  static constexpr auto kStops = [] {
    std::array<bool, 256> t{};
    t['$'] = t[kSubfieldDelimiter] = t[0x1A] = true;
    return t;
  }();
  out.reserve(out.size() + text.size() + 64);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0, n = text.size();
  while (i < n) {
    std::size_t j = i;
    while (j < n && !kStops[p[j]]) ++j;
    out.append(text.data() + i, j - i);
    if (j == n) break;
    if (p[j] == '$')
      out.append("{dollar}");
    else if (p[j] == kSubfieldDelimiter)
      out.push_back('$');
    i = j + 1;
  }
}

// An escape, or a byte above 0x80 (0x80 itself does not count).
bool NeedsMarc8Conversion(std::string_view text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0, n = text.size();
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (w & 0x8080808080808080ull) break;
  }
  for (; i < n; ++i)
    if (p[i] > 0x80) return true;
  return FindByte(text.data(), n, 0x1B) != nullptr;
}

void Remove1A(std::string& text) {
  if (FindByte(text.data(), text.size(), 0x1A)) text.erase(std::remove(text.begin(), text.end(), '\x1A'), text.end());
}

}  // namespace

bool RecordToMnemonic(std::string_view record, std::size_t realLength, const BreakOptions& options,
                      EngineHost& host, std::string& out) {
  if (!options.lengthCheckOff &&
      LeadingNumber(record.substr(0, std::min<std::size_t>(5, record.size()))) !=
          static_cast<std::int64_t>(realLength))
    return false;
  int mode = options.mode;
  bool unicodeLeader = mode == 2 || mode == 3;

  // The table form is written without building the lines first, so there the UTF-8 test
  // walks the record on its own; every other mode tests the lines it builds anyway.
  if (mode <= 0) {
    CheckEmitter check;
    WalkRecord(record, unicodeLeader, check);
    if (check.check.Result() == 1) mode = 1;
  }

  if (mode <= 0 || mode == 8) {
    const AddinTable* addin = host.addin ? host.addin->Current() : nullptr;
    static thread_local std::string scratch;
    if (addin) {
      std::array<std::string_view, 256> withAddin;
      for (int b = 0; b < 256; ++b) withAddin[b] = addin->TableForms()[b];
      PaddedForms padded(withAddin);
      TableEmitter table(withAddin, padded, out, scratch, record.size());
      WalkRecord(record, unicodeLeader, table);
    } else {
      static const PaddedForms padded(MnemonicTable());
      TableEmitter table(MnemonicTable(), padded, out, scratch, record.size());
      WalkRecord(record, unicodeLeader, table);
    }
    out.append("\r\n");
    return true;
  }

  // Kept between records: allocations are dear under Wine's C library.
  static thread_local std::string text, converted;
  text.clear();
  RawEmitter raw{text};
  WalkRecord(record, unicodeLeader, raw);
  if (mode != 1 && CheckUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), false) == 1) mode = 1;
  if (mode == 1) {
    AppendUnicodeForm(text, out);
  } else if (mode == 2 || mode == 3) {
    Remove1A(text);
    std::string_view lines = text;
    if (NeedsMarc8Conversion(text)) {
      converted.clear();
      if (!host.converter || !host.converter->Convert(text, converted)) Fail(kCannotCreateObject);
      lines = converted;
    }
    if (mode == 3)
      AppendUnicodeForm(lines, out);
    else
      out.append(lines);
  } else {
    out.append(text);
  }
  out.append("\r\n");
  return true;
}

}  // namespace tw
