#pragma once
// Small RAII owners for the handle kinds the libraries and the launcher use.
#include <windows.h>

#include <utility>

namespace tw::win {

class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(HANDLE h) : h_(h) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  FileHandle(FileHandle&& o) noexcept : h_(o.h_) { o.h_ = INVALID_HANDLE_VALUE; }
  ~FileHandle() { Close(); }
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
