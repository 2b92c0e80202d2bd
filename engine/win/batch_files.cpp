#include "batch_files.h"

#include "engine_failure.h"
#include "win_files.h"

namespace tw::win {

int FileMatches(const char* path) {
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(path, &data);
  if (h == INVALID_HANDLE_VALUE) return 0;
  constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  int found = 0;
  do {
    if (!(data.dwFileAttributes & kNotAFile)) found = 1;
  } while (!found && FindNextFileA(h, &data));
  FindClose(h);
  return found;
}

LockedFileSource::LockedFileSource(const char* path, DWORD share)
    : file_(CreateFileA(path, GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {
  if (!file_.Valid()) FailWithLastError();
}

std::size_t LockedFileSource::Read(char* buffer, std::size_t n) {
  DWORD got = 0;
  if (n > 0x40000000) n = 0x40000000;
  if (!ReadFile(file_.Get(), buffer, static_cast<DWORD>(n), &got, nullptr)) FailWithLastError();
  return got;
}

void DeleteIfExists(const char* path) {
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return;
  if (!DeleteFileA(path)) FailWithLastError();
}

TempFile::~TempFile() {
  if (!path_.empty()) DeleteFileA(path_.c_str());
}

void TempFile::Create() {
  path_ = MakeTempFile();
  if (path_.empty()) FailWithLastError();
}

bool TempFile::MoveOver(const char* target) {
  if (!MoveFileExA(path_.c_str(), target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) return false;
  path_.clear();
  return true;
}

}  // namespace tw::win
