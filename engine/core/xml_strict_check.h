/*
 * Header-only checker that returns an empty string for acceptable XML and otherwise one message
 * with a byte offset. It makes two passes. The first decodes every byte as UTF-8 and rejects
 * disallowed controls, malformed, cut-off or overlong sequences, surrogates and U+FFFE/U+FFFF. The
 * second skips a declaration at byte 0 and walks the tags with a stack of open element names,
 * checking text and attribute values for '<' and for unknown references. Tests use it to check
 * escaped output without an XML parser.
 */
#pragma once
// A strict well-formedness check for the XML the engine writes, for tests that run
// without an XML parser at hand: UTF-8 of characters XML allows, one root element,
// matching tags, quoted attributes, known entity references only.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace tw::testing {

// Empty when `xml` is well-formed; otherwise what is wrong and where.
inline std::string XmlProblem(std::string_view xml) {
  // Every check returns the message at once, so only the first problem found is reported.
  auto fail = [&](std::size_t at, const char* what) { return std::string(what) + " at byte " + std::to_string(at); };
  auto u = [&](std::size_t i) { return static_cast<unsigned char>(xml[i]); };
  // Characters first: every byte sequence must be a character XML 1.0 allows.
  for (std::size_t i = 0; i < xml.size();) {
    unsigned char c = u(i);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return fail(i, "control character");
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    // c < 0xC2 rejects the overlong two-byte leads, c > 0xF4 rejects leads beyond U+10FFFF, and i
    // + n > size catches a sequence cut off at the end.
    if (n == 0 || c < 0xC2 || c > 0xF4 || i + n > xml.size()) return fail(i, "bad UTF-8");
    // The lead keeps 5, 4 or 3 payload bits for 2, 3 or 4 bytes, and each continuation adds 6; for
    // C3 A9, cp = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    unsigned cp = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < n; ++k) {
      if ((u(i + k) & 0xC0) != 0x80) return fail(i, "bad UTF-8");
      cp = (cp << 6) | (u(i + k) & 0x3F);
    }
    // The three- and four-byte overlong checks; F4 90 80 80 decodes to 0x110000 and fails the
    // upper bound.
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF) return fail(i, "overlong UTF-8");
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) return fail(i, "character not allowed");
    i += n;
  }
  auto isNameChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_' ||
           c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
  };
  // Text between from and to must hold no '<', and each '&' needs a ';' within the range naming
  // one of the five predefined entities or a decimal or hex character reference.
  auto checkReferences = [&](std::size_t from, std::size_t to) -> std::string {
    for (std::size_t i = from; i < to; ++i) {
      if (xml[i] == '<') return fail(i, "'<' in text or value");
      if (xml[i] != '&') continue;
      std::size_t semi = xml.find(';', i);
      if (semi == std::string_view::npos || semi > to) return fail(i, "unterminated reference");
      std::string_view name = xml.substr(i + 1, semi - i - 1);
      bool known = name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
      if (!known && name.size() > 1 && name[0] == '#') {
        known = true;
        bool hex = name[1] == 'x';
        for (std::size_t k = hex ? 2 : 1; k < name.size(); ++k)
          known = known && (hex ? std::isxdigit(static_cast<unsigned char>(name[k]))
                                : std::isdigit(static_cast<unsigned char>(name[k])));
      }
      if (!known) return fail(i, "unknown reference");
    }
    return "";
  };
  std::size_t i = 0;
  // A declaration counts only at byte 0 and is skipped unchecked up to its "?>".
  if (xml.compare(0, 5, "<?xml") == 0) {
    i = xml.find("?>");
    if (i == std::string_view::npos) return fail(0, "unterminated declaration");
    i += 2;
  }
  std::vector<std::string_view> open;
  bool rootSeen = false;
  while (i < xml.size()) {
    std::size_t lt = xml.find('<', i);
    std::size_t textEnd = lt == std::string_view::npos ? xml.size() : lt;
    // With no element open only white space may appear, which covers text before the root and
    // after it closes.
    if (open.empty()) {
      for (std::size_t k = i; k < textEnd; ++k)
        if (xml[k] != ' ' && xml[k] != '\t' && xml[k] != '\r' && xml[k] != '\n')
          return fail(k, "text outside the root");
    } else if (std::string p = checkReferences(i, textEnd); !p.empty()) {
      return p;
    }
    if (lt == std::string_view::npos) break;
    i = lt + 1;
    bool closing = i < xml.size() && xml[i] == '/';
    if (closing) ++i;
    std::size_t nameStart = i;
    while (i < xml.size() && isNameChar(xml[i])) ++i;
    std::string_view name = xml.substr(nameStart, i - nameStart);
    if (name.empty()) return fail(lt, "tag without a name");
    if (closing) {
      while (i < xml.size() && (xml[i] == ' ' || xml[i] == '\t' || xml[i] == '\r' || xml[i] == '\n')) ++i;
      if (i >= xml.size() || xml[i] != '>') return fail(i, "bad end tag");
      if (open.empty() || open.back() != name) return fail(lt, "end tag does not match");
      open.pop_back();
      ++i;
      continue;
    }
    // An empty stack after rootSeen means the root has closed, so any later start tag is a second
    // root.
    if (open.empty() && rootSeen) return fail(lt, "second root element");
    std::vector<std::string_view> attributes;
    for (;;) {
      std::size_t ws = i;
      while (i < xml.size() && (xml[i] == ' ' || xml[i] == '\t' || xml[i] == '\r' || xml[i] == '\n')) ++i;
      if (i >= xml.size()) return fail(i, "unterminated tag");
      if (xml[i] == '>' || (xml[i] == '/' && i + 1 < xml.size() && xml[i + 1] == '>')) break;
      if (i == ws) return fail(i, "no blank before an attribute");
      std::size_t an = i;
      while (i < xml.size() && isNameChar(xml[i])) ++i;
      std::string_view attribute = xml.substr(an, i - an);
      if (attribute.empty() || i >= xml.size() || xml[i] != '=') return fail(i, "bad attribute");
      for (std::string_view a : attributes)
        if (a == attribute) return fail(an, "attribute twice");
      attributes.push_back(attribute);
      ++i;
      if (i >= xml.size() || (xml[i] != '"' && xml[i] != '\'')) return fail(i, "unquoted attribute");
      char q = xml[i];
      std::size_t close = xml.find(q, i + 1);
      if (close == std::string_view::npos) return fail(i, "unterminated attribute");
      // A value may hold the other quote kind, as it ends only at the next copy of its own quote.
      if (std::string p = checkReferences(i + 1, close); !p.empty()) return p;
      i = close + 1;
    }
    rootSeen = true;
    // Self-closing tags count as the root but are never pushed; i += 2 steps over "/>".
    if (xml[i] == '/') {
      i += 2;
    } else {
      open.push_back(name);
      ++i;
    }
  }
  if (!open.empty()) return fail(xml.size(), "element not closed");
  if (!rootSeen) return fail(0, "no root element");
  return "";
}

}  // namespace tw::testing
