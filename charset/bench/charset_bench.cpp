// Throughput of the MARC-8 decoder on Latin text with diacritics: the
// Latin records of the shared MARC-8 files, decoded one record at a time as
// the engine passes them, repeated to some 64 MB. Real catalogue records
// carry few diacritics, so the same records are measured again with a
// combining acute before every vowel.
//
// Usage: charset_bench [record files...]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "marc_dictionary.h"

namespace {

std::vector<std::string> LatinRecords(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string data(std::istreambuf_iterator<char>(in), {});
  std::vector<std::string> records;
  std::size_t start = 0;
  for (std::size_t end = data.find('\x1D'); end != std::string::npos; end = data.find('\x1D', start)) {
    std::string record = data.substr(start, end + 1 - start);
    start = end + 1;
    // Leader position 9 blank: MARC-8; no escape: Latin sets only.
    if (record.size() > 24 && record[9] == ' ' && record.find('\x1B') == std::string::npos)
      records.push_back(std::move(record));
  }
  return records;
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Decodes the records, repeated to some 64 MB, five times; prints the best.
bool Measure(const char* what, const std::vector<std::string>& records, tw::charset::MarcDictionary& dictionary) {
  std::size_t sampleBytes = 0, highBytes = 0;
  for (const std::string& r : records) {
    sampleBytes += r.size();
    highBytes += std::count_if(r.begin(), r.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  }
  const std::size_t rounds = std::max<std::size_t>(1, (64u << 20) / sampleBytes);
  std::size_t outBytes = 0;
  double best = 0;
  for (int run = 0; run < 5; ++run) {
    outBytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t round = 0; round < rounds; ++round)
      for (const std::string& r : records) {
        const tw::charset::Marc8Result result = dictionary.MARC8UTF8(r);
        if (result.failed) {
          std::fprintf(stderr, "charset_bench: %s\n",
                       result.error ? result.error->description().c_str() : "no memory to describe a failure");
          return false;
        }
        outBytes += result.text.size();
      }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::max(best, static_cast<double>(sampleBytes * rounds) / took.count() / 1e6);
  }
  std::printf("charset_bench: %s: %zu records, %zu bytes (%.1f%% above 0x7F), %zu MB in, %zu MB out a run\n", what,
              records.size(), sampleBytes, 100.0 * static_cast<double>(highBytes) / static_cast<double>(sampleBytes),
              sampleBytes * rounds >> 20, outBytes >> 20);
  std::printf("charset_bench: %s: MARC-8 to UTF-8 %.0f MB/s (best of 5 runs)\n", what, best);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) files.emplace_back(argv[i]);
  if (files.empty()) {
    for (const char* name : {"diacritic4.mrc", "brkrtest.mrc", "selectedRecs.mrc", "chabon-loc.mrc",
                             "bad_too_long_plus_2.mrc", "u335.mrc", "185258.mrc"})
      files.push_back(std::string(TW_SHARED_DATA) + "/records/" + name);
  }
  std::vector<std::string> records;
  for (const std::string& file : files) {
    std::vector<std::string> more = LatinRecords(file);
    records.insert(records.end(), more.begin(), more.end());
  }
  if (records.empty()) {
    std::fprintf(stderr, "charset_bench: no Latin MARC-8 records found\n");
    return 1;
  }

  const std::vector<unsigned char> db = ReadBytes(TW_EASTASIAN_DB);
  tw::charset::MarcDictionary dictionary(db, tw::charset::PortableUtf16ToUtf8);
  std::vector<std::string> dense;
  for (const std::string& r : records) {
    std::string d;
    for (char c : r) {
      if (std::strchr("aeiouAEIOU", c) != nullptr && c != '\0') d += '\xE2';
      d += c;
    }
    dense.push_back(std::move(d));
  }
  return Measure("Latin records", records, dictionary) &&
                 Measure("Latin records, acute on every vowel", dense, dictionary)
             ? 0
             : 1;
}
