#pragma once
// The record engine's READUNICODE (UTF-16 to UTF-8), which the East Asian set calls for
// every character it finds. Bound at its first use by file; a failed binding is not
// remembered, so an engine library that turns up later is still found.
#include <windows.h>
#include <oleauto.h>

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace tw::charset::win {

using ReadUnicodeFn = BSTR(__stdcall*)(VARIANT* value);

// Where the engine library is looked for, in order: beside this library (`folder`, with
// its trailing backslash), then by name, wherever Windows finds it.
std::vector<std::string> EngineLibraryCandidates(const std::string& folder);

class ReadUnicodeBinding {
 public:
  explicit ReadUnicodeBinding(std::vector<std::string> libraries) : libraries_(std::move(libraries)) {}
  ReadUnicodeBinding(const ReadUnicodeBinding&) = delete;
  ReadUnicodeBinding& operator=(const ReadUnicodeBinding&) = delete;

  // The bound export, binding it now when it is not yet; null when no library has it.
  ReadUnicodeFn Bind();
  // Appends the UTF-8 bytes of `text` through READUNICODE; false when it cannot be bound.
  bool ToUtf8(std::u16string_view text, std::string& out);

 private:
  std::vector<std::string> libraries_;
  // Objects of several apartments may bind at once; binding twice is harmless (the
  // library stays loaded for the life of the process either way).
  std::atomic<ReadUnicodeFn> bound_{nullptr};
};

// The process's binding: beside twCharacterSet.dll first, then "twengine.dll" by name.
ReadUnicodeBinding& ProcessReadUnicode();

}  // namespace tw::charset::win
