/*
 * Wraps the system's file calls for the engine: buffered read and write classes that throw the
 * engine failure mapped from the last system error, and the checks a run makes before it writes.
 * CheckRunFiles runs those checks in a fixed order: existence, then kind through IsBinaryMarcFile
 * and TextMarkOfFile, then PrepareDestination. PrepareDestination uses SameFile so that deleting
 * the destination never removes an input. Temporary files are created in the system's temporary
 * folder.
 */
#include "win_files.h"

#include <algorithm>
#include <cstring>

#include "break_run.h"
#include "failure.h"
#include "text_util.h"

namespace tw::win {

void FailWithLastError() { Fail(FailureNumberForSystemError(GetLastError())); }

FileSource::FileSource(const char* path)
    : file_(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {
  if (!file_.Valid()) FailWithLastError();
}

std::size_t FileSource::Read(char* buffer, std::size_t n) {
  // The read-ahead buffer is refilled only when every byte of it has been handed out. A read that
  // returns nothing leaves it empty and gives 0, the end, and the next call reads again.
  if (pos_ == ahead_.size()) {
    ahead_.resize(1 << 20);
    DWORD got = 0;
    if (!ReadFile(file_.Get(), ahead_.data(), static_cast<DWORD>(ahead_.size()), &got, nullptr)) FailWithLastError();
    ahead_.resize(got);
    pos_ = 0;
    if (got == 0) return 0;
  }
  // A call gives at most what is left in the buffer, so it can return fewer than n bytes before
  // the end. Example: with 1,048,576 bytes read, 1,048,000 consumed and n = 4096, it gives 576.
  std::size_t take = std::min(n, ahead_.size() - pos_);
  std::memcpy(buffer, ahead_.data() + pos_, take);
  pos_ += take;
  return take;
}

FileSink::FileSink(const char* path)
    : file_(CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {
  if (!file_.Valid()) FailWithLastError();
  // Write compares against the buffer's capacity, which starts here at 1 MiB.
  buffer_.reserve(1 << 20);
}

FileSink::~FileSink() {
  // Keep what was written before a failure; a second failure here has nowhere to go.
  if (file_.Valid() && !buffer_.empty()) {
    DWORD done;
    WriteFile(file_.Get(), buffer_.data(), static_cast<DWORD>(buffer_.size()), &done, nullptr);
  }
}

void FileSink::Flush() {
  std::size_t off = 0;
  // WriteFile may write fewer bytes than asked, so the loop resumes from the offset. A call that
  // succeeds but writes nothing counts as a full disk; otherwise the loop would never end.
  while (off < buffer_.size()) {
    DWORD done = 0;
    if (!WriteFile(file_.Get(), buffer_.data() + off, static_cast<DWORD>(buffer_.size() - off), &done, nullptr))
      FailWithLastError();
    if (done == 0) Fail(kDiskFull);
    off += done;
  }
  buffer_.clear();
}

void FileSink::Write(std::string_view bytes) {
  // A piece that would overrun the capacity first flushes what is buffered. A piece at least as
  // large as the capacity then goes straight out instead of being appended. Example: with a 1 MiB
  // capacity and 1000 bytes buffered, a 2 MiB piece first flushes the 1000 bytes, then writes its
  // 2 MiB on its own.
  if (buffer_.size() + bytes.size() > buffer_.capacity()) Flush();
  if (bytes.size() >= buffer_.capacity()) {
    buffer_.assign(bytes);
    Flush();
    return;
  }
  buffer_.append(bytes);
}

void FileSink::Close(bool toDisk) {
  Flush();
  // Flush empties the buffer, so after a successful Close the destructor has nothing left to
  // write.
  if (toDisk && !FlushFileBuffers(file_.Get())) FailWithLastError();
  file_.Close();
}

bool ReadWholeFile(const char* path, std::string& bytes) {
  KernelHandle f(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr));
  if (!f.Valid()) return false;
  LARGE_INTEGER size;
  // Sizes above 0x10000000 bytes (256 MiB) are refused, which also keeps the size within the DWORD
  // that ReadFile takes.
  if (!GetFileSizeEx(f.Get(), &size) || size.QuadPart > 0x10000000) return false;
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD got = 0;
  // An empty file skips the read and gives an empty string with true. A short read keeps only the
  // bytes that arrived.
  if (!bytes.empty() && !ReadFile(f.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) return false;
  bytes.resize(got);
  return true;
}

int FileExists(const char* path) {
  WIN32_FIND_DATAA data;
  FindHandle h(FindFirstFileA(path, &data));
  return h.Valid() ? 1 : 0;
}

int IsBinaryMarcFile(const char* path) {
  try {
    FileSource source(path);
    return LooksLikeBinaryMarc(source) ? 1 : 0;
  } catch (const Failure& f) {
    NoteCaughtFailure("IsBinaryMarcFile", f.number);
    return 0;
  }
}

TextMark TextMarkOfFile(const char* path) {
  KernelHandle f(
      CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  char head[3];
  DWORD got = 0;
  // At most three bytes are read, enough for the longest mark. A shorter file passes only the
  // bytes it has.
  if (!f.Valid() || !ReadFile(f.Get(), head, sizeof head, &got, nullptr)) return TextMark::kNone;
  return TextMarkOf(std::string_view(head, got));
}

bool SameFile(const char* a, const char* b) {
  auto open = [](const char* p) {
    // Access 0 with every share mode opens a file for its identity only, even while others hold it
    // open. Backup semantics lets a folder open too.
    return KernelHandle(CreateFileA(p, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  };
  KernelHandle fa = open(a), fb = open(b);
  if (!fa.Valid() || !fb.Valid()) return false;
  BY_HANDLE_FILE_INFORMATION ia, ib;
  if (!GetFileInformationByHandle(fa.Get(), &ia) || !GetFileInformationByHandle(fb.Get(), &ib)) return false;
  // The volume serial number with the 64-bit file index identifies one file, however its path is
  // spelled.
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

int PrepareDestination(const std::string& destination, const std::vector<std::string>& inputs) {
  DWORD attributes = GetFileAttributesA(destination.c_str());
  // A destination whose attributes cannot be read, as when it does not exist, needs nothing done.
  if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
  if (attributes & FILE_ATTRIBUTE_READONLY) return -5;
  // Deleting the destination must never delete what the call reads.
  for (const std::string& input : inputs)
    if (SameFile(input.c_str(), destination.c_str())) return -5;
  if (!DeleteFileA(destination.c_str())) FailWithLastError();
  return 0;
}

long CheckRunFiles(const char* source, const char* destination, bool binarySource) {
  if (!source || !destination) Fail(kInvalidCall);
  if (!FileExists(source)) return -4;
  // IsBinaryMarcFile gives 0 for an unreadable file. So an unreadable source that is meant to be
  // binary is reported as the wrong kind (-3).
  if ((IsBinaryMarcFile(source) == 1) != binarySource) return -3;
  // Only a text source is checked for a UTF-16 mark; a binary source has already passed its own
  // test.
  if (!binarySource && TextMarkOfFile(source) == TextMark::kUtf16) return -3;
  return PrepareDestination(destination, {source});
}

std::string TempFolder() {
  char folder[256] = {};
  DWORD n = GetTempPathA(sizeof folder - 1, folder);
  // n is the length without the terminator, and 255 is passed as the size. So 0 means failure, and
  // 256 or more means the path did not fit.
  if (n == 0 || n >= sizeof folder) Fail(kPathFileAccess);
  std::string s(TrimBlanks(std::string_view(folder, n)));
  if (s.empty()) Fail(kPathFileAccess);
  // A backslash is added only when trimming left none, so the result ends in exactly one.
  if (s.back() != '\\') s += '\\';
  return s;
}

TempFile MakeTempFile() {
  TempFile file = TempFile::CreateIn(TempFolder(), "mrc");
  if (!file) FailWithLastError();
  return file;
}

}  // namespace tw::win
