#pragma once
// What the engine's runs need from the platform: the MARC-8 converter, the user's
// diacritics add-in and the pending-input check of long loops.
#include <string>
#include <string_view>

namespace tw {

class AddinTable;

class Marc8Converter {
 public:
  virtual ~Marc8Converter() = default;
  // Converts one text from MARC-8 to UTF-8. Returns false when the converter could not
  // be reached or refused the call; a conversion that fails inside the converter hands
  // its input back and counts as a success.
  virtual bool Convert(std::string_view marc8, std::string& utf8) = 0;
  // Drops the converter at the end of a run, so the next run starts in the default sets.
  virtual void Release() = 0;
};

class AddinProvider {
 public:
  virtual ~AddinProvider() = default;
  // The add-in as it stands now, or nullptr when its file does not exist.
  virtual const AddinTable* Current() = 0;
};

class InputPoll {
 public:
  virtual ~InputPoll() = default;
  // Called once per unit of work of a long loop.
  virtual void Poll() = 0;
};

struct EngineHost {
  Marc8Converter* converter = nullptr;
  AddinProvider* addin = nullptr;
  InputPoll* poll = nullptr;
};

// Releases the run's converter whichever way the run ends, so the next run starts in the
// default sets.
struct ConverterRelease {
  EngineHost& host;
  ~ConverterRelease() {
    if (host.converter) host.converter->Release();
  }
};

}  // namespace tw
