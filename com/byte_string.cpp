#include "byte_string.h"

namespace tw::com {
namespace {

// Asked once per code page in a row: the answer does not change, and a long run crosses
// the boundary once per record.
bool IsSingleByte(UINT codePage) {
  static UINT asked = ~0u;
  static bool single = false;
  if (codePage != asked) {
    CPINFO info;
    single = GetCPInfo(codePage, &info) && info.MaxCharSize == 1;
    asked = codePage;
  }
  return single;
}

}  // namespace

std::string ByteStringToBytes(const wchar_t* s, std::size_t n, UINT codePage) {
  std::string bytes(n, '\0');
  if (n == 0) return bytes;
  if (IsSingleByte(codePage)) {
    BOOL lossy = FALSE;
    // No best fit: a character that the code page lacks must not quietly become another.
    int got = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, s, static_cast<int>(n), bytes.data(),
                                  static_cast<int>(n), nullptr, &lossy);
    if (got == static_cast<int>(n) && !lossy) return bytes;
  }
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(s[i] & 0xFF);
  return bytes;
}

BSTR BytesToByteString(std::string_view bytes, UINT codePage) {
  BSTR s = SysAllocStringLen(nullptr, static_cast<UINT>(bytes.size()));
  if (!s || bytes.empty()) return s;
  if (IsSingleByte(codePage) &&
      MultiByteToWideChar(codePage, MB_PRECOMPOSED, bytes.data(), static_cast<int>(bytes.size()), s,
                          static_cast<int>(bytes.size())) == static_cast<int>(bytes.size()))
    return s;
  for (std::size_t i = 0; i < bytes.size(); ++i) s[i] = static_cast<unsigned char>(bytes[i]);
  return s;
}

}  // namespace tw::com
