#include "marc_dictionary.h"

#include <new>
#include <utility>

#include "failure.h"

namespace tw::charset {

namespace {

constexpr std::uint32_t kEOutOfMemory = 0x8007000Eu;

Marc8Result Unchanged(std::string_view input, CharsetError error) noexcept {
  Marc8Result result;
  result.error = std::move(error);
  try {
    result.text.assign(input);
  } catch (...) {
    // No memory even for the copy: the error alone tells the caller.
    NoteCaughtFailure("MARCDictionary::MARC8UTF8", CurrentFailureNumber());
  }
  return result;
}

}  // namespace

MarcDictionary::MarcDictionary(std::span<const unsigned char> eastAsianDb, Utf16ToUtf8 toUtf8)
    : factory_(eastAsianDb, std::move(toUtf8)) {}

Marc8Result MarcDictionary::MARC8UTF8(std::string_view marc8) noexcept {
  try {
    return Marc8Result{factory_.MARC8ToString(marc8), std::nullopt};
  } catch (const CharsetError& e) {
    NoteCaughtFailure("MARCDictionary::MARC8UTF8", CurrentFailureNumber());
    return Unchanged(marc8, e);
  } catch (const std::bad_alloc&) {
    NoteCaughtFailure("MARCDictionary::MARC8UTF8", kOutOfMemory);
    return Unchanged(marc8, CharsetError::Platform("MARCDictionary", kEOutOfMemory, "Out of memory"));
  } catch (const std::exception& e) {
    NoteCaughtFailure("MARCDictionary::MARC8UTF8", kInternal);
    return Unchanged(marc8, CharsetError::Platform("MARCDictionary", 0x80004005u, e.what()));
  }
}

}  // namespace tw::charset
