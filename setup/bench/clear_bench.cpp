// setup.exe's clearing of a product folder under Wine: the time to clear each folder
// given (filled beforehand, on the Unix side, where making many files costs little), and
// that time against the first folder's, which shows how the cost grows with the number of
// files. The launcher's time bound is lifted here, so that every folder is cleared whole.
//   setup_clear_bench FOLDER...
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "launcher.h"

namespace {

class QuietSeam : public tw::setup::LauncherSeam {
 public:
  int RunAndWait(const std::string&, int) override { return 0; }
  void AfterPass() override {}
};

int FilesIn(const std::string& folder) {
  int files = 0;
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
  while (FindNextFileA(search, &entry));
  FindClose(search);
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  double first = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string folder = argv[i];
    const int files = FilesIn(folder);
    QuietSeam seam;
    const auto start = std::chrono::steady_clock::now();
    tw::setup::ClearProductFolder(folder, seam, {50, 24 * 3600 * 1000});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (first == 0) first = seconds;
    std::printf("clearing a product folder of %6d files %8.2f s   %5.1f times the first", files, seconds,
                seconds / first);
    if (const int left = FilesIn(folder)) std::printf("   (%d files left)", left);
    std::printf("\n");
  }
  return 0;
}
