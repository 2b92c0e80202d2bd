/*
 * Clamps the print dialog's page range; a minimum above the maximum wins.
 */
#include "print_pages.h"

#include <algorithm>

namespace tw::dialogs {

PageRange PreparePages(std::uint16_t first, std::uint16_t last, std::uint16_t minimum, std::uint16_t maximum) {
  return {std::max(first, minimum), std::max(std::min(last, maximum), minimum)};
}

}  // namespace tw::dialogs
