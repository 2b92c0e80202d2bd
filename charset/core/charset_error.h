// Errors of the character set library, in the library's own terms: an error
// id of its string table with the arguments that fill the message's "%s".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"

namespace tw::charset {

enum ErrorId : int {
  kErrZeroBased = 101,
  kErrDiagnostic = 102,
  kErrCodeLength = 103,
  kErrToUtf8 = 104,
  kErrUnknownCharSetType = 105,
};

// Number of library error `id`: the automation object-error base plus 200 plus id.
constexpr std::uint32_t ErrorNumber(int id) { return 0x800400C8u + static_cast<std::uint32_t>(id); }

// The text of string-table message `id`; empty when the table has none.
std::string_view MessageText(int id);

// One failure, as the shell hands it on: number, description and source. It is a failure
// of the common kind, so a boundary that catches it notes its own number.
class CharsetError : public DescribedFailure {
 public:
  // A library error: message `id` filled with `args`, raised by `className`.
  CharsetError(std::string className, int id, std::vector<std::string> args);

  // A failure that is not one of the library's messages (out of memory, an
  // unusable resource): id 0 and the platform's own number.
  static CharsetError Platform(std::string className, std::uint32_t number, std::string description);

  int id() const { return id_; }
  const std::vector<std::string>& args() const { return args_; }
  const std::string& className() const { return className_; }
  std::uint32_t number() const { return static_cast<std::uint32_t>(Failure::number); }
  std::string description() const { return what(); }
  // The library's name, a full stop and the raising class.
  std::string source() const { return "twCharacterSet." + className_; }

 private:
  CharsetError(std::string className, int id, std::vector<std::string> args, std::uint32_t number,
               const std::string& description);

  int id_ = 0;
  std::vector<std::string> args_;
  std::string className_;
};

// Raises library error `id` on behalf of `className`; never returns.
[[noreturn]] void RaiseError(std::string_view className, int id, std::vector<std::string> args = {});

}  // namespace tw::charset
