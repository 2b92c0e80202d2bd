#pragma once
// The MnemonicTable: the written form of every byte in MnemonicText, and the decoding
// of written forms back into bytes.
#include <array>
#include <string>
#include <string_view>

namespace tw {

using MnemonicTableEntries = std::array<std::string_view, 256>;

// The 256 written forms, index = byte. The table never changes.
const MnemonicTableEntries& MnemonicTable();

// The byte whose written form is exactly `candidate` (braces included), or -1.
int LookupWrittenForm(std::string_view candidate);

// Replaces every written form of the table by its byte in one left-to-right scan: a
// form is replaced where it stands and the scan goes on after the byte it produced, so
// a "{" made from "{lcub}" never starts a new form.
std::string DecodeMnemonics(std::string_view text);

// Appends the decoded text to `out`; the make's hot path uses it to avoid copies.
void AppendDecodedMnemonics(std::string_view text, std::string& out);

}  // namespace tw
