// Errors of the character set library, in the library's own terms: an error
// id of its string table with the arguments that fill the message's "%s".
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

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

// One failure, as the shell hands it on: number, description and source.
class CharsetError : public std::exception {
 public:
  // A library error: message `id` filled with `args`, raised by `className`.
  CharsetError(std::string className, int id, std::vector<std::string> args);

  // A failure that is not one of the library's messages (out of memory, an
  // unusable resource): id 0 and the platform's own number.
  static CharsetError Platform(std::string className, std::uint32_t number, std::string description);

  int id() const { return id_; }
  const std::vector<std::string>& args() const { return args_; }
  const std::string& className() const { return className_; }
  std::uint32_t number() const { return number_; }
  const std::string& description() const { return description_; }
  // The library's name, a full stop and the raising class.
  std::string source() const { return "twCharacterSet." + className_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  CharsetError() = default;

  int id_ = 0;
  std::vector<std::string> args_;
  std::string className_;
  std::uint32_t number_ = 0;
  std::string description_;
};

// Raises library error `id` on behalf of `className`; never returns.
[[noreturn]] void RaiseError(std::string_view className, int id, std::vector<std::string> args = {});

}  // namespace tw::charset
