#pragma once
// File handling of the batch exports: the source checks, sources opened with the
// sharing they need, and temporary files that never outlive the call.
#include <windows.h>

#include <string>

#include "byte_stream.h"
#include "win_handle.h"

namespace tw::win {

// 1 when the path (wildcards allowed) matches a file that is neither a folder nor hidden
// nor a system file: such entries count as missing.
int FileMatches(const char* path);

// A file read from the start with the given sharing; 0 keeps every other opener out.
// Throws the engine failure of a failed open or read.
class LockedFileSource : public ByteSource {
 public:
  LockedFileSource(const char* path, DWORD share);
  std::size_t Read(char* buffer, std::size_t n) override;

 private:
  FileHandle file_;
};

// Deletes the file if it exists; throws when it exists and cannot be deleted.
void DeleteIfExists(const char* path);

// A temporary file of the call, deleted when the owner goes, whatever the outcome,
// unless it was moved away.
class TempFile {
 public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile();
  // A new empty file from MakeTempFile; throws when none can be made.
  void Create();
  // Puts the file in the place of `target` in one step, replacing it.
  bool MoveOver(const char* target);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tw::win
