#include "diacritics_addin.h"

#include <cmath>
#include <cstdlib>

#include "line_reader.h"
#include "mnemonic_table.h"
#include "text_util.h"

namespace tw {
namespace {

// A decimal number: an optional sign, digits and an optional fraction, nothing else.
bool ParseCode(std::string_view s, double& value) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0 || i != s.size()) return false;
  value = std::strtod(std::string(s).c_str(), nullptr);
  return true;
}

}  // namespace

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  for (std::size_t p; (p = text.find(from, i)) != std::string_view::npos; i = p + from.size()) {
    out.append(text.substr(i, p - i));
    out.append(to);
  }
  out.append(text.substr(i));
  return out;
}

AddinTable AddinTable::Parse(std::string_view fileBytes) {
  AddinTable table;
  LineSplitter lines(fileBytes);
  std::string_view line;
  while (lines.Next(line)) {
    std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty()) continue;
    std::size_t comma = trimmed.find(',');
    std::string_view code = TrimBlanks(trimmed.substr(0, comma));
    std::string_view mnemonic = comma == std::string_view::npos ? trimmed : TrimBlanks(trimmed.substr(comma + 1));
    double value;
    if (mnemonic.empty() || !ParseCode(code, value)) continue;
    AddinPair pair;
    // Rounded half to even, as the wizard's numbers always were.
    long long n = std::llrint(value);
    pair.hasByte = n != -1;
    pair.byte = static_cast<unsigned char>(n & 0xFF);
    pair.name.assign(mnemonic);
    for (char& c : pair.name)
      if (c == '{' || c == '}') c = '|';
    table.pairs_.push_back(std::move(pair));
  }
  for (int b = 0; b < 256; ++b) {
    std::string s(1, static_cast<char>(b));
    for (const AddinPair& p : table.pairs_)
      if (p.hasByte) s = ReplaceAll(s, std::string_view(reinterpret_cast<const char*>(&p.byte), 1), p.name);
    for (unsigned char d : s) table.tableForms_[b].append(MnemonicTable()[d]);
    table.breakExpansion_[b] = std::move(s);
  }
  return table;
}

std::string AddinTable::ApplyMake(std::string_view text) const {
  std::string s(text);
  for (auto it = pairs_.rbegin(); it != pairs_.rend(); ++it) {
    if (s.find(it->name) == std::string::npos) continue;
    s = ReplaceAll(s, it->name,
                   it->hasByte ? std::string_view(reinterpret_cast<const char*>(&it->byte), 1) : std::string_view());
  }
  if (s.find("{diaer}") != std::string::npos) s = ReplaceAll(s, "{diaer}", "\xE8");
  return s;
}

std::string AddinTable::ApplyBreak(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) out += breakExpansion_[c];
  return out;
}

}  // namespace tw
