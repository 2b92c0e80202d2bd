// The core of the public class: MARC-8 text in, UTF-8 out, and on any
// failure the input back unchanged together with the error.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "charset_error.h"
#include "charset_factory.h"
#include "utf16_to_utf8.h"

namespace tw::charset {

struct Marc8Result {
  std::string text;  // UTF-8, or a copy of the input after a failure (empty when there
                     // was no memory for the copy)
  bool failed = false;
  std::optional<CharsetError> error;  // what failed, when there was memory to say it
};

class MarcDictionary {
 public:
  // `eastAsianDb` (the "EASTASIANDB" resource) must outlive the object.
  MarcDictionary(std::span<const unsigned char> eastAsianDb, Utf16ToUtf8 toUtf8);

  // Never throws. Each text starts in G0 = ASCII, G1 = ANSEL, whatever the
  // previous text left designated.
  Marc8Result MARC8UTF8(std::string_view marc8) noexcept;

 private:
  CharsetFactory factory_;
};

}  // namespace tw::charset
