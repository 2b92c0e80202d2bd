/*
 * Backs a split run with disk files. The source is opened as a LockedFileSource from offset 0, and
 * each split file is a buffered FileSink behind the SplitFile interface. The report is deleted,
 * rewritten whole and closed before the shell is asked to open it.
 */
#include "split_files.h"

#include <windows.h>
#include <shellapi.h>

#include "batch_files.h"
#include "win_files.h"

namespace tw::win {
namespace {

class SplitFileOnDisk : public SplitFile {
 public:
  explicit SplitFileOnDisk(const std::string& path) : sink_(path.c_str()) {}
  void Write(std::string_view bytes) override { sink_.Write(bytes); }
  void Close() override { sink_.Close(); }

 private:
  FileSink sink_;
};

}  // namespace

std::string SplitReportPath() { return ExePath(2) + "splitresults.txt"; }

std::unique_ptr<SeekableSource> SplitFiles::OpenSource() {
  return std::make_unique<LockedFileSource>(source_.c_str(), 0);
}

std::unique_ptr<SplitFile> SplitFiles::CreateSplitFile(const std::string& path) {
  // Deleted first, so that a hidden or system file of that name is replaced too.
  DeleteIfExists(path.c_str());
  return std::make_unique<SplitFileOnDisk>(path);
}

void SplitFiles::WriteReport(std::string_view bytes) {
  // As with the split files, the old report is deleted first, so the new one is created fresh.
  DeleteIfExists(report_.c_str());
  FileSink report(report_.c_str());
  report.Write(bytes);
  report.Close();
}

void SplitFiles::OpenReport() {
  char folder[MAX_PATH + 1] = {};
  // The current directory is passed as the working folder only when it fit. A return of 0 is a
  // failure, and a return of at least the buffer size is the size the path would need; in both
  // cases the shell gets none.
  DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
  ShellExecuteA(nullptr, "OPEN", report_.c_str(), nullptr, n > 0 && n < sizeof folder ? folder : nullptr,
                SW_SHOWNORMAL);
}

}  // namespace tw::win
