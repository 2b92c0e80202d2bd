// The batch edits' core in memory: F_DELETE and DELIMITED_OUTPUT throughput over the
// MnemonicText of a binary file built from the shared records (size in MB as argument).
#include <cstdio>
#include <cstdlib>

#include "batch_edit.h"
#include "bench_input.h"
#include "break_run.h"
#include "delimited_output.h"

using namespace tw;

int main(int argc, char** argv) {
  std::size_t mb = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  std::string binary = bench::BuildInput(bench::SharedRecords(TW_SHARED_DATA "/records"), mb << 20);
  StringSink text;
  {
    MemorySource in(binary);
    EngineHost host;
    if (RunBreak(in, text, BreakOptions{}, host).error) return 1;
  }
  binary.clear();
  binary.shrink_to_fit();
  std::fprintf(stderr, "MnemonicText: %.1f MB\n", text.text.size() / 1e6);
  {
    MemorySource in(text.text);
    bench::NullSink out;
    bench::Stopwatch clock;
    int records = DeleteFields(in, out, EditPieces("=650\t=651\t=035\t=500", false));
    bench::Report("core F_DELETE (MnemonicText MB)", text.text.size(), clock.Seconds());
    if (records <= 0) return 1;
  }
  {
    MemorySource in(text.text);
    bench::NullSink out;
    long headerDone = 0;
    bench::Stopwatch clock;
    RunDelimited(in, out, "=001,=020$a,=100$a,=245$a,=245$c,=260$b,=260$c,=650$a,=700$a", headerDone, nullptr);
    bench::Report("core DELIMITED_OUTPUT (MnemonicText MB)", text.text.size(), clock.Seconds());
    if (out.bytes == 0) return 1;
  }
  return 0;
}
