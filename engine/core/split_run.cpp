#include "split_run.h"

#include <new>

#include "engine_failure.h"
#include "text_util.h"

namespace tw {
namespace {

// The same block size as the break, so that both read a file alike.
constexpr std::size_t kBlockSize = 16385;

// Reads the source block by block and hands out the runs of bytes ending with 0x1D, as
// many blocks as a record spans; the bytes after the last 0x1D are never a record.
class SplitCutter {
 public:
  SplitCutter(ByteSource& source, InputPoll* poll) : source_(source), poll_(poll) {}

  // The next record, blanks trimmed from both ends of its bytes before the terminator.
  bool Next(std::string& record) {
    for (;;) {
      const char* hit = FindByte(carry_.data() + scanned_, carry_.size() - scanned_, '\x1D');
      if (hit) {
        std::size_t end = hit - carry_.data();
        std::size_t b = head_, e = end;
        while (b < e && carry_[b] == ' ') ++b;
        while (e > b && carry_[e - 1] == ' ') --e;
        record.assign(carry_, b, e - b);
        record.push_back('\x1D');
        head_ = scanned_ = end + 1;
        return true;
      }
      carry_.erase(0, head_);
      head_ = 0;
      scanned_ = carry_.size();
      if (!ReadBlock()) return false;
      if (poll_) poll_->Poll();
    }
  }

 private:
  bool ReadBlock() {
    std::size_t old = carry_.size(), got = 0;
    carry_.resize(old + kBlockSize);
    while (got < kBlockSize) {
      std::size_t n = source_.Read(carry_.data() + old + got, kBlockSize - got);
      if (n == 0) break;
      got += n;
    }
    carry_.resize(old + got);
    for (std::size_t i = old; i < carry_.size(); ++i)
      if (carry_[i] == '\r' || carry_[i] == '\n') carry_[i] = ' ';
    return got > 0;
  }

  ByteSource& source_;
  InputPoll* poll_;
  std::string carry_;
  std::size_t head_ = 0, scanned_ = 0;
};

int FailureOf(auto&& step) {
  try {
    step();
    return 0;
  } catch (const EngineFailure& f) {
    return f.number;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (...) {
    return kInternal;
  }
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
    std::unique_ptr<ByteSource> source = platform.OpenSource();
    auto name = [&](std::size_t number) { return std::string(prefix) + std::to_string(number) + ".mrc"; };
    // File 0 exists even when no record comes; it is listed with its first record.
    std::unique_ptr<SplitFile> current = platform.CreateSplitFile(name(0));
    long long per = perFile < 0 ? -static_cast<long long>(perFile) : perFile;
    SplitCutter cutter(*source, poll);
    std::string record;
    for (long long written = 0; cutter.Next(record); ++written) {
      if (written == 0) {
        listed.push_back(name(0));
      } else if (per != 0 && written % per == 0) {
        current->Close();
        current = platform.CreateSplitFile(name(listed.size()));
        listed.push_back(name(listed.size()));
      }
      current->Write(record);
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
