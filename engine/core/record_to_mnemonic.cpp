#include "record_to_mnemonic.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "check_utf8.h"
#include "diacritics_addin.h"
#include "failure.h"
#include "fast_bytes.h"
#include "marc_record.h"
#include "mnemonic_table.h"
#include "text_util.h"

namespace tw {
namespace {

constexpr std::string_view kBackslashForm = "{bsol}";

// A record's text is handed on once this much of it is made, so that a record whose
// directory names its data many times over never holds its whole text.
constexpr std::size_t kHandOnAt = 1 << 20;

// Walks the record's lines and hands every piece to an emitter: Text() for bytes that
// stand as they are, Marked() for a byte of a control field or an indicator, where a
// blank is written "\" and a backslash "{bsol}" so that the make gives both back.
template <class Emitter>
void WalkRecord(std::string_view record, bool unicodeLeader, Emitter& e) {
  std::string_view leader = LeaderOf(record);
  e.Text("=LDR  ");
  if (unicodeLeader && leader.size() > 9) {
    e.Text(leader.substr(0, 9));
    e.Text("a");
    e.Text(leader.substr(10));
  } else {
    e.Text(leader);
  }
  e.Text("\r\n");
  ForEachField(record, [&](std::string_view tag, std::string_view field) {
    e.Text("=");
    e.Text(tag);
    e.Text("  ");
    std::size_t marked = LeadingNumber(tag) < 10 ? field.size() : std::min<std::size_t>(2, field.size());
    for (std::size_t i = 0; i < marked; ++i) e.Marked(static_cast<unsigned char>(field[i]));
    e.Text(field.substr(marked));
    e.Text("\r\n");
  });
}

// Asks whether the whole text as written would be UTF-8, without writing it. A blank or
// a backslash is ASCII whichever way it is written, so every byte counts as it stands.
struct CheckEmitter {
  Utf8Check check;
  void Text(std::string_view s) { check.Add(reinterpret_cast<const unsigned char*>(s.data()), s.size()); }
  void Marked(unsigned char c) { check.Add(&c, 1); }
};

// A text made in `text` and handed on to `out` a piece at a time.
struct Lines {
  std::string& text;
  ByteSink& out;
  void HandOnIfLarge() {
    if (text.size() < kHandOnAt) return;
    out.Write(text);
    text.clear();
  }
  void Finish() {
    out.Write(text);
    text.clear();
  }
};

// The lines as built: "\" and "{bsol}" in place, every other byte as it is.
struct RawEmitter {
  Lines lines;
  void Text(std::string_view s) {
    lines.text.append(s);
    lines.HandOnIfLarge();
  }
  void Marked(unsigned char c) {
    if (c == ' ')
      lines.text.push_back('\\');
    else if (c == '\\')
      lines.text.append(kBackslashForm);
    else
      lines.text.push_back(static_cast<char>(c));
  }
};

// The Unicode form: bytes stand for themselves, except those the make would read as
// something else: "$" is written "{dollar}", the subfield delimiter "$", "{" "{lcub}"
// (else a text such as "{esc}" in the data would come back as a byte) and 0x1A, which
// ends the file for the make, as `form1A`.
void AppendUnicodeForm(std::string_view text, std::string& out, std::string_view form1A) {
  static constexpr auto kStops = [] {
    std::array<bool, 256> t{};
    t['$'] = t['{'] = t[static_cast<unsigned char>(kSubfieldDelimiter)] = t[0x1A] = true;
    return t;
  }();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0, n = text.size();
  while (i < n) {
    std::size_t j = i;
    while (j < n && !kStops[p[j]]) ++j;
    out.append(text.data() + i, j - i);
    if (j == n) break;
    switch (p[j]) {
      case '$': out.append("{dollar}"); break;
      case '{': out.append("{lcub}"); break;
      case 0x1A: out.append(form1A); break;
      default: out.push_back('$'); break;  // the subfield delimiter
    }
    i = j + 1;
  }
}

constexpr std::string_view k1AForm = "{1A}";

struct UnicodeEmitter {
  Lines lines;
  void Text(std::string_view s) {
    AppendUnicodeForm(s, lines.text, k1AForm);
    lines.HandOnIfLarge();
  }
  void Marked(unsigned char c) {
    if (c == ' ') {
      lines.text.push_back('\\');
    } else if (c == '\\') {
      lines.text.append(kBackslashForm);
    } else {
      char b = static_cast<char>(c);
      AppendUnicodeForm(std::string_view(&b, 1), lines.text, k1AForm);
    }
  }
};

// The lines for the converter of modes 2 and 3: without bytes 0x1A, and with a backslash
// of a control field or an indicator held as 0x1A. That byte cannot come otherwise and
// the converter passes it as it is, so after the conversion such a backslash can still
// be told from one in the data.
constexpr char kMarkedBackslash = 0x1A;

struct ConverterInputEmitter {
  std::string& text;
  void Text(std::string_view s) {
    for (const char* p; (p = FindByte(s.data(), s.size(), 0x1A)) != nullptr; s.remove_prefix(p - s.data() + 1))
      text.append(s.data(), p - s.data());
    text.append(s);
  }
  void Marked(unsigned char c) {
    if (c == ' ')
      text.push_back('\\');
    else if (c == '\\')
      text.push_back(kMarkedBackslash);
    else if (c != 0x1A)
      text.push_back(static_cast<char>(c));
  }
};

// Mode 2 keeps the delimiters and "$" as they are; only the marked backslashes are
// written out.
void AppendWithBackslashForms(std::string_view text, std::string& out) {
  for (const char* p; (p = FindByte(text.data(), text.size(), kMarkedBackslash)) != nullptr;
       text.remove_prefix(p - text.data() + 1)) {
    out.append(text.data(), p - text.data());
    out.append(kBackslashForm);
  }
  out.append(text);
}

// The table form: every byte through the add-in and then the MnemonicTable.
struct TableEmitter {
  // Input bytes taken at a time, so that the scratch stays near kHandOnAt.
  static constexpr std::size_t kSlice = 4096;

  const PaddedTexts& texts;
  ByteSink& out;
  std::string& scratch;
  char* at = nullptr;

  TableEmitter(const PaddedTexts& t, ByteSink& o, std::string& buffer) : texts(t), out(o), scratch(buffer) {
    at = scratch.data();
  }

  // Room for `bytes` input bytes at the longest text each (a marked backslash's form
  // included) and the 16 bytes of a copy; what is made so far goes on first once it is
  // large.
  void Ensure(std::size_t bytes) {
    std::size_t used = at - scratch.data();
    if (used >= kHandOnAt) {
      Finish();
      used = 0;
    }
    std::size_t need = bytes * std::max(texts.Longest(), kBackslashForm.size()) + 16;
    if (scratch.size() - used < need) {
      scratch.resize(std::max(scratch.size() * 2, used + need));
      at = scratch.data() + used;
    }
  }
  // Hands on what is made; called by the break, never by a destructor, since it can fail.
  void Finish() {
    out.Write(std::string_view(scratch.data(), at - scratch.data()));
    at = scratch.data();
  }

  void Text(std::string_view s) {
    while (!s.empty()) {
      std::string_view slice = s.substr(0, kSlice);
      Ensure(slice.size());
      for (unsigned char c : slice) at = texts.Put(at, c);
      s.remove_prefix(slice.size());
    }
  }
  void Marked(unsigned char c) {
    Ensure(1);
    if (c == ' ') {
      at = texts.Put(at, '\\');
    } else if (c == '\\') {
      std::memcpy(at, kBackslashForm.data(), kBackslashForm.size());
      at += kBackslashForm.size();
    } else {
      at = texts.Put(at, c);
    }
  }
};

void WriteTableForm(std::string_view record, bool unicodeLeader, const PaddedTexts& texts, ByteSink& out,
                    std::string& scratch) {
  TableEmitter table(texts, out, scratch);
  WalkRecord(record, unicodeLeader, table);
  table.Finish();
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

}  // namespace

bool RecordToMnemonic(std::string_view record, std::size_t realLength, const BreakOptions& options, EngineHost& host,
                      ByteSink& out, BreakBuffers& buffers) {
  if (!options.lengthCheckOff &&
      LeadingNumber(record.substr(0, std::min<std::size_t>(5, record.size()))) != static_cast<std::int64_t>(realLength))
    return false;
  int mode = options.mode;
  const bool unicodeLeader = mode == 2 || mode == 3;

  // Decided on the whole record as it will be written, leader, tags and control fields
  // included: a record is written in the Unicode form only when all of it is UTF-8.
  if (mode != 8) {
    CheckEmitter check;
    WalkRecord(record, unicodeLeader, check);
    if (check.check.Result() == 1) mode = 1;
  }

  std::string& text = buffers.text;
  if (mode <= 0 || mode == 8) {
    const AddinTable* addin = host.addin ? host.addin->Current() : nullptr;
    if (addin) {
      // Fails for an add-in that makes too much of a byte, before any of the record is
      // written.
      const std::array<std::string, 256>& forms = addin->TableForms();
      std::array<std::string_view, 256> withAddin;
      for (int b = 0; b < 256; ++b) withAddin[b] = forms[b];
      WriteTableForm(record, unicodeLeader, PaddedTexts(withAddin), out, text);
    } else {
      static const PaddedTexts table(MnemonicTable());
      WriteTableForm(record, unicodeLeader, table, out, text);
    }
    out.Write("\r\n");
    return true;
  }

  text.clear();
  if (mode != 2 && mode != 3) {
    Lines lines{text, out};
    if (mode == 1) {
      UnicodeEmitter unicode{lines};
      WalkRecord(record, unicodeLeader, unicode);
    } else {
      RawEmitter raw{lines};
      WalkRecord(record, unicodeLeader, raw);
    }
    text.append("\r\n");
    lines.Finish();
    return true;
  }

  // The converter takes the record's whole text in one call.
  ConverterInputEmitter input{text};
  WalkRecord(record, unicodeLeader, input);
  std::string_view converted = text;
  if (NeedsMarc8Conversion(text)) {
    buffers.converted.clear();
    if (!host.converter || !host.converter->Convert(text, buffers.converted)) Fail(kCannotCreateObject);
    converted = buffers.converted;
  }
  std::string& written = converted.data() == text.data() ? buffers.converted : text;
  written.clear();
  if (mode == 3)
    AppendUnicodeForm(converted, written, kBackslashForm);
  else
    AppendWithBackslashForms(converted, written);
  written.append("\r\n");
  out.Write(written);
  return true;
}

}  // namespace tw
