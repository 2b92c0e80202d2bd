/*
 * Moves bytes between std::string and BSTRs that hold one byte per UTF-16 unit. Each direction
 * first tries the ANSI code page when it is single-byte, and otherwise copies each byte as the
 * unit of the same value.
 */
#include "byte_string.h"

namespace tw::win {
namespace {

bool AnsiIsSingleByte() {
  CPINFO info;
  return GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1;
}

}  // namespace

// The BSTR is sized to one unit per byte before any conversion, so a null result means the
// allocation failed. Empty input gives an empty, non-null BSTR.
BSTR BytesToByteString(std::string_view bytes) {
  BSTR s = SysAllocStringLen(nullptr, static_cast<UINT>(bytes.size()));
  if (!s) return nullptr;
  if (bytes.empty()) return s;
  // The conversion is kept only when it fills exactly one unit per byte; any other count falls
  // through, and the plain copy below overwrites the buffer.
  if (AnsiIsSingleByte() &&
      MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, bytes.data(), static_cast<int>(bytes.size()), s,
                          static_cast<int>(bytes.size())) == static_cast<int>(bytes.size()))
    return s;
  for (std::size_t i = 0; i < bytes.size(); ++i) s[i] = static_cast<unsigned char>(bytes[i]);
  return s;
}

std::string ByteStringToBytes(const wchar_t* s, std::size_t n) {
  std::string out(n, '\0');
  if (n == 0) return out;
  if (AnsiIsSingleByte()) {
    BOOL lossy = FALSE;
    int got = WideCharToMultiByte(CP_ACP, 0, s, static_cast<int>(n), out.data(), static_cast<int>(n), nullptr,
                                  &lossy);
    if (got == static_cast<int>(n)) return out;
  }
  // Keeps only the low byte of each unit, so a unit above 0xFF loses its high byte.
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>(s[i] & 0xFF);
  return out;
}

}  // namespace tw::win
