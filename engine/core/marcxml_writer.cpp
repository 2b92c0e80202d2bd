#include "marcxml_writer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "check_utf8.h"
#include "failure.h"
#include "fast_bytes.h"
#include "marc_record.h"
#include "record_cutter.h"
#include "text_util.h"
#include "xml_escape.h"

namespace tw {
namespace {

constexpr std::size_t kPrefixWindow = 150000;

constexpr std::string_view kNamespace = "http://www.loc.gov/MARC21/slim";
constexpr std::string_view kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
constexpr std::string_view kSchemaLocation = "http://www.loc.gov/standards/marcxml/schema/MARC21slim.xsd";

// The value that a tag's leading digits spell; below 10 it names a control field.
int TagValue(std::string_view tag) {
  int v = 0;
  for (char c : tag) {
    if (!IsDigit(c)) break;
    v = v * 10 + (c - '0');
  }
  return v;
}

bool HoldsMarc8(std::string_view text, int utf8Check) {
  // A text that checked as plain ASCII can still hold an escape.
  if (utf8Check == 0) return FindByte(text.data(), text.size(), 0x1B) != nullptr;
  for (unsigned char c : text)
    if (c == 0x1B || c > 0x80) return true;
  return false;
}

}  // namespace

bool HasMultipleRecords(ByteSource& source) {
  char block[8192];
  std::size_t seen = 0;
  int terminators = 0;
  while (seen < kPrefixWindow) {
    std::size_t got = source.Read(block, std::min(sizeof block, kPrefixWindow - seen));
    if (got == 0) break;
    seen += got;
    for (std::size_t i = 0; i < got; ++i)
      if (block[i] == 0x1D && ++terminators > 1) return true;
  }
  return false;
}

MarcXmlWriter::MarcXmlWriter(std::string_view prefix, Marc8Converter* converter)
    : prefix_(prefix), converter_(converter) {}

std::string MarcXmlWriter::Head() const {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n";
  if (prefix_.empty()) {
    s += "<collection xmlns=\"";
  } else {
    s += "<" + prefix_ + "collection xmlns:";
    s += prefix_.substr(0, prefix_.size() - 1);
    s += "=\"";
  }
  s += kNamespace;
  s += "\" xmlns:xsi=\"";
  s += kSchemaInstance;
  s += "\" xsi:schemaLocation=\"";
  s += kNamespace;
  s += " ";
  s += kSchemaLocation;
  s += "\">\r\n";
  return s;
}

std::string MarcXmlWriter::Tail() const { return "</" + prefix_ + "collection>\r\n"; }

void MarcXmlWriter::AppendRecord(std::string_view record, std::string& out) {
  const std::string& p = prefix_;
  out.append("<").append(p).append("record><").append(p).append("leader>");
  // The leader says what the file carries now: UTF-8. Its positions are read by number,
  // so every byte stays one character.
  std::string_view leader = LeaderOf(record);
  if (leader.size() > 9) {
    AppendXmlBytewise(out, leader.substr(0, 9));
    out.push_back('a');
    AppendXmlBytewise(out, leader.substr(10));
  } else {
    AppendXmlBytewise(out, leader);
  }
  out.append("</").append(p).append("leader>\r\n");

  // Both only ever switch on within a record: once a field was UTF-8 the record is taken
  // to be UTF-8; once a field held MARC-8 every later field is converted.
  bool utf8 = false, convert = false, first = true;
  ForEachField(record, [&](std::string_view tag, std::string_view text) {
    // The first control field (the record's number) is written as it stands.
    bool control = TagValue(tag) < 10;
    if (!(first && control)) {
      if (FindByte(text.data(), text.size(), 0x1A)) {
        cleaned_.clear();
        for (char c : text)
          if (c != 0x1A) cleaned_.push_back(c);
        text = cleaned_;
      }
      int check = CheckUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), false);
      if (check == 1) utf8 = true;
      if (!utf8 && !convert && HoldsMarc8(text, check)) convert = true;
      if (!utf8 && convert) {
        converted_.clear();
        if (!converter_ || !converter_->Convert(text, converted_)) Fail(kCannotCreateObject);
        text = converted_;
      }
    }
    first = false;
    AppendField(tag, text, out);
    out.append("\r\n");
  });
  out.append("</").append(p).append("record>\r\n");
}

void MarcXmlWriter::AppendField(std::string_view tag, std::string_view text, std::string& out) {
  const std::string& p = prefix_;
  // Tag, indicators and codes come from the field itself, never from escaped text, so a
  // "&" or "<" among them cannot shift what follows.
  if (TagValue(tag) < 10) {
    out.append("<").append(p).append("controlfield tag=\"");
    AppendXmlEscaped(out, tag, true);
    out.append("\">");
    AppendXmlEscaped(out, text, false);
    out.append("</").append(p).append("controlfield>\r\n");
    return;
  }
  out.append("<").append(p).append("datafield tag=\"");
  AppendXmlEscaped(out, tag, true);
  // Each indicator is one character, which after conversion may be several bytes.
  const std::size_t ind1 = XmlCharLength(text);
  const std::size_t ind2 = XmlCharLength(text.substr(ind1));
  out.append("\" ind1=\"");
  AppendXmlEscaped(out, text.substr(0, ind1), true);
  out.append("\" ind2=\"");
  AppendXmlEscaped(out, text.substr(ind1, ind2), true);
  out.append("\">\r\n");
  std::size_t pos = FindText(text, std::string_view(&kSubfieldDelimiter, 1));
  while (pos != std::string_view::npos) {
    std::size_t next = FindText(text, std::string_view(&kSubfieldDelimiter, 1), pos + 1);
    std::string_view piece =
        text.substr(pos + 1, next == std::string_view::npos ? std::string_view::npos : next - pos - 1);
    // The code is one character, which after conversion may be several bytes.
    std::size_t codeLength = XmlCharLength(piece);
    out.append("<").append(p).append("subfield code=\"");
    AppendXmlEscaped(out, piece.substr(0, codeLength), true);
    out.append("\">");
    AppendXmlEscaped(out, piece.substr(codeLength), false);
    out.append("</").append(p).append("subfield>\r\n");
    pos = next;
  }
  out.append("</").append(p).append("datafield>\r\n");
}

MarcXmlResult RunMarcXml(ByteSource& source, ByteSink& destination, std::string_view prefix, EngineHost& host) {
  ConverterRelease release{host};
  MarcXmlWriter writer(prefix, host.converter);
  destination.Write(writer.Head());
  MarcXmlResult result;
  std::string text;
  ForEachRecord(source, host.poll, [&](std::string_view record, std::size_t) {
    text.clear();
    ++result.count;
    try {
      writer.AppendRecord(record, text);
      destination.Write(text);
      result.recordStatus = 0;
    } catch (const std::bad_alloc&) {
      // Only this record is lost; the next one may well fit.
      NoteCaughtFailure("SXMLMARCFILE's record", kOutOfMemory);
      result.recordStatus = -kOutOfMemory;
      text = std::string();
    }
    return true;
  });
  destination.Write(writer.Tail());
  return result;
}

}  // namespace tw
