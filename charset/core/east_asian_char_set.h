// EACC, the East Asian set of MARC-8: three bytes a code, looked up in the
// table of the "EASTASIANDB" resource; the UTF-8 bytes come from the
// UTF-16 to UTF-8 conversion that the library is given.
#pragma once

#include <span>

#include "char_set.h"
#include "eacc_table.h"
#include "utf16_to_utf8.h"

namespace tw::charset {

class EastAsianCharSet final : public ICharSet {
 public:
  // `resource` is read here and not kept. A resource without a single code
  // fails the creation, so that a missing resource does not quietly turn
  // every character into "{?}".
  EastAsianCharSet(std::span<const unsigned char> resource, Utf16ToUtf8 toUtf8);

  std::uint8_t CharSize() const override { return 3; }
  bool Combining(std::string_view c) const override;
  // "{?}" for a code that the table lacks, without converting anything.
  std::string Lookup(std::string_view c) const override;
  std::string_view Name() const override { return "EastAsianCharSet"; }

  std::size_t size() const { return table_.size(); }

 private:
  std::string UcsToUtf8(char32_t character) const;

  EaccTable table_;
  Utf16ToUtf8 toUtf8_;
};

}  // namespace tw::charset
