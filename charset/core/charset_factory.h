// The MARC-8 decoder: G0 and G1 designations changed by escape sequences,
// the sets tried in the order G0, G1, control set, combining marks moved
// behind their base character, East Asian codes of three bytes.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "char_set.h"
#include "single_byte_char_set.h"
#include "utf16_to_utf8.h"

namespace tw::charset {

class CharsetFactory {
 public:
  // `eastAsianDb` is the text of the "EASTASIANDB" resource; it must stay
  // valid for the factory's life, since it is read at the first EACC
  // designation. `toUtf8` serves the East Asian characters.
  CharsetFactory(std::span<const unsigned char> eastAsianDb, Utf16ToUtf8 toUtf8);

  // The set of `cs` (0-12), built the first time it is asked for and then
  // kept; error 105 for any other number.
  ICharSet& GetCharSet(int cs);

  // 1 (and any value but 2 and 3) discards diagnostics, 2 hands them to
  // the log sink, 3 raises them as error 102. Writing 0 keeps the level.
  int Diagnostics() const { return diagnostics_; }
  void Diagnostics(int d);
  void SetLogSink(std::function<void(std::string_view)> sink) { logSink_ = std::move(sink); }

  // Decodes one text, which starts with G0 = ASCII and G1 = ANSEL. Raises
  // CharsetError (a cut East Asian code, a set that cannot be built).
  std::string MARC8ToString(std::string_view bytes);

 private:
  struct Slot {
    ICharSet* set = nullptr;
    const Cell* cells = nullptr;  // null: the three-byte East Asian set
  };
  class Output;

  void ResetDesignations();
  void Designate(int slot, ICharSet& set);
  std::size_t ParseEscape(std::string_view bytes, std::size_t pos);
  ICharSet* CharSetForFinal(unsigned char final);
  // Decodes the EACC code at `pos` if one starts there; false when not.
  bool DecodeEastAsian(int slot, std::string_view bytes, std::size_t& pos, Output& out);
  std::string DescribeChar(std::string_view bytes, const ICharSet& set, std::size_t pos) const;
  bool Reporting() const { return diagnostics_ == 2 || diagnostics_ == 3; }
  void Diagnose(const std::string& message);

  std::span<const unsigned char> eastAsianDb_;
  Utf16ToUtf8 toUtf8_;
  std::array<std::unique_ptr<ICharSet>, kCharSetTypeCount> cache_;
  std::array<Slot, 3> slots_;
  int diagnostics_ = 1;
  std::function<void(std::string_view)> logSink_;
  std::string held_;  // combining marks waiting for their base character
};

}  // namespace tw::charset
