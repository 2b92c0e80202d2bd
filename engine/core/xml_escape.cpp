/*
 * Turns arbitrary bytes into XML 1.0 text. A table built at compile time sorts every byte value
 * into plain, entity, dropped control, white space or high. AppendXmlEscaped copies runs of plain
 * bytes in one append and handles each other byte on its own, using HighCharLength to keep
 * well-formed UTF-8 of allowed characters and to put U+FFFD for every other high byte.
 * AppendXmlBytewise uses the same table but treats every byte as one character, and XmlCharLength
 * tells how many bytes one character takes.
 */
#include "xml_escape.h"

#include <array>
#include <cstdint>

namespace tw {
namespace {

enum Kind : std::uint8_t { kPlain, kEntity, kDrop, kWhite, kHigh };

// Bytes that the loops below do not set keep the zero value kPlain: printable ASCII, the
// apostrophe and 0x7F.
constexpr std::array<Kind, 256> kKinds = [] {
  std::array<Kind, 256> t{};
  for (int b = 0; b < 0x20; ++b) t[b] = kDrop;
  // Set after the control loop, which takes TAB, LF and CR back out of kDrop.
  t['\t'] = t['\n'] = t['\r'] = kWhite;
  t['&'] = t['<'] = t['>'] = t['"'] = kEntity;
  for (int b = 0x80; b < 0x100; ++b) t[b] = kHigh;
  return t;
}();

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

inline bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of a well-formed UTF-8 sequence at p (lead byte >= 0x80) of a character that
// XML allows: no overlong forms, no surrogates, nothing above U+10FFFF, not U+FFFE or
// U+FFFF. 0 when there is none.
std::size_t HighCharLength(const unsigned char* p, std::size_t n) {
  unsigned char c = p[0];
  if (c >= 0xC2 && c <= 0xDF) return n >= 2 && Continuation(p[1]) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (n < 3 || !Continuation(p[1]) || !Continuation(p[2])) return 0;
    if (c == 0xE0 && p[1] < 0xA0) return 0;   // overlong
    if (c == 0xED && p[1] >= 0xA0) return 0;  // surrogate
    if (c == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF)) return 0;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (n < 4 || !Continuation(p[1]) || !Continuation(p[2]) || !Continuation(p[3])) return 0;
    if (c == 0xF0 && p[1] < 0x90) return 0;   // overlong
    if (c == 0xF4 && p[1] >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  // Leads 0x80 to 0xC1 and 0xF5 and up start no allowed character; 0xC0 and 0xC1 could only begin
  // overlong forms.
  return 0;
}

}  // namespace

std::size_t XmlCharLength(std::string_view text) {
  if (text.empty()) return 0;
  auto p = reinterpret_cast<const unsigned char*>(text.data());
  if (p[0] < 0x80) return 1;
  std::size_t n = HighCharLength(p, text.size());
  return n ? n : 1;
}

void AppendXmlBytewise(std::string& out, std::string_view text) {
  // One output character per input byte, so even a well-formed two-byte character becomes two
  // U+FFFD.
  for (unsigned char c : text) {
    switch (kKinds[c]) {
      case kPlain:
      case kWhite: out.push_back(static_cast<char>(c)); break;
      case kEntity: AppendXmlEscaped(out, std::string_view(reinterpret_cast<const char*>(&c), 1), false); break;
      default: out.append(kReplacement); break;  // kDrop, kHigh
    }
  }
}

void AppendXmlEscaped(std::string& out, std::string_view text, bool attribute) {
  auto p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t j = i;
    while (j < n && kKinds[p[j]] == kPlain) ++j;
    out.append(text.data() + i, j - i);
    if (j == n) break;
    unsigned char c = p[j];
    switch (kKinds[c]) {
      case kEntity:
        out.append(c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : "&quot;");
        i = j + 1;
        break;
      case kWhite:
        if (attribute)
          out.append(c == '\t' ? "&#9;" : c == '\n' ? "&#10;" : "&#13;");
        else
          out.push_back(static_cast<char>(c));
        i = j + 1;
        break;
      case kHigh: {
        // On failure only the lead byte is replaced and scanning resumes at the next byte, so E4
        // B8 gives two U+FFFD.
        std::size_t len = HighCharLength(p + j, n - j);
        if (len) {
          out.append(text.data() + j, len);
          i = j + len;
        } else {
          out.append(kReplacement);
          i = j + 1;
        }
        break;
      }
      default:  // kDrop
        i = j + 1;
        break;
    }
  }
}

}  // namespace tw
