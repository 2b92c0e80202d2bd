#pragma once
// The late-bound call of MARC8UTF8 on the character set library's MARCDictionary, kept
// for one run in the engine-wide state.
#include "engine_host.h"

namespace tw::win {

class CharsetBridge : public Marc8Converter {
 public:
  bool Convert(std::string_view marc8, std::string& utf8) override;
  void Release() override;
};

// Drops the converter; at process exit (when COM may be gone) it is only forgotten.
void ReleaseCharsetDictionary(bool processExiting = false);

}  // namespace tw::win
