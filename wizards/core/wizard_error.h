#pragma once
// A failure as the wizards report it: an automation error number (the small numbers are
// the language's run-time errors, 9 = subscript out of range), its description, and the
// operation it came from.
#include <stdexcept>
#include <string>

namespace tw::wizards {

struct WizardError {
  long number = 0;
  std::string description;
  std::string source;
  std::string helpFile;
  long helpContext = 0;
};

class WizardException : public std::runtime_error {
 public:
  explicit WizardException(WizardError error) : std::runtime_error(error.description), error_(std::move(error)) {}
  WizardException(long number, std::string description)
      : WizardException(WizardError{number, std::move(description), {}, {}, 0}) {}
  const WizardError& Error() const { return error_; }

 private:
  WizardError error_;
};

inline constexpr long kErrSubscriptOutOfRange = 9;
inline constexpr long kErrObjectNotSet = 91;
inline constexpr long kErrFileAccess = 75;
inline constexpr long kErrCannotCreateObject = 429;

// "Number:  description", as the windows show an unexpected failure.
std::string ErrorText(const WizardError& error);

}  // namespace tw::wizards
