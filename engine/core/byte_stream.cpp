/*
 * Reads from an in-memory byte view, copying at most what is left after the current position.
 */
#include "byte_stream.h"

#include <algorithm>
#include <cstring>

namespace tw {

std::size_t MemorySource::Read(char* buffer, std::size_t n) {
  std::size_t take = std::min(n, bytes_.size() - pos_);
  if (take) std::memcpy(buffer, bytes_.data() + pos_, take);
  pos_ += take;
  return take;
}

}  // namespace tw
