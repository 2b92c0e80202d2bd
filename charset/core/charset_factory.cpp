#include "charset_factory.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "charset_error.h"
#include "east_asian_char_set.h"

namespace tw::charset {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr std::string_view kClass = "CharsetFactory";

std::string HexByte(unsigned char b) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "&H";
  if (b >= 0x10) text += kDigits[b >> 4];
  text += kDigits[b & 0x0F];
  return text;
}

// MARC 21 starts every field, and the engine's every line, in the default sets.
constexpr unsigned char kSubfieldDelimiter = 0x1F;

bool EndsDesignations(unsigned char b) { return b == 0x0D || b == 0x0A || b == 0x1E || b == 0x1D; }

}  // namespace

// The decoded bytes, in a buffer that grows ahead of the writes so that a
// cell's four bytes can be copied without a check per byte.
class CharsetFactory::Output {
 public:
  explicit Output(std::size_t inputSize) : buf_(inputSize + inputSize / 2 + 16, '\0') {
    at_ = buf_.data();
    end_ = at_ + buf_.size();
  }

  void Put(const Cell& cell) {
    Reserve(4);
    std::memcpy(at_, cell.bytes, 4);
    at_ += cell.length;
  }
  void Put(std::string_view bytes) {
    Reserve(bytes.size());
    std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }
  void Put(unsigned char b) {
    Reserve(1);
    *at_++ = static_cast<char>(b);
  }
  // Held marks go out behind the character just written.
  void Flush(std::string& held) {
    if (held.empty()) return;
    Put(std::string_view(held));
    held.clear();
  }
  // For the decoder's fast run, which checks the room left itself.
  char* At() const { return at_; }
  char* End() const { return end_; }
  void MoveTo(char* at) { at_ = at; }
  std::string Take() {
    buf_.resize(static_cast<std::size_t>(at_ - buf_.data()));
    return std::move(buf_);
  }

 private:
  void Reserve(std::size_t n) {
    if (static_cast<std::size_t>(end_ - at_) < n) Grow(n);
  }
  void Grow(std::size_t n) {
    const std::size_t used = static_cast<std::size_t>(at_ - buf_.data());
    buf_.resize(2 * buf_.size() + n);
    at_ = buf_.data() + used;
    end_ = buf_.data() + buf_.size();
  }

  std::string buf_;
  char* at_;
  char* end_;
};

CharsetFactory::CharsetFactory(std::span<const unsigned char> eastAsianDb, Utf16ToUtf8 toUtf8)
    : eastAsianDb_(eastAsianDb), toUtf8_(std::move(toUtf8)) {
  Designate(2, GetCharSet(static_cast<int>(CharSetType::ControlCharSet)));
  ResetDesignations();
}

ICharSet& CharsetFactory::GetCharSet(int cs) {
  if (cs < 0 || cs >= kCharSetTypeCount) RaiseError(kClass, kErrUnknownCharSetType, {std::to_string(cs)});
  auto& entry = cache_[cs];
  if (!entry) {
    // A failed creation leaves the entry empty, so the next designation tries again.
    if (cs == static_cast<int>(CharSetType::EastAsianCharSet))
      entry = std::make_unique<EastAsianCharSet>(eastAsianDb_, toUtf8_);
    else
      entry = std::make_unique<SingleByteCharSet>(static_cast<CharSetType>(cs));
  }
  return *entry;
}

void CharsetFactory::Diagnostics(int d) {
  if (d != 0) diagnostics_ = d;
}

void CharsetFactory::ResetDesignations() {
  Designate(0, GetCharSet(static_cast<int>(CharSetType::ASCIICharSet)));
  Designate(1, GetCharSet(static_cast<int>(CharSetType::AnselCharSet)));
}

void CharsetFactory::Designate(int slot, ICharSet& set) {
  // Every set but the East Asian one is a SingleByteCharSet.
  const Cell* cells = set.CharSize() == 1 ? static_cast<SingleByteCharSet&>(set).CellsFor(slot) : nullptr;
  slots_[slot] = Slot{&set, cells};
}

std::string CharsetFactory::MARC8ToString(std::string_view bytes) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  held_.clear();
  ResetDesignations();
  Output out(n);
  // Kept in a local: writes through char pointers would otherwise make the
  // compiler reload it for every byte.
  const Cell* g0 = slots_[0].cells;
  std::size_t pos = 0;
  while (pos < n) {
    // Most bytes are G0 characters that are no marks: a run of them is
    // copied cell by cell, with the cursor kept in registers.
    if (g0 != nullptr && held_.empty()) {
      char* at = out.At();
      char* const end = out.End();
      while (pos < n && end - at >= 4) {
        const Cell& cell = g0[in[pos]];
        if (cell.length == 0 || cell.combining) break;
        std::memcpy(at, cell.bytes, 4);
        at += cell.length;
        ++pos;
      }
      out.MoveTo(at);
      if (pos >= n) break;
    }
    const unsigned char b = in[pos];
    if (b < 0x20) {
      if (b == kEsc) {
        const std::size_t next = ParseEscape(bytes, pos);
        if (next != pos) {  // a designation writes nothing, so marks stay held
          pos = next;
          g0 = slots_[0].cells;
          continue;
        }
      }
      // A mark carried past a control byte would become part of a
      // subfield code or split a line end: it goes out before it.
      out.Flush(held_);
      out.Put(b);
      ++pos;
      // A subfield code is ASCII whatever set is in force: Cyrillic in G0 must
      // not turn the "c" of a delimiter into a Cyrillic letter.
      if (b == kSubfieldDelimiter && pos < n && in[pos] >= 0x21 && in[pos] <= 0x7E) {
        out.Put(in[pos]);
        ++pos;
      }
      if (EndsDesignations(b)) {
        ResetDesignations();
        g0 = slots_[0].cells;
      }
      continue;
    }
    bool done = false;
    for (int k = 0; k < 3 && !done; ++k) {
      const Slot& slot = slots_[k];
      if (slot.cells == nullptr) {
        done = DecodeEastAsian(k, bytes, pos, out);
        continue;
      }
      const Cell& cell = slot.cells[b];
      if (cell.length == 0) continue;
      if (cell.combining) {
        held_.append(cell.bytes, cell.length);
      } else {
        out.Put(cell);
        out.Flush(held_);
      }
      ++pos;
      done = true;
    }
    if (done) continue;
    // No set has the byte: marks waiting for it go out alone, the byte is dropped.
    out.Flush(held_);
    if (Reporting()) {
      std::string message = "No mapping to a valid character at position " + std::to_string(pos + 1) + ": considered ";
      for (int k = 0; k < 3; ++k) {
        if (k > 0) message += " ; ";
        message += DescribeChar(bytes, *slots_[k].set, pos) + " in " + std::string(slots_[k].set->Name());
      }
      Diagnose(message);
    }
    ++pos;
  }
  out.Flush(held_);
  return out.Take();
}

bool CharsetFactory::DecodeEastAsian(int slot, std::string_view bytes, std::size_t& pos, Output& out) {
  const ICharSet& set = *slots_[slot].set;
  const auto first = static_cast<unsigned char>(bytes[pos]);
  // Codes start in 21-7E; in G1 also in A1-FE, read by the low seven bits.
  // Control bytes, the blank and DEL never start one.
  const bool high = first >= 0xA1 && first <= 0xFE;
  if (!(first >= 0x21 && first <= 0x7E) && !(high && slot == 1)) return false;
  // A control byte inside a code means the code is damaged; taking it into
  // the code would lose a delimiter, a terminator or a line end with it.
  const std::size_t left = std::min<std::size_t>(3, bytes.size() - pos);
  for (std::size_t i = 1; i < left; ++i) {
    if (static_cast<unsigned char>(bytes[pos + i]) < 0x20) {
      out.Put(std::string_view("{?}"));
      out.Flush(held_);
      pos += i;
      return true;
    }
  }
  if (left < 3) set.Combining(bytes.substr(pos));  // cut by the end of the text: error 103
  char code[3];
  for (int i = 0; i < 3; ++i) code[i] = static_cast<char>(high ? bytes[pos + i] & 0x7F : bytes[pos + i]);
  out.Put(std::string_view(set.Lookup(std::string_view(code, 3))));
  out.Flush(held_);
  pos += 3;
  return true;
}

std::size_t CharsetFactory::ParseEscape(std::string_view bytes, std::size_t pos) {
  const std::size_t n = bytes.size();
  if (pos + 1 >= n) return pos;
  const auto c1 = static_cast<unsigned char>(bytes[pos + 1]);
  CharSetType shortForm;
  switch (c1) {
    case 'g': shortForm = CharSetType::GreekSymbolsCharSet; break;
    case 'b': shortForm = CharSetType::SubscriptsCharSet; break;
    case 'p': shortForm = CharSetType::SuperscriptsCharSet; break;
    case 's': shortForm = CharSetType::ASCIICharSet; break;
    default: shortForm = CharSetType::EastAsianCharSet; break;  // none
  }
  if (shortForm != CharSetType::EastAsianCharSet) {
    Designate(0, GetCharSet(static_cast<int>(shortForm)));
    return pos + 2;
  }
  if (pos + 2 >= n) return pos;
  const auto c2 = static_cast<unsigned char>(bytes[pos + 2]);
  const bool fourth = pos + 3 < n;
  const auto c3 = fourth ? static_cast<unsigned char>(bytes[pos + 3]) : 0;
  int slot = -1;
  unsigned char final = c2;
  std::size_t next = pos + 3;
  if (c1 == '(' || c1 == ',' || c1 == ')' || c1 == '-') {
    slot = (c1 == '(' || c1 == ',') ? 0 : 1;
    if (c2 == '!' && fourth) {  // the intermediate of ANSEL's registered designation
      final = c3;
      next = pos + 4;
    }
  } else if (c1 == '$') {
    slot = 0;
    if ((c2 == ')' || c2 == '-' || c2 == ',') && fourth) {
      slot = c2 == ',' ? 0 : 1;
      final = c3;
      next = pos + 4;
    }
  }
  if (slot >= 0) {
    if (ICharSet* set = CharSetForFinal(final)) {
      Designate(slot, *set);
      return next;
    }
  }
  if (Reporting()) Diagnose("Invalid character escape at position " + std::to_string(pos));
  return pos;
}

ICharSet* CharsetFactory::CharSetForFinal(unsigned char final) {
  CharSetType type;
  switch (final) {
    case '3': type = CharSetType::ArabicBasicCharSet; break;
    case '4': type = CharSetType::ArabicExtendedCharSet; break;
    case 'B': type = CharSetType::ASCIICharSet; break;
    case 'E': type = CharSetType::AnselCharSet; break;
    case '1': type = CharSetType::EastAsianCharSet; break;
    case 'N': type = CharSetType::CyrillicBasicCharSet; break;
    case 'Q': type = CharSetType::CyrillicExtendedCharSet; break;
    case 'S': type = CharSetType::GreekCharSet; break;
    case '2': type = CharSetType::HebrewCharSet; break;
    default:
      if (Reporting()) Diagnose("Unknown charset " + HexByte(final));
      return nullptr;
  }
  return &GetCharSet(static_cast<int>(type));
}

std::string CharsetFactory::DescribeChar(std::string_view bytes, const ICharSet& set, std::size_t pos) const {
  std::string text;
  for (std::size_t i = pos; i < pos + set.CharSize() && i < bytes.size(); ++i) {
    if (i > pos) text += ' ';
    text += HexByte(static_cast<unsigned char>(bytes[i]));
  }
  return text + " (" + std::to_string(static_cast<unsigned char>(bytes[pos])) + ")";
}

void CharsetFactory::Diagnose(const std::string& message) {
  if (diagnostics_ == 3) RaiseError(kClass, kErrDiagnostic, {message});
  if (diagnostics_ == 2 && logSink_) logSink_(message);
}

}  // namespace tw::charset
