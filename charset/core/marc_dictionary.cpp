#include "marc_dictionary.h"

#include <new>
#include <type_traits>
#include <utility>

#include "failure_boundary.h"

namespace tw::charset {

namespace {

constexpr const char kWhere[] = "MARCDictionary::MARC8UTF8";

// CharsetError moves without allocating, so that a failure already described can be
// handed on whatever memory is left.
static_assert(std::is_nothrow_move_constructible_v<CharsetError>);

// Called inside a catch block: the exception being handled as the library's error, or
// nothing when even that cannot be made for want of memory. The boundary must not let
// another exception out from its handler, which would end the host's process.
std::optional<CharsetError> CurrentCharsetError() noexcept {
  try {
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
  } catch (...) {
    return std::nullopt;
  }
}

Marc8Result Unchanged(std::string_view input, std::optional<CharsetError> error) noexcept {
  Marc8Result result;
  result.failed = true;
  result.error = std::move(error);
  // With no memory even for the copy, the failure alone tells the caller.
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
        return Marc8Result{factory_.MARC8ToString(marc8), false, std::nullopt};
      },
      [&](int) { return Unchanged(marc8, CurrentCharsetError()); });
}

}  // namespace tw::charset
