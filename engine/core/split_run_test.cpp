/*
 * Tests SplitPrefix and RunSplit against MemoryPlatform, which keeps every file, the report and
 * the calls to Close and OpenReport in public fields, and fails on request. Records come from
 * BuildRecord and each is told apart by its 001 text, so a file's bytes show which records went
 * into it. The cases cover grouping by count, the cutting rules for blanks, CR, LF and long runs,
 * and which failures reach the result and the report.
 */
#include "split_run.h"

#include <gtest/gtest.h>

#include <map>

#include "failure.h"
#include "test_records.h"

namespace tw {
namespace {

using tw::testing::BuildRecord;

// Files in memory; a file whose name is listed in `refuse` cannot be created.
class MemoryPlatform : public SplitPlatform {
 public:
  // Writes append to the platform's map under the file's path; the running total across all files
  // drives the disk-full failure.
  class File : public SplitFile {
   public:
    File(MemoryPlatform& p, std::string path) : platform_(p), path_(std::move(path)) {}
    void Write(std::string_view bytes) override {
      // Fails before appending once the total would pass diskFullAfter, so the failing write adds
      // nothing; a negative limit never fails.
      if (platform_.diskFullAfter >= 0 && platform_.written + bytes.size() > std::size_t(platform_.diskFullAfter))
        Fail(kDiskFull);
      platform_.written += bytes.size();
      platform_.files[path_].append(bytes);
    }
    void Close() override { platform_.closed.push_back(path_); }

   private:
    MemoryPlatform& platform_;
    std::string path_;
  };

  std::unique_ptr<SeekableSource> OpenSource() override {
    if (sourceMissing) Fail(kAccessDenied);
    return std::make_unique<MemorySource>(source);
  }
  std::unique_ptr<SplitFile> CreateSplitFile(const std::string& path) override {
    if (path == refuse) Fail(kAccessDenied);
    // Creating enters the path even with no bytes, so a file that receives no record still shows
    // in files.
    files[path].clear();
    return std::make_unique<File>(*this, path);
  }
  void WriteReport(std::string_view bytes) override {
    if (reportFails) Fail(kPathNotFound);
    report = bytes;
  }
  void OpenReport() override { ++opened; }

  std::string source;
  bool sourceMissing = false, reportFails = false;
  std::string refuse;
  long long diskFullAfter = -1;
  std::size_t written = 0;
  std::map<std::string, std::string> files;
  std::vector<std::string> closed;
  std::string report;
  int opened = 0;
};

// The 001 text makes every record's bytes distinct: Rec(3) holds "rec 3".
std::string Rec(int i) { return BuildRecord({{"001", "rec " + std::to_string(i)}}); }

std::string Records(int from, int to) {
  std::string s;
  for (int i = from; i < to; ++i) s += Rec(i);
  return s;
}

TEST(SplitPrefix, FolderOfTheDestination) {
  EXPECT_EQ(SplitPrefix("C:\\out\\x.mrc"), "C:\\out\\msplit");
  EXPECT_EQ(SplitPrefix("C:\\out\\"), "C:\\out\\msplit");
  EXPECT_EQ(SplitPrefix("x.mrc"), "msplit");
}

// Five records by two give files of 2, 2 and 1 records, each closed once.
TEST(RunSplit, FiveRecordsByTwo) {
  MemoryPlatform p;
  p.source = Records(0, 5);
  EXPECT_EQ(RunSplit(p, "D:\\s\\msplit", 2, nullptr), 1);
  EXPECT_EQ(p.files, (std::map<std::string, std::string>{{"D:\\s\\msplit0.mrc", Records(0, 2)},
                                                         {"D:\\s\\msplit1.mrc", Records(2, 4)},
                                                         {"D:\\s\\msplit2.mrc", Records(4, 5)}}));
  EXPECT_EQ(p.report,
            "The follow files were created: \r\n\r\n"
            "D:\\s\\msplit0.mrc\r\nD:\\s\\msplit1.mrc\r\nD:\\s\\msplit2.mrc\r\n");
  EXPECT_EQ(p.closed.size(), 3u);
  EXPECT_EQ(p.opened, 1);
}

TEST(RunSplit, RecordsAsCut) {
  // A 40000-byte field makes one record span several 16385-byte blocks.
  const std::string big = BuildRecord({{"520", std::string(40000, 'x')}});
  // 3 << 20 is 3145728 bytes, far more than the 99999 that a five-digit record length allows.
  std::string huge = "h" + std::string(3 << 20, 'x') + "\r\n  \ny";
  // Inner CR and LF become blanks and only the ends are trimmed; huge begins with "h" and ends
  // with "y", so none of its bytes is dropped.
  std::string hugeAsWritten = huge;
  for (char& c : hugeAsWritten)
    if (c == '\r' || c == '\n') c = ' ';
  struct Case {
    const char* what;
    std::string source;
    long perFile;
    std::vector<std::string> files;
  };
  // In the one-over-blocks case the 0x1D is the 32770th byte, the end of the second block, and the
  // "z" after it is dropped. In the long-run case the blanks, CR and LF around huge go, and Rec(1)
  // still follows.
  const Case cases[] = {
      {"CR LF and blanks between records go", Rec(0) + "\r\n  " + Rec(1) + "\r\n", 5, {Rec(0) + Rec(1)}},
      {"CR and LF inside a record become blanks; blanks before 0x1D go", "ab\rc\n  \035", 5, {"ab c\035"}},
      {"a run of blanks is a lone terminator", Rec(0) + " \r\n\035", 5, {Rec(0) + "\035"}},
      {"NUL is data", std::string("\0x\035", 3), 5, {std::string("\0x\035", 3)}},
      {"bytes after the last terminator go", Rec(0) + "0012", 5, {Rec(0)}},
      {"no terminator: file 0 stays empty and unlisted", "no records", 5, {""}},
      {"a record over several blocks", Rec(0) + big + Rec(1), 2, {Rec(0) + big, Rec(1)}},
      {"a source one byte over whole blocks",
       std::string(16385 * 2 - 1, 'y') + "\035" + "z",
       1,
       {std::string(16385 * 2 - 1, 'y') + "\035"}},
      {"a negative count acts as its magnitude", Records(0, 3), -2, {Records(0, 2), Records(2, 3)}},
      {"a count of 0 keeps every record in one file", Records(0, 3), 0, {Records(0, 3)}},
      // Runs longer than any record are not held, but what ends with 0x1D is still a
      // record, written whole.
      {"a run longer than any record",
       Rec(0) + "\r\n " + huge + " \r\n\035" + Rec(1),
       1,
       {Rec(0), hugeAsWritten + "\035", Rec(1)}},
      {"a long run of blanks before a record", std::string(3 << 20, ' ') + Rec(0), 1, {Rec(0)}},
      {"a long run without a terminator", Rec(0) + huge, 1, {Rec(0)}},
  };
  for (const Case& c : cases) {
    MemoryPlatform p;
    p.source = c.source;
    EXPECT_EQ(RunSplit(p, "msplit", c.perFile, nullptr), 1) << c.what;
    std::vector<std::string> files;
    std::string listed;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
      std::string name = "msplit" + std::to_string(i) + ".mrc";
      // A mismatch is reported by name only, so the megabyte contents are never printed.
      EXPECT_TRUE(p.files[name] == c.files[i]) << c.what << " " << name;
      // An empty expected file is the unlisted file 0 of a source without records.
      if (!c.files[i].empty()) listed += name + "\r\n";
    }
    EXPECT_EQ(p.files.size(), c.files.size()) << c.what;
    EXPECT_EQ(p.report, "The follow files were created: \r\n\r\n" + listed) << c.what;
  }
}

TEST(RunSplit, FailuresAreReportedAndOnlyMadeFilesListed) {
  struct Case {
    const char* what;
    bool sourceMissing, reportFails;
    std::string refuse;
    long long diskFullAfter;
    int result;
    std::string listed;
  };
  const std::string header = "The follow files were created: \r\n\r\n";
  // With room for three records and two per file, the fourth record's write fails inside msplit1,
  // so two files are listed. A refused msplit1 leaves only msplit0 listed.
  const Case cases[] = {
      {"the source cannot be opened", true, false, "", -1, -kAccessDenied, ""},
      {"the first file cannot be created", false, false, "msplit0.mrc", -1, -kAccessDenied, ""},
      {"a later file cannot be created", false, false, "msplit1.mrc", -1, -kAccessDenied, "msplit0.mrc\r\n"},
      {"a write fails", false, false, "", static_cast<long long>(Rec(0).size() * 3), -kDiskFull,
       "msplit0.mrc\r\nmsplit1.mrc\r\n"},
      {"the report cannot be written", false, true, "", -1, -kPathNotFound, ""},
  };
  for (const Case& c : cases) {
    MemoryPlatform p;
    p.source = Records(0, 5);
    p.sourceMissing = c.sourceMissing;
    p.reportFails = c.reportFails;
    p.refuse = c.refuse;
    p.diskFullAfter = c.diskFullAfter;
    EXPECT_EQ(RunSplit(p, "msplit", 2, nullptr), c.result) << c.what;
    // A failed report write keeps no text, so the report is checked only when the write works.
    if (!c.reportFails) {
      EXPECT_EQ(p.report, header + c.listed) << c.what;
    }
    EXPECT_EQ(p.opened, 1) << c.what;
  }
}

}  // namespace
}  // namespace tw
