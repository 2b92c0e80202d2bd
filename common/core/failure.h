#pragma once
// Run-time failures and the numbers that callers are told. A failure stops the work that
// meets it; the boundary that catches it, an export or a COM method, turns it into its
// caller's code, so that no exception ever crosses the boundary.
#include <cstdint>

namespace tw {

struct Failure {
  int number;
};

// The run-time failure numbers (the k of the code -k an export reports).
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
  // An automation object could not be created or refused the call.
  kCannotCreateObject = 429,
};

// The failure number for a Windows system error code.
int FailureNumberForSystemError(std::uint32_t code);

[[noreturn]] inline void Fail(int number) { throw Failure{number}; }

// Called inside a catch block: the failure number of the exception being handled, its own
// for a Failure, kOutOfMemory when memory ran out, kInternal for anything else.
int CurrentFailureNumber() noexcept;

// Runs `body`; an exception that leaves it becomes onFailure(its failure number), which
// must not throw itself.
template <class Body, class OnFailure>
auto CatchFailure(Body&& body, OnFailure&& onFailure) noexcept -> decltype(body()) {
  try {
    return body();
  } catch (...) {
    return onFailure(CurrentFailureNumber());
  }
}

}  // namespace tw
