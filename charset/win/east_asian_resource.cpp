/*
 * Finds resource 101 of type EASTASIANDB in this module and returns its bytes, or an empty span
 * when finding, loading or locking it fails.
 */
#include "east_asian_resource.h"

#include <windows.h>

#include "module.h"

namespace tw::charset::win {

std::span<const unsigned char> EastAsianResource() {
  HMODULE module = com::ThisModule();
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(101), "EASTASIANDB");
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return {};
  return {static_cast<const unsigned char*>(data), SizeofResource(module, found)};
}

}  // namespace tw::charset::win
