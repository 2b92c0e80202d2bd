/*
 * Maps Windows system error codes and exceptions in flight to failure numbers, and builds the
 * message a window shows. CurrentFailureNumber and CurrentFailureMessage rethrow the exception
 * being handled so they can sort it by type, so both may be called only inside a catch block.
 */
#include "failure.h"

#include <new>

#include "failure_boundary.h"

namespace tw {

int FailureNumberForSystemError(std::uint32_t code) {
  // clang-format off
  switch (code) {
    case 8: case 14: return kOutOfMemory;
    case 6: case 11: case 12: case 13: case 22: case 24: return kInternal;
    case 2: case 18: return kFileNotFound;
    case 39: case 112: return kDiskFull;
    case 38: return kInputPastEnd;
    case 4: return kTooManyFiles;
    case 15: case 20: return kDeviceUnavailable;
    case 5: case 19: case 32: case 33: case 36: return kAccessDenied;
    case 21: return kDiskNotReady;
    case 17: return kRenameAcrossDisks;
    case 3: return kPathNotFound;
    case 0: return kInternal;  // a failure without a number
    default: break;
  }
  // clang-format on
  if (code == 23 || (code >= 25 && code <= 31) || code == 34) return kDiskError;
  // 1, 16, 35, 37 and everything from 40 on.
  return kPathFileAccess;
}

int CurrentFailureNumber() noexcept {
  try {
    // A bare throw with no exception being handled calls std::terminate.
    throw;
  } catch (const Failure& f) {
    return f.number;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (...) {
    return kInternal;
  }
}

std::string FailureMessageText(long number, std::string_view description) {
  // FailureMessageText(9, "x") gives "9:  x", with two blanks after the colon.
  return std::to_string(number) + ":  " + std::string(description);
}

std::string CurrentFailureMessage() {
  try {
    throw;
  } catch (const DescribedFailure& f) {
    // DescribedFailure is caught before std::exception because it also derives from runtime_error.
    return FailureMessageText(f.number, f.what());
  } catch (const std::bad_alloc&) {
    return FailureMessageText(kOutOfMemory, "Out of memory");
  } catch (const std::exception& e) {
    return FailureMessageText(kInternal, e.what());
  } catch (...) {
    // What reaches this point is not a standard exception, so the number is a Failure's own, or
    // kInternal.
    return FailureMessageText(CurrentFailureNumber(), "Unexpected failure");
  }
}

}  // namespace tw
