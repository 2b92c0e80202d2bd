#pragma once
// The engine's view of a file: the Windows layer supplies these over real files, the
// tests over memory. Both report failures by throwing Failure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to n bytes; returns 0 only at the end of the source.
  virtual std::size_t Read(char* buffer, std::size_t n) = 0;
};

// A source that can be read again from an offset already passed.
class SeekableSource : public ByteSource {
 public:
  virtual void Seek(std::uint64_t offset) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

class MemorySource : public SeekableSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(char* buffer, std::size_t n) override;
  void Seek(std::uint64_t offset) override {
    pos_ = offset < bytes_.size() ? static_cast<std::size_t>(offset) : bytes_.size();
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

class StringSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

}  // namespace tw
