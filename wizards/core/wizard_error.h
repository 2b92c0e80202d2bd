#pragma once
// A failure as the wizards report it: an automation error number (the small numbers are
// the run-time failure numbers of failure.h, 9 = subscript out of range), its description,
// and the operation it came from.
#include <string>

#include "failure.h"

namespace tw::wizards {

struct WizardError {
  long number = 0;
  std::string description;
  std::string source;
  std::string helpFile;
  long helpContext = 0;
};

class WizardException : public DescribedFailure {
 public:
  explicit WizardException(WizardError error)
      : DescribedFailure(static_cast<int>(error.number), error.description), error_(std::move(error)) {}
  WizardException(long number, std::string description)
      : WizardException(WizardError{number, std::move(description), {}, {}, 0}) {}
  const WizardError& Error() const { return error_; }

 private:
  WizardError error_;
};

inline constexpr long kErrSubscriptOutOfRange = kSubscriptOutOfRange;
inline constexpr long kErrObjectNotSet = kObjectNotSet;
inline constexpr long kErrFileAccess = kPathFileAccess;
inline constexpr long kErrCannotCreateObject = kCannotCreateObject;

// "Number:  description", as the windows show an unexpected failure.
std::string ErrorText(const WizardError& error);

}  // namespace tw::wizards
