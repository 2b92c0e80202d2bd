// Fuzz target: any bytes as a binary MARC 21 source, broken in every mode.
#include <cstddef>
#include <cstdint>

#include "break_run.h"
#include "failure.h"

namespace {
// Gives every text back unchanged, as the converter does when it cannot decode.
class EchoConverter : public tw::Marc8Converter {
 public:
  bool Convert(std::string_view in, std::string& out) override {
    out.assign(in);
    return true;
  }
  void Release() override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  EchoConverter converter;
  tw::EngineHost host;
  host.converter = &converter;
  for (int mode : {0, 3, 8}) {
    for (bool checkOff : {false, true}) {
      tw::MemorySource in(bytes);
      tw::StringSink out;
      tw::RunBreak(in, out, tw::BreakOptions{mode, checkOff}, host);
    }
  }
  return 0;
}
