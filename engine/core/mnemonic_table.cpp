/*
 * Gives each of the 256 bytes a written form (the byte itself, a braced name or a braced pair of
 * uppercase hex digits) and turns such forms in text back into bytes. One static Table is built on
 * first use. Its `entries` feed MnemonicTable and the hex check in LookupWrittenForm, and its
 * sorted `byName` feeds the name lookup. AppendDecodedMnemonics scans for "{" and hands each
 * candidate up to the first "}" to LookupWrittenForm.
 */
#include "mnemonic_table.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "fast_bytes.h"

namespace tw {
namespace {

// Pairs a byte with the braced name that replaces its default form.
struct NamedByte {
  unsigned char byte;
  const char* name;
};

// The bytes whose written form is a name rather than the byte itself or its hex digits.
constexpr NamedByte kNamed[] = {
    {0x1B, "{esc}"},      {0x24, "{dollar}"},   {0x7B, "{lcub}"},     {0x7D, "{rcub}"},    {0x8D, "{joiner}"},
    {0x8E, "{nonjoin}"},  {0xA1, "{Lstrok}"},   {0xA2, "{Ostrok}"},   {0xA3, "{Dstrok}"},  {0xA4, "{THORN}"},
    {0xA5, "{AElig}"},    {0xA6, "{OElig}"},    {0xA7, "{softsign}"}, {0xA8, "{middot}"},  {0xA9, "{flat}"},
    {0xAA, "{reg}"},      {0xAB, "{plusmn}"},   {0xAC, "{Ohorn}"},    {0xAD, "{Uhorn}"},   {0xAE, "{mlrhring}"},
    {0xB0, "{mllhring}"}, {0xB1, "{lstrok}"},   {0xB2, "{ostrok}"},   {0xB3, "{dstrok}"},  {0xB4, "{thorn}"},
    {0xB5, "{aelig}"},    {0xB6, "{oelig}"},    {0xB7, "{hardsign}"}, {0xB8, "{inodot}"},  {0xB9, "{pound}"},
    {0xBA, "{eth}"},      {0xBC, "{ohorn}"},    {0xBD, "{uhorn}"},    {0xC0, "{deg}"},     {0xC1, "{scriptl}"},
    {0xC2, "{phono}"},    {0xC3, "{copy}"},     {0xC4, "{sharp}"},    {0xC5, "{iquest}"},  {0xC6, "{iexcl}"},
    {0xE0, "{hooka}"},    {0xE1, "{grave}"},    {0xE2, "{acute}"},    {0xE3, "{circ}"},    {0xE4, "{tilde}"},
    {0xE5, "{macr}"},     {0xE6, "{breve}"},    {0xE7, "{dot}"},      {0xE8, "{uml}"},     {0xE9, "{caron}"},
    {0xEA, "{ring}"},     {0xEB, "{llig}"},     {0xEC, "{rlig}"},     {0xED, "{rcommaa}"}, {0xEE, "{dblac}"},
    {0xEF, "{candra}"},   {0xF0, "{cedil}"},    {0xF1, "{ogon}"},     {0xF2, "{dotb}"},    {0xF3, "{dbldotb}"},
    {0xF4, "{ringb}"},    {0xF5, "{dblunder}"}, {0xF6, "{under}"},    {0xF7, "{commab}"},  {0xF8, "{rcedil}"},
    {0xF9, "{breveb}"},   {0xFA, "{ldbltil}"},  {0xFB, "{rdbltil}"},  {0xFE, "{commaa}"},
};
// The loops and `byName` below hard-code 69, so this count must change with the list.
static_assert(sizeof(kNamed) / sizeof(kNamed[0]) == 69);

constexpr char kHex[] = "0123456789ABCDEF";

// Holds the written forms; every string_view in `entries` and `byName` points into `hex`, `kSelf`,
// `kNamed` or literals, all of which live as long as the program.
struct Table {
  // Each slot holds "{XX}" plus a NUL; `entries` views its first four characters.
  std::array<char[5], 256> hex{};
  MnemonicTableEntries entries{};
  std::array<std::pair<std::string_view, unsigned char>, 69> byName{};

  // Assigns defaults first, then lets the named bytes override them, so "$", "{" and "}" (0x24,
  // 0x7B, 0x7D) end up as names rather than themselves.
  Table() {
    for (int b = 0; b < 256; ++b) {
      hex[b][0] = '{';
      hex[b][1] = kHex[b >> 4];
      hex[b][2] = kHex[b & 15];
      hex[b][3] = '}';
      hex[b][4] = 0;
      // Laid out in byte order from 0x20, so byte b is the character at offset b - 0x20.
      static const char kSelf[] =
          " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
          "abcdefghijklmnopqrstuvwxyz{|}~";
      if (b >= 0x20 && b <= 0x7E)
        entries[b] = std::string_view(kSelf + (b - 0x20), 1);
      else if (b == 0x0A)
        entries[b] = "\n";
      else if (b == 0x0D)
        entries[b] = "\r";
      else if (b == 0x1D || b == 0x1E)
        entries[b] = "";
      else if (b == 0x1F)
        entries[b] = "$";
      else
        entries[b] = std::string_view(hex[b], 4);
    }
    // A named byte's hex form stays in `hex` but is no longer in `entries`, which is how
    // LookupWrittenForm rejects, for example, "{A1}".
    for (std::size_t i = 0; i < 69; ++i) {
      entries[kNamed[i].byte] = kNamed[i].name;
      byName[i] = {kNamed[i].name, kNamed[i].byte};
    }
    // Pairs sort by name first, as the lower_bound below requires.
    std::sort(byName.begin(), byName.end());
  }
};

// A function-local static, built once on first call; C++ makes that first construction
// thread-safe.
const Table& TheTable() {
  static const Table table;
  return table;
}

// Only uppercase digits count, so "{8f}" is not a hex form.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The longest written form ("{mlrhring}", "{softsign}") has 10 characters.
constexpr std::size_t kLongestForm = 10;

}  // namespace

const MnemonicTableEntries& MnemonicTable() { return TheTable().entries; }

int LookupWrittenForm(std::string_view c) {
  if (c.size() < 3 || c.front() != '{' || c.back() != '}') return -1;
  const Table& t = TheTable();
  // For example "{1F}": 0x1F is written "$", so the comparison fails and the answer is -1 without
  // a name search.
  if (c.size() == 4) {
    int hi = HexDigit(c[1]), lo = HexDigit(c[2]);
    if (hi >= 0 && lo >= 0) {
      int b = hi * 16 + lo;
      return t.entries[b] == c ? b : -1;
    }
  }
  // Binary search of the 69 sorted names; an exact match is still required after it.
  auto it = std::lower_bound(t.byName.begin(), t.byName.end(), c,
                             [](const auto& e, std::string_view v) { return e.first < v; });
  return (it != t.byName.end() && it->first == c) ? it->second : -1;
}

void AppendDecodedMnemonics(std::string_view text, std::string& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Each step resumes just past the last "{" tried or the last form replaced, so produced bytes
    // are never rescanned.
    const char* hit = FindByte(text.data() + i, text.size() - i, '{');
    if (!hit) break;
    std::size_t p = hit - text.data();
    out.append(text.data() + i, p - i);
    // With kLongestForm 10 the "}" must fall within p..p+9; "{mlrhring}" closes at p+9 and fits.
    std::size_t limit = std::min(text.size(), p + kLongestForm);
    std::size_t q = p + 1;
    while (q < limit && text[q] != '}' && text[q] != '{') ++q;
    // Reaching another "{" or the limit first means no form starts at p.
    int b = (q < limit && text[q] == '}') ? LookupWrittenForm(text.substr(p, q - p + 1)) : -1;
    if (b >= 0) {
      out.push_back(static_cast<char>(b));
      i = q + 1;
    } else {
      // Only this brace is emitted; in "{{acute}" the scan retries at the second brace and decodes
      // "{acute}".
      out.push_back('{');
      i = p + 1;
    }
  }
  // Copies whatever follows the last "{", or the whole text when it has none.
  out.append(text.data() + i, text.size() - i);
}

std::string DecodeMnemonics(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendDecodedMnemonics(text, out);
  return out;
}

}  // namespace tw
