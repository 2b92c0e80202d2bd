#pragma once
// An owning COM string.
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>
#include <utility>

namespace tw::com {

class Bstr {
 public:
  Bstr() = default;
  // Takes over a string that the caller owns.
  explicit Bstr(BSTR s) : s_(s) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  Bstr(Bstr&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
  Bstr& operator=(Bstr&& o) noexcept {
    if (this != &o) {
      Reset();
      s_ = std::exchange(o.s_, nullptr);
    }
    return *this;
  }
  ~Bstr() { Reset(); }

  // Widens 8-bit text with the ANSI code page (names and messages, not record bytes).
  static Bstr FromAnsi(std::string_view text) {
    int n = text.empty() ? 0 : MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    Bstr s(SysAllocStringLen(nullptr, static_cast<UINT>(n)));
    if (s.s_ && n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), s.s_, n);
    return s;
  }

  // 8-bit text packed into a COM string, one byte per byte (its length counted in bytes),
  // the way a host hands ANSI text by reference to a flat export.
  static Bstr FromPackedBytes(std::string_view bytes) {
    return Bstr(SysAllocStringByteLen(bytes.data(), static_cast<UINT>(bytes.size())));
  }

  void Reset() {
    if (s_) SysFreeString(std::exchange(s_, nullptr));
  }
  BSTR Get() const { return s_; }
  // The length in characters; the null string is the empty string.
  UINT Length() const { return SysStringLen(s_); }
  BSTR* Put() {
    Reset();
    return &s_;
  }
  BSTR Detach() { return std::exchange(s_, nullptr); }

 private:
  BSTR s_ = nullptr;
};

// The bytes of a packed COM string (see Bstr::FromPackedBytes); the null string is empty.
inline std::string PackedBytes(BSTR s) {
  return s ? std::string(reinterpret_cast<const char*>(s), SysStringByteLen(s)) : std::string();
}

}  // namespace tw::com
