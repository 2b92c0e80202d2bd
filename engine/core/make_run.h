#pragma once
// The make: MnemonicText back into binary MARC 21 records.
#include <string>
#include <string_view>

#include "break_run.h"
#include "byte_stream.h"
#include "engine_host.h"

namespace tw {

// Leader for a record without a leader line (byte 22 is the letter e).
inline constexpr std::string_view kDefaultLeader = "00000nam  2200000   45e0";

// leader + directory + body + 0x1D with the record length in leader bytes 0-4 and the
// base address in bytes 12-16. False when the record would need more than five digits.
bool AssembleRecord(std::string_view leader, std::string_view directory, std::string_view body, std::string& out);

// Decodes a field line's text (from its seventh character) into the body's bytes:
// 0x1E, then the text with "\" as blank (the whole of a control field, only the two
// indicators of a data field, where a written form counts as one character), "$" as the
// subfield delimiter, "{bsol}" as "\" and every written form of the MnemonicTable as its
// byte. Appends to `out`.
void DecodeFieldText(std::string_view text, bool controlField, std::string& out);

// The leader text decoded ("\" as blank, written forms as bytes) and made 24 bytes long.
std::string DecodeLeaderText(std::string_view text);

// With addinOn the user's add-in (when its file still exists) is applied to every leader
// and field text before the rest of the decoding. A record that is too long or holds a
// field of 10000 bytes or more, or a tag that is not three characters, stops the run
// with -(500 + n).
RunResult RunMake(ByteSource& source, ByteSink& destination, bool addinOn, EngineHost& host);

}  // namespace tw
