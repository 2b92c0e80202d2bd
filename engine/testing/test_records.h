#pragma once
// Small binary MARC 21 records built for tests, independently of the make, and the
// other stand-ins the core's tests share.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine_host.h"

namespace tw::testing {

using Fields = std::vector<std::pair<std::string, std::string>>;  // tag, data without 0x1E

inline std::string Digits(std::size_t v, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*zu", width, v);
  return buf;
}

// A well-formed record; `leader` supplies bytes 5-11 and 17-23.
inline std::string BuildRecord(const Fields& fields, std::string leader = "00000nam a2200000 a 4500") {
  std::string directory, body;
  for (const auto& [tag, data] : fields) {
    directory += tag + Digits(data.size() + 1, 4) + Digits(body.size(), 5);
    body += data + "\036";
  }
  std::size_t base = 24 + directory.size() + 1;
  std::size_t length = base + body.size() + 1;
  leader.replace(0, 5, Digits(length, 5));
  leader.replace(12, 5, Digits(base, 5));
  return leader + directory + "\036" + body + "\035";
}

// A record whose leader, directory and fields agree, as the make would write it.
inline bool WellFormed(std::string_view r) {
  if (r.size() < 25 || std::stoul(std::string(r.substr(0, 5))) != r.size()) return false;
  std::size_t dirEnd = r.find('\x1E', 24);
  if (dirEnd == std::string_view::npos || (dirEnd - 24) % 12 != 0) return false;
  if (std::stoul(std::string(r.substr(12, 5))) != dirEnd + 1) return false;
  std::size_t expect = 0;
  for (std::size_t d = 24; d < dirEnd; d += 12) {
    for (int k = 0; k < 12; ++k)
      if (k >= 3 && !isdigit(static_cast<unsigned char>(r[d + k]))) return false;
    std::size_t len = std::stoul(std::string(r.substr(d + 3, 4)));
    std::size_t start = std::stoul(std::string(r.substr(d + 7, 5)));
    if (start != expect || len == 0) return false;
    std::string_view field = r.substr(dirEnd + 1 + start, len);
    if (field.back() != '\x1E' || field.substr(0, len - 1).find_first_of("\035\036\r\n") != std::string_view::npos)
      return false;
    expect += len;
  }
  return dirEnd + 1 + expect + 1 == r.size();
}

// Records whose bytes MnemonicText must write with care for the make to give them back:
// mnemonic texts, "$", "{", 0x1A and backslashes in UTF-8 data; bytes that are not UTF-8
// in a control field or an indicator; fields tagged "000" and "LDR"; MARC-8 data.
inline std::vector<std::string> CarefulRecords() {
  return {
      // clang-format off
      BuildRecord({{"001", "n1"}, {"245", "10\037a\xC3\xA9 {dollar} {esc} {lcub} {bsol} $5 \x1A" "end"}}),
      // clang-format on
      BuildRecord({{"008", "\xC3x\xA9"}, {"245", "10\037a\xC3\xA9"}}), BuildRecord({{"245", "\xC3 \037a\xA9"}}),
      BuildRecord({{"001", "n"}, {"000", "zero"}, {"LDR", "ldr"}, {"245", "10\037aT"}}),
      BuildRecord({{"008", "a\\ b\xC3\xA9"}, {"100", "\\ \037a\\ {bsol}\xC3\xA9"}}),
      // clang-format off
      BuildRecord({{"245", "10\037a\xE2" "e {esc} {8F} $1 \x1A}"}}),
      // clang-format on
  };
}

// Stands in for the MARC-8 converter: each byte above 0x7F becomes the UTF-8 of the same
// code point, so what was converted is easy to see.
inline void AppendLatin1AsUtf8(std::string_view text, std::string& utf8) {
  for (unsigned char c : text) {
    if (c < 0x80) {
      utf8.push_back(static_cast<char>(c));
    } else {
      utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}

// A diacritics add-in of "232 , {diaer}" and then `lines` lines "124 , {x}": each of those
// writes every bar of the names before it as a name between bars again, so each doubles
// what the umlaut byte becomes in the break.
inline std::string ChainedAddin(int lines) {
  std::string file = "232 , {diaer}\r\n";
  for (int i = 0; i < lines; ++i) file += "124 , {x}\r\n";
  return file;
}

// Counts how often a long loop asks for pending input.
class CountingPoll : public InputPoll {
 public:
  void Poll() override { ++calls; }
  int calls = 0;
};

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace tw::testing
