#pragma once
// One XSLT transformation through the system's XML component: version 4.0 where it is
// installed, else the version-independent classes.
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "late_bound.h"

namespace tw::win {

// The engine's own UTF-16 to UTF-8 export, through which every output is written.
using ReadUnicodeFn = BSTR(__stdcall*)(const VARIANT*);

class MsxmlTransform {
 public:
  MsxmlTransform(AutomationFactory& factory, ReadUnicodeFn readUnicode)
      : factory_(factory), readUnicode_(readUnicode) {}

  // 1 with the output's UTF-8 bytes; -1 when neither version of the component can be
  // created (also on a thread without a COM apartment); the negative parse code when the
  // input does not parse; -6 for every other failure, a stylesheet that did not load
  // included.
  int Run(const std::string& input, const std::string& stylesheet, std::string& output);

 private:
  AutomationFactory& factory_;
  ReadUnicodeFn readUnicode_;
};

}  // namespace tw::win
