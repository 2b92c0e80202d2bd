// The MARCXML writer's throughput inside the process: a MARC-8 file built from the shared
// records (size in MB as argument, 100 by default) written as a prefixed collection.
// The character set library is replaced by a converter that costs next to nothing (each
// byte above 0x7F becomes two UTF-8 bytes), so the figure is the writer's own: cutting,
// the field rules, escaping and the element text.
#include <cstdio>
#include <cstdlib>

#include "bench_input.h"
#include "marcxml_writer.h"
#include "test_records.h"

using namespace tw;

namespace {

class CheapConverter : public Marc8Converter {
 public:
  bool Convert(std::string_view marc8, std::string& utf8) override {
    utf8.reserve(marc8.size() * 2);
    testing::AppendLatin1AsUtf8(marc8, utf8);
    ++calls;
    return true;
  }
  void Release() override {}
  long calls = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::size_t mb = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  std::string binary =
      bench::BuildInput(bench::SharedRecords(TW_SHARED_DATA "/records", bench::Charset::kMarc8), mb << 20);
  double best = 0;
  std::size_t written = 0;
  int records = 0;
  long conversions = 0;
  for (int run = 0; run < 3; ++run) {
    MemorySource in(binary);
    bench::NullSink out;
    CheapConverter converter;
    EngineHost host;
    host.converter = &converter;
    bench::Stopwatch clock;
    MarcXmlResult r = RunMarcXml(in, out, kMarcXmlPrefix, host);
    double seconds = clock.Seconds();
    double rate = binary.size() / 1e6 / seconds;
    if (rate > best) best = rate;
    written = out.bytes;
    records = r.count;
    conversions = converter.calls;
  }
  std::fprintf(stderr, "MARC-8 input %.1f MB, %d records, %ld fields converted, %.1f MB of MARCXML\n",
               binary.size() / 1e6, records, conversions, written / 1e6);
  std::printf("SXMLMARCFILE: %.0f MB/s\n", best);
  return records > 0 ? 0 : 1;
}
