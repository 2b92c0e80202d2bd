// Runs a fuzz target over files without libFuzzer, so the seed corpus is checked by every
// test run under the sanitizers.
//   replay [--as-mnemonic] [--write-seeds DIR] PATH...
// --as-mnemonic breaks each binary file first and feeds its MnemonicText instead;
// --write-seeds writes what it would feed into DIR (the seed corpus of `make fuzz`).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "break_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  bool asMnemonic = false;
  std::string seeds;
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--as-mnemonic") {
      asMnemonic = true;
    } else if (a == "--write-seeds" && i + 1 < argc) {
      seeds = argv[++i];
    } else if (std::filesystem::is_directory(a)) {
      for (const auto& e : std::filesystem::directory_iterator(a)) files.push_back(e.path());
    } else {
      files.emplace_back(a);
    }
  }
  if (!seeds.empty()) std::filesystem::create_directories(seeds);
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::string bytes = s.str();
    if (asMnemonic) {
      tw::MemorySource source(bytes);
      tw::StringSink text;
      tw::EngineHost host;
      tw::RunBreak(source, text, tw::BreakOptions{0, true}, host);
      bytes = text.text;
    }
    if (!seeds.empty()) {
      std::ofstream(std::filesystem::path(seeds) / f.filename(), std::ios::binary) << bytes;
      continue;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("replayed %zu inputs\n", files.size());
  return 0;
}
