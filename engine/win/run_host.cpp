/*
 * Serves a run's add-in table and its input check. The add-in file's state is kept in the object's
 * fields between calls, so most calls answer from memory. The poll counts its calls and reads the
 * clock only now and then.
 */
#include "run_host.h"

#include <cstring>

#include "win_files.h"

namespace tw::win {

std::string AddinPath() { return ExePath(2) + "addin\\diacritics_addin.dat"; }

const AddinTable* AddinFile::Current() {
  ULONGLONG now = GetTickCount64();
  // Within 50 ms of the last look, the cached answer is returned without asking the file system. A
  // missing file is still missing in that window.
  if (looked_ && now - lastLook_ < 50) return exists_ ? &*table_ : nullptr;
  looked_ = true;
  lastLook_ = now;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path_.c_str(), GetFileExInfoStandard, &data)) {
    exists_ = false;
    table_.reset();
    return nullptr;
  }
  bool changed = !table_ || data.nFileSizeLow != seen_.nFileSizeLow || data.nFileSizeHigh != seen_.nFileSizeHigh ||
                 CompareFileTime(&data.ftLastWriteTime, &seen_.ftLastWriteTime) != 0;
  exists_ = true;
  if (changed) {
    seen_ = data;
    // A file that exists but cannot be read adds no pair.
    std::string bytes;
    if (!ReadWholeFile(path_.c_str(), bytes)) bytes.clear();
    table_ = AddinTable::Parse(bytes);
  }
  return &*table_;
}

void YieldToUi() {}

void ThrottledInputPoll::Poll() {
  // Only every 64th call reads the clock. The window system is asked only when at least 5 ms have
  // passed since the last question.
  if (++calls_ % 64 != 0) return;
  ULONGLONG now = GetTickCount64();
  if (now - last_ < 5) return;
  last_ = now;
  if (GetInputState()) YieldToUi();
}

}  // namespace tw::win
