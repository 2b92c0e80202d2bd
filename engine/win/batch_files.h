#pragma once
// File handling of the batch exports: the source checks, sources opened with the
// sharing they need, and the files of an in-place edit.
#include <windows.h>

#include <string>

#include "batch_edit.h"
#include "byte_stream.h"
#include "win_handle.h"

namespace tw::win {

// 1 when the path (wildcards allowed) matches a file that is neither a folder nor hidden
// nor a system file: such entries count as missing.
int FileMatches(const char* path);

// A file read from the start with the given sharing; 0 keeps every other opener out.
// Throws the engine failure of a failed open or read.
class LockedFileSource : public SeekableSource {
 public:
  LockedFileSource(const char* path, DWORD share);
  std::size_t Read(char* buffer, std::size_t n) override;
  void Seek(std::uint64_t offset) override;

 private:
  KernelHandle file_;
};

// Deletes the file if it exists; throws when it exists and cannot be deleted.
void DeleteIfExists(const char* path);

// The files of an in-place edit: the edited file, locked while it is read, and its new
// text in a temporary file beside it, which takes its place by a rename on one volume.
class EditedFiles : public InPlaceFiles {
 public:
  explicit EditedFiles(std::string path) : path_(std::move(path)) {}
  std::unique_ptr<ByteSource> OpenEdited() override;
  std::unique_ptr<NewText> CreateNewText() override;

 private:
  std::string path_;
};

}  // namespace tw::win
