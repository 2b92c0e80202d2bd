// Scheduling the stage programs for deletion at the next restart of Windows.
#include <windows.h>

#include <optional>

#include "launcher.h"
#include "settings_format.h"
#include "system_text.h"
#include "win_handle.h"
#include "wininit_text.h"

namespace tw::setup {

namespace {

// The short (8.3) form of a path, blanks trimmed; empty when the file does not exist.
std::string ShortPath(const std::string& path) {
  return std::string(
      TrimBlanks(AskSystemText([&](char* text, DWORD size) { return GetShortPathNameA(path.c_str(), text, size); })));
}

bool WriteAll(HANDLE file, const std::string& text) {
  DWORD written = 0;
  return WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
}

std::optional<std::string> ReadAll(const std::string& path) {
  win::KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return std::nullopt;
  std::string text;
  char block[4096];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), block, sizeof block, &got, nullptr)) return std::nullopt;
    if (got == 0) return text;
    text.append(block, got);
  }
}

// A new empty file with a name of its own in `folder`.
std::string UniqueFileIn(const std::string& folder) {
  char name[MAX_PATH];
  return GetTempFileNameA(folder.c_str(), "tw", 0, name) ? std::string(name) : std::string();
}

// Puts `text` in place of the file at `path` whole or not at all: it is written to a file
// beside it first, which then takes the file's place. The lines that other programs
// scheduled there must not be lost to a write that fails half-way.
void ReplaceWhole(const std::string& path, const std::string& folder, const std::string& text) {
  std::string fresh = UniqueFileIn(folder);
  if (fresh.empty()) return;
  bool written = false;
  {
    win::KernelHandle file(
        CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    written = file.Valid() && WriteAll(file.Get(), text) && FlushFileBuffers(file.Get());
  }
  if (written && !MoveFileExA(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) &&
      GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) {
    // The 9x family has no MoveFileEx: the old file steps aside until the new one has its
    // place, and comes back if it cannot take it.
    std::string aside = UniqueFileIn(folder);
    if (!aside.empty() && DeleteFileA(aside.c_str()) && MoveFileA(path.c_str(), aside.c_str())) {
      if (MoveFileA(fresh.c_str(), path.c_str()))
        DeleteFileA(aside.c_str());
      else
        MoveFileA(aside.c_str(), path.c_str());
    }
  }
  DeleteFileA(fresh.c_str());
}

void ScheduleInWininit(const std::string& windowsFolder, const std::string& shortStageA,
                       const std::string& shortStageB) {
  const std::string path = windowsFolder + "\\Wininit.ini";
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    win::KernelHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Valid()) WriteAll(file.Get(), NewRenameFile(shortStageA, shortStageB));
    return;
  }
  // A read-only file is a schedule that cannot be written: the rewrite would take its place
  // all the same and drop the attribute.
  if (attributes & FILE_ATTRIBUTE_READONLY) return;
  std::optional<std::string> old = ReadAll(path);
  if (!old) return;
  std::optional<std::string> text = WithRenameLines(*old, shortStageA, shortStageB);
  if (text) ReplaceWhole(path, windowsFolder, *text);
}

}  // namespace

void ScheduleStageDeletion(const std::string& windowsFolder, const std::string& ownFolder, int platform) {
  const std::string stageA = ShortPath(ownFolder + "stagea.exe");
  const std::string stageB = ShortPath(ownFolder + "stageb.exe");
  if (platform == 1) {
    // Without the Windows folder "\Wininit.ini" would be the current drive's.
    if (!windowsFolder.empty()) ScheduleInWininit(windowsFolder, stageA, stageB);
  } else if (platform == 2) {
    for (const std::string& stage : {stageA, stageB})
      if (!stage.empty()) MoveFileExA(stage.c_str(), nullptr, MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT);
  }
}

}  // namespace tw::setup
