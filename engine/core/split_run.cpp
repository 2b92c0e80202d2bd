#include "split_run.h"

#include "failure.h"
#include "fast_bytes.h"
#include "record_cutter.h"
#include "text_util.h"

namespace tw {
namespace {

// The same block size as the break, so that both read a file alike.
constexpr std::size_t kBlockSize = 16385;

// Reads the source block by block and finds the runs of bytes ending with 0x1D, as many
// blocks as a record spans; the bytes after the last 0x1D are never a record. A run longer
// than any record is not held: its terminator is found by reading on, and the run is read
// a second time as it is written.
class SplitCutter {
 public:
  SplitCutter(SeekableSource& source, InputPoll* poll) : source_(source), poll_(poll) {}

  // Finds the next record; false when none is left.
  bool Next() {
    if (far_) ResumeAfter(farTerminator_);
    for (;;) {
      // Blanks in front of a record never belong to it: they go at once, so that a run
      // of them is never held either.
      while (head_ < carry_.size() && carry_[head_] == ' ') ++head_;
      if (scanned_ < head_) scanned_ = head_;
      const char* hit = FindByte(carry_.data() + scanned_, carry_.size() - scanned_, '\x1D');
      if (hit) {
        begin_ = head_;
        end_ = hit - carry_.data();
        while (end_ > begin_ && carry_[end_ - 1] == ' ') --end_;
        head_ = scanned_ = hit - carry_.data() + 1;
        return true;
      }
      carry_.erase(0, head_);
      carryAt_ += head_;
      head_ = 0;
      scanned_ = carry_.size();
      if (carry_.size() > RecordCutter::kMaxHeld) return FindFarTerminator();
      if (!ReadBlock()) return false;
      if (poll_) poll_->Poll();
    }
  }

  // Writes the record found: blanks trimmed from both ends of its bytes before the
  // terminator, then the terminator.
  void Write(ByteSink& out) {
    if (!far_) {
      out.Write(std::string_view(carry_).substr(begin_, end_ - begin_));
      out.Write("\x1D");
      return;
    }
    source_.Seek(farBegin_);
    for (std::uint64_t left = farEnd_ - farBegin_; left > 0;) {
      block_.clear();
      std::size_t n = ReadInto(block_, static_cast<std::size_t>(std::min<std::uint64_t>(left, kBlockSize)));
      if (n == 0) Fail(kInputPastEnd);  // the source became shorter meanwhile
      out.Write(std::string_view(block_).substr(0, n));
      left -= n;
    }
    out.Write("\x1D");
    ResumeAfter(farTerminator_);
  }

 private:
  // Reads up to `want` bytes into `into`, CR and LF made blanks; 0 at the end.
  std::size_t ReadInto(std::string& into, std::size_t want) {
    std::size_t old = into.size(), got = 0;
    into.resize(old + want);
    while (got < want) {
      std::size_t n = source_.Read(into.data() + old + got, want - got);
      if (n == 0) break;
      got += n;
    }
    into.resize(old + got);
    for (std::size_t i = old; i < into.size(); ++i)
      if (into[i] == '\r' || into[i] == '\n') into[i] = ' ';
    return got;
  }

  bool ReadBlock() { return ReadInto(carry_, kBlockSize) > 0; }

  // The carry holds more than any record without a terminator: reads on, keeping only
  // where the run's last byte that is no blank lies, to its terminator (true) or to the
  // end of the source (false: no record is left).
  bool FindFarTerminator() {
    farBegin_ = carryAt_;
    farEnd_ = carryAt_ + LastNonBlankEnd(carry_);
    std::uint64_t at = carryAt_ + carry_.size();
    carry_.clear();
    for (;;) {
      block_.clear();
      std::size_t n = ReadInto(block_, kBlockSize);
      if (n == 0) return false;
      if (poll_) poll_->Poll();
      const char* hit = FindByte(block_.data(), n, '\x1D');
      std::size_t upTo = hit ? hit - block_.data() : n;
      std::size_t end = LastNonBlankEnd(std::string_view(block_).substr(0, upTo));
      if (end > 0) farEnd_ = at + end;
      if (hit) {
        farTerminator_ = at + upTo;
        far_ = true;
        return true;
      }
      at += n;
    }
  }

  static std::size_t LastNonBlankEnd(std::string_view bytes) {
    std::size_t end = bytes.size();
    while (end > 0 && bytes[end - 1] == ' ') --end;
    return end;
  }

  // Goes on reading after the terminator at `terminator`.
  void ResumeAfter(std::uint64_t terminator) {
    far_ = false;
    source_.Seek(terminator + 1);
    carry_.clear();
    carryAt_ = terminator + 1;
    head_ = scanned_ = 0;
  }

  SeekableSource& source_;
  InputPoll* poll_;
  std::string carry_, block_;
  std::uint64_t carryAt_ = 0;  // the source's offset of carry_[0]
  std::size_t head_ = 0, scanned_ = 0;
  std::size_t begin_ = 0, end_ = 0;  // the record found in the carry
  // A record found far in the source: its bytes up to the last that is no blank, and
  // its terminator.
  bool far_ = false;
  std::uint64_t farBegin_ = 0, farEnd_ = 0, farTerminator_ = 0;
};

// The failure number of what `step` met, or 0.
int FailureOf(auto&& step) {
  return CatchFailure(
      "SPLIT_MARCFILE",
      [&] {
        step();
        return 0;
      },
      [](int number) { return number; });
}

}  // namespace

std::string SplitPrefix(std::string_view destination) {
  std::size_t slash = destination.rfind('\\');
  std::string folder(slash == std::string_view::npos ? std::string_view() : destination.substr(0, slash + 1));
  return folder + "msplit";
}

std::string SplitReport(const std::vector<std::string>& files) {
  std::string report = "The follow files were created: \r\n\r\n";
  for (const std::string& f : files) report.append(f).append("\r\n");
  return report;
}

int RunSplit(SplitPlatform& platform, std::string_view prefix, long perFile, InputPoll* poll) {
  // The files that were begun for records; a file is listed only once it exists.
  std::vector<std::string> listed;
  int failure = FailureOf([&] {
    std::unique_ptr<SeekableSource> source = platform.OpenSource();
    auto name = [&](std::size_t number) { return std::string(prefix) + std::to_string(number) + ".mrc"; };
    // File 0 exists even when no record comes; it is listed with its first record.
    std::unique_ptr<SplitFile> current = platform.CreateSplitFile(name(0));
    long long per = perFile < 0 ? -static_cast<long long>(perFile) : perFile;
    SplitCutter cutter(*source, poll);
    for (long long written = 0; cutter.Next(); ++written) {
      if (written == 0) {
        listed.push_back(name(0));
      } else if (per != 0 && written % per == 0) {
        current->Close();
        current = platform.CreateSplitFile(name(listed.size()));
        listed.push_back(name(listed.size()));
      }
      cutter.Write(*current);
      if (poll) poll->Poll();
    }
    current->Close();
  });
  int reportFailure = FailureOf([&] { platform.WriteReport(SplitReport(listed)); });
  if (failure == 0) failure = reportFailure;
  platform.OpenReport();
  return failure ? -failure : 1;
}

}  // namespace tw
