/*
 * A TempFile owns its path until a move, Replace or Remove empties it; an empty path owns nothing,
 * so the destructor and move assignment delete a file at most once.
 */
#include "temp_file.h"

#include <windows.h>

#include <utility>

namespace tw::win {

TempFile::TempFile(TempFile&& other) noexcept : path_(std::exchange(other.path_, std::string())) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    Remove();
    path_ = std::exchange(other.path_, std::string());
  }
  return *this;
}

TempFile::~TempFile() { Remove(); }

TempFile TempFile::CreateIn(const std::string& folder, const char* prefix) {
  char name[MAX_PATH + 1] = {};
  // A unique number of zero makes GetTempFileNameA create the file itself, so the name is taken on
  // disk before the owner holds it.
  if (!GetTempFileNameA(folder.c_str(), prefix, 0, name)) return TempFile();
  return TempFile(name);
}

bool TempFile::Replace(const std::string& target) {
  // No MOVEFILE_COPY_ALLOWED: only a rename replaces the target in one step.
  if (!MoveFileExA(path_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return false;
  path_.clear();
  return true;
}

void TempFile::Remove() noexcept {
  if (path_.empty()) return;
  DeleteFileA(path_.c_str());
  path_.clear();
}

}  // namespace tw::win
