#pragma once
// The page range that the print dialog is given.
#include <cstdint>

namespace tw::dialogs {

struct PageRange {
  std::uint16_t first;
  std::uint16_t last;
  bool operator==(const PageRange&) const = default;
};

// The first page no lower than the minimum; the last page no higher than the maximum and
// then no lower than the minimum.
PageRange PreparePages(std::uint16_t first, std::uint16_t last, std::uint16_t minimum, std::uint16_t maximum);

}  // namespace tw::dialogs
