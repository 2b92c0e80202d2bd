#pragma once
// The platform side of a run: the add-in file beside the host program and the throttled
// pending-input check.
#include <windows.h>

#include <optional>
#include <string>

#include "charset_bridge.h"
#include "diacritics_addin.h"
#include "engine_host.h"

namespace tw::win {

// "addin\diacritics_addin.dat" below the host program's folder.
std::string AddinPath();

// Looks at the add-in file at most every 50 ms of a run and reads it again only when its
// size or time changed: asking the file system per record or per line would cost more
// than the conversion, and an edit by the wizard still takes effect during the run.
class AddinFile : public AddinProvider {
 public:
  const AddinTable* Current() override;

 private:
  std::string path_ = AddinPath();
  bool looked_ = false;
  ULONGLONG lastLook_ = 0;
  bool exists_ = false;
  WIN32_FILE_ATTRIBUTE_DATA seen_{};
  std::optional<AddinTable> table_;
};

// Asks whether user input is pending at most every few milliseconds: each question is a
// round trip to the window system. Nothing is dispatched either way.
class ThrottledInputPoll : public InputPoll {
 public:
  void Poll() override;

 private:
  unsigned calls_ = 0;
  ULONGLONG last_ = 0;
};

void YieldToUi();

// Everything one run needs from the platform.
struct RunHost {
  CharsetBridge converter;
  AddinFile addin;
  ThrottledInputPoll poll;
  EngineHost Host() { return EngineHost{&converter, &addin, &poll}; }
};

}  // namespace tw::win
