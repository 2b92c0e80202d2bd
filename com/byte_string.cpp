#include "byte_string.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace tw::com {
namespace {

// A single-byte code page as two tables, made once from the system's own conversion: a
// long run crosses the boundary once per record, and the tables are much faster than
// asking the system each time.
struct CodePageTables {
  bool singleByte = false;
  std::array<wchar_t, 256> widen{};
  std::vector<short> narrow;  // by UTF-16 unit: the byte, or -1 where no byte gives it
};

CodePageTables MakeTables(UINT codePage) {
  CodePageTables t;
  CPINFO info;
  if (!GetCPInfo(codePage, &info) || info.MaxCharSize != 1) return t;
  t.narrow.assign(65536, -1);
  for (int b = 0; b < 256; ++b) {
    char byte = static_cast<char>(b);
    wchar_t w = 0;
    if (MultiByteToWideChar(codePage, MB_PRECOMPOSED, &byte, 1, &w, 1) != 1) return CodePageTables{};
    t.widen[b] = w;
  }
  for (int b = 0; b < 256; ++b) {
    // No best fit: a character that the code page lacks must not quietly become another.
    char back = 0;
    BOOL lossy = FALSE;
    if (WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &t.widen[b], 1, &back, 1, nullptr, &lossy) == 1 && !lossy)
      t.narrow[static_cast<unsigned short>(t.widen[b])] = static_cast<unsigned char>(back);
  }
  t.singleByte = true;
  return t;
}

const CodePageTables& TablesFor(UINT codePage) {
  static std::mutex lock;
  static std::map<UINT, std::unique_ptr<CodePageTables>> pages;
  std::lock_guard<std::mutex> hold(lock);
  std::unique_ptr<CodePageTables>& page = pages[codePage];
  if (!page) page = std::make_unique<CodePageTables>(MakeTables(codePage));
  return *page;
}

}  // namespace

void ByteStringToBytes(const wchar_t* s, std::size_t n, UINT codePage, std::string& bytes) {
  bytes.resize(n);
  if (n == 0) return;
  const CodePageTables& t = TablesFor(codePage);
  if (t.singleByte) {
    std::size_t i = 0;
    for (; i < n; ++i) {
      short b = t.narrow[static_cast<unsigned short>(s[i])];
      if (b < 0) break;
      bytes[i] = static_cast<char>(b);
    }
    if (i == n) return;
  }
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(s[i] & 0xFF);
}

std::string ByteStringToBytes(const wchar_t* s, std::size_t n, UINT codePage) {
  std::string bytes;
  ByteStringToBytes(s, n, codePage, bytes);
  return bytes;
}

BSTR BytesToByteString(std::string_view bytes, UINT codePage) {
  BSTR s = SysAllocStringLen(nullptr, static_cast<UINT>(bytes.size()));
  if (!s || bytes.empty()) return s;
  const CodePageTables& t = TablesFor(codePage);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    s[i] = t.singleByte ? t.widen[b] : b;
  }
  return s;
}

}  // namespace tw::com
