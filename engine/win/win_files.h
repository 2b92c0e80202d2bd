#pragma once
// Files, paths and temporary files for the engine's exports.
#include <windows.h>

#include <string>
#include <vector>

#include "byte_stream.h"
#include "exe_path.h"
#include "line_reader.h"
#include "temp_file.h"
#include "win_handle.h"

namespace tw::win {

// Throws the engine failure that the thread's last system error maps to.
[[noreturn]] void FailWithLastError();

// Reads ahead in large pieces: under Wine each ReadFile is a round trip that costs more
// than cutting a block of records.
class FileSource : public ByteSource {
 public:
  explicit FileSource(const char* path);  // throws on failure
  std::size_t Read(char* buffer, std::size_t n) override;

 private:
  KernelHandle file_;
  std::string ahead_;
  std::size_t pos_ = 0;
};

// Writes through a buffer; Close() flushes and reports a failure (with toDisk, once the
// system has put every byte on the disk), the destructor only closes (a run that failed
// keeps what was written).
class FileSink : public ByteSink {
 public:
  explicit FileSink(const char* path);  // creates the file, throws on failure
  ~FileSink() override;
  void Write(std::string_view bytes) override;
  void Close(bool toDisk = false);

 private:
  void Flush();
  KernelHandle file_;
  std::string buffer_;
};

// The whole file in memory; false when it cannot be read.
bool ReadWholeFile(const char* path, std::string& bytes);

// 1 when a find-first-file search for the path finds something (a folder matches,
// wildcards match what they fit).
int FileExists(const char* path);

// 1 when the file looks like binary MARC 21; 0 also when it cannot be read.
int IsBinaryMarcFile(const char* path);

// The byte-order mark the file begins with; kNone also when it cannot be read. The
// engine reads text as bytes: a UTF-16 file is refused, never misread.
TextMark TextMarkOfFile(const char* path);

// Whether two paths name one existing file (checked by file identity, so another spelling
// of the same path, a short name or a different case counts too).
bool SameFile(const char* a, const char* b);

// Makes a destination ready to be written: -5 when it exists and is read-only or is one
// of the files the call reads (in any spelling), otherwise deletes it and gives 0.
// Throws on a failed delete.
int PrepareDestination(const std::string& destination, const std::vector<std::string>& inputs);

// The checks of the break, the make and the MARCXML writer, in the order the host relies
// on: the source missing (-4), of the wrong kind (-3: not binary MARC 21 when
// `binarySource`, binary MARC 21 or UTF-16 text otherwise), the destination read-only or
// the source itself (-5). 0 when the run may go on; the destination is then deleted.
long CheckRunFiles(const char* source, const char* destination, bool binarySource);

// The system's temporary folder, blanks trimmed, with its trailing backslash; throws when
// the system names none that fits in 255 bytes.
std::string TempFolder();

// Where the engine's temporary files go: a new empty file with the prefix "mrc" in the
// temporary folder. Throws when none can be made.
TempFile MakeTempFile();

}  // namespace tw::win
