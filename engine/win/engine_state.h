#pragma once
// The engine-wide state that lives between calls. The host calls one export at a time,
// so none of it is locked.
#include <oaidl.h>

#include <string>

#include "com_ptr.h"

namespace tw::win {

struct EngineState {
  com::ComPtr<IDispatch> charsetDictionary;  // the MARC-8 converter of the current run
  DISPID marc8Utf8Id = DISPID_UNKNOWN;       // its MARC8UTF8, looked up once per object
  long engineStatus = 0;
  std::string xmlPrefix;
  long delimitedHeaderDone = 0;
};

EngineState& State();

}  // namespace tw::win
