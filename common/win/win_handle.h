#pragma once
// Small RAII owners for the handle kinds the libraries and the launcher use.
#include <windows.h>

#include <utility>

namespace tw::win {

// A handle to a kernel object (a file or folder, a process, a thread), closed with
// CloseHandle; both of the system's "no handle" values count as none.
class KernelHandle {
 public:
  KernelHandle() = default;
  explicit KernelHandle(HANDLE h) : h_(h) {}
  KernelHandle(const KernelHandle&) = delete;
  KernelHandle& operator=(const KernelHandle&) = delete;
  KernelHandle(KernelHandle&& o) noexcept : h_(o.h_) { o.h_ = INVALID_HANDLE_VALUE; }
  ~KernelHandle() { Close(); }
  bool Valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE Get() const { return h_; }
  void Close() {
    if (Valid()) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_ = INVALID_HANDLE_VALUE;
};

class FindHandle {
 public:
  explicit FindHandle(HANDLE h) : h_(h) {}
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  ~FindHandle() {
    if (h_ != INVALID_HANDLE_VALUE) FindClose(h_);
  }
  bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

// An open registry key. Receive() hands the slot to the Reg...Ex calls that open or create
// a key, closing what was held before.
class KeyHandle {
 public:
  KeyHandle() = default;
  KeyHandle(const KeyHandle&) = delete;
  KeyHandle& operator=(const KeyHandle&) = delete;
  KeyHandle(KeyHandle&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  KeyHandle& operator=(KeyHandle&& o) noexcept {
    if (this != &o) {
      Close();
      h_ = std::exchange(o.h_, nullptr);
    }
    return *this;
  }
  ~KeyHandle() { Close(); }
  HKEY Get() const { return h_; }
  HKEY* Receive() {
    Close();
    return &h_;
  }
  void Close() {
    if (h_) RegCloseKey(std::exchange(h_, nullptr));
  }

 private:
  HKEY h_ = nullptr;
};

}  // namespace tw::win
