// Fuzz target: any bytes as MnemonicText, made into records with and without an add-in.
#include <cstddef>
#include <cstdint>

#include "diacritics_addin.h"
#include "make_run.h"

namespace {
class FixedAddin : public tw::AddinProvider {
 public:
  const tw::AddinTable* Current() override { return &table; }
  tw::AddinTable table = tw::AddinTable::Parse("232 , {xyz}\r\n-1 , {gone}\r\n36 , |d|\r\n");
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FixedAddin addin;
  tw::EngineHost host;
  host.addin = &addin;
  for (bool addinOn : {false, true}) {
    tw::MemorySource in(bytes);
    tw::StringSink out;
    tw::RunMake(in, out, addinOn, host);
  }
  tw::AddinTable::Parse(bytes);
  return 0;
}
