/*
 * Checks whether a path names a usable file, reads a source with a chosen sharing mode, deletes
 * files that may be absent and prepares the files of an in-place edit. For an edit, EditedFiles
 * hands out a reader that opens the edited file with no sharing, and a NewTextBeside that writes
 * into a temporary file in the same folder. ReplaceEdited closes that sink and then has the
 * temporary file replace the edited path. Windows failures are turned into the engine's failure
 * through FailWithLastError.
 */
#include "batch_files.h"

#include "failure.h"
#include "win_files.h"

namespace tw::win {

int FileMatches(const char* path) {
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(path, &data);
  if (h == INVALID_HANDLE_VALUE) return 0;
  constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  int found = 0;
  do {
    // The loop stops at the first match that is not a folder, hidden or system entry, so a folder
    // and a file both matching "x*" still give 1.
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
  // ReadFile takes a DWORD count, so a request is capped at 0x40000000 bytes and a larger one
  // simply returns fewer bytes.
  if (n > 0x40000000) n = 0x40000000;
  if (!ReadFile(file_.Get(), buffer, static_cast<DWORD>(n), &got, nullptr)) FailWithLastError();
  return got;
}

void LockedFileSource::Seek(std::uint64_t offset) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(file_.Get(), to, nullptr, FILE_BEGIN)) FailWithLastError();
}

void DeleteIfExists(const char* path) {
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return;
  if (!DeleteFileA(path)) FailWithLastError();
}

namespace {

class NewTextBeside : public NewText {
 public:
  NewTextBeside(TempFile file, std::string edited)
      : file_(std::move(file)), sink_(file_.Path().c_str()), edited_(std::move(edited)) {}
  void Write(std::string_view bytes) override { sink_.Write(bytes); }
  void ReplaceEdited() override {
    // The sink is closed before Replace, so its own handle on the temporary file is no longer open
    // when the file is moved over the edited path.
    sink_.Close(true);
    if (!file_.Replace(edited_)) FailWithLastError();
  }

 private:
  TempFile file_;  // declared first: the sink's handle is closed before the file goes
  FileSink sink_;
  std::string edited_;
};

}  // namespace

std::unique_ptr<ByteSource> EditedFiles::OpenEdited() { return std::make_unique<LockedFileSource>(path_.c_str(), 0); }

std::unique_ptr<NewText> EditedFiles::CreateNewText() {
  // Beside the edited file, so that taking its place is a rename and never a copy.
  char full[MAX_PATH + 1] = {};
  char* name = nullptr;
  DWORD n = GetFullPathNameA(path_.c_str(), sizeof full, full, &name);
  // A result at or above the buffer size means the full path did not fit, and a null name means
  // there is no file-name part from which to split off the folder.
  if (n == 0 || n >= sizeof full || !name) FailWithLastError();
  // The bytes from full up to name are the folder with its trailing backslash, so the temporary
  // file lands beside the edited file.
  TempFile file = TempFile::CreateIn(std::string(full, name), "mrc");
  if (!file) FailWithLastError();
  return std::make_unique<NewTextBeside>(std::move(file), path_);
}

}  // namespace tw::win
