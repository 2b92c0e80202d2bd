#pragma once
// Run-time failures and the numbers that callers are told. A failure stops the work that
// meets it; the boundary that catches it, an export, a COM method or a window's handler,
// turns it into its caller's code (failure_boundary.h), so that no exception ever
// crosses the boundary.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tw {

struct Failure {
  int number;
};

// A failure that carries the text a person is shown with its number.
class DescribedFailure : public Failure, public std::runtime_error {
 public:
  DescribedFailure(int number, const std::string& description) : Failure{number}, std::runtime_error(description) {}
};

// The run-time failure numbers: the k of the code -k an export reports, and the number
// a window shows or an automation error carries.
enum FailureNumber : int {
  kInvalidCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  // A library that a wizard binds to late could not be loaded.
  kCannotLoadLibrary = 48,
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
  // An object that the operation needs was never given.
  kObjectNotSet = 91,
  // An automation object could not be created or refused the call.
  kCannotCreateObject = 429,
  // A library that a wizard binds to late lacks the function asked for.
  kNoEntryPoint = 453,
};

// The failure number for a Windows system error code.
int FailureNumberForSystemError(std::uint32_t code);

[[noreturn]] inline void Fail(int number) { throw Failure{number}; }

// Called inside a catch block: the failure number of the exception being handled, its own
// for a Failure, kOutOfMemory when memory ran out, kInternal for anything else.
int CurrentFailureNumber() noexcept;

// Leaves one line for a debugger that a failure was caught at `where` (a short name of the
// boundary, or null), so that a failure that a boundary turns into a plain code can still
// be seen. Windows builds write it with OutputDebugStringA; native builds have nowhere to
// write it.
void NoteCaughtFailure(const char* where, int number) noexcept;

// Runs `body`; an exception that leaves it is noted and becomes onFailure(its failure
// number), which must not throw itself.
template <class Body, class OnFailure>
auto CatchFailure(const char* where, Body&& body, OnFailure&& onFailure) noexcept -> decltype(body()) {
  try {
    return body();
  } catch (...) {
    int number = CurrentFailureNumber();
    NoteCaughtFailure(where, number);
    return onFailure(number);
  }
}

// The same without a name for the place; prefer naming it.
template <class Body, class OnFailure>
auto CatchFailure(Body&& body, OnFailure&& onFailure) noexcept -> decltype(body()) {
  return CatchFailure(nullptr, body, onFailure);
}

}  // namespace tw
