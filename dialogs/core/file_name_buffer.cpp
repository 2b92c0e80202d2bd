#include "file_name_buffer.h"

namespace tw::dialogs {

namespace {

// The name up to and including its first NUL, or the name and a NUL after it.
std::string Terminated(std::string_view name) {
  std::size_t nul = name.find('\0');
  if (nul != std::string_view::npos) return std::string(name.substr(0, nul + 1));
  std::string s(name);
  s += '\0';
  return s;
}

}  // namespace

std::string OpenNameBuffer(std::string_view name) {
  std::string buffer = Terminated(name);
  if (buffer.size() < kOpenNameLength) buffer.append(kOpenNameLength - buffer.size(), ' ');
  return buffer;
}

std::string OpenNameAnswer(std::string_view buffer) {
  std::size_t nul = buffer.rfind('\0');
  return nul == std::string_view::npos ? std::string() : std::string(buffer.substr(0, nul));
}

std::string SaveNameBuffer(std::string_view name) {
  name = name.substr(0, kSaveNameLength);
  bool holdsNul = name.find('\0') != std::string_view::npos;
  std::string buffer = Terminated(name);
  // Without a NUL of its own the name keeps 260 minus its length blanks after the NUL
  // that ends it, one byte more than a buffer cut from a name that held a NUL.
  std::size_t size = holdsNul ? kSaveNameLength : kSaveNameLength + 1;
  buffer.append(size - buffer.size(), ' ');
  return buffer;
}

std::string SaveNameAnswer(std::string_view buffer) { return std::string(buffer.substr(0, buffer.find('\0'))); }

}  // namespace tw::dialogs
