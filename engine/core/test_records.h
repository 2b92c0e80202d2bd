#pragma once
// Small binary MARC 21 records built for tests, independently of the make.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
    body += data + "\x1E";
  }
  std::size_t base = 24 + directory.size() + 1;
  std::size_t length = base + body.size() + 1;
  leader.replace(0, 5, Digits(length, 5));
  leader.replace(12, 5, Digits(base, 5));
  return leader + directory + "\x1E" + body + "\x1D";
}

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace tw::testing
