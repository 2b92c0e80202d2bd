#include "diacritics_addin.h"

#include <bitset>
#include <cmath>
#include <cstdlib>

#include "failure.h"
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
  table.WorkOutBreakForms();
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

void AddinTable::WorkOutBreakForms() {
  // Applying the pairs in turn is applying one byte-to-text map after another, so what a
  // byte becomes through the pairs from k on is the pair k's name with each of its bytes
  // replaced by what that byte becomes through the pairs after k. Worked from the last
  // pair back, each pair costs the length of its name and at most kMaxAddinForm bytes,
  // however the pairs chain.
  std::bitset<256> tooLong;
  for (int b = 0; b < 256; ++b) breakExpansion_[b].assign(1, static_cast<char>(b));
  for (auto pair = pairs_.rbegin(); pair != pairs_.rend(); ++pair) {
    if (!pair->hasByte) continue;
    std::string made;
    bool over = false;
    for (unsigned char d : pair->name) {
      over = tooLong[d] || made.size() + breakExpansion_[d].size() > kMaxAddinForm;
      if (over) break;
      made += breakExpansion_[d];
    }
    tooLong[pair->byte] = over;
    breakExpansion_[pair->byte] = over ? std::string() : std::move(made);
  }
  for (int b = 0; b < 256; ++b) {
    for (unsigned char d : breakExpansion_[b]) tableForms_[b].append(MnemonicTable()[d]);
    if (tableForms_[b].size() > kMaxAddinForm) tooLong[b] = true;
  }
  breakFits_ = tooLong.none();
  if (!breakFits_) {
    breakExpansion_ = {};
    tableForms_ = {};
  }
}

const std::array<std::string, 256>& AddinTable::TableForms() const {
  if (!breakFits_) Fail(kOutOfMemory);
  return tableForms_;
}

std::string AddinTable::ApplyBreak(std::string_view text) const {
  if (!breakFits_) Fail(kOutOfMemory);
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) out += breakExpansion_[c];
  return out;
}

}  // namespace tw
