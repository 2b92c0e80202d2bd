#pragma once
// The split's files on disk: the source, the split files, the report beside the host
// program and the shell that shows it.
#include <string>

#include "split_run.h"

namespace tw::win {

class SplitFiles : public SplitPlatform {
 public:
  SplitFiles(std::string source, std::string report) : source_(std::move(source)), report_(std::move(report)) {}
  std::unique_ptr<SeekableSource> OpenSource() override;
  std::unique_ptr<SplitFile> CreateSplitFile(const std::string& path) override;
  void WriteReport(std::string_view bytes) override;
  void OpenReport() override;

 private:
  std::string source_, report_;
};

// "splitresults.txt" in the host program's folder.
std::string SplitReportPath();

}  // namespace tw::win
