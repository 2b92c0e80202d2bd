// Helpers shared by the character set tests: byte strings written in hex, the
// generated East Asian resource, and the published code tables read at test
// time so that the tables can be checked against their source.
#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tw::charset::testing {

// "E1 61" -> the two bytes E1 61.
inline std::string Hex(std::string_view text) {
  std::string bytes;
  std::istringstream in{std::string(text)};
  std::string pair;
  while (in >> pair) bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
  return bytes;
}

// The bytes as "E1 61", for readable failures.
inline std::string ToHex(std::string_view bytes) {
  std::string text;
  char buf[4];
  for (unsigned char b : bytes) {
    std::snprintf(buf, sizeof buf, text.empty() ? "%02X" : " %02X", b);
    text += buf;
  }
  return text;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The "EASTASIANDB" text the build generated, kept for the whole test run.
inline const std::vector<unsigned char>& EastAsianDb() {
  static const std::vector<unsigned char> db = [] {
    const std::string text = ReadFile(TW_EASTASIAN_DB);
    return std::vector<unsigned char>(text.begin(), text.end());
  }();
  return db;
}

inline std::string SharedData(const std::string& name) { return std::string(TW_SHARED_DATA) + "/" + name; }

struct PublishedCode {
  std::string ucs;  // hex digits, empty when the table gives none
  bool combining = false;
};

// The codes of one character set of the published code tables, by MARC code
// in hex ("A1", "213021"), found by the set's ISO code.
inline std::map<std::string, PublishedCode> PublishedCodes(const std::string& isoCode) {
  static const std::string xml = ReadFile(SharedData("codetables.xml"));
  const auto inner = [](std::string_view block, std::string_view tag) {
    std::string open = "<";
    open.append(tag).append(">");
    const std::size_t at = block.find(open);
    if (at == std::string_view::npos) return std::string();
    const std::size_t end = block.find("</", at);
    return std::string(block.substr(at + open.size(), end - at - open.size()));
  };
  std::map<std::string, PublishedCode> codes;
  const std::size_t setAt = xml.find("ISOcode=\"" + isoCode + "\"");
  if (setAt == std::string::npos) return codes;
  const std::string_view set = std::string_view(xml).substr(setAt, xml.find("</characterSet>", setAt) - setAt);
  for (std::size_t at = set.find("<code>"); at != std::string_view::npos; at = set.find("<code>", at + 1)) {
    const std::string_view block = set.substr(at, set.find("</code>", at) - at);
    codes[inner(block, "marc")] = PublishedCode{inner(block, "ucs"), block.find("<isCombining>") != block.npos};
  }
  return codes;
}

}  // namespace tw::charset::testing
