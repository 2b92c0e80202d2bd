/*
 * Builds and throws the library's errors. A message id is looked up in a fixed string table, the
 * arguments fill its "%s" placeholders in order, and the result becomes a CharsetError numbered
 * from the id. Platform failures skip the table and keep the number and text they were given.
 */
#include "charset_error.h"

#include <utility>

namespace tw::charset {

namespace {

struct Message {
  int id;
  std::string_view text;
};

// The library's string table.
constexpr Message kMessages[] = {
    {kErrZeroBased, "Byte arrays must be zero based"},       {kErrDiagnostic, "Diagnostic: %s"},
    {kErrCodeLength, "The 'c' param must be %s bytes long"}, {kErrToUtf8, "Unable to convert string to UTF-8"},
    {kErrUnknownCharSetType, "Unknown CharSet Type: %s"},
};

// An id missing from the table still yields a text. For example, id 7 gives "Unknown error code:
// 7", which has no placeholder, so any arguments are dropped.
std::string FormatMessage(int id, const std::vector<std::string>& args) {
  std::string message(MessageText(id));
  if (message.empty()) message = "Unknown error code: " + std::to_string(id);
  // Each argument takes the first "%s" still left, so surplus arguments
  // vanish and missing ones leave the placeholder visible.
  for (const std::string& arg : args) {
    const std::size_t at = message.find("%s");
    if (at == std::string::npos) break;
    message.replace(at, 2, arg);
  }
  return message;
}

}  // namespace

// Linear scan of the five entries; an empty view tells callers the id is not in the table.
std::string_view MessageText(int id) {
  for (const Message& m : kMessages)
    if (m.id == id) return m.text;
  return {};
}

CharsetError::CharsetError(std::string className, int id, std::vector<std::string> args, std::uint32_t number,
                           const std::string& description)
    : DescribedFailure(static_cast<int>(number), description),
      id_(id),
      args_(std::move(args)),
      className_(std::move(className)) {}

// `args` is passed by copy to the other constructor because FormatMessage reads it in the same
// argument list, and a move could empty it first.
CharsetError::CharsetError(std::string className, int id, std::vector<std::string> args)
    : CharsetError(std::move(className), id, args, ErrorNumber(id), FormatMessage(id, args)) {}

// Id 0 is in no table entry, so id() separates these failures from library errors.
CharsetError CharsetError::Platform(std::string className, std::uint32_t number, std::string description) {
  return CharsetError(std::move(className), 0, {}, number, description);
}

void RaiseError(std::string_view className, int id, std::vector<std::string> args) {
  throw CharsetError(std::string(className), id, std::move(args));
}

}  // namespace tw::charset
