#pragma once
// What a boundary gives its caller when a failure stops the work: one adapter for each
// kind of boundary, named after what it returns. Each notes the failure for a debugger
// first (NoteCaughtFailure), with `where`, a short name of the boundary, in the line.
#include <cstdint>
#include <string>
#include <string_view>

#include "failure.h"

namespace tw {

// Gives `code` to a caller's error pointer; a null pointer means the caller wants none.
inline void ReportCode(long* err, long code) {
  if (err) *err = code;
}

// An export that returns -k itself.
template <class Body>
long FailureAsNegativeCode(const char* where, Body&& body) noexcept {
  return CatchFailure(where, body, [](int number) -> long { return -number; });
}

// An export with an error pointer: 0, and -k through the pointer.
template <class Body>
long FailureAsNegativeCode(const char* where, long* err, Body&& body) noexcept {
  return CatchFailure(where, body, [&](int number) -> long {
    ReportCode(err, -number);
    return 0;
  });
}

// A boundary whose caller knows one answer for "it did not happen", whatever the failure:
// a dialog's cancel, an edit's failure code, a null string.
template <class Result, class Body>
Result FailureAsValue(const char* where, Result value, Body&& body) noexcept {
  return CatchFailure(
      where, [&]() -> Result { return body(); }, [&](int) { return value; });
}

// The HRESULTs a COM client is given, spelt here so that this header needs no windows.h.
inline constexpr std::int32_t kHresultOutOfMemory = static_cast<std::int32_t>(0x8007000Eu);  // E_OUTOFMEMORY
inline constexpr std::int32_t kHresultUnexpected = static_cast<std::int32_t>(0x8000FFFFu);   // E_UNEXPECTED
inline constexpr std::int32_t kHresultFail = static_cast<std::int32_t>(0x80004005u);         // E_FAIL

// A COM method, whose body returns an HRESULT: E_OUTOFMEMORY when memory ran out,
// E_UNEXPECTED for any other failure.
template <class Body>
auto FailureAsHresult(const char* where, Body&& body) noexcept -> decltype(body()) {
  using Hresult = decltype(body());
  return CatchFailure(where, body, [](int number) {
    return static_cast<Hresult>(number == kOutOfMemory ? kHresultOutOfMemory : kHresultUnexpected);
  });
}

// "Number:  description", as a window shows a failure to the person.
std::string FailureMessageText(long number, std::string_view description);

// Called inside a catch block: the message for the exception being handled. A
// DescribedFailure gives its own number and text, no memory gives kOutOfMemory and "Out of
// memory", another standard exception kInternal and its own text, anything else its
// failure number and "Unexpected failure".
std::string CurrentFailureMessage();

// A window's handler: a failure is shown through show(message) and the window goes on.
// Nothing that fails reaches the message loop, not even a failure to show it.
template <class Body, class Show>
void FailureAsMessage(const char* where, Body&& body, Show&& show) noexcept {
  CatchFailure(
      where, [&] { body(); },
      [&](int) {
        try {
          show(CurrentFailureMessage());
        } catch (...) {
          NoteCaughtFailure(where, CurrentFailureNumber());
        }
      });
}

}  // namespace tw
