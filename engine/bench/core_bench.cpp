// The record engine's core in memory: break (mode 0) and make throughput.
#include <cstdlib>

#include "bench_input.h"
#include "break_run.h"
#include "make_run.h"

using namespace tw;

int main(int argc, char** argv) {
  std::size_t mb = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  // The shared records are repeated until the input holds at least mb << 20 bytes; with no
  // argument, that is 100 × 1048576 bytes.
  std::string source = bench::BuildInput(bench::SharedRecords(TW_SHARED_DATA "/records"), mb << 20);
  EngineHost host;
  StringSink text;
  {
    MemorySource in(source);
    bench::Stopwatch clock;
    // Break's MnemonicText is kept in `text` because the make pass reads it next.
    RunResult r = RunBreak(in, text, BreakOptions{}, host);
    bench::Report("core break, mode 0 (binary MB)", source.size(), clock.Seconds());
    if (r.error) return 1;
  }
  {
    MemorySource in(text.text);
    // Make's output is only counted, so the time is the conversion's alone.
    bench::NullSink out;
    bench::Stopwatch clock;
    RunResult r = RunMake(in, out, false, host);
    bench::Report("core make (MnemonicText MB)", text.text.size(), clock.Seconds());
    if (r.error) return 1;
  }
  return 0;
}
