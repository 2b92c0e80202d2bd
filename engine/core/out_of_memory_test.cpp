// Every run of the engine's core with memory running out at each of its allocations in
// turn, and at every one after it: the run ends with the failure for exhausted memory
// (or goes through where it may do without), and nothing throws on the way out from a
// destructor, which would end the host's whole process. A program of its own, since it
// replaces the allocator.
#include <gtest/gtest.h>

#include "batch_edit.h"
#include "break_run.h"
#include "delimited_output.h"
#include "failing_allocator.h"
#include "failure.h"
#include "make_run.h"
#include "marcxml_writer.h"
#include "normalize_lines.h"
#include "split_run.h"
#include "test_records.h"

namespace tw {
namespace {

using testing::BuildRecord;

// Counts what is written without keeping it.
class CountingSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { written += bytes.size(); }
  std::size_t written = 0;
};

class EchoConverter : public Marc8Converter {
 public:
  bool Convert(std::string_view marc8, std::string& utf8) override {
    utf8.assign(marc8);
    return true;
  }
  void Release() override {}
};

// Runs `run` (which returns 0 or a failure number) once for every allocation it makes,
// memory running out there, and then once more through. `mayDoWithout`: a run that may
// go on without what it could not allocate (the MARCXML writer drops such a record).
template <class Run>
void ExhaustEachAllocation(const char* what, Run&& run, bool mayDoWithout = false) {
  testing::ExhaustEachAllocation(
      what, [&] { return CatchFailure(run, [](int number) { return number; }); },
      [&](int outcome, bool ranOut, long long n) {
        if (!ranOut)
          EXPECT_EQ(outcome, 0) << what;
        else
          EXPECT_TRUE(outcome == kOutOfMemory || (mayDoWithout && outcome == 0))
              << what << ": memory out from allocation " << n << " gave " << outcome;
      });
}

// A record whose directory names one field thousands of times: its text is far longer
// than the record, in every mode.
std::string ManyEntries() {
  std::string record = BuildRecord({{"245", "10\037a" + std::string(200, '\xE2')}});
  std::string many = record.substr(0, 24);
  for (int i = 0; i < 20000; ++i) many += record.substr(24, 12);
  return many + record.substr(36);
}

std::string Careful() {
  std::string all;
  for (const std::string& r : testing::CarefulRecords()) all += r;
  return all;
}

TEST(OutOfMemory, Break) {
  const std::string careful = Careful(), many = ManyEntries();
  EchoConverter converter;
  for (int mode : {0, 1, 3, 8}) {
    for (const std::string* source : {&careful, &many}) {
      ExhaustEachAllocation("break", [&] {
        MemorySource in(*source);
        CountingSink out;
        EngineHost host;
        host.converter = &converter;
        RunBreak(in, out, BreakOptions{mode, true}, host);
        return 0;
      });
    }
  }
}

TEST(OutOfMemory, MakeMarcXmlAndSplit) {
  const std::string careful = Careful();
  MemorySource breakIn(careful);
  StringSink text;
  EngineHost plain;
  RunBreak(breakIn, text, BreakOptions{}, plain);
  const std::string mnemonic = text.text + "=LDR  x\r\n=500  " + std::string(3 << 20, 'x') + "\r\n";
  // Nothing is asserted while memory is made to run out: an assertion that fails needs
  // memory itself.
  const int refused = -(500 + static_cast<int>(testing::CarefulRecords().size()));
  ExhaustEachAllocation("make", [&] {
    MemorySource in(mnemonic);
    CountingSink out;
    EngineHost host;
    return RunMake(in, out, false, host).error == refused ? 0 : 1;
  });
  EchoConverter converter;
  ExhaustEachAllocation(
      "MARCXML",
      [&] {
        MemorySource in(careful);
        CountingSink out;
        EngineHost host;
        host.converter = &converter;
        RunMarcXml(in, out, "marc:", host);
        return 0;
      },
      true);

  class MemorySplit : public SplitPlatform {
   public:
    explicit MemorySplit(std::string_view source) : source_(source) {}
    std::unique_ptr<SeekableSource> OpenSource() override { return std::make_unique<MemorySource>(source_); }
    std::unique_ptr<SplitFile> CreateSplitFile(const std::string&) override {
      struct File : SplitFile {
        void Write(std::string_view) override {}
        void Close() override {}
      };
      return std::make_unique<File>();
    }
    void WriteReport(std::string_view) override {}
    void OpenReport() override {}

   private:
    std::string_view source_;
  };
  const std::string split = careful + std::string(3 << 20, 'x') + "\035" + careful;
  ExhaustEachAllocation("split", [&] {
    MemorySplit platform(split);
    int r = RunSplit(platform, "msplit", 2, nullptr);
    return r == 1 ? 0 : -r;
  });
}

TEST(OutOfMemory, TextExports) {
  using namespace std::string_literals;
  const std::string text =
      "\xEF\xBB\xBF=LDR  00000nam\r\n=001  a\0=002  b\r\n=245  10$aA long ti\r\ntle\r\n=650  \\0$aS$aT\r\n\r\n"s +
      "=LDR  00000nam\r\n=001  c\r\n" + std::string(3 << 20, ' ') + "\r\n\r\n=001  d\r\n=520  " +
      std::string(3 << 20, 'y') + "\r\n";
  ExhaustEachAllocation("NORMALIZE_LC", [&] {
    MemorySource in(text);
    CountingSink out;
    NormalizeWrappedLines(in, out, nullptr);
    return 0;
  });
  const std::string records = text.substr(0, text.find("=520"));
  ExhaustEachAllocation("DELIMITED_OUTPUT", [&] {
    MemorySource in(records);
    CountingSink out;
    long headerDone = 0;
    RunDelimited(in, out, "=001,=245$a,=650$a,\"=LDR\"", headerDone, nullptr);
    return 0;
  });
  // An in-place edit that runs out of memory leaves the edited file as it was.
  class MemoryEdit : public InPlaceFiles {
   public:
    explicit MemoryEdit(std::string& edited) : edited_(edited) {}
    std::unique_ptr<ByteSource> OpenEdited() override { return std::make_unique<MemorySource>(edited_); }
    std::unique_ptr<NewText> CreateNewText() override {
      struct Text : NewText {
        explicit Text(std::string& e) : edited(e) {}
        void Write(std::string_view bytes) override { text.append(bytes); }
        void ReplaceEdited() override { edited.swap(text); }
        std::string& edited;
        std::string text;
      };
      return std::make_unique<Text>(edited_);
    }

   private:
    std::string& edited_;
  };
  for (bool add : {true, false}) {
    std::string edited;
    bool damaged = false;
    ExhaustEachAllocation("in-place edit", [&] {
      edited = text;
      MemoryEdit files(edited);
      try {
        EditInPlace(files, add, EditPieces("=650\t=500  x", add));
      } catch (...) {
        damaged = damaged || edited != text;
        throw;
      }
      return 0;
    });
    EXPECT_FALSE(damaged);
    EXPECT_NE(edited, text);
  }
}

}  // namespace
}  // namespace tw
