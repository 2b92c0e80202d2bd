#pragma once
// Benchmark input: the shared record files' records that pass the length check, repeated
// until the file has at least the size asked for.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "byte_stream.h"

namespace tw::bench {

// kMarc8Western: MARC-8 records without East Asian text, whose characters each cost a
// call into the engine's READUNICODE.
enum class Charset { kAny, kMarc8, kMarc8Western, kUtf8 };

inline std::vector<std::string> SharedRecords(const std::string& recordsDir, Charset charset = Charset::kAny) {
  std::vector<std::string> records;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(recordsDir)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::string bytes = s.str();
    std::size_t pos = 0;
    for (std::size_t end; (end = bytes.find('\x1D', pos)) != std::string::npos; pos = end + 1) {
      std::string r = bytes.substr(pos, end + 1 - pos);
      if (r.size() < 25 || std::atol(r.substr(0, 5).c_str()) != static_cast<long>(r.size())) continue;
      bool unicode = r[9] == 'a';
      bool eastAsian = r.find("\x1B$") != std::string::npos;
      if (charset == Charset::kUtf8 ? !unicode : charset != Charset::kAny && unicode) continue;
      if (charset == Charset::kMarc8Western && eastAsian) continue;
      records.push_back(std::move(r));
    }
  }
  return records;
}

inline std::string BuildInput(const std::vector<std::string>& records, std::size_t minBytes) {
  std::string out;
  out.reserve(minBytes + 100000);
  while (out.size() < minBytes)
    for (const std::string& r : records) out += r;
  return out;
}

class Stopwatch {
 public:
  double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Counts what would be written.
class NullSink : public ByteSink {
 public:
  void Write(std::string_view b) override { bytes += b.size(); }
  std::size_t bytes = 0;
};

inline void Report(const char* what, std::size_t bytes, double seconds) {
  std::printf("%-44s %8.1f MB/s  (%.1f MB in %.2f s)\n", what, bytes / 1e6 / seconds, bytes / 1e6, seconds);
  std::fflush(stdout);
}

}  // namespace tw::bench
