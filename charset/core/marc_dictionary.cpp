#include "marc_dictionary.h"

#include <new>
#include <utility>

#include "failure_boundary.h"

namespace tw::charset {

namespace {

constexpr const char kWhere[] = "MARCDictionary::MARC8UTF8";

// Called inside a catch block: the exception being handled as the library's error.
CharsetError CurrentCharsetError() {
  try {
    throw;
  } catch (const CharsetError& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return CharsetError::Platform("MARCDictionary", static_cast<std::uint32_t>(kHresultOutOfMemory), "Out of memory");
  } catch (const std::exception& e) {
    return CharsetError::Platform("MARCDictionary", static_cast<std::uint32_t>(kHresultFail), e.what());
  } catch (...) {
    return CharsetError::Platform("MARCDictionary", static_cast<std::uint32_t>(kHresultFail), "Unexpected failure");
  }
}

Marc8Result Unchanged(std::string_view input, CharsetError error) noexcept {
  Marc8Result result;
  result.error = std::move(error);
  // With no memory even for the copy, the error alone tells the caller.
  CatchFailure(
      kWhere, [&] { result.text.assign(input); }, [](int) {});
  return result;
}

}  // namespace

MarcDictionary::MarcDictionary(std::span<const unsigned char> eastAsianDb, Utf16ToUtf8 toUtf8)
    : factory_(eastAsianDb, std::move(toUtf8)) {}

Marc8Result MarcDictionary::MARC8UTF8(std::string_view marc8) noexcept {
  return CatchFailure(
      kWhere,
      [&] {
        return Marc8Result{factory_.MARC8ToString(marc8), std::nullopt};
      },
      [&](int) { return Unchanged(marc8, CurrentCharsetError()); });
}

}  // namespace tw::charset
