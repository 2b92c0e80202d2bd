#pragma once
// Record bytes as XML 1.0 text: every output the engine writes must load in any XML
// parser, whatever the record holds.
#include <cstddef>
#include <string>
#include <string_view>

namespace tw {

// Appends `text` as character data (attribute = false) or as the value of an attribute
// in double quotes (attribute = true). "&", "<", ">" and the double quote become entity
// references; the apostrophe stays. Control bytes that XML 1.0 cannot carry (below 0x20
// other than TAB, LF and CR) are left out; in an attribute TAB, LF and CR are written as
// character references, as a parser would turn them into blanks. A byte that does not
// begin a well-formed UTF-8 sequence of a character XML allows becomes U+FFFD.
void AppendXmlEscaped(std::string& out, std::string_view text, bool attribute);

// Appends `text` as character data of exactly one character per byte: a byte that XML
// cannot carry as a character of its own (a control byte other than TAB, LF and CR, or
// any byte above 0x7F) becomes U+FFFD, and "&", "<", ">" and the double quote become
// entity references.
void AppendXmlBytewise(std::string& out, std::string_view text);

// The length of the UTF-8 character at the front of `text` when it is one that XML
// allows, else 1 (0 for an empty text).
std::size_t XmlCharLength(std::string_view text);

}  // namespace tw
