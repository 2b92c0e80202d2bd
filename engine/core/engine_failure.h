#pragma once
// Run-time failures of the engine. A failure stops the run that meets it; the export
// catches it and reports -number through the caller's error pointer.
#include <cstdint>

namespace tw {

struct EngineFailure {
  int number;
};

// The engine's own failure numbers (the k of the code -k an export reports).
enum FailureNumber : int {
  kInvalidCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kInternal = 51,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kAccessDenied = 70,
  kDiskNotReady = 71,
  kDiskError = 72,
  kRenameAcrossDisks = 74,
  kPathFileAccess = 75,
  kPathNotFound = 76,
  // The MARC-8 converter could not be created or refused the call.
  kCannotCreateObject = 429,
};

// Maps a Windows system error code to the failure number the engine reports for it.
int FailureNumberForSystemError(std::uint32_t code);

[[noreturn]] inline void Fail(int number) { throw EngineFailure{number}; }

}  // namespace tw
