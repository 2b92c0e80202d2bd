/*
 * Makes a leading XML declaration name UTF-8 by editing the string in place. DeclareUtf8 accepts
 * "<?xml" followed by white space only at byte 0 or right after a byte-order mark. It walks the
 * name = quoted-value pairs up to the first "?>" and replaces only an encoding value that is not
 * UTF-8 in some letter case. A malformed pair or a missing terminator ends it with the text
 * unchanged.
 */
#include "xml_declaration.h"

#include <string_view>

namespace tw {
namespace {

inline bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

void DeclareUtf8(std::string& xml) {
  // A declaration stands at the very front, after a byte-order mark at most.
  std::size_t start = xml.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  if (xml.compare(start, 5, "<?xml") != 0 || xml.size() <= start + 5 || !IsXmlSpace(xml[start + 5])) return;
  std::size_t end = xml.find("?>", start);
  if (end == std::string::npos) return;
  // decl starts at byte 0 of xml, so its positions are xml's own and the replace below hits the
  // same bytes.
  std::string_view decl(xml.data(), end);
  std::size_t pos = start + 5;
  while (pos < decl.size()) {
    while (pos < decl.size() && IsXmlSpace(decl[pos])) ++pos;
    std::size_t name = pos;
    while (pos < decl.size() && !IsXmlSpace(decl[pos]) && decl[pos] != '=') ++pos;
    std::string_view attribute = decl.substr(name, pos - name);
    while (pos < decl.size() && IsXmlSpace(decl[pos])) ++pos;
    if (attribute.empty() || pos >= decl.size() || decl[pos] != '=') return;
    ++pos;
    while (pos < decl.size() && IsXmlSpace(decl[pos])) ++pos;
    if (pos >= decl.size() || (decl[pos] != '"' && decl[pos] != '\'')) return;
    // The value ends at the next copy of its own opening quote, so either quote kind works.
    std::size_t close = decl.find(decl[pos], pos + 1);
    if (close == std::string_view::npos) return;
    std::size_t value = pos + 1;
    if (attribute == "encoding") {
      if (!EqualsNoCase(decl.substr(value, close - value), "UTF-8")) xml.replace(value, close - value, "UTF-8");
      return;
    }
    pos = close + 1;
  }
}

}  // namespace tw
